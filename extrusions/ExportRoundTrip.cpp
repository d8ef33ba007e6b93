// ExportRoundTrip: whether an imported element keeps its shape on export, and the placement,
// extent and solid writers of a model.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "addon/elements/SafeAtan2.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/shapes/CutRecordWriter.h"
#include "exchange/shapes/ShapeItems.h"
#include "exchange/shapes/ShapeReuse.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/PlanMotion.h"
#include "extrusions/ProductExport.h"
#include "geometry/LocalPlace.h"
#include "geometry/ProductShapes.h"
#include "geometry/SameValue.h"
#include "geometry/SegmentIntersection.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// Widens the plan box (x and y only) to hold p.
void ExtendPlan(const P3Vector& p, P3Vector& low, P3Vector& high) {
    low.x = std::fmin(low.x, p.x);
    low.y = std::fmin(low.y, p.y);
    high.x = std::fmax(high.x, p.x);
    high.y = std::fmax(high.y, p.y);
}

// The tilt of the model's Z axis, as its placement turns it, from the vertical.
double Tilt(const CXFrame& frame) {
    return FrameTransform(frame).TransformDirection(P3Vector::ZAxis).AngleBetween(P3Vector::ZAxis);
}

double Distance(const P3Vector& a, const P3Vector& b) { return (a - b).Length(); }

// The model's points in project coordinates: a model read from a product keeps them in its
// segment frame, a model of a host element in its element frame.
std::vector<P3Vector> ProjectPoints(const CAttDrExSeg& model) {
    const LocalPlace segment(model.segmentFrame.origin, model.segmentFrame.axis,
                             model.segmentFrame.refDirection);
    const LocalTran placement = model.pointsInSegmentFrame
                                    ? LocalTran(FrameTransform(model.elementFrame), &segment)
                                    : FrameTransform(model.elementFrame);
    std::vector<P3Vector> projected;
    projected.reserve(static_cast<std::size_t>(model.points.Count()));
    for (std::int32_t i = 0; i < model.points.Count(); ++i) {
        projected.push_back(placement.TransformPoint(model.points.GetAt(i)));
    }
    return projected;
}

// The arc records of the model, each ring of a round segment counted as its four quarter arcs.
// A round ring is whole in its quarter points, and the readers draw its arcs each in their own
// way: a product's circle profile and a script's cylinder as four quarter turns, a script's cone
// as two half turns.
std::int32_t ArcCountByQuarters(const CAttDrExSeg& model) {
    constexpr std::int32_t kRingArcs = 4;
    // For each point, the round ring it starts or lies on (its first point), else -1.
    std::vector<std::int32_t> ring(static_cast<std::size_t>(model.points.Count()), -1);
    const auto mark = [&](std::int32_t first, std::int32_t count) {
        for (std::int32_t i = std::max(first, 0); i < first + count && i < model.points.Count();
             ++i) {
            ring[static_cast<std::size_t>(i)] = first;
        }
    };
    for (std::int32_t k = 0; k < model.segments.Count(); ++k) {
        const CADESegment& segment = model.segments.GetAt(k);
        if (segment.profileKind != kProfileCircle) continue;
        mark(segment.firstPoint, segment.pointCount);
        mark(segment.topFirstPoint, segment.topPointCount);
    }
    std::vector<bool> counted(ring.size(), false);
    std::int32_t count = 0;
    for (std::int32_t k = 0; k < model.arcs.Count(); ++k) {
        const std::int32_t first = model.arcs.GetAt(k).first;
        const std::int32_t on =
            first >= 0 && first < model.points.Count() ? ring[static_cast<std::size_t>(first)] : -1;
        if (on < 0) {
            ++count;
        } else if (!counted[static_cast<std::size_t>(on)]) {
            counted[static_cast<std::size_t>(on)] = true;
            count += kRingArcs;
        }
    }
    return count;
}

// The farthest coordinate of the points.
double Reach(const std::vector<P3Vector>& points) {
    double reach = 0.0;
    for (const P3Vector& p : points) {
        reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    return reach;
}

// The round-off of the same value for two models, compared in project coordinates or, under a
// turn found from the imported model's first edge that has a length, carried by it: for points,
// the round-off over the farthest coordinate of either, times the lever of that turn (the size
// of the outline over the edge's length); for directions found from that edge, the lever of the
// farthest coordinate over the edge.
struct OutlineRoundOff {
    double points = 0.0;
    double directionLever = 1.0;
};

OutlineRoundOff RoundOffOf(const CAttDrExSeg& imported, const CAttDrExSeg& current) {
    const std::vector<P3Vector> a = ProjectPoints(imported);
    const std::vector<P3Vector> b = ProjectPoints(current);
    const double reach = std::max({Reach(a), Reach(b), imported.elementFrame.origin.Length(),
                                   current.elementFrame.origin.Length()});
    const double roundOff = SameValueTolerance(reach);
    OutlineRoundOff found{roundOff, 1.0};
    if (a.empty()) return found;
    P3Vector low = a.front();
    P3Vector high = a.front();
    double arm = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ExtendPlan(a[i], low, high);
        if (arm == 0.0 && i + 1 < a.size()) {
            const double edge = std::hypot(a[i + 1].x - a[i].x, a[i + 1].y - a[i].y);
            if (edge > roundOff) arm = edge;
        }
    }
    if (arm == 0.0) return found;
    const double size = std::hypot(high.x - low.x, high.y - low.y);
    found.points = roundOff * std::max(1.0, size / arm);
    found.directionLever = std::max(1.0, reach / arm);
    return found;
}

double OutlineTolerance(const CAttDrExSeg& imported, const CAttDrExSeg& current) {
    return RoundOffOf(imported, current).points;
}

}  // namespace

bool CAttDrExSeg::ComputeExtent(P3Vector* origin, P3Vector* size, const P3Vector& refDirection) {
    // Along (1, 0, 0) the points are used as they stand.
    const bool turned = !ArePointsEqual(refDirection, P3Vector::XAxis);
    LocalTran frame = FrameTransform({P3Vector::Origin, P3Vector::ZAxis, refDirection});
    const auto plan = [&](std::int32_t i) {
        P3Vector p = points.GetAt(i);
        if (turned) frame.InverseTransformPoint(p, &p);
        return p;
    };
    P3Vector low;
    P3Vector high;
    const std::int32_t count = points.Count();
    // Point 0 is the outline's placeholder; only point 1 sets the height.
    if (count >= 2) {
        low = high = plan(1);
        for (std::int32_t i = 2; i < count; ++i) ExtendPlan(plan(i), low, high);
    }
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        const CXPolyArc& arc = arcs.GetAt(k);
        P3Vector p1 = plan(arc.first);
        P3Vector p2 = plan(arc.last);
        P3Vector centre;
        if (!CalcArcCenter(p1, p2, arc.angleRad, &centre)) continue;
        // A clockwise arc is the counter-clockwise one from its end.
        if (arc.angleRad < 0.0) std::swap(p1, p2);
        const double sweep = std::fabs(arc.angleRad);
        const double r = (p1 - centre).Length();
        const P3Vector quadrants[4] = {{r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}};
        for (const P3Vector& d : quadrants) {
            const P3Vector q = centre + d;
            const double angle = (p1 - centre).AngleAbout(q - centre, P3Vector::ZAxis);
            if (angle > 0.0 && angle < sweep) ExtendPlan(q, low, high);
        }
    }
    high.z = low.z + thickness;
    boxMin = low;
    boxMax = high - low;
    *origin = boxMin;
    *size = boxMax;
    return true;
}

bool CAttDrExSeg::WritePlacement(CXExportBuilder& builder,
                                 const IFC_ObjectWithPlacementSelect& relativeTo,
                                 IFC_LocalPlacement_Hnd* out) const {
    CXFrame frame = elementFrame;
    IntoStoreyFrame(relativeTo, lengthUnitFactor, &frame.origin, &frame.axis, &frame.refDirection);
    const IFC_Direction_Hnd refDirection = builder.NewDirection(frame.refDirection);
    const IFC_Direction_Hnd axis = builder.NewDirection(frame.axis);
    const P3Vector origin = frame.origin * lengthUnitFactor;
    const IFC_Axis2Placement3D_Hnd placement =
        builder.NewAxis2Placement3D(origin.x, origin.y, origin.z, axis, refDirection);
    *out = builder.NewLocalPlacement(relativeTo, IFC_Axis2Placement(placement));
    return true;
}

IFC_AttDrivenExtrudedSolid_Hnd CAttDrExSeg::WriteSolid(
    IFC_AttDrivenExtrudedSolid_Hnd* out, CXExportBuilder& builder,
    const xL<IFC_AttDrivenExtrudedSegment_Hnd>& list, std::uint32_t* representationType) const {
    xIF& file = *builder.GetFile();
    // A cut list still being filled is no cut list.
    if (cutParams.IsValid() && cutParams.Count() > 0) {
        if (representationType != nullptr) *representationType = kAdvancedRepresentation;
        xL<IFC_HalfSpaceSolid_Hnd> halfSpaces;
        halfSpaces.MakeEmpty();
        WriteCutRecordsAsHalfSpaces(cutParams, builder, lengthUnitFactor, halfSpaces);
        *out = NewAttDrivenClippedExtrudedSolid(file, list, halfSpaces);
    } else {
        *out = NewAttDrivenExtrudedSolid(file, list);
    }
    return *out;
}

bool CAttDrExSeg::IsSameSlabOutline(const CAttDrExSeg& current) const {
    if (typeCode != kPolygonModel || points.Count() != current.points.Count() ||
        contourEnds.Count() != current.contourEnds.Count() ||
        arcs.Count() != current.arcs.Count()) {
        return false;
    }
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        const CXPolyArc& arc = arcs.GetAt(k);
        bool found = false;
        for (std::int32_t m = 0; m < current.arcs.Count() && !found; ++m) {
            const CXPolyArc& other = current.arcs.GetAt(m);
            found = other.first == arc.first && other.last == arc.last &&
                    std::fabs(other.angleRad - arc.angleRad) < kArcAngleTolerance;
        }
        if (!found) return false;
    }
    if (!IsSameTilt(current)) return false;
    return ArePointsUnchanged(current) || IsSameFlatOutline(current);
}

bool CAttDrExSeg::ArePointsUnchanged(const CAttDrExSeg& current) const {
    const double tol = OutlineTolerance(*this, current);
    for (std::int32_t i = 1; i < points.Count(); ++i) {
        if (Distance(points.GetAt(i), current.points.GetAt(i)) > tol) return false;
    }
    return true;
}

bool CAttDrExSeg::IsSameTilt(const CAttDrExSeg& current) const {
    return std::fabs(Tilt(elementFrame) - Tilt(current.elementFrame)) <= kArcAngleTolerance;
}

bool CAttDrExSeg::IsSameFlatOutline(const CAttDrExSeg& current) const {
    const auto isFlat = [](const CAttDrExSeg& model) {
        const std::int32_t count = model.points.Count();
        if (count < 3) return false;
        // Level but for rounding: a sloped outline never counts as moved in plan.
        const double z = model.points.GetAt(1).z;
        for (std::int32_t i = 2; i < count; ++i) {
            if (std::fabs(model.points.GetAt(i).z - z) > kComputedRoundOff) return false;
        }
        return true;
    };
    if (!isFlat(*this) || !isFlat(current)) return false;
    // A sloped outline may lie in another frame of its plane, but never counts as moved: its
    // points stay where they are in project coordinates.
    if (Tilt(elementFrame) > kArcAngleTolerance) return ArePlacedPointsUnchanged(current);
    return MatchOutline(current, 1, points.Count());
}

bool CAttDrExSeg::ArePlacedPointsUnchanged(const CAttDrExSeg& current) const {
    const LocalTran placeA = FrameTransform(elementFrame);
    const LocalTran placeB = FrameTransform(current.elementFrame);
    const double tol = OutlineTolerance(*this, current);
    for (std::int32_t i = 1; i < points.Count(); ++i) {
        if (Distance(placeA.TransformPoint(points.GetAt(i)),
                     placeB.TransformPoint(current.points.GetAt(i))) > tol) {
            return false;
        }
    }
    return true;
}

bool CAttDrExSeg::MatchOutline(const CAttDrExSeg& current, std::int32_t first,
                               std::int32_t end) const {
    if (first + 1 >= end || end > points.Count() || end > current.points.Count()) return false;
    const double tol = OutlineTolerance(*this, current);
    const auto a = [&](std::int32_t i) { return points.GetAt(i); };
    const auto b = [&](std::int32_t i) { return current.points.GetAt(i); };
    // Unmoved when the first three points are: then every point must be, holes included.
    if (Distance(a(first), b(first)) < tol && Distance(a(first + 1), b(first + 1)) < tol &&
        first + 2 < end) {
        for (std::int32_t i = first + 2; i < end; ++i) {
            if (Distance(a(i), b(i)) > tol) return false;
        }
        return true;
    }
    const LocalTran placeA = FrameTransform(elementFrame);
    const LocalTran placeB = FrameTransform(current.elementFrame);
    const P3Vector a0 = placeA.TransformPoint(a(first));
    const P3Vector b0 = placeB.TransformPoint(b(first));
    const P3Vector edgeA = placeA.TransformPoint(a(first + 1)) - a0;
    const P3Vector edgeB = placeB.TransformPoint(b(first + 1)) - b0;
    const double lengthA = edgeA.Length();
    // A first edge shorter than the model's length tolerance gives no direction to turn by.
    if (lengthA < tolerance || std::fabs(lengthA - edgeB.Length()) >= tol) return false;
    const double theta = SafeAtan2(edgeB.y, edgeB.x) - SafeAtan2(edgeA.y, edgeA.x);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (std::int32_t i = first; i < end; ++i) {
        const P3Vector d = placeA.TransformPoint(a(i)) - a0;
        const P3Vector turned(c * d.x - s * d.y, s * d.x + c * d.y, d.z);
        if (Distance(turned + b0, placeB.TransformPoint(b(i))) > tol) return false;
    }
    return true;
}

bool CAttDrExSeg::IsSameSlabFrame(const CAttDrExSeg& current) const {
    const OutlineRoundOff roundOff = RoundOffOf(*this, current);
    const double tol = roundOff.points;
    const double lever = roundOff.directionLever;
    return typeCode == kPolygonModel && std::fabs(thickness - current.thickness) <= tol &&
           Distance(segmentFrame.origin, current.segmentFrame.origin) <= tol &&
           IsSameDirection(segmentFrame.axis, current.segmentFrame.axis, lever) &&
           IsSameDirection(segmentFrame.refDirection, current.segmentFrame.refDirection, lever);
}

bool CAttDrExSeg::IsSameProductOutline(const CAttDrExSeg& current) const {
    if (typeCode != kSegmentModel || points.Count() != current.points.Count() ||
        segments.Count() != current.segments.Count() ||
        ArcCountByQuarters(*this) != ArcCountByQuarters(current)) {
        return false;
    }
    PlanMotion motion;
    return FindPlanMotion(ProjectPoints(*this), ProjectPoints(current),
                          OutlineTolerance(*this, current), &motion);
}

bool CAttDrExSeg::AdoptPlacement(const CAttDrExSeg& current, bool* unchanged, PlacementFit fit) {
    *unchanged = false;
    if (points.Count() < 4 || current.points.Count() < 1) return false;
    const OutlineRoundOff roundOff = RoundOffOf(*this, current);
    const double tol = roundOff.points;
    CXFrame moved;
    if (typeCode == kSegmentModel) {
        // A circle profile lists its quarter points from (0, -r) in every model: the motion
        // keeps that point, so that a symmetric ring is not placed a quarter turn off.
        const bool round = segments.Count() > 0 && segments.GetAt(0).profileKind == kProfileCircle;
        PlanMotion motion;
        if (!FindPlanMotion(ProjectPoints(*this), ProjectPoints(current), tol, &motion,
                            round ? FirstPoint::Kept : FirstPoint::Any)) {
            return false;
        }
        moved = {motion.ApplyToPoint(elementFrame.origin),
                 motion.ApplyToDirection(elementFrame.axis),
                 motion.ApplyToDirection(elementFrame.refDirection)};
    } else {
        const LocalPlace base(current.elementFrame.origin, current.elementFrame.axis,
                              current.elementFrame.refDirection);
        if (!FrameToFrameTransform(points.GetAt(1), points.GetAt(2), segmentFrame.axis,
                                   current.points.GetAt(1), current.points.GetAt(2),
                                   current.segmentFrame.axis, &base, &moved.origin, &moved.axis,
                                   &moved.refDirection)) {
            return false;
        }
    }
    // A frame found from the model's points carries their round-off over the outline.
    const double lever = roundOff.directionLever;
    const auto isMovedFrame = [&](const CXFrame& frame) {
        return Distance(frame.origin, moved.origin) <= tol &&
               IsSameDirection(frame.axis, moved.axis, lever) &&
               IsSameDirection(frame.refDirection, moved.refDirection, lever);
    };
    // The host's frame is compared with the file's as the open read it: a turn the open took
    // for none and the host still holds as none is no change.
    const bool stays = isMovedFrame(elementFrame) ||
                       (typeCode == kSegmentModel && isMovedFrame(FrameAsOpened(elementFrame)));
    if (typeCode == kSegmentModel && fit == PlacementFit::HostFrame && !stays &&
        !isMovedFrame(current.elementFrame) && !isMovedFrame(FrameAsOpened(current.elementFrame))) {
        return false;
    }
    *unchanged = stays;
    if (typeCode == kSegmentModel) {
        // The product's placement moves with the solid; its segments keep their own frames.
        const LocalTran place = FrameTransform(moved);
        moved = {place.TransformPoint(productInElement_.origin),
                 place.TransformDirection(productInElement_.axis),
                 place.TransformDirection(productInElement_.refDirection)};
    }
    elementFrame = moved;
    return true;
}

bool FindImportedSegment(const IFC_ProductShape_Hnd& shape, std::int32_t n,
                         IFC_AttDrivenExtrudedSegment_Hnd* out) {
    // The walk stops at the first solid that holds an n-th segment.
    return !WalkShapeItems(
        shape, [&](const IFC_ShapeRep_Hnd&, const IFC_GeometricRepItem_Hnd& item, bool) {
            if (!item.IsKindOf(kIfcAttDrivenExtrudedSolid)) return ItemWalk::kNextItem;
            std::int32_t count = 0;
            for (IFC_IBag<IFC_AttDrivenExtrudedSegment_Hnd> segs(
                     IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()).GetSegments());
                 segs.HasCurrent(); segs.Next()) {
                if (++count != n) continue;
                segs.Current(*out);
                return ItemWalk::kStop;
            }
            return ItemWalk::kNextItem;
        });
}
