// BrepMeasures: the read-only measures and host-shape queries of a CManSolBRep.
#include <cmath>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementViews.h"
#include "brep/CManSolBRep.h"
#include "geometry/FaceStreamMeasures.h"
#include "geometry/PlateFaces.h"
#include "geometry/ProductShapes.h"
#include "step/values/Tolerances.h"

bool CManSolBRep::GetAreaAndVolume(double* area, double* volume, double areaFactor,
                                   double volumeFactor) const {
    if (valid == 0) return false;
    double largest = 0.0;
    PagedArray<std::int32_t> list;
    for (std::int32_t pos = 0;;) {
        const std::int32_t before = pos;
        if (!GetNextOuterLoop(faceStream, pos, list)) break;
        largest = std::fmax(largest, CalcLoopArea(vertices, list));
        if (pos == before) break;
    }
    double enclosed = 0.0;
    for (std::int32_t pos = 0;;) {
        const std::int32_t before = pos;
        if (!GetNextSolid(faceStream, list, pos)) break;
        if (IsClosedShell(list)) enclosed += CalcSolidVolume(vertices, list);
        if (pos == before) break;
    }
    const bool hasArea = largest > kLengthTolerance;
    const bool hasVolume = enclosed > kLengthTolerance;
    if (hasArea && area != nullptr) *area = largest * areaFactor;
    if (hasVolume && volume != nullptr) *volume = enclosed * volumeFactor;
    return hasArea && hasVolume;
}

bool CManSolBRep::UpdateBoundingBox() {
    if (vertices.Count() < 2) return false;
    boxMin = boxMax = vertices.GetAt(0);
    for (std::int32_t i = 1; i < vertices.Count(); ++i) {
        ::UpdateBoundingBox(vertices.GetAt(i), boxMin, boxMax);
    }
    return true;
}

std::int32_t CManSolBRep::GetBottomLoopPoint(std::int32_t k, double* x, double* y) const {
    const std::int32_t count = faceStream.Count();
    if (k < 0) {
        std::int32_t n = 0;
        while (n < count && faceStream.GetAt(n) >= 0) ++n;
        return n;
    }
    bool any = false;
    double zmin = 0.0;
    for (std::int32_t p = 0; p < count; ++p) {
        const std::int32_t entry = faceStream.GetAt(p);
        if (entry < 0) continue;
        const double z = vertices.GetAt(entry).z;
        if (!any || z < zmin) zmin = z;
        any = true;
    }
    for (std::int32_t p = 0; p < count;) {
        if (faceStream.GetAt(p) < 0) {
            ++p;
            continue;
        }
        const std::int32_t start = p;
        bool flat = true;
        for (; p < count && faceStream.GetAt(p) >= 0; ++p) {
            flat =
                flat && std::fabs(vertices.GetAt(faceStream.GetAt(p)).z - zmin) < kLengthTolerance;
        }
        if (!flat) continue;
        if (k >= p - start || x == nullptr || y == nullptr) return -1;
        const P3Vector& point = vertices.GetAt(faceStream.GetAt(start + k));
        *x = point.x;
        *y = point.y;
        return k;
    }
    return -1;
}

bool CManSolBRep::MatchesElementPlacement(ElemRecords records, std::int32_t index) const {
    CXElemRecord* record = GetObjectRecordPtr(records, index);
    if (record == nullptr || GetObjectChangedFlags(records, index)[0] == 0) return false;
    const auto& view = *reinterpret_cast<const ObjectView*>(record->view);
    const P3Vector position(view.posX, view.posY, view.level);
    const bool sameOrigin = std::fabs(origin.x - position.x) < kIdentityTolerance &&
                            std::fabs(origin.y - position.y) < kIdentityTolerance &&
                            std::fabs(origin.z - position.z) < kIdentityTolerance;
    const P3Vector direction(std::cos(view.angle), std::sin(view.angle), 0.0);
    return sameOrigin && Cross(axis, P3Vector::ZAxis).Length() < kDirectionTolerance &&
           Cross(refDirection, direction).Length() < kDirectionTolerance;
}

bool CManSolBRep::GetRoofSlabGeometry(PagedArray<P3Vector>& points,
                                      PagedArray<std::int32_t>& loopEnds,
                                      PagedArray<double>& angles, LocalPlace& frame,
                                      double* thickness) const {
    std::int32_t lower = -1;
    std::int32_t upper = -1;
    if (!FindTopAndBottomFaces(vertices, faceStream, &lower, &upper, thickness)) return false;
    loopEnds.Append(0);
    points.Append(P3Vector::Origin);
    std::int32_t loopFirst = points.Count();
    for (std::int32_t p = upper; p < faceStream.Count(); ++p) {
        const std::int32_t entry = faceStream.GetAt(p);
        if (entry >= 0) {
            points.Append(vertices.GetAt(entry));
            continue;
        }
        // The loop closes with its first point again; an empty loop makes no loop of the polygon.
        if (loopFirst < points.Count()) {
            points.Append(points.GetAt(loopFirst));
            loopEnds.Append(points.Count() - 1);
            loopFirst = points.Count();
        }
        if (entry < -1) break;
    }
    return GetFaceFrameAndEdgeAngles(vertices, faceStream, upper, frame, angles);
}

bool CManSolBRep::SetHostWallShape(ElemRecords records, std::int32_t index, LocalTran& t) const {
    std::int32_t loop = -1;
    double height = 0.0;
    std::int32_t c = 0;
    if (IsBoxPrism(&loop, &height, &c)) {
        P3Vector p[4];
        for (std::int32_t k = 0; k < 4; ++k) {
            const std::int32_t entry = faceStream.GetAt(loop + k);
            if (entry < 0) return true;
            p[k] = t.TransformPoint(vertices.GetAt(entry));
        }
        const P3Vector& begin = p[(c + 1) % 4];
        const P3Vector& end = p[(c + 2) % 4];
        const double beginWidth = (p[c % 4] - begin).Length();
        const double endWidth = (p[(c + 3) % 4] - end).Length();
        P3Vector d = (end - begin).Normalized();
        t.InverseTransformDirection(d, &d);
        if (d.x + 1.0 >= kLengthTolerance) {
            SetWallGeometry(records, index, height, {begin.x, begin.y, end.x, end.y}, beginWidth,
                            endWidth, true);
        } else {
            SetWallGeometry(records, index, height, {end.x, end.y, begin.x, begin.y}, endWidth,
                            beginWidth, false);
        }
        return true;
    }
    // The polygon is the bottom loop that the prism test found, never an empty one.
    if (!IsVerticalPrism(&loop, &height)) return false;
    std::int32_t n = 0;
    while (loop + n < faceStream.Count() && faceStream.GetAt(loop + n) >= 0) ++n;
    if (n < 1) return false;
    InitPolyWall(records, index, height, n);
    for (std::int32_t k = 0; k < n; ++k) {
        const P3Vector p = t.TransformPoint(vertices.GetAt(faceStream.GetAt(loop + k)));
        SetPolyWallPoint(records, index, k, p.x, p.y);
    }
    return true;
}
