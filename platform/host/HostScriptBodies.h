// HostScriptBodies: the bodies of the 3D model that a library part's 3D script describes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/host/HostModel3D.h"

// Reads the VERT, EDGE, PGON and BODY statements of a 3D script; every other statement (VECT,
// the wall-hole block, 2D statements) and every "!" comment is passed over. Each BODY ends one
// body whose vertices, edges and polygons are those stated since the previous BODY, numbered from
// 1. An edge lies on the left of the polygon that lists it with a positive number (its polygon 1)
// and on the left of the one that lists it negated (its polygon 2); a 0 among the polygon's edges
// starts its next contour.
//
// BRICK a, b, c and EXTRUDE n, dx, dy, dz, mask, then n rows x, y, status, each give a closed body
// of their own at once: the box from the origin to (a, b, c), and the prism of the plan polygon
// along (dx, dy, dz) (a repeated row and a closing row equal to the first one are left out).
// Their faces run counterclockwise seen from outside. An extrusion gives no body when a row has
// an arc status (800 and above) or a negative one (the end of a contour before a hole), when the
// mask leaves out the base, the top or the sides (bits 1, 2 and 4), or when it has no volume; nor
// does a brick without volume.
//
// Vertices, boxes and prisms lie in the frame that the transformation statements set up: XFORM
// (12 numbers, the 3x4 matrix row by row), ADDX, ADDY and ADDZ each take a frame given in the
// current one, DEL n drops the last n of them and DEL TOP all. Any other transformation is passed
// over. A statement cut short is dropped. Bodies and polygons take material 1; element,
// transformation and answer stay the defaults.
std::vector<HostModelBody> ReadScriptBodies(std::string_view script);
