// SegmentLibraryPart: a segment model written as a generated library part, one 2D and one 3D
// statement group per segment.
#include <cmath>
#include <initializer_list>

#include "addon/libparts/LibObjectFromScript.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ModelFrames.h"
#include "extrusions/ScriptXform.h"
#include "geometry/PolygonArcs.h"
#include "geometry/ProductShapes.h"

namespace {

// Plan polygon vertex states: a plain vertex, an arc centre, an arc given by its angle.
constexpr double kPlainVertex = 0.0;
constexpr double kArcCentre = 900.0;
constexpr double kArcAngle = 4000.0;

using SegmentWriter = bool (CAttDrExSeg::*)(std::int32_t, ScriptTextBuffer&, ScriptTextBuffer&);

// The writer of a segment by kind (rows) and profile kind (columns); null where there is none.
const SegmentWriter kWriters[3][5] = {
    {&CAttDrExSeg::WriteBrickSegment, &CAttDrExSeg::WriteCylindSegment,
     &CAttDrExSeg::WriteExtrudeSegment, &CAttDrExSeg::WriteExtrudeSegment,
     &CAttDrExSeg::WriteExtrudeSegment},
    {&CAttDrExSeg::WriteRuledSegment, &CAttDrExSeg::WriteConeSegment,
     &CAttDrExSeg::WriteRuledSegment, nullptr, nullptr},
    {&CAttDrExSeg::WriteSweepSegment, &CAttDrExSeg::WriteConeSegment,
     &CAttDrExSeg::WriteSweepSegment, &CAttDrExSeg::WriteSweepSegment,
     &CAttDrExSeg::WriteSweepSegment},
};

// Appends the values separated by commas.
void AppendReals(CXString& text, std::initializer_list<double> values) {
    bool first = true;
    for (double value : values) {
        if (!first) text.Append(",");
        text.AppendDouble(value);
        first = false;
    }
}

// The plan's turn of the points: the segment frame's, upright in the element frame. The element
// frame's own turn about Z is the object's angle, so the plan does not take it again.
LocalTran PlanTransform(const CAttDrExSeg& model) {
    CXFrame turnedSegment = model.segmentFrame;
    turnedSegment.origin = P3Vector::Origin;
    const CXFrame parent{P3Vector::Origin, model.elementFrame.axis, P3Vector::XAxis};
    return NestedFrameTransform(turnedSegment, parent, false);
}

// Point k of the model in the segment's own coordinates.
P3Vector SegmentPoint(CAttDrExSeg& model, CADESegment& segment, std::int32_t k) {
    P3Vector p;
    segment.transform.InverseTransformPoint(model.points.GetAt(k), &p);
    return p;
}

// A rectangle whose sides run along the segment frame's axes: one that its profile placement
// turns is no brick.
bool IsAlignedRectangle(CAttDrExSeg& model, CADESegment& segment) {
    const P3Vector p0 = SegmentPoint(model, segment, segment.firstPoint);
    const P3Vector p1 = SegmentPoint(model, segment, segment.firstPoint + 1);
    return std::fabs(p1.x - p0.x) < kModelTolerance || std::fabs(p1.y - p0.y) < kModelTolerance;
}

bool AreContoursClosed(const CAttDrExSeg& model, const CADESegment& segment) {
    return ArePointsEqual(model.points.GetAt(segment.firstPoint + segment.pointCount - 1),
                          model.points.GetAt(segment.firstPoint)) &&
           ArePointsEqual(model.points.GetAt(segment.topFirstPoint + segment.topPointCount - 1),
                          model.points.GetAt(segment.topFirstPoint));
}

// The texts of one segment, started with the header and the plan of its start contour, and
// appended to the scripts when the writer is done.
class SegmentTexts {
public:
    SegmentTexts(CAttDrExSeg& model, std::int32_t index, const char* word)
        : text2D(100, 100), text3D(3000, 3000) {
        const CADESegment& segment = model.segments.GetAt(index);
        for (CXString* text : {&text2D, &text3D}) {
            text->Append("\n! Segment ").Append(word).Append(" ").Append("\n");
        }
        model.WritePlanContour(text2D, segment.firstPoint, segment.pointCount);
        model.WritePlanEdges(text2D, index);
        model.WriteFrameXform(text3D, index);
        WriteXform(text3D, model.segments.At(index).transform);
    }
    void AppendTo(ScriptTextBuffer& script2D, ScriptTextBuffer& script3D) {
        AppendScriptLine(script2D, text2D);
        AppendScriptLine(script3D, text3D);
    }

    CXString text2D;
    CXString text3D;
};

// "\nADDX ", "\nADDY " of a shift that is not nil; answers the number written.
std::int32_t AppendShift(CXString& text, const char* statement, double value, double size) {
    if (std::fabs(size) <= kModelTolerance) return 0;
    text.Append(statement).AppendDouble(value);
    return 1;
}

void AppendDel(CXString& text, std::int32_t count) {
    text.Append("\nDEL ").AppendInt(count).Append("\n\n");
}

// The vertices of a plan polygon: ",\n", " ", x, ",", y, ",", state + stateShift.
void AppendPolygonVertices(CXString& text, const PagedArray<P3Vector>& polygon,
                           double stateShift) {
    for (std::int32_t k = 0; k < polygon.Count(); ++k) {
        const P3Vector& v = polygon.GetAt(k);
        text.Append(",\n").Append(" ");
        AppendReals(text, {v.x, v.y});
        text.Append(",").AppendInt(static_cast<int>(v.z + stateShift));
    }
}

}  // namespace

bool WriteXform(CXString& text, const LocalTran& transform) {
    const P3Vector x = transform.TransformDirection(P3Vector::XAxis);
    const P3Vector z = transform.TransformDirection(P3Vector::ZAxis);
    const P3Vector y = Cross(z, x);
    const P3Vector o = transform.TransformPoint(P3Vector::Origin);
    text.Append("\nXFORM ").Append(" ");
    AppendReals(text, {x.x, y.x, z.x, o.x});
    text.Append(",\n");
    AppendReals(text, {x.y, y.y, z.y, o.y});
    text.Append(",\n");
    AppendReals(text, {x.z, y.z, z.z, o.z});
    return true;
}

bool CAttDrExSeg::WriteLibraryPart(ElemRecords records, std::int32_t index,
                                   std::int32_t elementType, const char* ifcsText,
                                   const char* suffix) {
    if (typeCode != kSegmentModel) return false;
    ScriptTextBuffer script2D;
    ScriptTextBuffer script3D;
    bool written = false;
    bool failed = false;
    // A segment without a writer, or a morphed one without its end contour, is left out.
    for (std::int32_t k = 0; k < segments.Count() && !failed; ++k) {
        const CADESegment& segment = segments.GetAt(k);
        SegmentWriter writer = nullptr;
        if (segment.kind >= 1 && segment.kind <= 3 && segment.profileKind >= 1 &&
            segment.profileKind <= 5) {
            writer = kWriters[segment.kind - 1][segment.profileKind - 1];
        }
        if (writer == nullptr || (segment.kind == kSegmentMorphed && segment.topPointCount < 1)) {
            continue;
        }
        if (writer == &CAttDrExSeg::WriteBrickSegment &&
            !IsAlignedRectangle(*this, segments.At(k))) {
            writer = &CAttDrExSeg::WriteExtrudeSegment;
        }
        failed = !(this->*writer)(k, script2D, script3D);
        written = !failed;
    }
    if (!written || failed || !EndPlanScript(script2D)) return false;
    AppendScriptLine(script3D, CXString("\n\nEND \n\n"));
    CXString name;
    name.Format("%s%s", "IFC151", suffix != nullptr ? suffix : "");
    return Do_LibObjectFromCStr(records, index, elementType, name.CStr(), script2D, script3D,
                                ifcsText, true) == 0;
}

bool CAttDrExSeg::EndPlanScript(ScriptTextBuffer& script2D) {
    if (points.Count() == 0) return false;
    AppendScriptLine(script2D, CXString("\n"));
    return true;
}

bool CAttDrExSeg::WriteFrameXform(CXString& text, std::int32_t segment) {
    if (segment != 0) return false;
    const LocalTran turn = FrameRotation(segmentFrame);
    const P3Vector z = turn.TransformDirection(P3Vector::ZAxis);
    const P3Vector x = turn.TransformDirection(P3Vector::XAxis);
    if ((z - P3Vector::ZAxis).Length() <= kModelTolerance &&
        (x - P3Vector::XAxis).Length() <= kModelTolerance) {
        return false;
    }
    return WriteXform(text, turn);
}

void CAttDrExSeg::WritePlanContour(CXString& text, std::int32_t first, std::int32_t count) {
    if (count < 2) return;
    LocalTran plan = PlanTransform(*this);
    if (Cross(plan.TransformDirection(P3Vector::ZAxis), P3Vector::ZAxis).Length() >
        kModelTolerance) {
        WritePlanPolyline(text, plan, first, count);
        WritePlanPolyline(text, plan, first + count, count);
        return;
    }
    std::int32_t firstRecord = 0;
    std::int32_t endRecord = 0;
    FindArcRange(first, first + count, &firstRecord, &endRecord);
    LocalTran frame = FrameTransform(segmentFrame);
    PagedArray<P3Vector> polygon;
    BuildPlanPolygon(first, first + count, firstRecord, endRecord, frame, polygon);
    text.Append("\nPOLY2_ ").Append(" ").AppendInt(polygon.Count()).Append(",").Append("1");
    AppendPolygonVertices(text, polygon, 1.0);
}

void CAttDrExSeg::WritePlanPolyline(CXString& text, LocalTran& transform, std::int32_t first,
                                    std::int32_t count) {
    P3Vector p = transform.TransformPoint(points.GetAt(first));
    for (std::int32_t k = first + 1; k < first + count; ++k) {
        const P3Vector q = transform.TransformPoint(points.GetAt(k));
        text.Append("\nLINE2 ").Append(" ");
        AppendReals(text, {p.x, p.y, q.x, q.y});
        text.Append("\n");
        p = q;
    }
}

void CAttDrExSeg::WritePlanEdges(CXString& text, std::int32_t segment) {
    const CADESegment& s = segments.GetAt(segment);
    if (s.pointCount != s.topPointCount) return;
    const LocalTran plan = PlanTransform(*this);
    auto bottom = [&](std::int32_t k) { return plan.TransformPoint(points.GetAt(s.firstPoint + k)); };
    auto top = [&](std::int32_t k) { return plan.TransformPoint(points.GetAt(s.topFirstPoint + k)); };
    text.Append("\n");
    for (std::int32_t k = 0; k < s.pointCount; ++k) {
        const P3Vector b = bottom(k);
        const P3Vector t = top(k);
        text.Append("\nLINE2 ").Append(" ");
        AppendReals(text, {b.x, b.y, t.x, t.y});
    }
    text.Append("\n");
    for (std::int32_t k = 0; k < s.pointCount; ++k) {
        const P3Vector b = bottom(k);
        const P3Vector t = top(k);
        text.Append("\nHOTSPOT2 ").Append(" ");
        AppendReals(text, {b.x, b.y});
        text.Append("\nHOTSPOT2 ").Append(" ");
        AppendReals(text, {t.x, t.y});
    }
}

bool CAttDrExSeg::FindArcRange(std::int32_t first, std::int32_t end, std::int32_t* firstRecord,
                               std::int32_t* endRecord) const {
    std::int32_t start = 0;
    while (start < arcs.Count() &&
           !(arcs.GetAt(start).first >= first && arcs.GetAt(start).first < end)) {
        ++start;
    }
    std::int32_t stop = start;
    if (start < arcs.Count()) {
        stop = start + 1;
        while (stop < arcs.Count() && arcs.GetAt(stop).first <= end) ++stop;
    }
    *firstRecord = start;
    *endRecord = stop;
    return stop > start;
}

bool CAttDrExSeg::BuildPlanPolygon(std::int32_t first, std::int32_t end, std::int32_t firstRecord,
                                   std::int32_t endRecord, LocalTran& transform,
                                   PagedArray<P3Vector>& polygon) {
    auto local = [&](std::int32_t k) {
        P3Vector p;
        transform.InverseTransformPoint(points.GetAt(k), &p);
        return p;
    };
    P3Vector start = local(first);
    polygon.Append(P3Vector(start.x, start.y, kPlainVertex));
    std::int32_t cursor = firstRecord;
    for (std::int32_t k = first; k <= end - 2; ++k) {
        const CXPolyArc* arc = nullptr;
        for (; cursor < endRecord; ++cursor) {
            const CXPolyArc& record = arcs.GetAt(cursor);
            if (record.first == k && record.last == k + 1) {
                arc = &record;
                break;
            }
            if (record.first > k) break;
        }
        if (arc == nullptr) {
            const P3Vector q = local(k + 1);
            polygon.Append(P3Vector(q.x, q.y, kPlainVertex));
            continue;
        }
        P3Vector p = local(k);
        P3Vector q = local(k + 1);
        p.z = q.z = 0.0;
        P3Vector centre;
        GetArcCenter(p, q, arc->angleRad, &centre);
        polygon.Append(P3Vector(centre.x, centre.y, kArcCentre));
        polygon.Append(P3Vector(0.0, arc->angleRad * 180.0 / kArcPi, kArcAngle));
    }
    return true;
}

bool CAttDrExSeg::WriteBrickSegment(std::int32_t index, ScriptTextBuffer& script2D,
                                    ScriptTextBuffer& script3D) {
    CADESegment& segment = segments.At(index);
    SegmentTexts texts(*this, index, "Brick");
    P3Vector low;
    P3Vector high;
    for (std::int32_t k = 0; k < segment.pointCount + segment.topPointCount; ++k) {
        const P3Vector p = SegmentPoint(*this, segment, segment.firstPoint + k);
        if (k == 0) low = high = p;
        UpdateBoundingBox(p, low, high);
    }
    CXString& text = texts.text3D;
    std::int32_t deletes = 1;
    deletes += AppendShift(text, "\nADDX ", low.x, low.x);
    deletes += AppendShift(text, "\nADDY ", low.y, low.y);
    text.Append("\n\nBRICK ").Append(" ");
    AppendReals(text, {high.x - low.x, high.y - low.y, high.z - low.z});
    AppendDel(text, deletes);
    texts.AppendTo(script2D, script3D);
    return true;
}

bool CAttDrExSeg::WriteCylindSegment(std::int32_t index, ScriptTextBuffer& script2D,
                                     ScriptTextBuffer& script3D) {
    CADESegment& segment = segments.At(index);
    SegmentTexts texts(*this, index, "Cylind");
    const P3Vector b0 = SegmentPoint(*this, segment, segment.firstPoint);
    const P3Vector b2 = SegmentPoint(*this, segment, segment.firstPoint + 2);
    const P3Vector t0 = SegmentPoint(*this, segment, segment.topFirstPoint);
    CXString& text = texts.text3D;
    std::int32_t deletes = 1;
    deletes += AppendShift(text, "\nADDX ", b0.x, b0.x);
    deletes += AppendShift(text, "\nADDY ", (b0.y + b2.y) * 0.5, b0.y + b2.y);
    text.Append("\n\nCYLIND ").Append(" ");
    AppendReals(text, {t0.z - b0.z, std::fabs(b2.y - b0.y) * 0.5});
    AppendDel(text, deletes);
    texts.AppendTo(script2D, script3D);
    return true;
}

bool CAttDrExSeg::WriteConeSegment(std::int32_t index, ScriptTextBuffer& script2D,
                                   ScriptTextBuffer& script3D) {
    CADESegment& segment = segments.At(index);
    SegmentTexts texts(*this, index, "Cone");
    auto local = [&](const P3Vector& p) {
        P3Vector q;
        segment.transform.InverseTransformPoint(p, &q);
        return q;
    };
    const P3Vector& s0 = points.GetAt(segment.firstPoint);
    const P3Vector& s2 = points.GetAt(segment.firstPoint + 2);
    const P3Vector& e0 = points.GetAt(segment.topFirstPoint);
    const P3Vector& e2 = points.GetAt(segment.topFirstPoint + 2);
    const P3Vector b0 = local(s0);
    const P3Vector b2 = local(s2);
    const P3Vector t0 = local(e0);
    const P3Vector t2 = local(e2);
    const P3Vector mb = local((s0 + s2) * 0.5);
    const P3Vector mt = local((e0 + e2) * 0.5);
    const double h = t0.z - b0.z;
    CXString& text = texts.text3D;
    std::int32_t deletes = 1;
    deletes += AppendShift(text, "\nADDX ", b0.x, b0.x);
    deletes += AppendShift(text, "\nADDY ", mb.y, mb.y);
    // A top centre off the bottom one shears the cone; the centres differ in height at least,
    // so every cone of some height gets the statement.
    if (!ArePointsEqual(mb, mt) && h > kModelTolerance) {
        text.Append("\n\nXFORM ").Append(" 1, 0, ").AppendDouble((mt.x - mb.x) / h);
        text.Append(", 0,").Append("\n 0, 1, ").AppendDouble((mt.y - mb.y) / h);
        text.Append(", 0,").Append("\n 0, 0, 1, 0");
        ++deletes;
    }
    text.Append("\n\nCONE ").Append(" ");
    AppendReals(text, {h, std::fabs(b2.y - b0.y) * 0.5, std::fabs(t2.y - t0.y) * 0.5});
    text.Append(",").Append("90.0").Append(",").Append("90.0");
    AppendDel(text, deletes);
    texts.AppendTo(script2D, script3D);
    return true;
}

bool CAttDrExSeg::WriteRuledSegment(std::int32_t index, ScriptTextBuffer& script2D,
                                    ScriptTextBuffer& script3D) {
    CADESegment& segment = segments.At(index);
    const std::int32_t n = segment.pointCount;
    std::int32_t firstRecord = 0;
    std::int32_t endRecord = 0;
    if (n != segment.topPointCount ||
        FindArcRange(segment.firstPoint, segment.firstPoint + n + segment.topPointCount,
                     &firstRecord, &endRecord) ||
        !AreContoursClosed(*this, segment)) {
        return false;
    }
    SegmentTexts texts(*this, index, "Ruled");
    CXString& text = texts.text3D;
    text.Append("\n\nRULED ").Append(" ").AppendInt(n).Append(",").Append("255");
    P3Vector lastBottom;
    for (std::int32_t k = 0; k < n; ++k) {
        lastBottom = SegmentPoint(*this, segment, segment.firstPoint + k);
        text.Append(",\n").Append(" ");
        AppendReals(text, {lastBottom.x, lastBottom.y});
        text.Append(",").Append("0");
    }
    for (std::int32_t k = 0; k < n; ++k) {
        const P3Vector t = SegmentPoint(*this, segment, segment.topFirstPoint + k);
        text.Append(",\n").Append(" ");
        AppendReals(text, {t.x, t.y, t.z - lastBottom.z});
    }
    AppendDel(text, 1);
    texts.AppendTo(script2D, script3D);
    return true;
}

namespace {

// The Extrude and Sweep statements share their test, their plan polygon and their height: false
// unless both contours have as many points and are closed.
bool BuildSweptPolygon(CAttDrExSeg& model, CADESegment& segment, PagedArray<P3Vector>& polygon,
                       double* dz) {
    if (segment.pointCount != segment.topPointCount || !AreContoursClosed(model, segment)) {
        return false;
    }
    std::int32_t firstRecord = 0;
    std::int32_t endRecord = 0;
    model.FindArcRange(segment.firstPoint,
                       segment.firstPoint + segment.pointCount + segment.topPointCount,
                       &firstRecord, &endRecord);
    model.BuildPlanPolygon(segment.firstPoint, segment.firstPoint + segment.pointCount,
                           firstRecord, endRecord, segment.transform, polygon);
    *dz = SegmentPoint(model, segment, segment.topFirstPoint).z -
          SegmentPoint(model, segment, segment.firstPoint).z;
    return true;
}

}  // namespace

bool CAttDrExSeg::WriteExtrudeSegment(std::int32_t index, ScriptTextBuffer& script2D,
                                      ScriptTextBuffer& script3D) {
    CADESegment& segment = segments.At(index);
    PagedArray<P3Vector> polygon;
    double dz = 0.0;
    if (!BuildSweptPolygon(*this, segment, polygon, &dz)) return false;
    SegmentTexts texts(*this, index, "Extrude");
    CXString& text = texts.text3D;
    text.Append("\n\nEXTRUDE ").Append(" ").AppendInt(polygon.Count()).Append(",");
    AppendReals(text, {0.0, 0.0, dz});
    text.Append(",").Append("255");
    AppendPolygonVertices(text, polygon, 0.0);
    AppendDel(text, 1);
    texts.AppendTo(script2D, script3D);
    return true;
}

bool CAttDrExSeg::WriteSweepSegment(std::int32_t index, ScriptTextBuffer& script2D,
                                    ScriptTextBuffer& script3D) {
    CADESegment& segment = segments.At(index);
    PagedArray<P3Vector> polygon;
    double dz = 0.0;
    if (!BuildSweptPolygon(*this, segment, polygon, &dz)) return false;
    SegmentTexts texts(*this, index, "Sweep");
    CXString& text = texts.text3D;
    text.Append("\n\nSWEEP ").Append(" ").AppendInt(polygon.Count()).Append(",").Append("2");
    text.Append(",");
    AppendReals(text, {0.0, segment.endScale});
    text.Append(",").Append("255");
    AppendPolygonVertices(text, polygon, 0.0);
    text.Append(",\n").Append(" ");
    AppendReals(text, {0.0, 0.0, 0.0});
    text.Append(",\n").Append(" ");
    AppendReals(text, {0.0, 0.0, dz});
    AppendDel(text, 1);
    texts.AppendTo(script2D, script3D);
    return true;
}
