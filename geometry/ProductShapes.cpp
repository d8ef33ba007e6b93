// ProductShapes: reading bounding boxes and choosing shape representations, and the frame and
// point operations the element translators share.
#include "geometry/ProductShapes.h"

#include <cmath>

#include "geometry/GeometryMessages.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalTran.h"

namespace {

// Whether a representation of this type replaces the one chosen so far.
bool Replaces(int mode, std::uint32_t type, bool found, std::uint32_t chosenType) {
    switch (mode) {
        case 1:
            return !found || type > chosenType;
        case 2:
            return !found || type < chosenType;
        case 3:
        case 4:
        case 5:
        case 6:
            return type == static_cast<std::uint32_t>(mode - 2);
        default:
            return false;
    }
}

void WidenRange(double value, double& minimum, double& maximum) {
    if (value < minimum) minimum = value;
    if (value > maximum) maximum = value;
}

}  // namespace

void ReadBoundingBox(const IFC_Set<IFC_GeometricRepItem_Hnd>& items, double* xDim, double* yDim,
                     double* zDim, P3Vector* corner) {
    *xDim = *yDim = *zDim = 0.0;
    *corner = P3Vector::Origin;
    const std::uint32_t count = items.Count();
    if (count > 1)
        ReportGeometryWarningValue(kMultipleRepresentationWarning, static_cast<int>(count));
    if (count == 0) {
        ReportGeometryError(kMissingBoundingBoxError);
        return;
    }
    IFC_GeometricRepItem_Hnd first;
    items.GetAt(first, 0);
    if (!first.IsKindOf(kIfcBoundingBox)) {
        ReportGeometryError(kUnknownBoundingBoxError);
        return;
    }
    const IFC_BoundingBox_Hnd box(first.Instance());
    *xDim = box.GetXDim();
    *yDim = box.GetYDim();
    *zDim = box.GetZDim();
    *corner = GetCartesianPoint(box.GetCorner());
}

bool SelectShapeRepresentation(const xL<IFC_ShapeRep_Hnd>& representations, int mode,
                               IFC_ShapeRep_Hnd* chosen) {
    IFC_ShapeRep_Hnd best;
    std::uint32_t bestType = 0;
    bool found = false;
    for (const IFC_AggrNode* node = representations.First(); node != nullptr; node = node->next_) {
        const IFC_ShapeRep_Hnd representation(IFC_RefElements::ValueOf(*node).Instance());
        std::uint32_t type = representation.GetRepresentationType();
        if (type == 0) type = kBoundingBoxRepresentation;
        if (type > kArbitraryRepresentation) return false;
        if (Replaces(mode, type, found, bestType)) {
            best = representation;
            bestType = type;
            found = true;
        }
    }
    if (found) *chosen = best;
    return found;
}

void UpdateBoundingBox(const P3Vector& point, P3Vector& minimum, P3Vector& maximum) {
    WidenRange(point.x, minimum.x, maximum.x);
    WidenRange(point.y, minimum.y, maximum.y);
    WidenRange(point.z, minimum.z, maximum.z);
}

bool FrameToFrameTransform(const P3Vector& o1, const P3Vector& p1, const P3Vector& z1,
                           const P3Vector& o2, const P3Vector& p2, const P3Vector& z2,
                           const LocalPlace* base, P3Vector* origin, P3Vector* zAxis,
                           P3Vector* xAxis) {
    const LocalPlace frame1(o1, z1, p1 - o1);
    const LocalPlace frame2(o2, z2, p2 - o2);
    const LocalTran within(base);
    const LocalTran moved = within.Combined(&frame2).CombinedWithInverse(&frame1);
    *origin = moved.Origin();
    *zAxis = moved.TransformDirection(P3Vector::ZAxis);
    *xAxis = moved.TransformDirection(P3Vector::XAxis);
    return moved.IsValid();
}

bool RotatePointAboutPoint(const P3Vector& p, const P3Vector& c, double angleRad,
                           P3Vector* rotated) {
    if (ArePointsEqual(p, c)) return false;
    const P3Vector d = c - p;
    const P3Vector k(d.y, -d.x, 0.0);
    const double length = d.Length();
    const double half = angleRad / 2.0;
    const double sine = std::sin(half);
    *rotated = p + (2.0 * length * sine * sine) * d.Normalized() +
               (2.0 * length * sine * std::cos(half)) * k.Normalized();
    return true;
}
