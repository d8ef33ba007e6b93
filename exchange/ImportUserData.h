// ImportUserData: marks an instance that an import walk has handled.
#pragma once

#include <cstdint>

#include "step/values/IFC_Hnd.h"

// Add-on kinds that mark spatial instances.
constexpr std::uint32_t kBuildingKind = 42;
constexpr std::uint32_t kSiteKind = 50;
constexpr std::uint32_t kStoreyKind = 51;
constexpr std::uint32_t kProjectKind = 52;

// Attaches a UserData of the kind and the instance's number (0 when deleted). A null or deleted
// instance gets the registry's warning and nothing is attached (nor kept).
void AttachUserData(const IFC_Hnd& object, std::uint32_t kind);
