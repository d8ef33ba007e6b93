// Model3DComponents: the flood over polygons sharing edges and the polygons read as faces.
#include "brep/Model3DComponents.h"

#include <algorithm>
#include <cstdlib>

#include "addon/host/Model3D.h"
#include "geometry/FaceTriangulation.h"

namespace {

// Bit sets over host counts are kept to the size of the largest paged array.
constexpr std::int32_t kMaxComponents = 0x3FFFFFFF;

// The highest number a set can hold.
std::int32_t Highest(const CXBit& set) { return std::min(set.Size(), set.Capacity()) - 1; }

// The other polygon of the edge, seen from polygon q; false when the edge does not border q.
bool NeighbourOf(std::int32_t edge, std::int32_t q, std::int32_t* neighbour) {
    std::int32_t vertex1 = 0, vertex2 = 0, polygon1 = 0, polygon2 = 0;
    if (Get3DEdge(edge, &vertex1, &vertex2, &polygon1, &polygon2) != 0) return false;
    if (polygon1 == q) {
        *neighbour = polygon2;
    } else if (polygon2 == q) {
        *neighbour = polygon1;
    } else {
        return false;
    }
    return true;
}

// Marks the edge used in its direction; false when it already was.
bool UseEdge(std::int32_t signedEdge, PolygonSets& sets) {
    CXBit& used = signedEdge < 0 ? sets.reversed : sets.forward;
    const std::int32_t edge = std::abs(signedEdge);
    if (used.Test(edge)) return false;
    used.Set(edge);
    return true;
}

}  // namespace

std::int32_t Model3DBitCount(std::int32_t count) {
    return std::clamp(count, 0, kMaxComponents) + 1;
}

void MarkPolygonVertices(std::int32_t polygonCount, CXBit& usedVertices) {
    for (std::int32_t p = 1; p <= polygonCount; ++p) {
        std::uint32_t firstEdge = 0, lastEdge = 0;
        std::int32_t material = 0;
        if (Get3DPolygon(p, &firstEdge, &lastEdge, &material) != 0) return;
        for (std::int64_t k = firstEdge; k <= lastEdge; ++k) {
            std::int32_t edge = 0;
            if (Get3DPolygonEdge(static_cast<std::int32_t>(k), &edge) != 0) return;
            if (edge == 0) continue;
            std::int32_t vertex1 = 0, vertex2 = 0, polygon1 = 0, polygon2 = 0;
            if (Get3DEdge(std::abs(edge), &vertex1, &vertex2, &polygon1, &polygon2) != 0) return;
            usedVertices.Set(vertex1);
            usedVertices.Set(vertex2);
        }
    }
}

bool FindNextPolygonComponent(PolygonSets& sets, bool* closed) {
    sets.component.Clear();
    sets.forward.Clear();
    sets.reversed.Clear();
    const std::int32_t polygonCount = Highest(sets.visited);
    if (polygonCount < 1) return false;
    std::int32_t start = 1;
    while (start <= polygonCount && sets.visited.Test(start)) ++start;
    if (start > polygonCount || !FloodPolygonComponent(start, sets)) return false;
    *closed = true;
    const std::int32_t edgeCount = Highest(sets.forward);
    for (std::int32_t e = 1; e <= edgeCount && *closed; ++e) {
        *closed = sets.forward.Test(e) == sets.reversed.Test(e);
    }
    return true;
}

bool FloodPolygonComponent(std::int32_t start, PolygonSets& sets) {
    PagedArray<std::int32_t> stack;
    stack.Append(start);
    sets.component.Set(start);
    sets.visited.Set(start);
    while (stack.Count() > 0) {
        if (!ExpandPolygonComponent(stack, sets)) return false;
    }
    return true;
}

bool ExpandPolygonComponent(PagedArray<std::int32_t>& stack, PolygonSets& sets) {
    std::int32_t q = 0;
    stack.Pop(&q);
    std::uint32_t firstEdge = 0, lastEdge = 0;
    std::int32_t material = 0;
    if (Get3DPolygon(q, &firstEdge, &lastEdge, &material) != 0) return false;
    const std::int32_t polygonCount = Highest(sets.visited);
    for (std::int64_t k = firstEdge; k <= lastEdge; ++k) {
        std::int32_t edge = 0;
        if (Get3DPolygonEdge(static_cast<std::int32_t>(k), &edge) != 0) return false;
        if (edge == 0) continue;
        std::int32_t neighbour = 0;
        if (!UseEdge(edge, sets) || !NeighbourOf(std::abs(edge), q, &neighbour)) return false;
        if (neighbour == 0 || sets.component.Test(neighbour)) continue;
        if (neighbour < 0 || neighbour > polygonCount) return false;
        stack.Append(neighbour);
        sets.component.Set(neighbour);
        sets.visited.Set(neighbour);
    }
    return true;
}

void ReadModel3DComponentFaces(std::int32_t polygonCount, const CXBit& component,
                               PagedArray<std::int32_t>& faceList,
                               const PagedArray<P3Vector>& bodyVertices) {
    const std::int32_t highest = std::min(polygonCount, Highest(component));
    for (std::int32_t p = 1; p <= highest; ++p) {
        if (component.Test(p)) ReadModel3DPolygon(p, faceList, bodyVertices);
    }
}

bool ReadModel3DPolygon(std::int32_t polygon, PagedArray<std::int32_t>& faceList,
                        const PagedArray<P3Vector>& bodyVertices) {
    std::uint32_t firstEdge = 0, lastEdge = 0;
    std::int32_t material = 0;
    if (Get3DPolygon(polygon, &firstEdge, &lastEdge, &material) != 0) return false;
    if (Get3DMaterial(material, nullptr, nullptr) != 0) return false;
    if (static_cast<std::int64_t>(lastEdge) - firstEdge < 2) return false;
    const std::int32_t start = faceList.Count();
    auto lastEntry = [&] {
        return faceList.Count() > start ? faceList.GetAt(faceList.Count() - 1) : -2;
    };
    for (std::int64_t k = firstEdge; k <= lastEdge; ++k) {
        std::int32_t edge = 0;
        if (Get3DPolygonEdge(static_cast<std::int32_t>(k), &edge) != 0) break;
        if (edge == 0) {
            // A contour break starts the next loop; none before the face's first vertex.
            if (lastEntry() >= 0) faceList.Append(-1);
            continue;
        }
        std::int32_t vertex1 = 0, vertex2 = 0, polygon1 = 0, polygon2 = 0;
        if (Get3DEdge(std::abs(edge), &vertex1, &vertex2, &polygon1, &polygon2) != 0) break;
        const std::int32_t startVertex = edge > 0 ? vertex1 : vertex2;
        if (startVertex < 1) continue;
        if (lastEntry() != startVertex - 1) faceList.Append(startVertex - 1);
    }
    if (faceList.Count() == start) return true;
    if (lastEntry() != -2) faceList.Append(-2);
    TriangulateBentFace(bodyVertices, faceList, start);
    return true;
}
