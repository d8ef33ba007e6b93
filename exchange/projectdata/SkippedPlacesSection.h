// SkippedPlacesSection: the section of the project data that keeps what the read of the file last
// opened could not read.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/identity/CXSkippedPlace.h"

// Section 117, after what the open saw, when the read dropped anything, length 12 + 12 n,
// little-endian: +8 the count n, +12 n entries of the instance number (0 for a text that began
// with none), the line it began on (0 for a number given more than once) and a 32-bit word of
// flags (1: a number the file gives more than once), 32 bits each.
constexpr std::int32_t kSkippedPlacesSectionKind = 117;

// The section's length for the places, head included; 0 when there are none and no section is
// written.
std::int64_t SkippedPlacesLength(const std::vector<CXSkippedPlace>& places);
// Fills the payload of a section of that length whose head is written and whose bytes are clear.
void WriteSkippedPlaces(char* section, const std::vector<CXSkippedPlace>& places);
// Appends the places of the section of `length` bytes; false, taking none, when its count does
// not fill it exactly.
bool TakeSkippedPlaces(std::vector<CXSkippedPlace>& places, const char* section,
                       std::int64_t length);
// Brings the count and the entries of a section stored in the other byte order (its head already
// swapped) to this one; false when its count, once swapped, does not fill it exactly.
bool SwapSkippedPlaces(char* section, std::int64_t length);
