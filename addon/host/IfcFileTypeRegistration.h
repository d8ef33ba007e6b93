// IfcFileTypeRegistration: the registration steps both add-ons share, the kind and the "ifc" type.
#pragma once

#include <cstdint>

// The type index under which both add-ons register the "ifc" file type and install its handler.
constexpr std::int32_t kIfcTypeIndex = 1;

// The application kind as registration reads it: the whole first 32-bit word of the 'APPL'
// answer (0 the full application). The answer record is cleared first and the request's own
// answer is not looked at, so a refused request reads as kind 0.
std::uint32_t RegistrationApplicationKind();

// Registers the "ifc" file type (type index 1, 'TEXT', creator '?!?!', name list and icon 32500,
// third word 1) for the methods of the mask (1 open, 8 save with the options dialog, 16 save
// without); answers the host's answer.
std::int32_t RegisterIfcFileType(std::uint16_t methodMask);
