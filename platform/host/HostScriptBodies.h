// HostScriptBodies: the bodies of the 3D model that a library part's 3D script describes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/host/HostModel3D.h"

// Reads the VERT, EDGE, PGON and BODY statements of a 3D script; every other statement (VECT,
// the wall-hole block, transformations, 2D statements) and every "!" comment is passed over.
// Each BODY ends one body whose vertices, edges and polygons are those stated since the previous
// BODY, numbered from 1. An edge lies on the left of the polygon that lists it with a positive
// number (its polygon 1) and on the left of the one that lists it negated (its polygon 2); a 0
// among the polygon's edges starts its next contour. A statement cut short is dropped. Bodies
// and polygons take material 1; element, transformation and answer stay the defaults.
std::vector<HostModelBody> ReadScriptBodies(std::string_view script);
