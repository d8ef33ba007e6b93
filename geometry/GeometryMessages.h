// GeometryMessages: the report-log messages of the geometry readers, by their row in the lists.
#pragma once

#include <cstdint>

// Rows of the error list 131 ("Error:   " and the text).
// "NULL Parameter passed to RealsToP3Vector !"
constexpr std::int16_t kNullRealsParameterError = 5;
// "Allocation failed, probably memory full !"
constexpr std::int16_t kPlacementAllocationError = 27;
// "Too deep or circular LocalPlacement references !"
constexpr std::int16_t kTooDeepPlacementError = 28;
// "Unknown relative placement type !"
constexpr std::int16_t kUnknownRelativePlacementError = 29;
// "Placement to LocalPlace failed !"
constexpr std::int16_t kPlacementFailedError = 30;
// "Position neither 2D nor 3D !"
constexpr std::int16_t kNeither2DNor3DError = 31;
// "Unknown bounding box representation !"
constexpr std::int16_t kUnknownBoundingBoxError = 32;
// "Missing bounding box representation !"
constexpr std::int16_t kMissingBoundingBoxError = 33;
// "Too few axises at RelToGridIntersection !"
constexpr std::int16_t kTooFewGridAxesError = 46;

// Rows of the warning list 132 ("Warning: " and the text).
// "Invalid dimension count in GetRelativePlace !"
constexpr std::int16_t kInvalidDimensionCountWarning = 16;
// "isRelTo... not handled !" for the kinds of PlacementRelTo that are not read.
constexpr std::int16_t kRelToConstrainedPlacementWarning = 17;
constexpr std::int16_t kRelToConstraintRelIntersectionWarning = 18;
constexpr std::int16_t kRelToDesignGridWarning = 19;
constexpr std::int16_t kRelToGridAxisWarning = 20;
constexpr std::int16_t kRelToReferenceSurfaceWarning = 21;
constexpr std::int16_t kRelToGridLevelWarning = 22;
constexpr std::int16_t kRelToLocalPlacementWarning = 23;
constexpr std::int16_t kRelToPlacementConstraintWarning = 24;
constexpr std::int16_t kRelToReferenceCurveWarning = 25;
constexpr std::int16_t kRelToReferenceGeometryAidWarning = 26;
// "Multiple representation (%d) !"
constexpr std::int16_t kMultipleRepresentationWarning = 43;

// Writes error n of list 131, or warning n of list 132, as a line of the report log.
void ReportGeometryError(std::int16_t n);
void ReportGeometryWarning(std::int16_t n);
// Writes warning n of list 132 with its one "%d" formatted from value.
void ReportGeometryWarningValue(std::int16_t n, int value);
