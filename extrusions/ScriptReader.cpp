// ScriptReader: the segment model read back from the 3D script of a generated library part.
#include <cstring>
#include <numbers>

#include "addon/libparts/ScriptScanner.h"
#include "extrusions/CAttDrExSeg.h"
#include "geometry/LocalPlace.h"
#include "geometry/ProductShapes.h"
#include "step/values/Tolerances.h"

namespace {

// A statement name: at most 19 characters; a longer one reads as no name.
constexpr std::int32_t kNameLength = 19;
// A DEL count beyond any stack a script could build is not counted.
constexpr double kLargestDelete = 1e6;
// Row status classes (status / 100) of a profile row.
constexpr std::int32_t kVertexClass = 0;
constexpr std::int32_t kHiddenVertexClass = 6;
constexpr std::int32_t kArcCentreClass = 9;
constexpr std::int32_t kArcAngleClass = 40;
// Shape codes of the solids that no IFC profile builder makes.
constexpr std::int32_t kShapeCone = 4;
constexpr std::int32_t kShapeSweep = 5;
constexpr std::int32_t kShapeRuled = 6;

using StatementReader = bool (CAttDrExSeg::*)(const char*, std::uint32_t&, LocalTran&);

struct Statement {
    const char* name;
    StatementReader reader;
};

// The solids of a block, each ending it when read; the order is the order of comparison.
const Statement kSolids[] = {
    {"BRICK", &CAttDrExSeg::ReadBrick},     {"BLOCK", &CAttDrExSeg::ReadBrick},
    {"CONE", &CAttDrExSeg::ReadCone},       {"CYLIND", &CAttDrExSeg::ReadCylind},
    {"RULED", &CAttDrExSeg::ReadRuled},     {"SWEEP", &CAttDrExSeg::ReadSweep},
    {"EXTRUDE", &CAttDrExSeg::ReadExtrude},
};
// The moves of a block after its frame (XFORM, which sets the pending transformation, apart).
const Statement kMoves[] = {
    {"DEL", &CAttDrExSeg::ReadDel},
    {"ADDX", &CAttDrExSeg::ReadAddX},
    {"ADDY", &CAttDrExSeg::ReadAddY},
};

bool IsName(const char* name, const char* keyword) { return std::strcmp(name, keyword) == 0; }

// Numbers separated by separators.
bool ReadNumbers(const char* text, std::uint32_t& cursor, double* values, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        if (k > 0 && !SkipScriptComma(text, cursor)) return false;
        if (!ReadScriptNumber(text, cursor, values[k])) return false;
    }
    return true;
}

bool ReadSeparatedInt(const char* text, std::uint32_t& cursor, std::int32_t& value) {
    return SkipScriptComma(text, cursor) && ReadScriptInt(text, cursor, value);
}

// A segment of the kind whose start contour begins at first, its counts still to be set.
CADESegment ScriptSegment(std::int32_t kind, std::int32_t profileKind, std::int32_t shapeCode,
                          std::int32_t first) {
    CADESegment segment;
    segment.kind = kind;
    segment.profileKind = profileKind;
    segment.shapeCode = shapeCode;
    segment.firstPoint = first;
    return segment;
}

// The closed ring of the quarter points of a circle of radius r at height z, from its lowest
// point.
void AppendQuarterRing(PagedArray<P3Vector>& points, const LocalTran& t, double r, double z) {
    const double ring[5][2] = {{0.0, -r}, {-r, 0.0}, {0.0, r}, {r, 0.0}, {0.0, -r}};
    for (const auto& q : ring) points.Append(t.TransformPointXYZ(q[0], q[1], z));
}

bool IsIdentity(const CXTrafo& trafo) {
    return ArePointsEqual(trafo.xAxis, P3Vector::XAxis) &&
           ArePointsEqual(trafo.yAxis, P3Vector::YAxis) &&
           ArePointsEqual(trafo.zAxis, P3Vector::ZAxis) &&
           ArePointsEqual(trafo.origin, P3Vector::Origin);
}

// The frame placed in outer.
LocalTran Within(const LocalTran& outer, const CXFrame& frame) {
    const LocalPlace place(frame.origin, frame.axis, frame.refDirection);
    return outer.Combined(&place);
}

// Moves t by offset in its own coordinates.
void MoveTransform(LocalTran& t, const P3Vector& offset) {
    const LocalPlace move(offset, P3Vector::ZAxis, P3Vector::XAxis);
    t = t.Combined(&move);
}

}  // namespace

bool CAttDrExSeg::ReadScript(const char* text) {
    bool result = false;
    bool ended = false;
    bool firstBlock = true;
    std::uint32_t cursor = 0;
    // The transformation left in force by the blocks read, and the number of transformations the
    // last block put on the stack (its frame and its moves).
    LocalTran kept;
    std::int32_t pushed = 0;
    CXFrame lastFrame;
    while (text != nullptr && text[cursor] != '\0' && !ended) {
        CXFrame frame;
        std::int32_t deleted = 0;
        if (!ReadBlockXform(text, cursor, ended, frame, &deleted)) {
            result = false;
            break;
        }
        // What the DEL behind the last block leaves of its transformations stays in force: its
        // frame, which the model frame before a first segment is. A DEL of more pops it again.
        if (pushed > deleted) kept = Within(kept, lastFrame);
        if (pushed < deleted) kept = LocalTran();
        if (ended) break;
        LocalTran t = Within(kept, frame);
        if (firstBlock) segmentFrame = frame;
        firstBlock = false;
        std::int32_t moves = 0;
        result = ReadScriptBlock(text, cursor, t, ended, &moves);
        if (!result || segments.Count() == 0) {
            result = false;
            break;
        }
        // The segment keeps its block's frame; the moves of the block are in its points.
        segments.At(segments.Count() - 1).transform = Within(kept, frame);
        pushed = 1 + moves;
        lastFrame = frame;
    }
    if (!result) points.Clear();
    return result;
}

bool CAttDrExSeg::ReadBlockXform(const char* text, std::uint32_t& cursor, bool& ended,
                                 CXFrame& frame, std::int32_t* deleted) {
    char name[kNameLength + 1] = {};
    bool anyDel = false;
    frame = CXFrame();
    if (!ReadScriptName(text, cursor, name, kNameLength)) return false;
    for (;;) {
        if (IsName(name, "END")) {
            ended = true;
            return anyDel;
        }
        if (IsName(name, "DEL")) {
            double count = 0.0;
            if (!ReadScriptNumber(text, cursor, count)) return false;
            anyDel = true;
            if (count > 0.0 && count < kLargestDelete) *deleted += static_cast<std::int32_t>(count);
        } else if (IsName(name, "XFORM")) {
            CXTrafo matrix;
            if (!ReadXform(text, cursor, matrix)) return anyDel;
            // The frame keeps the rigid part: the matrix's third and first columns.
            const P3Vector x = matrix.GetXAxis();
            const P3Vector y = matrix.GetYAxis();
            const P3Vector z = matrix.GetZAxis();
            frame = {matrix.GetOrigin(), P3Vector(x.z, y.z, z.z), P3Vector(x.x, y.x, z.x)};
            return true;
        }
        if (!ReadScriptName(text, cursor, name, kNameLength)) return anyDel;
    }
}

bool CAttDrExSeg::ReadScriptBlock(const char* text, std::uint32_t& cursor, LocalTran& t,
                                  bool& ended, std::int32_t* moves) {
    bool answer = false;
    char name[kNameLength + 1] = {};
    while (ReadScriptName(text, cursor, name, kNameLength)) {
        if (IsName(name, "END")) {
            ended = true;
            return true;
        }
        bool known = false;
        for (const Statement& solid : kSolids) {
            if (IsName(name, solid.name)) return (this->*solid.reader)(text, cursor, t) || answer;
        }
        if (IsName(name, "XFORM")) {
            const bool read = ReadXform(text, cursor, trafo);
            if (read) ++*moves;
            answer = read || answer;
            known = true;
        }
        for (const Statement& move : kMoves) {
            if (!known && IsName(name, move.name)) {
                const bool read = (this->*move.reader)(text, cursor, t);
                if (read && move.reader != &CAttDrExSeg::ReadDel) ++*moves;
                answer = read || answer;
                known = true;
            }
        }
    }
    return answer;
}

bool CAttDrExSeg::ReadXform(const char* text, std::uint32_t& cursor, CXTrafo& target) {
    double m[12];
    if (!ReadNumbers(text, cursor, m, 12)) return false;
    target.xAxis = P3Vector(m[0], m[1], m[2]);
    target.yAxis = P3Vector(m[4], m[5], m[6]);
    target.zAxis = P3Vector(m[8], m[9], m[10]);
    target.origin = P3Vector(m[3], m[7], m[11]);
    return true;
}

bool CAttDrExSeg::ReadDel(const char* text, std::uint32_t& cursor, LocalTran&) {
    double count = 0.0;
    return ReadScriptNumber(text, cursor, count);
}

bool CAttDrExSeg::ReadAddX(const char* text, std::uint32_t& cursor, LocalTran& t) {
    double d = 0.0;
    if (!ReadScriptNumber(text, cursor, d)) return false;
    MoveTransform(t, P3Vector(d, 0.0, 0.0));
    return true;
}

bool CAttDrExSeg::ReadAddY(const char* text, std::uint32_t& cursor, LocalTran& t) {
    double d = 0.0;
    if (!ReadScriptNumber(text, cursor, d)) return false;
    MoveTransform(t, P3Vector(0.0, d, 0.0));
    return true;
}

bool CAttDrExSeg::ReadBrick(const char* text, std::uint32_t& cursor, LocalTran& t) {
    double size[3];
    if (!ReadNumbers(text, cursor, size, 3)) return false;
    CADESegment segment =
        ScriptSegment(kSegmentExtruded, kProfileRectangle, kShapeRectangle, points.Count());
    const double a = size[0];
    const double b = size[1];
    const double ring[5][2] = {{0.0, 0.0}, {a, 0.0}, {a, b}, {0.0, b}, {0.0, 0.0}};
    for (const double z : {0.0, size[2]}) {
        for (const auto& q : ring) points.Append(t.TransformPointXYZ(q[0], q[1], z));
    }
    segment.pointCount = segment.topPointCount = 5;
    segment.topFirstPoint = segment.firstPoint + 5;
    segments.Append(segment);
    return true;
}

bool CAttDrExSeg::ReadCylind(const char* text, std::uint32_t& cursor, LocalTran& t) {
    double values[2];
    if (!ReadNumbers(text, cursor, values, 2)) return false;
    const double h = values[0];
    const double r = values[1];
    CADESegment segment =
        ScriptSegment(kSegmentExtruded, kProfileCircle, kShapeCircle, points.Count());
    segment.pointCount = segment.topPointCount = 5;
    segment.topFirstPoint = segment.firstPoint + 5;
    AppendQuarterRing(points, t, r, 0.0);
    AppendQuarterRing(points, t, r, h);
    // Each quarter of both rings is an arc of a quarter turn.
    for (const std::int32_t first : {segment.firstPoint, segment.topFirstPoint}) {
        for (std::int32_t k = 0; k < 4; ++k) {
            arcs.Append(CXPolyArc(first + k, first + k + 1, std::numbers::pi / 2));
        }
    }
    segments.Append(segment);
    return true;
}

bool CAttDrExSeg::ReadCone(const char* text, std::uint32_t& cursor, LocalTran& t) {
    double values[5];
    if (!ReadNumbers(text, cursor, values, 5) || values[3] != 90.0 || values[4] != 90.0) {
        return false;
    }
    const double h = values[0];
    const double r1 = values[1];
    const double r2 = values[2];
    CADESegment segment =
        ScriptSegment(kSegmentTapered, kProfileCircle, kShapeCone, points.Count());
    const std::int32_t b = segment.firstPoint;
    AppendQuarterRing(points, t, r1, 0.0);
    arcs.Append(CXPolyArc(b, b + 1, std::numbers::pi));
    arcs.Append(CXPolyArc(b + 1, b + 2, std::numbers::pi));
    segment.pointCount = segment.topPointCount = 5;
    segment.topFirstPoint = b + 5;
    if (IsIdentity(trafo)) {
        AppendQuarterRing(points, t, r2, h);
        if (r1 > kLengthTolerance) {
            segment.endScale = r2 / r1;
        } else {
            segment.kind = kSegmentMorphed;
        }
    } else {
        // A sheared cone: its top ring goes through the pending transformation first.
        segment.kind = kSegmentMorphed;
        const double ring[5][2] = {{0.0, -r2}, {-r2, 0.0}, {0.0, r2}, {r2, 0.0}, {0.0, -r2}};
        for (const auto& q : ring) {
            points.Append(t.TransformPoint(trafo.TransformPoint(P3Vector(q[0], q[1], h))));
        }
        trafo.SetIdentity();
    }
    const std::int32_t top = segment.topFirstPoint;
    arcs.Append(CXPolyArc(top, top + 1, std::numbers::pi));
    arcs.Append(CXPolyArc(top + 1, top + 2, std::numbers::pi));
    segments.Append(segment);
    return true;
}

bool CAttDrExSeg::ReadRuled(const char* text, std::uint32_t& cursor, LocalTran& t) {
    std::int32_t n = 0;
    std::int32_t mask = 0;
    if (!ReadScriptInt(text, cursor, n) || !ReadSeparatedInt(text, cursor, mask) || n != 5 ||
        !SkipScriptComma(text, cursor)) {
        return false;
    }
    CADESegment segment =
        ScriptSegment(kSegmentMorphed, kProfileTrapezium, kShapeRuled, points.Count());
    for (std::int32_t k = 0; k < n; ++k) {
        double uv[2];
        std::int32_t status = 0;
        if (!ReadNumbers(text, cursor, uv, 2) || !ReadSeparatedInt(text, cursor, status) ||
            !SkipScriptComma(text, cursor)) {
            return false;
        }
        points.Append(t.TransformPointXYZ(uv[0], uv[1], 0.0));
    }
    for (std::int32_t k = 0; k < n; ++k) {
        double xyz[3];
        if (!ReadNumbers(text, cursor, xyz, 3) || (k + 1 < n && !SkipScriptComma(text, cursor))) {
            return false;
        }
        points.Append(t.TransformPointXYZ(xyz[0], xyz[1], xyz[2]));
    }
    segment.pointCount = segment.topPointCount = n;
    segment.topFirstPoint = segment.firstPoint + n;
    segments.Append(segment);
    return true;
}

namespace {

// The profile rows of EXTRUDE and SWEEP: count rows x, y, status, separated, and one more
// separator behind the last when trailing is set. The rows lie in the block's plane: vertices
// are appended through t, arcs turn the last vertex about their centre in that plane; the rows'
// own arc records are counted in arcCount. The row count is only a bound: rows are read while
// the text holds them.
bool ReadProfileRows(CAttDrExSeg& model, const char* text, std::uint32_t& cursor,
                     const LocalTran& t, std::int32_t count, bool trailing,
                     std::int32_t* arcCount) {
    enum class RowState { Start, AfterVertex, AfterCentre };
    RowState state = RowState::Start;
    // The last vertex and the arc centre in block coordinates.
    P3Vector last;
    P3Vector centre;
    for (std::int32_t k = 0; k < count; ++k) {
        double xy[2];
        std::int32_t status = 0;
        if (!ReadNumbers(text, cursor, xy, 2) || !ReadSeparatedInt(text, cursor, status) ||
            ((trailing || k + 1 < count) && !SkipScriptComma(text, cursor))) {
            return false;
        }
        const std::int32_t rowClass = status / 100;
        if (rowClass == kVertexClass || rowClass == kHiddenVertexClass) {
            last = P3Vector(xy[0], xy[1], 0.0);
            model.points.Append(t.TransformPoint(last));
            state = RowState::AfterVertex;
        } else if (rowClass == kArcCentreClass && state == RowState::AfterVertex) {
            centre = P3Vector(xy[0], xy[1], 0.0);
            state = RowState::AfterCentre;
        } else if (rowClass == kArcAngleClass && state == RowState::AfterCentre &&
                   model.points.Count() > 0) {
            const double angleRad = xy[1] * std::numbers::pi / 180.0;
            // An arc about its own start point keeps that point.
            P3Vector turned = last;
            RotatePointAboutPoint(last, centre, angleRad, &turned);
            last = turned;
            model.points.Append(t.TransformPoint(last));
            const std::int32_t end = model.points.Count() - 1;
            model.arcs.Append(CXPolyArc(end - 1, end, angleRad));
            ++*arcCount;
            state = RowState::AfterVertex;
        } else {
            return false;
        }
    }
    return true;
}

// The end contour of a swept profile: each start point p (first .. first + count - 1), in block
// coordinates (x, y, 0), goes to t(scale x, scale y, dz): scaled about the block's origin and
// lifted along the block's axis, however the block is turned. The profile's last arcCount arc
// records are shifted onto it.
void AppendSweptTop(CAttDrExSeg& model, const LocalTran& t, std::int32_t first,
                    std::int32_t count, double scale, double dz, std::int32_t arcCount) {
    const P3Vector origin = t.TransformPoint(P3Vector::Origin);
    const P3Vector lift = dz * t.TransformDirection(P3Vector::ZAxis);
    for (std::int32_t k = first; k < first + count; ++k) {
        const P3Vector p = model.points.GetAt(k);
        // Unscaled, the scaling term is nil and the point is only lifted.
        model.points.Append(p + (scale - 1.0) * (p - origin) + lift);
    }
    const std::int32_t firstArc = model.arcs.Count() - arcCount;
    for (std::int32_t k = firstArc; k < firstArc + arcCount; ++k) {
        const CXPolyArc arc = model.arcs.GetAt(k);
        model.arcs.Append(CXPolyArc(arc.first + count, arc.last + count, arc.angleRad));
    }
}

}  // namespace

bool CAttDrExSeg::ReadExtrude(const char* text, std::uint32_t& cursor, LocalTran& t) {
    std::int32_t n = 0;
    double d[3];
    std::int32_t mask = 0;
    if (!ReadScriptInt(text, cursor, n) || !SkipScriptComma(text, cursor) ||
        !ReadNumbers(text, cursor, d, 3) || !ReadSeparatedInt(text, cursor, mask) || d[0] != 0.0 ||
        d[1] != 0.0 || n < 1 || !SkipScriptComma(text, cursor)) {
        return false;
    }
    const std::int32_t first = points.Count();
    std::int32_t arcCount = 0;
    if (!ReadProfileRows(*this, text, cursor, t, n, false, &arcCount)) return false;
    CADESegment segment = ScriptSegment(kSegmentExtruded, kProfilePolygon, kShapePolygon, first);
    const std::int32_t bottomCount = points.Count() - first;
    AppendSweptTop(*this, t, first, bottomCount, 1.0, d[2], arcCount);
    segment.pointCount = segment.topPointCount = bottomCount;
    segment.topFirstPoint = first + bottomCount;
    segments.Append(segment);
    return true;
}

bool CAttDrExSeg::ReadSweep(const char* text, std::uint32_t& cursor, LocalTran& t) {
    std::int32_t n = 0;
    std::int32_t m = 0;
    double angleScale[2];
    std::int32_t mask = 0;
    if (!ReadScriptInt(text, cursor, n) || !ReadSeparatedInt(text, cursor, m) ||
        !SkipScriptComma(text, cursor) || !ReadNumbers(text, cursor, angleScale, 2) ||
        !ReadSeparatedInt(text, cursor, mask) || !(m == 2 || angleScale[0] == 0.0) || n < 1 ||
        !SkipScriptComma(text, cursor)) {
        return false;
    }
    const std::int32_t first = points.Count();
    std::int32_t arcCount = 0;
    if (!ReadProfileRows(*this, text, cursor, t, n, true, &arcCount)) return false;
    // Only the height of the path's last row counts.
    double dz = 0.0;
    for (std::int32_t k = 0; k < m; ++k) {
        double xyz[3];
        if (!ReadNumbers(text, cursor, xyz, 3) || (k + 1 < m && !SkipScriptComma(text, cursor))) {
            return false;
        }
        dz = xyz[2];
    }
    CADESegment segment = ScriptSegment(kSegmentTapered, kProfilePolygon, kShapeSweep, first);
    const std::int32_t bottomCount = points.Count() - first;
    const double scale = angleScale[1];
    AppendSweptTop(*this, t, first, bottomCount, scale, dz, arcCount);
    segment.pointCount = segment.topPointCount = bottomCount;
    segment.topFirstPoint = first + bottomCount;
    segment.endScale = scale;
    segments.Append(segment);
    return true;
}
