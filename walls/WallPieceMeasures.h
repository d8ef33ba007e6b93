// WallPieceMeasures: the measures of a wall piece that the wall export compares and writes.
#pragma once

#include "step/values/Tolerances.h"
#include "walls/WallGeometryRecords.h"

// The squared length of the piece's axis, from its ends (host units).
inline double SquaredAxisLength(const WallParams& piece) {
    const double dx = piece.EndX - piece.BeginX;
    const double dy = piece.EndY - piece.BeginY;
    return dx * dx + dy * dy;
}
