// BrepLibraryPart: the 2D view and body scripts of one solid of a generated library part, and
// the hook through which the wall-hole block joins the 3D script.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/libparts/ScriptTextBuffer.h"
#include "geometry/P3Vector.h"

// Writes the wall-hole block of an outline (its points and, when given, its loop ends) into a
// 3D script. The wall import installs it at start-up; without it no block is written.
using WallHoleBlockWriter = void (*)(const PagedArray<P3Vector>& holePoints,
                                     const PagedArray<std::int32_t>* holeLoops,
                                     ScriptTextBuffer& script3D);
void SetWallHoleBlockWriter(WallHoleBlockWriter writer);

// Host element types whose plan view is the part's x/z plane.
constexpr std::int32_t kDoorElementType = 5;
constexpr std::int32_t kWindowElementType = 4;

// The plan of one body: four HOTSPOT2 lines (not for doors and windows) and a LINE2 per loop
// edge, commented with the 0-based face number. Nothing for a body without vertices.
void WriteLibraryPart2D(const PagedArray<P3Vector>& vertices,
                        const PagedArray<std::int32_t>& stream,
                        const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script2D,
                        std::int32_t elemType);
// The 2D view and the body statements of one body, each script closed with "\nDEL TOP\n".
void WriteBrepBodyScripts(const PagedArray<P3Vector>& vertices,
                          const PagedArray<std::int32_t>& stream,
                          const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script2D,
                          ScriptTextBuffer& script3D, std::int32_t elemType);
