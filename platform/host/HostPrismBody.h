// HostPrismBody: the closed body of a prism, shared by the built-in bodies and the script bodies.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/HostModel3D.h"

// The prism whose bottom face runs through bottom[0..n) and whose top face runs through top[k]
// above each bottom[k]: vertices 1 to n the bottom, n + 1 to 2n the top; the bottom polygon, the
// top polygon, then side k from bottom[k] to bottom[k + 1]. The bottom points run counterclockwise
// seen from the top, so that every face runs counterclockwise seen from outside and every edge is
// shared by its two faces. The body and its polygons take material 1; element and transformation
// stay the defaults.
HostModelBody BuildPrismBody(const std::vector<HostModelVertex>& bottom,
                             const std::vector<HostModelVertex>& top);

// The closed body of the given faces: loops[k] runs through vertices[loops[k][i] - 1],
// counterclockwise seen from outside; an edge that a later loop runs backwards is shared. The
// body and its polygons take material 1; element and transformation stay the defaults.
HostModelBody BuildLoopBody(const std::vector<HostModelVertex>& vertices,
                            const std::vector<std::vector<std::int32_t>>& loops);
