// BrepPrismTests: whether a CManSolBRep is a vertical prism, over any polygon or over a box-like
// quadrilateral.
#include <cmath>

#include "brep/CManSolBRep.h"
#include "step/values/Tolerances.h"

// The loops of the stream sorted by height: sides have two bottom and two top vertices, the
// bottom loop h bottom vertices and the top loop h top vertices; anything else fails.
bool CManSolBRep::PrismWalk(std::int32_t h, std::int32_t* bottomLoop, double* topHeight) const {
    const std::int32_t n = vertices.Count();
    if (n < 1) return false;
    double zmin = vertices.GetAt(0).z;
    double zmax = zmin;
    for (std::int32_t i = 1; i < n; ++i) {
        zmin = std::fmin(zmin, vertices.GetAt(i).z);
        zmax = std::fmax(zmax, vertices.GetAt(i).z);
    }
    if (!(zmax - zmin > kLengthTolerance)) return false;
    bool hasBottom = false;
    bool hasTop = false;
    const std::int32_t count = faceStream.Count();
    for (std::int32_t p = 0; p < count;) {
        if (faceStream.GetAt(p) < 0) {
            ++p;
            continue;
        }
        const std::int32_t start = p;
        std::int32_t b = 0;
        std::int32_t t = 0;
        for (; p < count && faceStream.GetAt(p) >= 0; ++p) {
            const double z = vertices.GetAt(faceStream.GetAt(p)).z;
            const bool atBottom = std::fabs(z - zmin) < kLengthTolerance;
            const bool atTop = std::fabs(z - zmax) < kLengthTolerance;
            if (!atBottom && !atTop) return false;
            b += atBottom ? 1 : 0;
            t += atTop ? 1 : 0;
        }
        if (b == 2 && t == 2) continue;
        if (b == h && t == 0) {
            hasBottom = true;
            if (bottomLoop != nullptr) *bottomLoop = start;
        } else if (b == 0 && t == h) {
            hasTop = true;
            if (topHeight != nullptr) *topHeight = vertices.GetAt(faceStream.GetAt(start)).z;
        } else {
            return false;
        }
    }
    return hasBottom && hasTop;
}

bool CManSolBRep::IsVerticalPrism(std::int32_t* bottomLoop, double* topHeight) const {
    if (bottomLoop != nullptr) *bottomLoop = -1;
    if (topHeight != nullptr) *topHeight = 0.0;
    const std::int32_t n = vertices.Count();
    if (n < 6 || n % 2 != 0) return false;
    return PrismWalk(n / 2, bottomLoop, topHeight);
}

bool CManSolBRep::IsBoxPrism(std::int32_t* bottomLoop, double* topHeight,
                             std::int32_t* corner) const {
    if (bottomLoop != nullptr) *bottomLoop = -1;
    if (topHeight != nullptr) *topHeight = 0.0;
    if (vertices.Count() != 8) return false;
    std::int32_t loop = -1;
    if (!PrismWalk(4, &loop, topHeight)) return false;
    if (bottomLoop != nullptr) *bottomLoop = loop;
    P3Vector p[4];
    for (std::int32_t k = 0; k < 4; ++k) p[k] = vertices.GetAt(faceStream.GetAt(loop + k));
    // Consecutive right angles round the loop, corner k mod 4 for k = 1 to 5.
    std::int32_t rightAngles = 0;
    for (std::int32_t k = 1; k <= 5; ++k) {
        const P3Vector& at = p[k % 4];
        const double d = Dot(p[(k + 1) % 4] - at, p[(k + 3) % 4] - at);
        if (std::fabs(d) < kLengthTolerance) {
            if (++rightAngles == 2 && corner != nullptr) *corner = k - 2;
        } else if (rightAngles == 1) {
            rightAngles = 0;
        }
    }
    if (rightAngles < 2) return false;
    if (rightAngles >= 3 && (p[1] - p[0]).Length() > (p[2] - p[1]).Length() && corner != nullptr) {
        *corner = p[0].Length() >= p[2].Length() ? 1 : 3;
    }
    return Cross(p[0] - p[1], p[2] - p[3]).Length() < kLengthTolerance ||
           Cross(p[1] - p[2], p[3] - p[0]).Length() < kLengthTolerance;
}
