// WallHoleBlock: the wall-hole block that opens the 3D script of a door's or window's B-rep part.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/libparts/ScriptTextBuffer.h"
#include "geometry/P3Vector.h"

// Writes, between comment lines, an ADDX that centres the outline along the wall, one WALLHOLE
// per polygon of the outline (contour may be null) with absolute coordinates in host units, and
// DEL 1. Installed as the B-rep part writer's wall-hole hook when the walls library is loaded.
void WriteWallHoleBlock(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>* contour,
                        ScriptTextBuffer& script3D);
