// WallJoins: the path connections of a file joined in the host on open, and the joins the open
// notes for the saves that follow.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/file/FileRaster.h"
#include "exchange/import/ConnectionImport.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LineConstructions.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/PlanTouch.h"
#include "platform/tectora/ElementRecordFields.h"
#include "step/values/Tolerances.h"
#include "walls/KeyedHostWall.h"
#include "walls/NotedWallJoins.h"
#include "walls/WallConnections.h"

namespace {

// Host lines closer than this are one line; a crossing this near a start is taken as that start;
// an end moves onto the crossing only from at most kFarthestMove away (host units).
constexpr double kMeetTolerance = kHostTouchLength;
constexpr double kSnapDistance = 0.1;
constexpr double kFarthestMove = 1.0;
// A plan point of a host wall's reference line.
P3Vector PlanPoint(double x, double y) { return {x, y, 0.0}; }

double Distance(const P3Vector& a, const P3Vector& b) { return (a - b).Length(); }

// How far a point of a wall's line may lie from where the file meant it and still touch: the
// file's raster, and the rounding of the wall's direction over the point's reach from its start
// (where the file writes the wall's frame).
double PointTolerance(const P3Vector& begin, const P3Vector& point) {
    return CurrentTouchRaster().At(Distance(point, begin));
}

// One wall of a join: its reference line, its type, and what the join asks of it.
struct JoinedWall {
    P3Vector begin;
    P3Vector end;
    std::int32_t type = 0;
    double toBegin = 0.0;
    double toEnd = 0.0;
    bool done = false;

    // Measures the distances of the crossing (snapped onto a start nearby); true when the wall
    // needs no change: an end lies on the crossing, or the crossing of the two lines (exact, not
    // snapped) lies on a wall whose connection runs along its path. Both within the precision
    // of the file's values.
    bool IsDone(const P3Vector& crossing, const std::optional<P3Vector>& ofLines) {
        toBegin = Distance(crossing, begin);
        toEnd = Distance(crossing, end);
        const double tolerance = PointTolerance(begin, end);
        done = toBegin < tolerance || toEnd < tolerance ||
               (IsUnsetOrAtPath(type) && ofLines && LiesOnSegment(*ofLines, tolerance));
        return done;
    }
    double NearerDistance() const { return toEnd < toBegin ? toEnd : toBegin; }

private:
    bool LiesOnSegment(const P3Vector& point, double tolerance) const {
        const P3Vector along = end - begin;
        const double length = std::hypot(along.x, along.y);
        if (length < kMeetTolerance) return false;
        const P3Vector fromBegin = point - begin;
        const double ahead = (fromBegin.x * along.x + fromBegin.y * along.y) / length;
        const double across = (fromBegin.x * along.y - fromBegin.y * along.x) / length;
        return std::fabs(across) <= tolerance && ahead >= -tolerance && ahead <= length + tolerance;
    }
};

// Where the two walls' lines cross, computed exactly; none for lines that do not cross.
std::optional<P3Vector> CrossingOfLines(const JoinedWall (&walls)[2]) {
    const P3Vector d1 = walls[0].end - walls[0].begin;
    const P3Vector d2 = walls[1].end - walls[1].begin;
    const double turn = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(turn) <= std::numeric_limits<double>::min()) return std::nullopt;
    const P3Vector between = walls[1].begin - walls[0].begin;
    const double s = (between.x * d2.y - between.y * d2.x) / turn;
    return PlanPoint(walls[0].begin.x + s * d1.x, walls[0].begin.y + s * d1.y);
}

// The host places a wall's doors and windows by their distance from its begin. Where the begin
// moves from `from` to `to`, the fillings of the chain from `first` on get their distance from
// the new begin, so that each stays where it stood.
void KeepFillingsInPlace(std::int32_t type, std::int32_t first, const P3Vector& from,
                         const P3Vector& to, const P3Vector& along) {
    ElemRecords fillings = AllocRecords(1);
    if (fillings == nullptr) return;
    std::int32_t count = 0;
    if (!GetElementCount(type, &count)) count = 0;
    const P3Vector moved = from - to;
    const double shift = moved.x * along.x + moved.y * along.y;
    std::int32_t index = first;
    for (std::int32_t step = 0; index > 0 && index <= count && step < count; ++step) {
        ClearRecord(fillings, 0);
        SetRecordType(fillings, 0, type);
        SetRecordIndex(fillings, 0, index);
        if (!GetRecordElement(fillings, 0)) break;
        const bool hasMemo = RecordHasMemo(fillings, 0);
        if (!hasMemo || GetRecordMemo(fillings, 0)) {
            std::uint8_t* element = GetRecordPtr(fillings, 0)->element;
            const double position =
                ReadRecordField<double>(element, ElementField::kOpeningPosition);
            WriteRecordField<double>(element, ElementField::kOpeningPosition, position + shift);
            ChangeRecordElement(fillings, 0);
        }
        FreeRecordMemo(fillings, 0);
        index = static_cast<std::int32_t>(GetRecordAuxId(fillings, 0));
    }
    FreeRecords(&fillings);
}

// Moves the nearer end of the wall of record i onto the crossing; a begin that moves takes the
// wall's doors and windows along.
void MoveNearerEnd(ElemRecords records, std::int32_t i, const JoinedWall& wall,
                   const P3Vector& crossing) {
    const double begin[2] = {wall.begin.x, wall.begin.y};
    const double end[2] = {wall.end.x, wall.end.y};
    const double onCrossing[2] = {crossing.x, crossing.y};
    if (wall.toEnd < wall.toBegin) {
        MoveWallEnd(records, i, begin, onCrossing);
        return;
    }
    if (!MoveWallEnd(records, i, onCrossing, end)) return;
    const P3Vector along = wall.end - crossing;
    const double length = std::hypot(along.x, along.y);
    if (length < kHostTouchLength) return;
    const P3Vector unit(along.x / length, along.y / length, 0.0);
    const std::uint8_t* element = GetRecordPtr(records, i)->element;
    KeepFillingsInPlace(WindowTypeId(),
                        ReadRecordField<std::int32_t>(element, ElementField::kWallFirstWindow),
                        wall.begin, crossing, unit);
    KeepFillingsInPlace(DoorTypeId(),
                        ReadRecordField<std::int32_t>(element, ElementField::kWallFirstDoor),
                        wall.begin, crossing, unit);
}

// Reads the host wall registered for the IfcWall into record i; 0 when it has none, -1 when the
// read fails, 1 when read.
std::int32_t ReadRegisteredElement(ElemRecords records, std::int32_t i, const IFC_Wall_Hnd& wall) {
    std::int32_t type = 0;
    std::uint32_t key = 0;
    if (!FindElementKeyAnyType(IFC_Root_Hnd(wall.Instance()), &type, &key)) return 0;
    SetRecordType(records, i, type);
    SetRecordIndex(records, i, 0);
    SetRecordElemId(records, i, key);
    return GetRecordElement(records, i) ? 1 : -1;
}

// The reference line of the straight host wall of record i; false for any other element.
bool ReadWallLine(ElemRecords records, std::int32_t i, JoinedWall& wall) {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    if (!GetWallRefLine(records, i, &x1, &y1, &x2, &y2)) return false;
    wall.begin = PlanPoint(x1, y1);
    wall.end = PlanPoint(x2, y2);
    return true;
}

// The wall on the line its file gives it: the host's reference line moved across onto the
// origin of the IfcWall's placement where the placement runs along it and the line begins across
// from that origin (the host's line lies at a face or the body's centre, the file's may lie
// anywhere beside the body); the host's line otherwise.
JoinedWall OnFileLine(const JoinedWall& wall, const IFC_Wall_Hnd& fileWall) {
    JoinedWall onFile = wall;
    const P3Vector along = wall.end - wall.begin;
    const double length = std::hypot(along.x, along.y);
    if (length < kMeetTolerance || !(LengthUnitFactor > 0.0)) return onFile;
    const LocalTran placement =
        PlacementToLocalTran(IFC_Product_Hnd(fileWall.Instance()).GetLocalPlacement());
    if (!placement.IsValid()) return onFile;
    const P3Vector axis = placement.TransformDirection(P3Vector::XAxis);
    const P3Vector unit(along.x / length, along.y / length, 0.0);
    if (std::fabs(axis.x * unit.y - axis.y * unit.x) > kAlongLineSine) return onFile;
    const P3Vector across(-unit.y, unit.x, 0.0);
    const P3Vector origin = placement.Origin() * (1.0 / LengthUnitFactor);
    const P3Vector fromOrigin = wall.begin - origin;
    // The host's line begins straight across from the placement's origin, or it was not made
    // from this placement.
    if (std::fabs(fromOrigin.x * unit.x + fromOrigin.y * unit.y) > kMeetTolerance) return onFile;
    const double offset = fromOrigin.x * across.x + fromOrigin.y * across.y;
    onFile.begin = wall.begin - offset * across;
    onFile.end = wall.end - offset * across;
    return onFile;
}

// How two lines of a join stand: met (an end of each at the other's, or both done at their
// crossing), to be moved onto their crossing, or apart (parallel).
enum class Joint { kMet, kToMove, kApart };

Joint Meet(JoinedWall (&walls)[2], P3Vector* crossing) {
    const P3Vector ends[2][2] = {{walls[0].begin, walls[0].end}, {walls[1].begin, walls[1].end}};
    for (const P3Vector& a : ends[0]) {
        for (const P3Vector& b : ends[1]) {
            const double tolerance =
                std::max(PointTolerance(walls[0].begin, a), PointTolerance(walls[1].begin, b));
            if (Distance(a, b) < tolerance) return Joint::kMet;
        }
    }
    if (!IntersectLinesXY(walls[0].begin, walls[0].end - walls[0].begin, walls[1].begin,
                          walls[1].end - walls[1].begin, crossing)) {
        return Joint::kApart;
    }
    crossing->z = 0.0;
    const std::optional<P3Vector> ofLines = CrossingOfLines(walls);
    if (Distance(*crossing, walls[0].begin) < kSnapDistance) {
        *crossing = walls[0].begin;
    } else if (Distance(*crossing, walls[1].begin) < kSnapDistance) {
        *crossing = walls[1].begin;
    }
    const bool done[2] = {walls[0].IsDone(*crossing, ofLines), walls[1].IsDone(*crossing, ofLines)};
    return done[0] && done[1] ? Joint::kMet : Joint::kToMove;
}

// The joins of the file last opened that the host holds no join of its own for: the walls' file
// lines meet while the host's lines lie beside them (their bodies need not touch). Noted by host
// element at the open, with each wall's host line and its file line's distance across from it,
// so that a save writing both walls anew, neither moved since, writes them on their file lines
// and joined as the file had them.
struct NotedLine {
    P3Vector begin;
    P3Vector end;
    double offset = 0.0;  // the file line lies this far to the right of the host's (host units)
};

struct NotedJoins {
    std::unordered_map<std::uint32_t, NotedLine> lines;
    std::vector<NotedJoin> joins;
    std::unordered_multimap<std::uint32_t, std::size_t> joinsOf;

    void Clear() {
        lines.clear();
        joins.clear();
        joinsOf.clear();
    }
};

NotedJoins& FileJoins() {
    static NotedJoins joins;
    return joins;
}

// How far to the right of the host's line the file's line lies (host units).
double OffsetAcross(const JoinedWall& host, const JoinedWall& onFile) {
    const P3Vector along = host.end - host.begin;
    const double length = std::hypot(along.x, along.y);
    if (length < kMeetTolerance) return 0.0;
    const P3Vector across(-along.y / length, along.x / length, 0.0);
    const P3Vector shift = host.begin - onFile.begin;
    return shift.x * across.x + shift.y * across.y;
}

// Notes the host lines of two walls joined on their file lines, with how far across each file
// line lies.
void NoteFileLines(ElemRecords records, const JoinedWall (&walls)[2],
                   const JoinedWall (&fileLines)[2]) {
    NotedJoins& noted = FileJoins();
    for (int w = 0; w < 2; ++w) {
        noted.lines[GetRecordElemId(records, w)] = {walls[w].begin, walls[w].end,
                                                    OffsetAcross(walls[w], fileLines[w])};
    }
}

// The noted line of the host wall of record i while the wall still lies on it; null otherwise.
const NotedLine* StandingNotedLine(ElemRecords records, std::int32_t i) {
    const NotedJoins& noted = FileJoins();
    if (noted.lines.empty()) return nullptr;
    const auto found = noted.lines.find(GetRecordElemId(records, i));
    if (found == noted.lines.end()) return nullptr;
    JoinedWall now;
    if (!ReadWallLine(records, i, now)) return nullptr;
    const NotedLine& line = found->second;
    if (Distance(now.begin, line.begin) >= kMeetTolerance ||
        Distance(now.end, line.end) >= kMeetTolerance) {
        return nullptr;
    }
    return &line;
}

// The straight host wall of that key as it stands now; false when the host no longer has it or
// it has no reference line. asNoted tells whether it still lies on the line the open noted.
bool ReadKeyedWall(std::uint32_t key, JoinedWall* line, bool* asNoted) {
    *asNoted = false;
    return ReadKeyedHostWall(key, [line, asNoted](ElemRecords records) {
        if (!ReadWallLine(records, 0, *line)) return false;
        *asNoted = StandingNotedLine(records, 0) != nullptr;
        return true;
    });
}

double DistanceToSegment(const P3Vector& point, const JoinedWall& wall) {
    const double dx = wall.end.x - wall.begin.x;
    const double dy = wall.end.y - wall.begin.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double along =
        lengthSquared > 0.0
            ? std::clamp(
                  ((point.x - wall.begin.x) * dx + (point.y - wall.begin.y) * dy) / lengthSquared,
                  0.0, 1.0)
            : 0.0;
    return std::hypot(point.x - (wall.begin.x + along * dx), point.y - (wall.begin.y + along * dy));
}

// Whether two reference lines meet: an end of one on the other (an L, a T), or their crossing
// within both (an X). A file's rounding leaves the ends of a join apart by up to its raster:
// lines that touch at the held file's raster meet.
bool LinesStillMeet(const JoinedWall& a, const JoinedWall& b) {
    const double reach = std::max(
        {a.begin.Length(), a.end.Length(), b.begin.Length(), b.end.Length()});
    const double touch = CurrentTouchRaster().At(reach);
    for (const P3Vector& end : {a.begin, a.end}) {
        if (DistanceToSegment(end, b) < touch) return true;
    }
    for (const P3Vector& end : {b.begin, b.end}) {
        if (DistanceToSegment(end, a) < touch) return true;
    }
    P3Vector crossing;
    if (!IntersectLinesXY(a.begin, a.end - a.begin, b.begin, b.end - b.begin, &crossing)) {
        return false;
    }
    return DistanceToSegment(crossing, a) < touch && DistanceToSegment(crossing, b) < touch;
}

// Whether the open noted a join of the two walls.
bool IsNotedJoin(std::uint32_t key, std::uint32_t otherKey) {
    const NotedJoins& noted = FileJoins();
    const auto [first, last] = noted.joinsOf.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const NotedJoin& join = noted.joins[it->second];
        if ((join.relating == key ? join.related : join.relating) == otherKey) return true;
    }
    return false;
}

// A connection type read from a file; anything but the four names reads as unset.
std::int32_t ConnectionTypeOf(std::uint32_t value) {
    return value >= kConnectionAtPath && value <= kConnectionNotKnown
               ? static_cast<std::int32_t>(value)
               : 0;
}

// Notes the join of the host walls two IfcWalls of a path connection became.
void NoteJoin(const IFC_RelConnectsPathElements_Hnd& connection, const IFC_Elem_Hnd& relating,
              const IFC_Elem_Hnd& related) {
    NotedJoin join;
    std::int32_t types[2] = {0, 0};
    if (!FindElementKeyAnyType(IFC_Root_Hnd(relating.Instance()), &types[0], &join.relating) ||
        !FindElementKeyAnyType(IFC_Root_Hnd(related.Instance()), &types[1], &join.related) ||
        types[0] != WallTypeId() || types[1] != WallTypeId() || join.relating == join.related) {
        return;
    }
    join.relatingType = ConnectionTypeOf(connection.GetRelatingConnectionType());
    join.relatedType = ConnectionTypeOf(connection.GetRelatedConnectionType());
    NotedJoins& noted = FileJoins();
    noted.joinsOf.emplace(join.relating, noted.joins.size());
    noted.joinsOf.emplace(join.related, noted.joins.size());
    noted.joins.push_back(join);
}

// Notes the line of every joined wall the joins of the open left it on, where no join on its
// file line noted one before.
void NoteJoinedLines() {
    NotedJoins& noted = FileJoins();
    for (const NotedJoin& join : noted.joins) {
        for (const std::uint32_t key : {join.relating, join.related}) {
            if (noted.lines.count(key) != 0) continue;
            JoinedWall line;
            bool asNoted = false;
            if (ReadKeyedWall(key, &line, &asNoted)) noted.lines[key] = {line.begin, line.end, 0.0};
        }
    }
}

bool JoinPathConnection(const IFC_RelConnectsPathElements_Hnd& connection,
                        const IFC_Elem_Hnd& relating, const IFC_Elem_Hnd& related) {
    ElemRecords records = AllocRecords(2);
    if (records == nullptr) return false;
    const bool joined =
        JoinHostWalls(records, IFC_Wall_Hnd(relating.Instance()), IFC_Wall_Hnd(related.Instance()),
                      ConnectionTypeOf(connection.GetRelatingConnectionType()),
                      ConnectionTypeOf(connection.GetRelatedConnectionType()));
    FreeRecordMemo(records, 0);
    FreeRecordMemo(records, 1);
    FreeRecords(&records);
    return joined;
}

const bool kConnectionImporterInstalled = [] {
    InstallConnectionImporter(&ImportWallConnections);
    return true;
}();

}  // namespace

bool ImportWallConnections(const std::vector<IFC_RelConnectsElems_Hnd>& connections) {
    FileJoins().Clear();
    // The joins, and the saves that follow while the file is held or after it, touch at the
    // raster of the file read.
    NoteHeldFileRaster();
    bool answer = false;
    for (const IFC_RelConnectsElems_Hnd& connection : connections) {
        if (!connection.IsKindOf(IFC_RelConnectsPathElements_Hnd::kEntityCode)) continue;
        const IFC_Elem_Hnd relating = connection.GetRelatingElement();
        const IFC_Elem_Hnd related = connection.GetRelatedElement();
        if (relating.IsKindOf(IFC_Wall_Hnd::kEntityCode) &&
            related.IsKindOf(IFC_Wall_Hnd::kEntityCode)) {
            const IFC_RelConnectsPathElements_Hnd path(connection.Instance());
            answer = JoinPathConnection(path, relating, related);
            NoteJoin(path, relating, related);
        }
    }
    NoteJoinedLines();
    return answer;
}

bool JoinHostWalls(ElemRecords records, const IFC_Wall_Hnd& relating, const IFC_Wall_Hnd& related,
                   std::int32_t relatingType, std::int32_t relatedType) {
    const std::int32_t first = ReadRegisteredElement(records, 0, relating);
    const std::int32_t second = first == 1 ? ReadRegisteredElement(records, 1, related) : first;
    if (first == 0 || second == 0) return true;
    if (first < 0 || second < 0) return false;
    JoinedWall walls[2];
    walls[0].type = relatingType;
    walls[1].type = relatedType;
    if (!ReadWallLine(records, 0, walls[0]) || !ReadWallLine(records, 1, walls[1])) return true;
    // Walls whose file lines meet are joined as the file has them, though the host's lines lie
    // beside those lines and do not meet; the others are joined on the host's lines.
    JoinedWall fileLines[2] = {OnFileLine(walls[0], relating), OnFileLine(walls[1], related)};
    P3Vector crossing;
    if (Meet(fileLines, &crossing) == Joint::kMet) {
        JoinedWall hostLines[2] = {walls[0], walls[1]};
        P3Vector hostCrossing;
        if (Meet(hostLines, &hostCrossing) != Joint::kMet) NoteFileLines(records, walls, fileLines);
        return true;
    }
    switch (Meet(walls, &crossing)) {
        case Joint::kMet:
            return true;
        case Joint::kApart:
            return false;
        case Joint::kToMove:
            break;
    }
    for (const JoinedWall& wall : walls) {
        if (!wall.done && wall.NearerDistance() > kFarthestMove) return false;
    }
    for (int w = 0; w < 2; ++w) {
        if (!walls[w].done) MoveNearerEnd(records, w, walls[w], crossing);
    }
    return true;
}

std::optional<LocalTran> NotedFileLineFrame(ElemRecords records, std::int32_t i) {
    const NotedLine* line = StandingNotedLine(records, i);
    if (line == nullptr || std::fabs(line->offset) < kMeetTolerance) return std::nullopt;
    const LocalPlace onFileLine(P3Vector(0.0, -line->offset * LengthUnitFactor, 0.0),
                                P3Vector::ZAxis, P3Vector::XAxis);
    return LocalTran(&onFileLine);
}

StandingWall ReadStandingWall(std::uint32_t key) {
    StandingWall wall;
    wall.key = key;
    JoinedWall line;
    wall.straight = ReadKeyedWall(key, &line, &wall.asNoted);
    wall.begin = line.begin;
    wall.end = line.end;
    return wall;
}

bool JoinStands(const StandingWall& wall, std::uint32_t otherKey) {
    if (!wall.straight || otherKey == wall.key) return false;
    JoinedWall other;
    bool otherAsNoted = false;
    if (!ReadKeyedWall(otherKey, &other, &otherAsNoted)) return false;
    JoinedWall line;
    line.begin = wall.begin;
    line.end = wall.end;
    if (LinesStillMeet(line, other)) return true;
    return wall.asNoted && otherAsNoted && IsNotedJoin(wall.key, otherKey);
}

bool HasNotedJoins(std::uint32_t key) { return FileJoins().joinsOf.count(key) != 0; }

std::vector<NotedJoin> NotedJoinsOf(std::uint32_t key) {
    const NotedJoins& noted = FileJoins();
    std::vector<NotedJoin> joins;
    const auto [first, last] = noted.joinsOf.equal_range(key);
    for (auto it = first; it != last; ++it) joins.push_back(noted.joins[it->second]);
    return joins;
}
