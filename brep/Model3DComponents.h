// Model3DComponents: the polygons of the 3D-model body read last, grouped into edge-connected
// components, and the faces of a component read into a face list.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/CXBit.h"
#include "geometry/P3Vector.h"

// The size of a bit set over components numbered 1 to count (negative counts read as 0).
std::int32_t Model3DBitCount(std::int32_t count);

// Polygons taken by any component so far and by the current one; edges of the current one used
// forward and reversed.
struct PolygonSets {
    PolygonSets(std::int32_t polygonCount, std::int32_t edgeCount)
        : visited(Model3DBitCount(polygonCount)),
          component(Model3DBitCount(polygonCount)),
          forward(Model3DBitCount(edgeCount)),
          reversed(Model3DBitCount(edgeCount)) {}

    CXBit visited;
    CXBit component;
    CXBit forward;
    CXBit reversed;
};

// Marks both vertices of every edge of every polygon; the first host failure ends the marking.
void MarkPolygonVertices(std::int32_t polygonCount, CXBit& usedVertices);
// The next component from the lowest polygon not visited yet; closed when every edge of it is
// used once forward and once reversed. False when none is left, or when the component is
// inconsistent (an edge used twice the same way, an edge that does not border the polygon that
// lists it, a neighbour out of range) or the host fails.
bool FindNextPolygonComponent(PolygonSets& sets, bool* closed);
bool FloodPolygonComponent(std::int32_t start, PolygonSets& sets);
bool ExpandPolygonComponent(PagedArray<std::int32_t>& stack, PolygonSets& sets);

// Appends the faces of the component's polygons, in polygon order.
void ReadModel3DComponentFaces(std::int32_t polygonCount, const CXBit& component,
                               PagedArray<std::int32_t>& faceList,
                               const PagedArray<P3Vector>& bodyVertices);
// Appends the polygon as a face of body-vertex indices: its contours split by -1, ending in -2;
// an edge whose start vertex is below 1 is left out. A bent face without holes is cut into
// triangles. False, nothing appended, for a polygon that cannot be read, has no material or
// fewer than three edges.
bool ReadModel3DPolygon(std::int32_t polygon, PagedArray<std::int32_t>& faceList,
                        const PagedArray<P3Vector>& bodyVertices);
