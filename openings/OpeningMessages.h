// OpeningMessages: the report-log messages of the opening and filling translators, by their row in
// the lists.
#pragma once

#include <cstdint>

// Rows of the error list 131 ("Error:   " and the text).
// "Representation trouble, representation is missing !"
constexpr std::int16_t kMissingRepresentationError = 10;
// "Unknown representation, not handled !"
constexpr std::int16_t kUnknownRepresentationError = 39;
// "Calculation of placement of opening is failed !"
constexpr std::int16_t kOpeningPlacementError = 42;
// "Opening width too large: %f !"
constexpr std::int16_t kOpeningTooWideError = 43;
// "No cross point !"
constexpr std::int16_t kNoCrossPointError = 44;
// "Unknown filler in wall, not handled (#%d)!"
constexpr std::int16_t kUnknownFillerError = 38;
// Rows of the warning list 132 ("Warning: " and the text).
// "Opening profile trouble, it is not a Rectangle Profile !"
constexpr std::int16_t kOpeningProfileWarning = 37;
// "Representation trouble, only the AttDrivenExtrudedSolid is implemented !"
constexpr std::int16_t kOnlyExtrudedSolidWarning = 38;

// Writes the unknown-filler error with the number of the filling that is passed over: an IFC
// instance number on open, a host element index on save.
void ReportUnknownFiller(std::uint32_t number);
