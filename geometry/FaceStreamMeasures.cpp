// FaceStreamMeasures: outer loops and solids taken from a face stream, loop areas, closed shells
// and solid volumes.
#include "geometry/FaceStreamMeasures.h"

#include "geometry/BrepEdge.h"
#include "geometry/CXBit.h"
#include "geometry/CXHashEdge.h"
#include "geometry/FaceTests.h"
#include "geometry/PagedArrayEdit.h"

namespace {

constexpr double kOneThird = 1.0 / 3.0;
constexpr std::int32_t kMinShellEdges = 3;

// Calls visit (a, b, c) for the fan triangles of the loop from its first vertex entry that is
// followed by another; later vertex entries extend the same fan.
template <typename Visit>
void ForEachFanTriangle(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& loop,
                        Visit visit) {
    std::int32_t i = 0;
    while (i + 1 < loop.Count() && !(loop.GetAt(i) >= 0 && loop.GetAt(i + 1) >= 0)) ++i;
    if (i + 1 >= loop.Count()) return;
    const P3Vector a = vertices.GetAt(loop.GetAt(i));
    P3Vector b = vertices.GetAt(loop.GetAt(i + 1));
    for (std::int32_t j = i + 2; j < loop.Count(); ++j) {
        if (loop.GetAt(j) < 0) continue;
        const P3Vector c = vertices.GetAt(loop.GetAt(j));
        visit(a, b, c);
        b = c;
    }
}

// The volume that the fan triangles of one outer loop add, with unit normal n and sign sigma.
double LoopVolume(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& loop,
                  const P3Vector& n, double sigma) {
    double volume = 0.0;
    ForEachFanTriangle(
        vertices, loop, [&](const P3Vector& a, const P3Vector& b, const P3Vector& c) {
            const P3Vector centroid = (a + b + c) * kOneThird;
            const P3Vector flatA(a.x, a.y, 0.0);
            const P3Vector t =
                Cross(P3Vector(b.x, b.y, 0.0) - flatA, P3Vector(c.x, c.y, 0.0) - flatA);
            const double part = 0.5 * t.Length() * centroid.z * sigma;
            volume += Dot(t, n) > 0.0 ? part : -part;
        });
    return volume;
}

}  // namespace

bool GetNextOuterLoop(const PagedArray<std::int32_t>& stream, std::int32_t& pos,
                      PagedArray<std::int32_t>& loop) {
    CutArray(loop, 0);
    const std::int32_t count = stream.Count();
    std::int32_t p = pos < 0 ? 0 : pos;
    while (p < count && stream.GetAt(p) < 0) ++p;
    while (p < count && stream.GetAt(p) >= 0) loop.Append(stream.GetAt(p++));
    // The holes' -1 markers and vertex entries up to the face's end marker.
    while (p < count && stream.GetAt(p) >= -1) ++p;
    pos = p;
    if (loop.Count() == 0) return false;
    loop.Append(-2);
    return true;
}

double CalcLoopArea(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& loop) {
    P3Vector sum;
    ForEachFanTriangle(vertices, loop,
                       [&sum](const P3Vector& a, const P3Vector& b, const P3Vector& c) {
                           sum = sum + Cross(b - a, c - a);
                       });
    return 0.5 * sum.Length();
}

bool GetNextSolid(const PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& solid,
                  std::int32_t& pos) {
    CutArray(solid, 0);
    std::int32_t p = pos < 0 ? 0 : pos;
    while (p < stream.Count() && stream.GetAt(p) >= -2) solid.Append(stream.GetAt(p++));
    pos = p + 1;
    if (solid.Count() == 0) return false;
    solid.Append(-3);
    return true;
}

bool IsClosedShell(const PagedArray<std::int32_t>& solid) {
    const std::int32_t length = solid.Count();
    CXBit recorded(length + 1);
    CXBit matched(length + 1);
    CXHashEdge hash;
    std::int32_t edges = 0;
    std::int32_t loopStart = 0;
    bool atLoopStart = true;
    for (std::int32_t i = 0; i <= length - 2; ++i) {
        if (atLoopStart) {
            atLoopStart = false;
            loopStart = i;
        }
        const std::int32_t a = solid.GetAt(i);
        if (a < 0) {
            atLoopStart = true;
            continue;
        }
        const std::int32_t next = solid.GetAt(i + 1);
        const std::int32_t b = next < 0 ? solid.GetAt(loopStart) : next;
        if (a == b) continue;
        const std::int32_t taken = hash.TakeReverse(BrepEdge{b, a, 1, -1});
        if (taken != 0) {
            matched.Set(-taken);
            continue;
        }
        ++edges;
        recorded.Set(edges);
        hash.Insert(edges, BrepEdge{a, b, 1, -1});
    }
    for (std::int32_t k = 0; k <= edges; ++k) {
        if (recorded.Test(k) != matched.Test(k)) return false;
    }
    return edges >= kMinShellEdges;
}

double CalcSolidVolume(const PagedArray<P3Vector>& vertices,
                       const PagedArray<std::int32_t>& solid) {
    PagedArray<std::int32_t> loop;
    double volume = 0.0;
    std::int32_t pos = 0;
    std::int32_t last = 0;
    while (GetNextOuterLoop(solid, pos, loop)) {
        if (pos <= last) return 0.0;
        P3Vector normal;
        if (loop.Count() > 1 && CalcFaceNormal(vertices, loop, 0, &normal)) {
            const P3Vector n = normal.Normalized();
            const double sigma = Dot(n, P3Vector::ZAxis) > 0.0 ? 1.0 : -1.0;
            volume += LoopVolume(vertices, loop, n, sigma);
        }
        last = pos;
    }
    return volume;
}
