// HostElementsFromModel: the tests, preparations and record fillers that make a segment model a
// host column, beam or zone, and the placement of the created element.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementPlacement.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/SafeAtan2.h"
#include "addon/elements/Storeys.h"
#include "addon/text/CXReportLog.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ModelFrames.h"
#include "geometry/UprightForm.h"

namespace {

bool IsVertical(const P3Vector& d) { return Cross(d, P3Vector::ZAxis).Length() < kModelTolerance; }
bool IsHorizontal(const P3Vector& d) { return std::fabs(Dot(d, P3Vector::ZAxis)) < kModelTolerance; }

// The element frame with the segment frame in it: segment coordinates to the project.
LocalTran SegmentToProject(const CAttDrExSeg& model) {
    return NestedFrameTransform(model.segmentFrame, model.elementFrame);
}

// The extrusion direction of the segments in the project.
P3Vector ExtrusionDirection(const CAttDrExSeg& model) {
    return SegmentToProject(model).TransformDirection(P3Vector::ZAxis);
}

// The minimum and maximum corners of points first to first + count - 1.
void PointBox(const CAttDrExSeg& model, std::int32_t first, std::int32_t count, P3Vector* low,
              P3Vector* high) {
    *low = *high = model.points.GetAt(first);
    for (std::int32_t k = first + 1; k < first + count; ++k) {
        const P3Vector& p = model.points.GetAt(k);
        low->Set(std::fmin(low->x, p.x), std::fmin(low->y, p.y), std::fmin(low->z, p.z));
        high->Set(std::fmax(high->x, p.x), std::fmax(high->y, p.y), std::fmax(high->z, p.z));
    }
}

// The zone view of record i, read in place.
ZoneView& ZoneViewOf(ElemRecords records, std::int32_t i) {
    return *reinterpret_cast<ZoneView*>(GetRecordPtr(records, i)->view);
}

}  // namespace

bool CAttDrExSeg::FitsRectangleSegment(std::int32_t mode) const {
    if (segments.Count() != 1) return false;
    const CADESegment& segment = segments.GetAt(0);
    if (segment.kind != 1) return false;
    const std::int32_t f = segment.firstPoint;
    const P3Vector& p0 = points.GetAt(f);
    const P3Vector& p1 = points.GetAt(f + 1);
    if (segment.profileKind != 1) {
        const P3Vector& p2 = points.GetAt(f + 2);
        const P3Vector& p3 = points.GetAt(f + 3);
        if (segment.pointCount != 5 || segment.topPointCount != 5 ||
            std::fabs(Dot(p2 - p1, p1 - p0)) >= kModelTolerance ||
            std::fabs(Dot(p3 - p2, p2 - p1)) >= kModelTolerance ||
            std::fabs(Dot(p0 - p3, p3 - p2)) >= kModelTolerance) {
            return false;
        }
    }
    const LocalTran toProject = SegmentToProject(*this);
    const P3Vector d = toProject.TransformDirection(P3Vector::ZAxis);
    if (mode == 0) return IsVertical(d);
    if (!IsHorizontal(d)) return false;
    // The section must not be turned about the beam's axis: its first edge level or upright.
    const P3Vector e = toProject.TransformDirection(p1 - p0);
    if (e.Length() < kModelTolerance) return false;
    return IsHorizontal(e) || IsVertical(e);
}

bool CAttDrExSeg::FitsCircleSegment(std::int32_t mode) const {
    if (segments.Count() != 1) return false;
    const CADESegment& segment = segments.GetAt(0);
    if (segment.kind != 1 || segment.profileKind != 2) return false;
    const P3Vector d = ExtrusionDirection(*this);
    return mode == 0 ? IsVertical(d) : IsHorizontal(d);
}

bool CAttDrExSeg::FitsHostColumn() const { return FitsRectangleSegment(0) || FitsCircleSegment(0); }

bool CAttDrExSeg::FitsHostBeam() const {
    return FitsRectangleSegment(1) && IsHorizontal(ExtrusionDirection(*this));
}

bool CAttDrExSeg::FitsHostZone() const { return segments.Count() == 1; }

bool CAttDrExSeg::TurnExtrusionUpward() {
    if (segments.Count() != 1) return false;
    CADESegment& segment = segments.At(0);
    if (segment.kind != kSegmentExtruded || segment.pointCount != segment.topPointCount ||
        segment.pointCount < 1 || segment.firstPoint < 0 || segment.topFirstPoint < 0 ||
        segment.firstPoint + segment.pointCount > points.Count() ||
        segment.topFirstPoint + segment.topPointCount > points.Count()) {
        return false;
    }
    const LocalTran toProject = SegmentToProject(*this);
    const P3Vector sweep =
        points.GetAt(segment.topFirstPoint) - points.GetAt(segment.firstPoint);
    const P3Vector placedSweep = toProject.TransformDirection(sweep);
    if (!(placedSweep.z < 0.0) || !IsVertical(placedSweep.Normalized())) return false;
    // The prism stood on its foot: the upright form of the segment's frame over its sweep, at
    // the sweep's lowest point, keeping the frame's x; standing within the host's tilt
    // allowance for directions, as the test above.
    const LocalTran& drawn = segment.transform;
    const P3Vector drawnZ = drawn.TransformDirection(P3Vector::ZAxis);
    const FramedBox prism{drawn.Origin(), drawn.TransformDirection(P3Vector::XAxis),
                          drawn.TransformDirection(P3Vector::YAxis), drawnZ,
                          P3Vector(0.0, 0.0, Dot(sweep, drawnZ))};
    const std::optional<FramedBox> upright =
        UprightForm(prism, UprightAlong::kStandingSweep, kModelTolerance);
    if (!upright) return false;
    // The prism swept down from its top is the prism swept up from its foot: the contours
    // change places, point for point, and the segment's frame drops to the foot, turned up.
    for (std::int32_t k = 0; k < segment.pointCount; ++k) {
        P3Vector& start = points.At(segment.firstPoint + k);
        P3Vector& end = points.At(segment.topFirstPoint + k);
        std::swap(start, end);
    }
    const LocalPlace foot(upright->corner, upright->zAxis, upright->xAxis);
    segment.transform = LocalTran(&foot);
    return true;
}

bool CAttDrExSeg::PrepareColumn() {
    const bool turned = TurnExtrusionUpward();
    if (segments.Count() != 1 || !FitsCircleSegment(0)) return turned;
    const P3Vector reference = elementFrame.refDirection.Normalized();
    if ((reference - P3Vector::XAxis).Length() < kModelTolerance) return turned;
    // The element turns back to X; the cut normals and the circle's points turn by as much, so
    // that the solid and its cuts stay where they were.
    const LocalPlace turn(P3Vector::Origin, P3Vector::ZAxis, reference);
    const LocalTran rotation(&turn);
    for (std::int32_t k = 0; k < cutParams.Count(); ++k) {
        CXCutRecord& record = cutParams.Record(k);
        const CXCutRecord blank;
        const CXCutRecord& source = k < cutParams.Filled() ? record : blank;
        const P3Vector normal(source.planeA, source.planeB, source.planeC);
        if (normal.Length() < kModelTolerance) break;
        const P3Vector turned = rotation.TransformDirection(normal.Normalized());
        record.planeA = turned.x;
        record.planeB = turned.y;
        record.planeC = turned.z;
    }
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        P3Vector& p = points.At(k);
        p = rotation.TransformPoint(p);
    }
    elementFrame.refDirection = P3Vector::XAxis;
    return true;
}

bool CAttDrExSeg::PrepareBoxBeam() {
    if ((elementFrame.axis - P3Vector::ZAxis).Length() >= kModelTolerance || points.Count() != 10) {
        return false;
    }
    const P3Vector oldX = elementFrame.refDirection;
    const P3Vector oldZ = elementFrame.axis;
    const LocalTran oldRotation = FrameRotation(elementFrame);
    elementFrame.axis = oldX;
    elementFrame.refDirection = Cross(oldZ, oldX);
    LocalTran newRotation = FrameRotation(elementFrame);
    P3Vector shift;
    newRotation.InverseTransformDirection(oldRotation.TransformDirection(points.GetAt(0)), &shift);
    const P3Vector d = points.GetAt(7) - points.GetAt(0);
    // The box becomes a horizontal extrusion along the old X of a section d.y by d.z.
    const P3Vector section[5] = {
        {0.0, 0.0, 0.0}, {d.y, 0.0, 0.0}, {d.y, d.z, 0.0}, {0.0, d.z, 0.0}, {0.0, 0.0, 0.0}};
    for (std::int32_t k = 0; k < 10; ++k) {
        P3Vector p = section[k % 5];
        if (k >= 5) p.z = d.x;
        points.At(k) = p + shift;
    }
    return true;
}

bool CAttDrExSeg::PrepareBeam() {
    if (IsVertical(elementFrame.axis)) return IsHorizontal(segmentFrame.axis);
    if (points.Count() != 10) return false;
    P3Vector low;
    P3Vector high;
    PointBox(*this, 0, points.Count(), &low, &high);
    const P3Vector extent = high - low;
    const LocalTran oldRotation = FrameRotation(elementFrame);
    const LocalPlace turned(P3Vector::Origin, elementFrame.refDirection, elementFrame.axis);
    const LocalTran alongOldReference(&turned);
    elementFrame.origin = elementFrame.origin + oldRotation.TransformPoint(segmentFrame.origin) -
                          alongOldReference.TransformPointXYZ(-extent.z, extent.y / 2, 0.0);
    const P3Vector oldAxis = elementFrame.axis;
    elementFrame.axis = elementFrame.refDirection;
    elementFrame.refDirection = oldAxis;
    segmentFrame.origin = P3Vector::Origin;
    const P3Vector u(-extent.z, -extent.y / 2, 0.0);
    const P3Vector section[5] = {u, u + P3Vector(extent.z, 0.0, 0.0),
                                 u + P3Vector(extent.z, extent.y, 0.0),
                                 u + P3Vector(0.0, extent.y, 0.0), u};
    for (std::int32_t k = 0; k < 10; ++k) {
        P3Vector p = section[k % 5];
        if (k >= 5) p.z = extent.x;
        points.At(k) = p;
    }
    return true;
}

bool CAttDrExSeg::CreateHostBeam(ElemRecords records, std::int32_t i, const char* globalId) {
    if (!FitsHostBeam()) {
        gReportLog.Append("Error: Cannot create beam. InstNum:");
        gReportLog.Printf("%u", static_cast<unsigned>(instanceNumber));
        gReportLog.Append("\n");
        return false;
    }
    const CADESegment& segment = segments.GetAt(0);
    const LocalTran toProject = SegmentToProject(*this);
    const std::int32_t count = segment.pointCount + segment.topPointCount;
    P3Vector low;
    P3Vector high;
    PointBox(*this, segment.firstPoint, count, &low, &high);
    double top = toProject.TransformPoint(points.GetAt(segment.firstPoint)).z;
    for (std::int32_t k = segment.firstPoint; k < segment.firstPoint + count; ++k) {
        top = std::fmax(top, toProject.TransformPoint(points.GetAt(k)).z);
    }
    const P3Vector e = toProject.TransformDirection(high - low);
    const P3Vector middle = (low + high) * 0.5;
    P3Vector start = toProject.TransformPointXYZ(middle.x, middle.y, low.z);
    P3Vector end = toProject.TransformPointXYZ(middle.x, middle.y, high.z);
    start.z = end.z = top;
    const double height = std::fabs(Dot(e, P3Vector::ZAxis));
    const P3Vector d = toProject.TransformDirection(P3Vector::ZAxis);
    const double width = std::fabs(Dot(Cross(P3Vector::ZAxis, d), e));
    double offset = 0.0;
    // An element origin inside the beam's width becomes its reference line; the offset keeps
    // the side of the beam's centre: positive to the left of the line's direction.
    const P3Vector r = start - P3Vector(elementFrame.origin.x, elementFrame.origin.y, top);
    if (kModelTolerance < r.Length() && r.Length() - kModelTolerance < width / 2) {
        offset = Dot(r, Cross(P3Vector::ZAxis, (end - start).Normalized()));
        start = start - r;
        end = end - r;
    }
    const P3Vector ends[2] = {start, end};
    double line[4] = {ends[0].x, ends[0].y, ends[1].x, ends[1].y};
    std::int32_t words[8];
    std::memcpy(words, line, sizeof words);
    const double measures[4] = {width, offset, top - CurrentStoreyHeight(), height};
    BuildBeam(records, i, globalId, words, measures);
    return true;
}

bool CAttDrExSeg::CreateHostColumn(ElemRecords records, std::int32_t i, const char* globalId) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || (!FitsRectangleSegment(0) && !FitsCircleSegment(0))) return false;
    const CADESegment& segment = segments.GetAt(0);
    const bool round = segment.profileKind == 2;
    const std::int32_t f = segment.firstPoint;
    P3Vector low;
    P3Vector high;
    PointBox(*this, f, segment.pointCount + segment.topPointCount, &low, &high);
    const LocalTran toProject = FrameTransform(elementFrame);
    const P3Vector& p0 = points.GetAt(f);
    const P3Vector& p1 = points.GetAt(f + 1);
    const P3Vector& p2 = points.GetAt(f + 2);
    // The sizes are the section's own: its edges for a rectangle, the distance of opposite
    // quarter points for a circle, whichever way the section is turned in the plan.
    auto planLength = [](const P3Vector& v) { return std::hypot(v.x, v.y); };
    double sx = planLength(p1 - p0);
    double sy = planLength(p2 - p1);
    P3Vector v = toProject.TransformDirection(p1 - p0);
    if (round) {
        sx = sy = planLength(p2 - p0);
        v = toProject.TransformDirection(points.GetAt(f + 3) - p1);
    }
    const P3Vector centre = toProject.TransformPoint((p0 + p2) * 0.5);
    // The section's turn as the file has it, however near an axis: a turn taken as a quarter
    // where the edge runs within 1e-5 of the y axis would read as changed on every save.
    const double angleRad = PlanTurn(v.y, v.x);
    // An outer layer that leaves no core counts as none.
    ColumnView& view = *reinterpret_cast<ColumnView*>(record->view);
    if (sx - 2 * view.veneerThickness < kModelTolerance ||
        sy - 2 * view.veneerThickness < kModelTolerance) {
        view.veneerThickness = 0.0;
    }
    const double t = view.veneerThickness;
    std::int32_t angleWords[2];
    std::memcpy(angleWords, &angleRad, sizeof angleWords);
    BuildColumn(records, i, globalId, round ? 1 : 0, centre.x, centre.y, sx - 2 * t, sy - 2 * t,
                centre.z - CurrentStoreyHeight(), high.z - low.z, angleWords[0], angleWords[1]);
    return true;
}

bool CAttDrExSeg::FillZonePolygon(ElemRecords records, std::int32_t i, std::int32_t first,
                                  std::int32_t count, std::int32_t* flag,
                                  std::int32_t* arcCount) {
    double area = 0.0;
    if (GetRecordPtr(records, i) == nullptr) return false;
    if (!GetOutlineArea(first, first + count, &area)) return false;
    const bool clockwise = area < 0.0;
    std::int32_t firstArc = 0;
    while (firstArc < arcs.Count() && arcs.GetAt(firstArc).first < first) ++firstArc;
    std::int32_t cursor = firstArc;
    for (std::int32_t p = first; p < first + count && cursor < arcs.Count(); ++p) {
        const CXPolyArc& arc = arcs.GetAt(cursor);
        if (arc.first == p || arc.last == p) ++cursor;
    }
    const std::int32_t counted = cursor - firstArc;
    if (first < 0 || count < 1 || first + count > points.Count() ||
        !ArePointsEqual(points.GetAt(first + count - 1), points.GetAt(first)) ||
        !(count > 3 || (count > 2 && counted > 0))) {
        return false;
    }
    AllocMemoPolygon(records, i, count + 1, 2, counted);
    const tectora::Handle coords = *GetMemoCoordsSlot(records, i);
    const LocalTran toProject = FrameTransform(elementFrame);
    SetMemoCoord(coords, 0, 0.0, 0.0);
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t source = clockwise ? first + count - 1 - k : first + k;
        const P3Vector p = toProject.TransformPoint(points.GetAt(source));
        SetMemoCoord(coords, k + 1, p.x, p.y);
    }
    SetMemoPend(records, i, 0, 0);
    SetMemoPend(records, i, 1, count);
    // A clockwise contour is reversed: its arcs in reverse order, each mirrored and negated.
    const tectora::Handle arcSlot = *GetMemoArcsSlot(records, i);
    for (std::int32_t k = 0; k < counted; ++k) {
        if (clockwise) {
            const CXPolyArc& arc = arcs.GetAt(firstArc + counted - 1 - k);
            SetMemoArc(arcSlot, k, count - (arc.last - first), count - (arc.first - first),
                       -arc.angleRad);
        } else {
            const CXPolyArc& arc = arcs.GetAt(firstArc + k);
            SetMemoArc(arcSlot, k, arc.first - first + 1, arc.last - first + 1, arc.angleRad);
        }
    }
    *flag = 1;
    *arcCount = counted;
    return true;
}

bool CAttDrExSeg::FillSlabPolygon(ElemRecords records, std::int32_t i,
                                  std::int32_t* coordinateCount, std::int32_t* contourEndCount,
                                  std::int32_t* arcCount) {
    if (typeCode != kPolygonModel) return false;
    const std::int32_t coordinates = points.Count() - 1;
    *coordinateCount = coordinates;
    *contourEndCount = contourEnds.Count() - 1;
    *arcCount = arcs.Count();
    if (!(coordinates > 3 || (coordinates > 2 && arcs.Count() > 0))) return false;
    // The contour ends rise from 0 to the last point, and every arc joins two of the points:
    // anything else would send the host reading outside the polygon.
    if (contourEnds.Count() < 2 || contourEnds.GetAt(0) != 0 ||
        contourEnds.GetAt(contourEnds.Count() - 1) > coordinates) {
        return false;
    }
    for (std::int32_t k = 1; k < contourEnds.Count(); ++k) {
        if (contourEnds.GetAt(k) <= contourEnds.GetAt(k - 1)) return false;
    }
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        const CXPolyArc& arc = arcs.GetAt(k);
        if (arc.first < 1 || arc.first > coordinates || arc.last < 1 || arc.last > coordinates) {
            return false;
        }
    }
    if (GetRecordPtr(records, i) == nullptr) return false;
    AllocMemoPolygon(records, i, coordinates + 1, contourEnds.Count(), arcs.Count());
    const tectora::Handle coords = *GetMemoCoordsSlot(records, i);
    for (std::int32_t k = 0; k <= coordinates; ++k) {
        const P3Vector& p = points.GetAt(k);
        SetMemoCoord(coords, k, p.x, p.y);
    }
    for (std::int32_t k = 0; k < contourEnds.Count(); ++k) {
        SetMemoPend(records, i, k, contourEnds.GetAt(k));
    }
    const tectora::Handle arcSlot = *GetMemoArcsSlot(records, i);
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        const CXPolyArc& arc = arcs.GetAt(k);
        SetMemoArc(arcSlot, k, arc.first, arc.last, arc.angleRad);
    }
    return true;
}

bool CAttDrExSeg::CreateHostZone(ElemRecords records, std::int32_t i, const char* globalId) {
    if (segments.Count() != 1 || points.Count() <= 3) return false;
    const CADESegment& segment = segments.GetAt(0);
    std::int32_t flag = 0;
    std::int32_t arcCount = 0;
    if (!FillZonePolygon(records, i, segment.firstPoint, segment.pointCount, &flag, &arcCount)) {
        return false;
    }
    ZoneView& view = ZoneViewOf(records, i);
    std::uint8_t noFlags[2] = {0, 0};
    std::uint8_t* zoneFlags = GetZoneViewFlags(records, i);
    if (zoneFlags == nullptr) zoneFlags = noFlags;
    P3Vector positions[2] = {{view.moreMeasures[0], view.moreMeasures[1], 0.0},
                             {view.moreMeasures[2], view.moreMeasures[3], 0.0}};
    std::int32_t pointCount = segment.pointCount;
    if (zoneFlags[0] != 0) {
        // The stamp goes to the mean of the start contour without its closing point.
        const std::int32_t n = points.Count();
        const LocalTran toProject = FrameTransform(elementFrame);
        P3Vector sum;
        const std::int32_t taken = n / 2 - 1;
        for (std::int32_t k = 0; k < taken; ++k) sum = sum + toProject.TransformPoint(points.GetAt(k));
        positions[0] = positions[1] = taken > 0 ? sum * (1.0 / taken) : sum;
        pointCount = n / 2;
        arcCount = arcs.Count() / 2;
    }
    view.measures[0] = positions[0].z - CurrentStoreyHeight();
    view.measures[1] =
        points.GetAt(segment.topFirstPoint).z - points.GetAt(segment.firstPoint).z;
    zoneFlags[1] = 1;
    if (view.measures[3] < 0.5 || view.measures[3] > 5.0) view.measures[3] = 2.0;

    const double measures[4] = {view.measures[0], view.measures[1], view.measures[2],
                                view.measures[3]};
    const std::int32_t words[3] = {pointCount, flag, arcCount};
    const double stampPositions[4] = {positions[0].x, positions[0].y, positions[1].x,
                                      positions[1].y};
    char name[sizeof view.room.roomName];
    char number[sizeof view.room.roomNumber];
    std::snprintf(name, sizeof name, "%s", view.roomName[0] != '\0' ? view.roomName : view.room.roomName);
    std::snprintf(number, sizeof number, "%s",
                  view.roomNumber[0] != '\0' ? view.roomNumber : view.room.roomNumber);
    char stampName[sizeof view.stampName];
    std::snprintf(stampName, sizeof stampName, "%s", view.stampName);
    BuildZone(records, i, globalId, stampName, view.stampType, view.categoryIndex,
              view.useStampPens, view.manual, view.referenceLineFlag, name, number, measures,
              words, stampPositions);
    return true;
}

bool CAttDrExSeg::SetHostPlacement(ElemRecords records, std::int32_t i) {
    // The element frame, which the segment's own Position has moved and turned: the library
    // part's bodies and plan are drawn in it.
    const LocalTran element = FrameTransform(elementFrame);
    P3Vector origin = element.Origin();
    P3Vector xAxis = element.TransformDirection(P3Vector::XAxis);
    P3Vector zAxis = element.TransformDirection(P3Vector::ZAxis);
    if (!IsVertical(zAxis)) {
        origin = elementFrame.origin;
        xAxis = P3Vector::XAxis;
        zAxis = P3Vector::ZAxis;
    }
    return SetRecordPlacement(records, i, zAxis, xAxis, origin);
}
