// BrepMessages: the report-log messages of the B-rep readers, by their row in the lists.
#pragma once

#include <cstdint>

// Rows of the error list 131.
// "IFC Object is nor Product neither Proxy. InstNum : #%d !"
constexpr std::int16_t kNotProductNorProxyError = 47;
// "IFC Object has ProductShape but hasn't LocalPlacement. InstNum : #%d !"
constexpr std::int16_t kMissingLocalPlacementError = 48;

// Rows of the warning list 132.
// "Item #%d is not MANIFOLD 2 !"
constexpr std::int16_t kNotManifoldWarning = 45;
// "IFC Object hasn't ProductShape. InstNum : #%d !"
constexpr std::int16_t kMissingProductShapeWarning = 46;

// Writes error n of list 131, or warning n of list 132, with its one "%d" formatted from
// instanceNumber, as a line of the report log.
void ReportBrepError(std::int16_t n, std::uint32_t instanceNumber);
void ReportBrepWarning(std::int16_t n, std::uint32_t instanceNumber);
