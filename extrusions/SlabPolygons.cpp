// SlabPolygons: the polygon models of floors, roof slabs and their openings read from IFC.
#include <cmath>

#include "addon/text/CXReportLog.h"
#include "exchange/shapes/ShapeItems.h"
#include "exchange/shapes/ShapeReuse.h"
#include "extrusions/CAttDrExSeg.h"
#include "geometry/BridgedContour.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

constexpr char kEmptySolid[] = "\nEmpty AttDrivenExtrudedSolid:";
constexpr char kSeveralSegments[] = "\nMore than one AttDrivenExtrudedSegment:";
// The fewest points behind the placeholder of a closed slab contour.
constexpr std::int32_t kLeastOutlineEnd = 4;

// A size read from the file; an unset or non-finite value counts as 0.
double SizeOrZero(double value) {
    return value == IFC_Real::kUnset || !std::isfinite(value) ? 0.0 : value;
}

// The frame of a placement: its origin in host units, its Z and X directions.
CXFrame PlacementFrame(const IFC_LocalPlacement_Hnd& placement, double lengthFactor) {
    const LocalTran t = PlacementToLocalTran(placement);
    return {t.Origin() / lengthFactor, t.TransformDirection(P3Vector::ZAxis),
            t.TransformDirection(P3Vector::XAxis)};
}

}  // namespace

CAttDrExSeg::CAttDrExSeg(const IFC_AttDrivenExtrudedSegment_Hnd& segment,
                         const IFC_LocalPlacement_Hnd& placement, double lengthFactor,
                         double angleFactor, bool inElementFrame)
    : CAttDrExSeg(kPolygonModel) {
    lengthUnitFactor = lengthFactor;
    angleUnitFactor = angleFactor;
    instanceNumber = segment.IsLive() ? segment.GetNumber() : 0;
    elementFrame = PlacementFrame(placement, lengthFactor);
    if (segment.IsLive()) {
        thickness = SizeOrZero(segment.GetDepth()) / lengthFactor;
        P3Vector origin;
        P3Vector axis = P3Vector::ZAxis;
        P3Vector refDirection = P3Vector::XAxis;
        GetAxis2Placement3D(segment.GetPosition(), &origin, &axis, &refDirection);
        segmentFrame = {origin / lengthFactor, axis, refDirection};
    } else {
        segmentFrame = {P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis};
    }
    segmentsStarted = false;
    // The segment's frame as the file places it, before the frames are made upright.
    const LocalPlace drawnPlace(segmentFrame.origin, segmentFrame.axis, segmentFrame.refDirection);
    const LocalTran drawn(FrameTransform(elementFrame), &drawnPlace);
    const P3Vector along = drawn.TransformDirection(P3Vector::ZAxis);
    const bool downward =
        Cross(along, P3Vector::ZAxis).Length() < kDirectionTolerance && along.z < 0.0;
    NormalizeFrames();
    if (downward) {
        if (segment.IsLive()) ReadDownwardOutline(segment.GetProfileDef(), drawn, inElementFrame);
    } else {
        const LocalTran element = inElementFrame ? FrameTransform(elementFrame) : LocalTran();
        const LocalPlace segmentPlace(segmentFrame.origin, segmentFrame.axis,
                                      segmentFrame.refDirection);
        const LocalTran s(element, &segmentPlace);
        if (segment.IsLive()) SetProfileOutline(segment.GetProfileDef(), s);
    }
    if (contourEnds.Count() == 0) contourEnds.Append(0);
    contourEnds.Append(points.Count() - 1);
}

void CAttDrExSeg::ReadDownwardOutline(const IFC_AttDrivenProfileDef_Hnd& profile,
                                      const LocalTran& drawn, bool inElementFrame) {
    // The solid hangs below the segment's origin: its underside is the end face, one depth
    // down, and seen from above the profile lies as the file draws it, which the upright frame
    // alone would mirror.
    elementFrame.origin.z -= thickness;
    const LocalPlace endFace(P3Vector(0.0, 0.0, thickness), P3Vector::ZAxis, P3Vector::XAxis);
    const LocalTran toProject(drawn, &endFace);
    SetProfileOutline(profile, toProject);
    // An arc drawn counter-clockwise in the segment's plane turns clockwise seen from above.
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        arcs.At(k).angleRad = -arcs.At(k).angleRad;
    }
    if (inElementFrame) return;
    LocalTran element = FrameTransform(elementFrame);
    for (std::int32_t k = 1; k < points.Count(); ++k) {
        P3Vector local;
        if (element.InverseTransformPoint(points.GetAt(k), &local)) points.At(k) = local;
    }
}

CAttDrExSeg::CAttDrExSeg(const IFC_BoundingBox_Hnd& box, const IFC_LocalPlacement_Hnd& placement,
                         double lengthFactor, double angleFactor)
    : CAttDrExSeg(kPolygonModel) {
    lengthUnitFactor = lengthFactor;
    angleUnitFactor = angleFactor;
    instanceNumber = box.IsLive() ? box.GetNumber() : 0;
    planUnrotated = true;
    elementFrame = PlacementFrame(placement, lengthFactor);
    const LocalTran f = FrameTransform(elementFrame);
    P3Vector q;
    double x = 0.0;
    double y = 0.0;
    if (box.IsLive()) {
        q = GetCartesianPoint(GetBoundingBoxCorner(box)) / lengthFactor;
        x = SizeOrZero(box.GetXDim()) / lengthFactor;
        y = SizeOrZero(box.GetYDim()) / lengthFactor;
    }
    segmentFrame = {q, P3Vector::ZAxis, P3Vector::XAxis};
    const P3Vector corners[5] = {q, q + P3Vector(x, 0, 0), q + P3Vector(x, y, 0),
                                 q + P3Vector(0, y, 0), q};
    points.Append(P3Vector::Origin);
    for (const P3Vector& c : corners) points.Append(f.TransformPoint(c));
    contourEnds.Append(0);
    contourEnds.Append(5);
}

void CAttDrExSeg::NormalizeContours() { SplitBridgedContour(points, contourEnds, arcs); }

bool CAttDrExSeg::HasSlabOutline() const {
    return contourEnds.Count() == 2 && contourEnds.GetAt(0) == 0 &&
           contourEnds.GetAt(1) >= kLeastOutlineEnd && contourEnds.GetAt(1) == points.Count() - 1;
}

bool CAttDrExSeg::AddOpeningHoles(const IFC_BuildingElement_Hnd& element,
                                  const IFC_LocalPlacement_Hnd& placement) {
    if (!element.IsLive()) return true;
    for (IFC_ISet<IFC_RelVoidsElem_Hnd> it(element.GetHasOpenings()); it.HasCurrent(); it.Next()) {
        IFC_RelVoidsElem_Hnd relation;
        it.Current(relation);
        if (relation.IsLive()) AddOpeningHole(relation.GetRelatedOpeningElement(), placement);
    }
    return true;
}

bool CAttDrExSeg::AddOpeningHole(const IFC_OpeningElement_Hnd& opening,
                                 const IFC_LocalPlacement_Hnd&) {
    if (!opening.IsLive()) return true;
    return WalkShapeItems(opening.GetProductShape(),
                          [&](const IFC_ShapeRep_Hnd&, const IFC_GeometricRepItem_Hnd& item, bool) {
                              if (!item.IsKindOf(kIfcAttDrivenExtrudedSolid))
                                  return ItemWalk::kNextItem;
                              const xL<IFC_AttDrivenExtrudedSegment_Hnd> list =
                                  IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()).GetSegments();
                              if (list.Count() != 1) {
                                  ReportSegmentCount(list.Count());
                                  return ItemWalk::kStop;
                              }
                              IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> first(list);
                              IFC_AttDrivenExtrudedSegment_Hnd segment;
                              first.Current(segment);
                              // The opening's contour lies in project coordinates, as the outline
                              // does.
                              const CAttDrExSeg hole(segment, opening.GetLocalPlacement(),
                                                     lengthUnitFactor, angleUnitFactor, true);
                              hole.AppendContourTo(points, contourEnds, arcs);
                              return ItemWalk::kNextItem;
                          });
}

bool CAttDrExSeg::AppendContourTo(PagedArray<P3Vector>& targetPoints,
                                  PagedArray<std::int32_t>& targetEnds,
                                  PagedArray<CXPolyArc>& targetArcs) const {
    if (contourEnds.Count() != 2) return false;
    const std::int32_t end = contourEnds.GetAt(1);
    if (end < 1 || end >= points.Count()) return false;
    const std::int32_t base = targetPoints.Count();
    for (std::int32_t k = 1; k <= end; ++k) targetPoints.Append(points.GetAt(k));
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        const CXPolyArc& arc = arcs.GetAt(k);
        targetArcs.Append({arc.first + base - 1, arc.last + base - 1, arc.angleRad});
    }
    targetEnds.Append(targetPoints.Count() - 1);
    return true;
}

void ReportSegmentCount(std::int32_t count) {
    if (count == 0) {
        gReportLog.Append(kEmptySolid);
        return;
    }
    gReportLog.Printf("%s%d", kSeveralSegments, static_cast<int>(count));
}
