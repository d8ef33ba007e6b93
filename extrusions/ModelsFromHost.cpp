// ModelsFromHost: the segment model of a host column, beam, zone or library-part object, with
// its box and the cut records of its gables.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/libparts/ScriptSectionText.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "exchange/elements/CXStoreyWalls.h"
#include "exchange/file/FileRaster.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ModelFrames.h"
#include "geometry/EdgeOverlap.h"
#include "geometry/ProductShapes.h"

namespace {

// "Unknown column type !", the error line of a column, beam or zone without its record.
constexpr std::int16_t kUnknownColumnTypeError = 7;
constexpr double kQuarterTurn = std::numbers::pi / 2;

const CXFrame kUprightFrame{P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis};

CXElemRecord* RecordOrReport(ElemRecords records, std::int32_t index) {
    CXElemRecord* record = GetRecordPtr(records, index);
    if (record == nullptr)
        gReportLog.Append(IFCXString().AppendError(kUnknownColumnTypeError).CStr());
    return record;
}

template <typename View>
const View& ViewOf(const CXElemRecord* record) {
    return *reinterpret_cast<const View*>(record->view);
}

// A double the host keeps as two 32-bit words.
double DoubleOfWords(const std::int32_t words[2]) {
    double value = 0.0;
    std::memcpy(&value, words, sizeof value);
    return value;
}

// The segment of a host element: one extruded start contour of count points at first, its end
// contour behind it.
CADESegment HostSegment(std::int32_t profileKind, std::int32_t first, std::int32_t count) {
    CADESegment segment;
    segment.kind = kSegmentExtruded;
    segment.profileKind = profileKind;
    segment.firstPoint = first;
    segment.pointCount = count;
    segment.topFirstPoint = first + count;
    segment.topPointCount = count;
    return segment;
}

// A zone's side and a wall's face are placed through three points the file rounds: the zone's
// placement, the wall's and the corner of the wall's body in it. Each moves them by up to half
// a step's diagonal, so a side touches a face within three of those, alike on the face's two
// sides: a side inside the wall's body is as near as one outside it.
constexpr int kBoundaryPlacements = 3;

TouchRaster BoundaryRaster() { return CurrentTouchRaster().Covering(kBoundaryPlacements); }

// The plan box of a zone's points (local to the zone's frame, which is rigid); unbounded when a
// point is not finite.
struct ZoneBox {
    bool bounded = false;
    double low[2] = {0.0, 0.0};
    double high[2] = {0.0, 0.0};
};

ZoneBox ZonePlanBox(const PagedArray<P3Vector>& points, const LocalTran& zone) {
    ZoneBox box;
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        const P3Vector p = zone.TransformPoint(points.GetAt(k));
        if (k == 0) {
            box.low[0] = box.high[0] = p.x;
            box.low[1] = box.high[1] = p.y;
        }
        box.low[0] = std::min(box.low[0], p.x);
        box.low[1] = std::min(box.low[1], p.y);
        box.high[0] = std::max(box.high[0], p.x);
        box.high[1] = std::max(box.high[1], p.y);
    }
    box.bounded =
        points.Count() > 0 && std::isfinite(box.low[0] + box.low[1] + box.high[0] + box.high[1]);
    return box;
}

// How far the wall's box may lie from the zone's and a point of the wall still touch an edge of
// the zone: the touch distance at the farthest reach of a point of either box, from the plan's
// origin or from the zone's (a corner of the zone, so no farther than twice the plan's reach).
// A side of the wall's box that is not finite adds no reach: such a box comes near by itself.
double TouchMargin(const ZoneBox& box, const CXWallOutline& wall, const TouchRaster& raster) {
    double farthest[2] = {0.0, 0.0};
    for (int axis = 0; axis < 2; ++axis) {
        for (const double v : {box.low[axis], box.high[axis], wall.low[axis], wall.high[axis]}) {
            if (std::isfinite(v)) farthest[axis] = std::max(farthest[axis], std::fabs(v));
        }
    }
    return raster.At(2.0 * std::hypot(farthest[0], farthest[1]));
}

// The corner of the zone's points that p (an end of an overlap, along the wall) touches, the
// nearest when several do; p itself when it touches none. Frames: the zone's, then the wall's.
P3Vector TouchedCorner(const P3Vector& p, const PagedArray<P3Vector>& points,
                       const TouchRaster& raster, const TouchFrames& frames) {
    P3Vector corner = p;
    double nearest = INFINITY;
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        const P3Vector& q = points.GetAt(k);
        const double distance = (q - p).Length();
        if (distance < nearest && PointsTouch(p, q, raster, {frames.b, frames.a})) {
            nearest = distance;
            corner = q;
        }
    }
    return corner;
}

// Where a zone's outline and a wall's are written, in the zone's frame at the height of its
// ring: the zone's at the frame's origin (its first point), the wall's at the start of its
// reference line (at its first outline point without one).
TouchFrames BoundaryFrames(const CXWallOutline& wall, LocalTran& zone, double ringZ) {
    const P3Vector zoneOrigin(0.0, 0.0, ringZ);
    P3Vector wallOrigin = zoneOrigin;
    if (wall.hasLine) {
        zone.InverseTransformPoint(P3Vector(wall.begin[0], wall.begin[1], 0.0), &wallOrigin);
    } else if (wall.outlineXY.size() >= 2) {
        zone.InverseTransformPoint(P3Vector(wall.outlineXY[0], wall.outlineXY[1], 0.0),
                                   &wallOrigin);
    }
    wallOrigin.z = ringZ;
    return {zoneOrigin, wallOrigin};
}

// The box of the points: the minimum corner and the extent; (0,0,0) both without points.
void SetPointBox(CAttDrExSeg& model) {
    model.boxMin = model.boxMax = P3Vector::Origin;
    if (model.points.Count() == 0) return;
    model.boxMin = model.boxMax = model.points.GetAt(0);
    for (std::int32_t k = 1; k < model.points.Count(); ++k) {
        UpdateBoundingBox(model.points.GetAt(k), model.boxMin, model.boxMax);
    }
    model.boxMax = model.boxMax - model.boxMin;
}

// One cut record per gable of the element; a beam's records are completed for its section.
// A list that cannot be had leaves the model without cuts.
void ReadGableCuts(CAttDrExSeg& model, ElemRecords records, std::int32_t index,
                   const BeamView* beam) {
    const std::int32_t count = GetGableCount(records, index);
    if (count < 1 || !model.cutParams.Reserve(count)) return;
    for (std::int32_t k = 0; k < count; ++k) {
        GableValues gable{};
        GetGable(records, index, k, &gable);
        CXCutRecord cut = CXCutRecord::FromGable(gable);
        if (beam != nullptr) cut.CalculateCorners(beam->measures[4], beam->measures[5]);
        model.cutParams.Append(cut);
    }
}

}  // namespace

CAttDrExSeg::CAttDrExSeg(ElemRecords records, std::int32_t index, double lengthFactor,
                         double angleFactor, const P3Vector& origin, const P3Vector& axis,
                         const P3Vector& refDirection)
    : CAttDrExSeg(kSegmentModel) {
    lengthUnitFactor = lengthFactor;
    angleUnitFactor = angleFactor;
    elementFrame = {origin, axis, refDirection};
    const std::int32_t type = GetRecordType(records, index);
    if (type != ObjectTypeId()) {
        ReadHostElement(records, index, type);
        return;
    }
    char* script = LoadSectionText(records, index, ObjectTypeId());
    if (script == nullptr) return;
    ReadScript(script);
    FreeSectionText(script);
    SetPointBox(*this);
    ReadGableCuts(*this, records, index, nullptr);
}

bool CAttDrExSeg::ReadHostElement(ElemRecords records, std::int32_t index,
                                  std::int32_t elementType) {
    bool read = false;
    if (elementType == ColumnTypeId()) {
        read = ReadColumn(records, index);
    } else if (elementType == BeamTypeId()) {
        read = ReadBeam(records, index);
    } else if (elementType == ZoneTypeId()) {
        read = ReadZone(records, index);
    }
    if (!read) return false;
    SetPointBox(*this);
    const CXElemRecord* record = GetRecordPtr(records, index);
    ReadGableCuts(*this, records, index,
                  elementType == BeamTypeId() ? &ViewOf<BeamView>(record) : nullptr);
    return true;
}

bool CAttDrExSeg::ReadColumn(ElemRecords records, std::int32_t index) {
    const CXElemRecord* record = RecordOrReport(records, index);
    if (record == nullptr) return false;
    const ColumnView& view = ViewOf<ColumnView>(record);
    const double w = view.totalWidth;  // along the column's local y
    const double d = view.totalDepth;  // along its local x
    const double h = view.height;
    const P3Vector placement(view.furtherMeasures[0], view.furtherMeasures[1], view.baseOffset);
    const double angleRad = DoubleOfWords(view.words);
    const bool round = view.columnFlag != 0;

    CADESegment segment = HostSegment(round ? kProfileCircle : kProfileRectangle, 0, 5);
    segment.endScale = 1.0;
    segment.topZ = h;
    // The section is centred on the column's origin.
    P3Vector ring[5] = {{-d / 2, -w / 2, 0.0},
                        {d / 2, -w / 2, 0.0},
                        {d / 2, w / 2, 0.0},
                        {-d / 2, w / 2, 0.0},
                        {-d / 2, -w / 2, 0.0}};
    if (round) {
        const double r = w / 2;
        const P3Vector quarters[5] = {
            {0.0, -r, 0.0}, {-r, 0.0, 0.0}, {0.0, r, 0.0}, {r, 0.0, 0.0}, {0.0, -r, 0.0}};
        std::copy(std::begin(quarters), std::end(quarters), std::begin(ring));
    }
    for (const P3Vector& p : ring) points.Append(p);
    for (const P3Vector& p : ring) points.Append(p + P3Vector(0.0, 0.0, h));
    if (round) {
        for (const std::int32_t first : {0, 5}) {
            for (std::int32_t k = 0; k < 4; ++k) {
                arcs.Append(CXPolyArc(first + k, first + k + 1, kQuarterTurn));
            }
        }
    }
    segments.Append(segment);
    elementFrame = {placement, P3Vector::ZAxis,
                    P3Vector(std::cos(angleRad), std::sin(angleRad), 0.0).Normalized()};
    thickness = h;
    segmentFrame = kUprightFrame;
    return true;
}

bool CAttDrExSeg::ReadBeam(ElemRecords records, std::int32_t index) {
    const CXElemRecord* record = RecordOrReport(records, index);
    if (record == nullptr) return false;
    const BeamView& view = ViewOf<BeamView>(record);
    const double a = view.measures[3];  // height
    const double b = view.measures[4];  // width
    const double o = view.measures[5];  // side offset
    const double level = view.measures[6];
    const P3Vector begin(DoubleOfWords(view.lastWords), view.lastMeasures[0], level);
    const P3Vector end(view.lastMeasures[1], view.lastMeasures[2], level);
    const double length = (end - begin).Length();

    elementFrame = {begin, P3Vector::ZAxis, (end - begin).Normalized()};
    thickness = length;
    // Segment x runs up, segment y against the element's y, segment z along the beam.
    segmentFrame = {P3Vector::Origin, P3Vector::XAxis, P3Vector::ZAxis};
    const LocalTran section = FrameTransform(segmentFrame);
    CADESegment segment = HostSegment(kProfileRectangle, 0, 5);
    segment.endScale = 1.0;
    segment.topZ = length;
    segment.transform = section;
    const double corners[5][2] = {
        {-a, -o - b / 2}, {0.0, -o - b / 2}, {0.0, b / 2 - o}, {-a, b / 2 - o}, {-a, -o - b / 2}};
    for (const double z : {0.0, length}) {
        for (const auto& c : corners) points.Append(section.TransformPointXYZ(c[0], c[1], z));
    }
    segments.Append(segment);
    return true;
}

bool CAttDrExSeg::ReadZone(ElemRecords records, std::int32_t index) {
    const CXElemRecord* record = RecordOrReport(records, index);
    if (record == nullptr) return false;
    const ZoneView& view = ViewOf<ZoneView>(record);
    const double bottom = view.measures[0];
    const double h = view.measures[1];
    // The first contour ends where the memo says, but never behind its coordinates.
    std::int32_t n = 0;
    if (!GetMemoPend(records, index, 1, &n)) return false;
    n = std::min(n, GetMemoPointCount(records, index));
    if (n < 2) return false;
    auto coordinate = [&](std::int32_t i, double z) {
        double x = 0.0;
        double y = 0.0;
        GetMemoPoint(records, index, i - 1, &x, &y);
        return P3Vector(x, y, z);
    };

    const std::int32_t first = points.Count();
    CADESegment segment = HostSegment(kProfilePolygon, first, n);
    segment.shapeCode = kShapePolygon;
    const P3Vector p1 = coordinate(1, bottom);
    elementFrame = {p1, P3Vector::ZAxis, (coordinate(2, bottom) - p1).Normalized()};
    thickness = h;
    segmentFrame = kUprightFrame;
    LocalTran zone = FrameTransform(elementFrame);
    for (const double z : {bottom, bottom + h}) {
        const std::int32_t ringStart = points.Count();
        for (std::int32_t i = 1; i <= n; ++i) {
            P3Vector local;
            zone.InverseTransformPoint(coordinate(i, z), &local);
            points.Append(local);
        }
        // Arcs of the first contour only; records that name no point of it are left out.
        for (std::int32_t k = 0; k < view.words[2]; ++k) {
            std::int32_t begin = 0;
            std::int32_t last = 0;
            double angleRad = 0.0;
            if (!GetMemoArc(records, index, k, &begin, &last, &angleRad)) break;
            if (begin < 1 || last < 1 || begin > n || last > n) continue;
            arcs.Append(CXPolyArc(ringStart + begin - 1, ringStart + last - 1, angleRad));
        }
    }
    AddWallBoundaries(static_cast<std::uint16_t>(view.header.storey));
    segments.Append(segment);
    return true;
}

bool CAttDrExSeg::AddWallBoundaries(std::uint16_t storey) {
    LocalTran zone = FrameTransform(elementFrame);
    CXStoreyWalls* table = CurrentStoreyWalls();
    if (table == nullptr) {
        std::int32_t count = 0;
        if (!GetElementCount(WallTypeId(), &count)) return false;
        CXWallOutline wall;
        for (std::int32_t i = 1; i <= count; ++i) {
            std::uint16_t wallStorey = 0;
            if (GetElementStorey(WallTypeId(), i, &wallStorey) && wallStorey == storey) {
                ReadWallOutline(i, &wall);
                AddWallBoundary(wall, zone);
            }
        }
        return false;
    }
    // Only a wall whose box comes within touch of the zone's can share a stretch of edge with it.
    const ZoneBox box = ZonePlanBox(points, zone);
    const TouchRaster raster = BoundaryRaster();
    for (const CXWallOutline* wall : table->OfStorey(storey)) {
        if (box.bounded && !wall->IsNearBox(box.low, box.high, TouchMargin(box, *wall, raster)))
            continue;
        AddWallBoundary(*wall, zone);
    }
    return false;
}

bool CAttDrExSeg::AddWallBoundary(const CXWallOutline& wall, LocalTran& zone) {
    if (points.Count() == 0) return false;
    const double zoneBottom = elementFrame.origin.z;
    const double zoneTop = points.GetAt(points.Count() - 1).z + zoneBottom;
    if (!wall.hasHeights) return false;
    if (!(wall.baseOffset + wall.height > zoneBottom && wall.baseOffset < zoneTop)) return false;
    if (!wall.hasOutline) return false;

    const double ringZ = points.GetAt(0).z;
    auto inZone = [&](double x, double y) {
        P3Vector local;
        zone.InverseTransformPoint(P3Vector(x, y, 0.0), &local);
        local.z = ringZ;
        return local;
    };
    PagedArray<P3Vector> outline;
    for (std::size_t k = 0; k + 1 < wall.outlineXY.size(); k += 2) {
        outline.Append(inZone(wall.outlineXY[k], wall.outlineXY[k + 1]));
    }
    // The zone's outline and the wall's come from the file's rounded values: they run along
    // each other at its raster over the placements that put them there.
    const TouchRaster raster = BoundaryRaster();
    const TouchFrames frames = BoundaryFrames(wall, zone, ringZ);
    PagedArray<P3Vector> overlaps;
    std::int32_t kind = 0;
    if (!FindEdgeOverlap(points, outline, overlaps, &kind, raster, frames)) {
        // The outline does not meet the zone: the wall's reference line may.
        outline.Clear();
        if (wall.hasLine) {
            outline.Append(inZone(wall.begin[0], wall.begin[1]));
            outline.Append(inZone(wall.end[0], wall.end[1]));
        }
        FindEdgeOverlap(points, outline, overlaps, &kind, raster, frames);
    }

    // The overlaps only feed the space boundaries: the outline stays as the host has it, so a
    // space written anew keeps its corners and gains none where a wall ends along an edge. An
    // overlap that ends within the raster of a corner ends at that corner: a wall along a whole
    // edge is known by the edge's own corners.
    for (std::int32_t j = 0; j < overlaps.Count(); ++j) {
        if (j % 2 == 1) boundaryWalls.Append(wall.wallIndex);
        boundaryPoints.Append(TouchedCorner(overlaps.GetAt(j), points, raster, frames));
    }
    return overlaps.Count() > 0;
}
