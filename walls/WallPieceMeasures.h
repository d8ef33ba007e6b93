// WallPieceMeasures: the measures of a wall piece that the wall export compares and writes.
#pragma once

#include "walls/WallGeometryRecords.h"

// Below this an area or a volume counts as none; lengths, heights and cut values of two walls
// within it are the same.
constexpr double kWallMeasureTolerance = 1e-5;

// The squared length of the piece's axis, from its ends (host units).
inline double SquaredAxisLength(const WallParams& piece) {
    const double dx = piece.EndX - piece.BeginX;
    const double dy = piece.EndY - piece.BeginY;
    return dx * dx + dy * dy;
}
