// CXPolyArc: the record that marks the edge between two polygon points as a circular arc.
#pragma once

#include <cstdint>

// 16 bytes, as the host's arc memo holds it: the index of the edge's first point, the index of
// its last point and the included angle in radians, positive counterclockwise seen from +Z.
struct CXPolyArc {
    CXPolyArc() = default;
    CXPolyArc(std::int32_t firstPoint, std::int32_t lastPoint, double angle)
        : first(firstPoint), last(lastPoint), angleRad(angle) {}

    std::int32_t first = 0;
    std::int32_t last = 0;
    double angleRad = 0.0;
};

static_assert(sizeof(CXPolyArc) == 16, "CXPolyArc is the host's 16-byte arc entry");
