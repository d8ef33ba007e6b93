// PlateFaces: top and bottom faces, opposite face pairs, and the top face's frame and edge angles.
#include "geometry/PlateFaces.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/FaceTests.h"
#include "step/values/Tolerances.h"

namespace {

// The first face at or after p: -2 and -1 are stepped over, an entry below -2 ends the solid.
// -1 when none is left.
std::int32_t NextFace(const PagedArray<std::int32_t>& stream, std::int32_t p) {
    for (; p < stream.Count(); ++p) {
        const std::int32_t entry = stream.GetAt(p);
        if (entry < -2) return -1;
        if (entry >= 0) return p;
    }
    return -1;
}

// The position of the face's end marker (or the entry ending the solid) after the face at p.
std::int32_t AfterFace(const PagedArray<std::int32_t>& stream, std::int32_t p) {
    while (p < stream.Count() && stream.GetAt(p) >= -1) ++p;
    return p;
}

bool IsVertical(const P3Vector& normal) {
    return std::fabs(normal.AngleBetween(P3Vector::ZAxis) - std::numbers::pi / 2.0) <=
           kSideFaceLimitRad;
}

// The area vector of the face at f when it has one and is not vertical.
bool NonVerticalNormal(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                       std::int32_t f, P3Vector* normal) {
    return CalcFaceNormal(vertices, stream, f, normal) && !IsVertical(*normal);
}

// The first non-vertical face other than best whose normal is antiparallel to bestNormal; -1.
std::int32_t FindOppositeFace(const PagedArray<P3Vector>& vertices,
                              const PagedArray<std::int32_t>& stream, std::int32_t best,
                              const P3Vector& bestNormal) {
    for (std::int32_t f = NextFace(stream, 0); f >= 0; f = NextFace(stream, AfterFace(stream, f))) {
        P3Vector n;
        if (f == best || !NonVerticalNormal(vertices, stream, f, &n)) continue;
        if (Cross(bestNormal, n).Length() < kDirectionTolerance &&
            Dot(bestNormal, n) < kDirectionTolerance)
            return f;
    }
    return -1;
}

// True when the outer loop of the face at k (closed by its first vertex) has the edge from -> to.
bool OuterLoopHasEdge(const PagedArray<std::int32_t>& stream, std::int32_t k, std::int32_t from,
                      std::int32_t to) {
    for (std::int32_t i = k; i < stream.Count() && stream.GetAt(i) >= 0; ++i) {
        const std::int32_t next = stream.GetAt(i + 1);
        const std::int32_t end = i + 1 < stream.Count() && next >= 0 ? next : stream.GetAt(k);
        if (stream.GetAt(i) == from && end == to) return true;
    }
    return false;
}

// Appends the angle to every non-parallel face beyond the edge a -> b; false when none gave one.
bool AppendNeighbourAngles(const PagedArray<P3Vector>& vertices,
                           const PagedArray<std::int32_t>& stream, std::int32_t face,
                           std::int32_t a, std::int32_t b, const P3Vector& normal,
                           PagedArray<double>& angles) {
    bool found = false;
    for (std::int32_t k = NextFace(stream, 0); k >= 0; k = NextFace(stream, AfterFace(stream, k))) {
        P3Vector nk;
        if (k == face || !OuterLoopHasEdge(stream, k, b, a)) continue;
        if (!CalcFaceNormal(vertices, stream, k, &nk)) continue;
        nk = nk.Normalized();
        // A neighbour that looks to the same side of the horizon is turned round.
        if (std::fabs(nk.z) > kDirectionTolerance && normal.z * nk.z > 0.0) nk = nk * -1.0;
        if (Cross(nk, normal).Length() <= kDirectionTolerance) continue;
        angles.Append(nk.AngleBetween(normal));
        found = true;
    }
    return found;
}

}  // namespace

bool FindTopAndBottomFaces(const PagedArray<P3Vector>& vertices,
                           const PagedArray<std::int32_t>& stream, std::int32_t* bottom,
                           std::int32_t* top, double* thickness) {
    std::int32_t best = -1;
    P3Vector bestNormal;
    for (std::int32_t f = NextFace(stream, 0); f >= 0; f = NextFace(stream, AfterFace(stream, f))) {
        P3Vector n;
        if (!NonVerticalNormal(vertices, stream, f, &n)) continue;
        if (best < 0 || n.Length() > bestNormal.Length()) {
            best = f;
            bestNormal = n;
        }
    }
    if (best < 0) return false;
    std::int32_t opposite = FindOppositeFace(vertices, stream, best, bestNormal);
    if (opposite < 0) {
        if (!FindOppositeFacePair(vertices, stream, &best, &opposite)) return false;
        if (!CalcFaceNormal(vertices, stream, best, &bestNormal)) return false;
    }
    const bool looksDown = Dot(bestNormal, P3Vector::ZAxis) < 0.0;
    if (bottom != nullptr) *bottom = looksDown ? best : opposite;
    if (top != nullptr) *top = looksDown ? opposite : best;
    if (thickness != nullptr) {
        const P3Vector between =
            vertices.GetAt(stream.GetAt(best)) - vertices.GetAt(stream.GetAt(opposite));
        *thickness = std::fabs(Dot(between, bestNormal.Normalized()));
    }
    return true;
}

bool FindOppositeFacePair(const PagedArray<P3Vector>& vertices,
                          const PagedArray<std::int32_t>& stream, std::int32_t* face1,
                          std::int32_t* face2) {
    struct Candidate {
        std::int32_t face;
        P3Vector unitNormal;
    };
    std::vector<Candidate> candidates;
    for (std::int32_t f = NextFace(stream, 0); f >= 0; f = NextFace(stream, AfterFace(stream, f))) {
        P3Vector n;
        if (NonVerticalNormal(vertices, stream, f, &n)) candidates.push_back({f, n.Normalized()});
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const P3Vector& ni = candidates[i].unitNormal;
            const P3Vector& nj = candidates[j].unitNormal;
            if (Cross(ni, nj).Length() >= kDirectionTolerance || Dot(ni, nj) >= 0.0) continue;
            if (face1 != nullptr) *face1 = candidates[i].face;
            if (face2 != nullptr) *face2 = candidates[j].face;
            return true;
        }
    }
    return false;
}

bool GetFaceFrameAndEdgeAngles(const PagedArray<P3Vector>& vertices,
                               const PagedArray<std::int32_t>& stream, std::int32_t face,
                               LocalPlace& frame, PagedArray<double>& angles) {
    P3Vector normal;
    if (!CalcFaceNormal(vertices, stream, face, &normal)) return false;
    bool framed = false;
    bool outer = true;
    std::int32_t loopStart = face;
    for (std::int32_t pos = face; pos < stream.Count() - 1; ++pos) {
        const std::int32_t a = stream.GetAt(pos);
        if (a < -1) break;
        if (a == -1) {
            loopStart = pos + 1;
            outer = false;
            continue;
        }
        const std::int32_t next = stream.GetAt(pos + 1);
        const std::int32_t b = next < 0 ? stream.GetAt(loopStart) : next;
        const P3Vector start = vertices.GetAt(a);
        const P3Vector u = (vertices.GetAt(b) - start).Normalized();
        if (outer && std::fabs(u.z) < kDirectionTolerance &&
            (!framed || start.z < frame.Origin().z)) {
            frame.Set(start, normal.Normalized(), u);
            framed = true;
        }
        if (!AppendNeighbourAngles(vertices, stream, face, a, b, normal, angles)) {
            angles.Append(std::numbers::pi / 2.0);
            return false;
        }
    }
    if (!framed) {
        frame.Set(vertices.GetAt(stream.GetAt(face)), normal,
                  Cross(P3Vector::ZAxis, normal).Normalized());
    }
    return true;
}
