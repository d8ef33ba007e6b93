// FaceTests: normals, planarity, convexity and holes of the faces of a face-index stream, and
// the normals of point polygons.
#include "geometry/FaceTests.h"

#include <cmath>

#include "step/values/Tolerances.h"

namespace {

constexpr double kPlanarEdgeLength = 0.1;
constexpr double kPlanarSine = 0.1;

// The end of the loop at s: the first position from s on that is negative or no vertex index.
std::int32_t LoopEnd(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                     std::int32_t s) {
    std::int32_t e = s;
    while (e < stream.Count() && stream.GetAt(e) >= 0 && stream.GetAt(e) < vertices.Count()) ++e;
    return e;
}

// The cross product of fan triangle (p(first), p(i - 1), p(i)).
P3Vector FanCross(const PagedArray<P3Vector>& points, std::int32_t first, std::int32_t i) {
    const P3Vector base = points.GetAt(first);
    return Cross(points.GetAt(i - 1) - base, points.GetAt(i) - base);
}

P3Vector AreaVector(const PagedArray<P3Vector>& points, std::int32_t first, std::int32_t last) {
    P3Vector sum;
    for (std::int32_t i = first + 2; i <= last; ++i) sum = sum + FanCross(points, first, i);
    return sum;
}

// A copy: a read outside the arrays answers their scratch element, which the next such read
// refreshes.
P3Vector VertexAt(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                  std::int32_t i) {
    return vertices.GetAt(stream.GetAt(i));
}

}  // namespace

bool CalcFaceNormal(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                    std::int32_t s, P3Vector* out) {
    if (s < 0) return false;
    const std::int32_t e = LoopEnd(vertices, stream, s);
    if (e - s < 3) return false;
    // p(k - 1) - p0 is carried as the running sum of the edges.
    P3Vector fromFirst = VertexAt(vertices, stream, s + 1) - VertexAt(vertices, stream, s);
    P3Vector area;
    for (std::int32_t k = s + 2; k < e; ++k) {
        const P3Vector edge = VertexAt(vertices, stream, k) - VertexAt(vertices, stream, k - 1);
        area = area + Cross(fromFirst, edge);
        fromFirst = fromFirst + edge;
    }
    if (!IsNonZeroVector(area, kIdentityTolerance)) return false;
    *out = area;
    return true;
}

bool CalcPolygonNormal(const PagedArray<P3Vector>& points, P3Vector* normal, double* area) {
    P3Vector unit = P3Vector::ZAxis;
    double size = 0.0;
    bool found = false;
    if (points.Count() >= 3) {
        const P3Vector sum = AreaVector(points, 0, points.Count() - 1);
        if (IsNonZeroVector(sum, kNullAreaVector)) {
            unit = sum.NormalizedAbove(kNullAreaVector);
            size = sum.Length() * 0.5;
            found = true;
        }
    }
    if (normal != nullptr) *normal = unit;
    if (area != nullptr) *area = size;
    return found;
}

bool CalcPolygonAreaVector(const PagedArray<P3Vector>& points, std::int32_t first,
                           std::int32_t last, P3Vector* out) {
    if (first < 0 || last >= points.Count() || first > last - 2) return false;
    *out = AreaVector(points, first, last);
    return true;
}

bool FindLargestFanTriangle(const PagedArray<P3Vector>& points, const P3Vector& direction,
                            std::int32_t* index, std::int32_t* status) {
    const std::int32_t n = points.Count();
    if (n < 3) return false;
    P3Vector best;
    double bestLength = 0.0;
    std::int32_t bestIndex = 0;
    std::int32_t found = -1;
    for (std::int32_t i = 2; i < n; ++i) {
        const P3Vector c = FanCross(points, 0, i);
        if (Dot(c, direction) > 0.0) {
            if (c.Length() > bestLength) {
                best = c;
                bestLength = c.Length();
                bestIndex = i - 2;
            }
            if (found < 0) found = 0;
        } else {
            found = kFanTriangleFacesAway;
        }
    }
    if (Dot(best, direction) <= kDirectionTolerance) return false;
    if (index != nullptr) *index = bestIndex;
    if (status != nullptr) *status = found;
    return true;
}

bool IsFacePlanar(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                  std::int32_t s, P3Vector* out) {
    if (s < 0 || s >= stream.Count() || stream.GetAt(s) < 0) return false;
    P3Vector area;
    if (!CalcFaceNormal(vertices, stream, s, &area)) {
        if (out != nullptr) *out = area;
        return false;
    }
    const P3Vector unit = area.Normalized();
    bool planar = true;
    P3Vector current = VertexAt(vertices, stream, s);
    for (std::int32_t i = s + 1; planar && i < stream.Count() && stream.GetAt(i) >= 0; ++i) {
        const P3Vector previous = current;
        current = VertexAt(vertices, stream, i);
        const P3Vector edge = current - previous;
        const double length = edge.Length();
        double sine = std::fabs(Dot(edge, unit));
        if (length > kLengthTolerance) sine /= length;
        planar = !(length > kPlanarEdgeLength && sine > kPlanarSine);
    }
    if (out != nullptr) *out = area;
    return planar;
}

double GetLoopPathLength(const PagedArray<P3Vector>& vertices,
                         const PagedArray<std::int32_t>& stream, std::int32_t s) {
    if (s < 0 || stream.GetAt(s) < 0) return 0.0;
    P3Vector current = VertexAt(vertices, stream, s);
    double sum = 0.0;
    for (std::int32_t i = s; i < stream.Count() && stream.GetAt(i) >= 0; ++i) {
        const P3Vector previous = current;
        current = VertexAt(vertices, stream, i);
        sum += (current - previous).Length();
    }
    return sum;
}

bool FaceHasHoles(const PagedArray<std::int32_t>& stream, std::int32_t s) {
    const std::int32_t count = stream.Count();
    if (s < 0 || s >= count - 2) return true;
    for (std::int32_t i = s; i <= count - 2; ++i) {
        if (stream.GetAt(i) == -1 && stream.GetAt(i + 1) >= 0) return true;
        if (stream.GetAt(i) == -2) return false;
    }
    return false;
}

bool IsFaceConvex(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                  std::int32_t s, const P3Vector& normal) {
    const std::int32_t count = stream.Count();
    // A start that leaves no loop to test (negative starts included) passes.
    if (s < 0 || s >= count - 2) return true;
    std::int32_t m = 0;
    while (s + m < count && stream.GetAt(s + m) >= 0) ++m;
    // The corners p1 ... p(m-1) and last p0, each with its cyclic neighbours.
    for (std::int32_t k = 1; k <= m; ++k) {
        const P3Vector previous = VertexAt(vertices, stream, s + (k - 1) % m);
        const P3Vector current = VertexAt(vertices, stream, s + k % m);
        const P3Vector next = VertexAt(vertices, stream, s + (k + 1) % m);
        if (Dot(Cross(current - previous, next - current), normal) < 0.0) return false;
    }
    return true;
}
