// HostModelBodies: the built-in bodies of the host's 3D model, made from the project's elements.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/HostModel3D.h"
#include "platform/host/HostState.h"

// The bodies of element (type, index) of the state's project, in project coordinates (the body
// matrix carries the element's placement, with its storey's level):
// - a straight or trapezoid wall: the box between its faces (WallFacesOf), from its base offset
//   up by its height; a curved wall: the prism between its faces' arcs (taken as chords of at
//   most 6 degrees); a polygonal wall: the prism over its outline (arcs taken as chords); each
//   cut down by each gable that reaches over the whole wall to the side of its plane that the
//   normal points away from (none is left when a gable takes all);
// - a mesh: the prism over its contour from its base level up to each point's height above it
//   (level lines are not drawn);
// - a roof: a plate over its outline (holes and arcs left out), its lower face on the roof plane
//   through the pivot line at its level, its upper face the vertical thickness above, its sides
//   square to the plane;
// - an object or lamp: the bodies of its library part's 3D script (HostScriptBodies.h), placed
//   at its position, level and angle.
// Faces run counterclockwise seen from outside, every edge is shared by its two faces, and
// bodies and polygons take material 1. Any other element, or none, has no bodies.
std::vector<HostModelBody> BuildElementBodies(HostState& state, std::int32_t type,
                                              std::int32_t index);
