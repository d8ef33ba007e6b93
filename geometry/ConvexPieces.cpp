// ConvexPieces: splitting an opening's outline into convex pieces, the inside-vertex test and
// the dropping of small pieces.
#include "geometry/ConvexPieces.h"

#include "geometry/FaceTests.h"
#include "geometry/PagedArrayEdit.h"
#include "step/values/Tolerances.h"

namespace {

constexpr double kMinAreaVector = 0.2;

// What one attempt at cutting a piece off the remaining polygon came to.
enum class CutKind { Cut, Finished, NoChange, Failed };

bool IsConvex(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& list,
              const P3Vector& normal) {
    return IsFaceConvex(points, list, 0, normal);
}

// A candidate of at most two vertices always passes; a larger one must be convex and hold no
// other vertex of the remaining polygon.
bool IsPassingPiece(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& remaining,
                    const PagedArray<std::int32_t>& candidate, const P3Vector& normal) {
    if (candidate.Count() <= 2) return true;
    return IsConvex(points, candidate, normal) &&
           !HasVertexInsidePiece(points, remaining, candidate);
}

// out = list[from ... end] followed by list[0 ... k - 1].
void Wrapped(const PagedArray<std::int32_t>& list, std::int32_t from, std::int32_t k,
             PagedArray<std::int32_t>& out) {
    CutArray(out, 0);
    for (std::int32_t i = from; i < list.Count(); ++i) out.Append(list.GetAt(i));
    for (std::int32_t i = 0; i < k; ++i) out.Append(list.GetAt(i));
}

void AppendPiece(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& piece,
                 PagedArray<std::int32_t>& result) {
    for (std::int32_t i = 0; i < piece.Count(); ++i) result.Append(piece.GetAt(i));
    result.Append(-2);
    DropSmallLastPiece(points, result);
}

bool Contains(const PagedArray<std::int32_t>& list, std::int32_t value) {
    for (std::int32_t i = 0; i < list.Count() && list.GetAt(i) >= 0; ++i) {
        if (list.GetAt(i) == value) return true;
    }
    return false;
}

// The outline's indices without points within 1e-5 of the last one kept, and without a last
// point within 1e-5 of the first.
void CleanOutline(const PagedArray<P3Vector>& outline, PagedArray<std::int32_t>& remaining) {
    const std::int32_t n = outline.Count();
    for (std::int32_t i = 0; i < n; ++i) {
        const P3Vector p = outline.GetAt(i);
        const std::int32_t kept = remaining.Count();
        if (kept > 0 &&
            (p - outline.GetAt(remaining.GetAt(kept - 1))).Length() < kLengthTolerance) {
            continue;
        }
        if (i > 0 && i == n - 1 && (p - outline.GetAt(0)).Length() < kLengthTolerance) continue;
        remaining.Append(i);
    }
}

// Cuts the largest passing piece off the start of the remaining polygon: first forward from its
// first vertex, then extended backward from its last. The piece and the remainder share the
// diagonal between them; a convex remainder becomes the last piece.
CutKind CutPiece(const PagedArray<P3Vector>& points, const P3Vector& normal,
                 PagedArray<std::int32_t>& remaining, PagedArray<std::int32_t>& candidate,
                 PagedArray<std::int32_t>& remainder, PagedArray<std::int32_t>& result) {
    const std::int32_t size = remaining.Count();
    CutArray(candidate, 0);
    std::int32_t k = 0;
    for (; k < size; ++k) {
        candidate.Append(remaining.GetAt(k));
        if (!IsPassingPiece(points, remaining, candidate, normal)) break;
    }
    if (k == size) return CutKind::NoChange;
    std::int32_t j = size - 1;
    for (;; --j) {
        if (j < k) return CutKind::NoChange;
        Wrapped(remaining, j, k, candidate);
        if (!IsPassingPiece(points, remaining, candidate, normal)) break;
    }
    Wrapped(remaining, j + 1, k, candidate);
    if (candidate.Count() < 3) return CutKind::Failed;
    AppendPiece(points, candidate, result);
    CutArray(remainder, 0);
    for (std::int32_t i = k - 1; i <= j + 1; ++i) remainder.Append(remaining.GetAt(i % size));
    if (remainder.Count() < 3) return CutKind::Failed;
    if (!IsConvex(points, remainder, normal)) {
        remaining = remainder;
        return CutKind::Cut;
    }
    AppendPiece(points, remainder, result);
    CutArray(remaining, 0);
    return CutKind::Finished;
}

}  // namespace

bool SplitIntoConvexPieces(const PagedArray<P3Vector>& outline, PagedArray<std::int32_t>* result) {
    if (result == nullptr) return false;
    CutArray(*result, 0);
    if (outline.Count() == 0) return false;
    P3Vector normal;
    CalcPolygonNormal(outline, &normal, nullptr);
    PagedArray<std::int32_t> remaining;
    CleanOutline(outline, remaining);
    if (IsConvex(outline, remaining, normal)) return true;

    PagedArray<std::int32_t> candidate;
    PagedArray<std::int32_t> remainder;
    for (std::int32_t attempt = 0; attempt < outline.Count(); ++attempt) {
        const CutKind kind = CutPiece(outline, normal, remaining, candidate, remainder, *result);
        if (kind == CutKind::Finished) return true;
        // An attempt that changes nothing would be repeated unchanged until the attempts run
        // out; then part of the outline would be missing from the pieces.
        if (kind != CutKind::Cut) break;
    }
    CutArray(*result, 0);
    return false;
}

bool HasVertexInsidePiece(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& loop,
                          const PagedArray<std::int32_t>& piece) {
    std::int32_t corners = 0;
    while (corners < piece.Count() && piece.GetAt(corners) >= 0) ++corners;
    for (std::int32_t i = 0; i < loop.Count() && loop.GetAt(i) >= 0; ++i) {
        if (Contains(piece, loop.GetAt(i))) continue;
        const P3Vector p = points.GetAt(loop.GetAt(i));
        bool positive = false;
        bool negative = false;
        bool onCorner = false;
        for (std::int32_t e = 0; e < corners && !onCorner; ++e) {
            const P3Vector a = points.GetAt(piece.GetAt(e));
            const P3Vector b = points.GetAt(piece.GetAt((e + 1) % corners));
            onCorner = (a - p).Length() < kLengthTolerance || (b - p).Length() < kLengthTolerance;
            const double z = Cross((a - p).Normalized(), (b - p).Normalized()).z;
            if (z > kDirectionTolerance) positive = true;
            if (z < kDirectionTolerance) negative = true;
        }
        if (!onCorner && positive != negative) return true;
    }
    return false;
}

bool DropSmallLastPiece(const PagedArray<P3Vector>& points, PagedArray<std::int32_t>& stream) {
    const std::int32_t count = stream.Count();
    if (count == 0) return false;
    std::int32_t start = 0;
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        if (stream.GetAt(i) < 0) start = i + 1;
    }
    P3Vector area;
    if (CalcFaceNormal(points, stream, start, &area) && area.Length() >= kMinAreaVector) {
        return false;
    }
    if (stream.GetAt(count - 1) < 0) stream.Pop(nullptr);
    while (stream.Count() > 0 && stream.GetAt(stream.Count() - 1) >= 0) stream.Pop(nullptr);
    return true;
}
