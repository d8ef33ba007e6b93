// WallConnections: the contacts between walls, written as path connections and joined on import.
#include "walls/WallConnections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/CXElementRegistry.h"
#include "exchange/CXExportBuilder.h"
#include "exchange/CXStoreyWalls.h"
#include "exchange/ConnectionImport.h"
#include "exchange/FI2File.h"
#include "exchange/FilePrecision.h"
#include "exchange/GlobalId.h"
#include "geometry/EdgeOverlap.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LineConstructions.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// Calls visit with each connection from the wall and then each to it.
template <class Visit>
void ForEachConnection(const IFC_Wall_Hnd& wall, Visit visit) {
    const IFC_Elem_Hnd element(wall.Instance());
    for (const IFC_Set<IFC_RelConnectsElems_Hnd>& connections :
         {element.GetConnectedFrom(), element.GetConnectedTo()}) {
        for (IFC_ISet<IFC_RelConnectsElems_Hnd> walk(connections); walk.HasCurrent(); walk.Next()) {
            IFC_RelConnectsElems_Hnd connection;
            walk.Current(connection);
            visit(connection);
        }
    }
}

// Ends closer than this meet, or closer than the file's precision leaves them; a crossing this
// near a start is taken as that start; an end moves onto the crossing only from at most
// kFarthestMove away (host units).
constexpr double kMeetTolerance = 1e-5;
constexpr double kSnapDistance = 0.1;
constexpr double kFarthestMove = 1.0;
// A placement whose X axis turns no further from a wall's reference line than this (the sine)
// runs along it.
constexpr double kParallelTolerance = 1e-6;

// The overlap is a whole edge of the first outline (bit 0) or of the second (bit 1).
constexpr std::int32_t kWholeEdgeOfThis = 1;
constexpr std::int32_t kWholeEdgeOfOther = 2;

// The end of a wall that a connection entry names by its sign.
std::int32_t EndType(std::int32_t entry) { return entry > 0 ? kConnectionStart : kConnectionAtEnd; }

bool IsUnsetOrAtPath(std::int32_t type) { return type == 0 || type == kConnectionAtPath; }

// Appends the entries of one list from its first one (0, or 1 for the lists numbered from 1)
// until the reader finds no more.
template <typename Entry>
void ReadList(tectora::Handle relations,
              bool (*reader)(tectora::Handle, std::int32_t, Entry*, std::int32_t*),
              std::int32_t first, PagedArray<Entry>* out) {
    if (out == nullptr) return;
    Entry entry{};
    std::int32_t count = 0;
    for (std::int32_t k = first; reader(relations, k, &entry, &count); ++k) out->Append(entry);
}

// The outline list, numbered from 1, as plan points.
void ReadOutline(tectora::Handle relations, PagedArray<P3Vector>* outline) {
    if (outline == nullptr) return;
    WallRelPoint point{};
    std::int32_t count = 0;
    for (std::int32_t k = 1; GetWallRelFirstListEntry(relations, k, &point, &count); ++k) {
        outline->Append({point.x, point.y, 0.0});
    }
}

// The outline of the other wall of a connection: during a save from the walls read once for it,
// since a wall meets many others; false when the host gave no relations for it.
bool ReadOtherOutline(std::int32_t wallIndex, PagedArray<P3Vector>* outline) {
    CXStoreyWalls* table = CurrentStoreyWalls();
    const CXWallOutline* wall = table != nullptr ? table->OfWall(wallIndex) : nullptr;
    if (wall == nullptr) {
        return ReadWallRelations(wallIndex, outline, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    if (!wall->hasRelations) return false;
    for (std::size_t k = 0; k + 1 < wall->outlineXY.size(); k += 2) {
        outline->Append({wall->outlineXY[k], wall->outlineXY[k + 1], 0.0});
    }
    return true;
}

// The types of this wall and of the other wall for entry e of each connection list.
struct ConnectionList {
    PagedArray<std::int32_t> entries;
    std::int32_t (*thisType)(std::int32_t entry);
    std::int32_t (*otherType)(std::int32_t entry);
};

std::int32_t Start(std::int32_t) { return kConnectionStart; }
std::int32_t AtEnd(std::int32_t) { return kConnectionAtEnd; }
std::int32_t AtPath(std::int32_t) { return kConnectionAtPath; }

// A list with a body and no elements: written as ().
template <typename T>
xL<T> EmptyList() {
    xL<T> list;
    list.MakeEmpty();
    return list;
}

// A plan point of a host wall's reference line.
P3Vector PlanPoint(double x, double y) { return {x, y, 0.0}; }

double Distance(const P3Vector& a, const P3Vector& b) { return (a - b).Length(); }

// How far a point of a wall's line may lie from where the file meant it: the file's precision
// of the start it is placed at, and of the wall's direction over the point's reach from that
// start; never less than kMeetTolerance.
double PointTolerance(const P3Vector& begin, const P3Vector& point) {
    return std::max(kMeetTolerance, PlacedPointTolerance(Distance(point, begin)));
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

// Moves the nearer end of the wall of record i onto the crossing.
void MoveNearerEnd(ElemRecords records, std::int32_t i, const JoinedWall& wall,
                   const P3Vector& crossing) {
    const double begin[2] = {wall.begin.x, wall.begin.y};
    const double end[2] = {wall.end.x, wall.end.y};
    const double onCrossing[2] = {crossing.x, crossing.y};
    if (wall.toEnd < wall.toBegin) {
        MoveWallEnd(records, i, begin, onCrossing);
    } else {
        MoveWallEnd(records, i, onCrossing, end);
    }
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
    if (std::fabs(axis.x * unit.y - axis.y * unit.x) > kParallelTolerance) return onFile;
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
            const double tolerance = std::max(
                kMeetTolerance, PlacedPointTolerance(Distance(a, walls[0].begin)) +
                                    PlacedPointTolerance(Distance(b, walls[1].begin)));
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

struct NotedJoin {
    std::uint32_t relating = 0;
    std::uint32_t related = 0;
    std::int32_t relatingType = 0;
    std::int32_t relatedType = 0;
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
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return false;
    SetRecordType(records, 0, WallTypeId());
    SetRecordIndex(records, 0, 0);
    SetRecordElemId(records, 0, key);
    const bool read = key != 0 && ElementExists(WallTypeId(), key) &&
                      GetRecordElement(records, 0) && ReadWallLine(records, 0, *line);
    *asNoted = read && StandingNotedLine(records, 0) != nullptr;
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    return read;
}

// A file's rounding leaves the ends of a join this far from each other's lines (host units):
// lines this near still meet.
constexpr double kStillMeetTolerance = 1e-3;

double DistanceToSegment(const P3Vector& point, const JoinedWall& wall) {
    const double dx = wall.end.x - wall.begin.x;
    const double dy = wall.end.y - wall.begin.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double along =
        lengthSquared > 0.0
            ? std::clamp(((point.x - wall.begin.x) * dx + (point.y - wall.begin.y) * dy) /
                             lengthSquared,
                         0.0, 1.0)
            : 0.0;
    return std::hypot(point.x - (wall.begin.x + along * dx), point.y - (wall.begin.y + along * dy));
}

// Whether two reference lines meet: an end of one on the other (an L, a T), or their crossing
// within both (an X).
bool LinesStillMeet(const JoinedWall& a, const JoinedWall& b) {
    for (const P3Vector& end : {a.begin, a.end}) {
        if (DistanceToSegment(end, b) <= kStillMeetTolerance) return true;
    }
    for (const P3Vector& end : {b.begin, b.end}) {
        if (DistanceToSegment(end, a) <= kStillMeetTolerance) return true;
    }
    P3Vector crossing;
    if (!IntersectLinesXY(a.begin, a.end - a.begin, b.begin, b.end - b.begin, &crossing)) {
        return false;
    }
    return DistanceToSegment(crossing, a) <= kStillMeetTolerance &&
           DistanceToSegment(crossing, b) <= kStillMeetTolerance;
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

// The wall a save writes the connections of, as it stands in the host.
struct WallNow {
    std::uint32_t key = 0;
    bool straight = false;
    bool asNoted = false;
    JoinedWall line;
};

// Whether a join of the wall with the host wall of otherKey stands: the host still has both,
// and their lines meet, or the open noted the join and neither wall has moved since.
bool JoinStands(const WallNow& wall, std::uint32_t otherKey) {
    if (!wall.straight || otherKey == wall.key) return false;
    JoinedWall other;
    bool otherAsNoted = false;
    if (!ReadKeyedWall(otherKey, &other, &otherAsNoted)) return false;
    if (LinesStillMeet(wall.line, other)) return true;
    return wall.asNoted && otherAsNoted && IsNotedJoin(wall.key, otherKey);
}

// The element a connection of the wall joins it with; null when it names the wall twice.
IFC_Elem_Hnd OtherElement(const IFC_RelConnectsElems_Hnd& connection, const IFC_Wall_Hnd& wall) {
    const IFC_Elem_Hnd relating = connection.GetRelatingElement();
    const IFC_Elem_Hnd related = connection.GetRelatedElement();
    if (relating.Instance() == related.Instance()) return IFC_Elem_Hnd();
    return relating.Instance() == wall.Instance() ? related : relating;
}

// Whether a connection the file held for the wall stays: a path connection with another IfcWall
// of a host wall whose join with it stands, which the host's contacts did not write anew.
bool ConnectionStays(const IFC_RelConnectsElems_Hnd& connection, const IFC_Wall_Hnd& wall,
                     const WallNow& now,
                     const std::unordered_set<const IFC_Instance*>& writtenWith) {
    if (!connection.IsLive() || !connection.IsKindOf(IFC_RelConnectsPathElements_Hnd::kEntityCode)) {
        return false;
    }
    const IFC_Elem_Hnd other = OtherElement(connection, wall);
    if (!other.IsLive() || !other.IsKindOf(IFC_Wall_Hnd::kEntityCode) ||
        writtenWith.count(other.Instance()) != 0) {
        return false;
    }
    std::int32_t type = 0;
    std::uint32_t otherKey = 0;
    return FindElementKeyAnyType(IFC_Root_Hnd(other.Instance()), &type, &otherKey) &&
           type == WallTypeId() && JoinStands(now, otherKey);
}

// Writes the joins the open noted for the wall with walls that already have a live IfcWall in the
// element registry, it is not connected with yet, and whose join stands: an
// IfcRelConnectsPathElements of the noted types without connection geometry, as the file had it.
void ExportNotedWallJoins(CXExportBuilder& builder, const WallNow& now, const IFC_Wall_Hnd& wall,
                          std::unordered_set<const IFC_Instance*>& connectedWith) {
    const NotedJoins& noted = FileJoins();
    const auto [first, last] = noted.joinsOf.equal_range(now.key);
    for (auto it = first; it != last; ++it) {
        const NotedJoin& join = noted.joins[it->second];
        const bool relates = join.relating == now.key;
        const std::uint32_t otherKey = relates ? join.related : join.relating;
        const IFC_Root_Hnd found = FindElementHandle(WallTypeId(), otherKey);
        if (!found.IsLive() || !found.IsKindOf(IFC_Wall_Hnd::kEntityCode)) continue;
        const IFC_Wall_Hnd other(found.Instance());
        if (other.Instance() == wall.Instance() || connectedWith.count(other.Instance()) != 0 ||
            !JoinStands(now, otherKey)) {
            continue;
        }
        const IFC_Wall_Hnd& relating = relates ? wall : other;
        const IFC_Wall_Hnd& related = relates ? other : wall;
        NewRelConnectsPathElements(
            *builder.GetFile(), NewGlobalId(), builder.OwnerHistory(), EmptyList<xP>(),
            IFC_Bool::kFalse, IFC_Bool::kFalse, IFC_ConnectionGeometry_Hnd(),
            IFC_Elem_Hnd(relating.Instance()), IFC_Elem_Hnd(related.Instance()),
            EmptyList<IFC_Int>(), EmptyList<IFC_Int>(),
            static_cast<std::uint32_t>(join.relatingType),
            static_cast<std::uint32_t>(join.relatedType));
        connectedWith.insert(other.Instance());
    }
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

bool ExportWallConnections(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                           const IFC_Wall_Hnd& wall) {
    // What the file holds for the wall is weighed once the host's contacts are written: each
    // join is written once, by the host's contact where there is one.
    std::vector<IFC_RelConnectsElems_Hnd> held;
    std::unordered_set<const IFC_Instance*> heldSet;
    ForEachConnection(wall, [&](const IFC_RelConnectsElems_Hnd& connection) {
        if (heldSet.insert(connection.Instance()).second) held.push_back(connection);
    });
    PagedArray<P3Vector> outline;
    ConnectionList lists[] = {
        {{}, &Start, &EndType},
        {{}, &AtEnd, &EndType},
        {{}, &EndType, &AtPath},
        {{}, &AtPath, &EndType},
    };
    const bool read = ReadWallRelations(GetRecordIndex(records, i), &outline, nullptr, nullptr,
                                        &lists[0].entries, &lists[1].entries, &lists[2].entries,
                                        &lists[3].entries);
    if (read) {
        // No placement changes while the contacts are written: the walls' chains are walked once.
        const PlacementChainMemo memo;
        for (const ConnectionList& list : lists) {
            for (std::int32_t k = 0; k < list.entries.Count(); ++k) {
                const std::int32_t entry = list.entries.GetAt(k);
                ExportWallConnection(builder, wall, outline, list.thisType(entry),
                                     list.otherType(entry), entry);
            }
        }
    }
    // The walls it is connected with from now on: those the host's contacts were written with,
    // then those whose join in the file stands.
    std::unordered_set<const IFC_Instance*> connectedWith;
    ForEachConnection(wall, [&](const IFC_RelConnectsElems_Hnd& connection) {
        if (heldSet.count(connection.Instance()) == 0) {
            connectedWith.insert(OtherElement(connection, wall).Instance());
        }
    });
    WallNow now;
    now.key = GetRecordElemId(records, i);
    if (!held.empty() || FileJoins().joinsOf.count(now.key) != 0) {
        now.straight = ReadKeyedWall(now.key, &now.line, &now.asNoted);
    }
    for (const IFC_RelConnectsElems_Hnd& connection : held) {
        if (ConnectionStays(connection, wall, now, connectedWith)) {
            connectedWith.insert(OtherElement(connection, wall).Instance());
        } else {
            DeleteConnection(connection);
        }
    }
    ExportNotedWallJoins(builder, now, wall, connectedWith);
    return read;
}

bool DeleteWallConnections(const IFC_Wall_Hnd& wall) {
    ForEachConnection(wall, &DeleteConnection);
    return true;
}

bool DeleteConnection(const IFC_RelConnectsElems_Hnd& connection) {
    IFC_ConnectionGeometry_Hnd geometry = connection.GetConnectionGeometry();
    if (geometry.IsLive()) geometry.MarkDeleted();
    IFC_RelConnectsElems_Hnd(connection).MarkDeleted();
    return true;
}

bool ReadWallRelations(std::int32_t wallIndex, PagedArray<P3Vector>* outline,
                       PagedArray<std::int32_t>* indexList, PagedArray<WallRelArc>* arcs,
                       PagedArray<std::int32_t>* startConnections,
                       PagedArray<std::int32_t>* endConnections,
                       PagedArray<std::int32_t>* endsOnPath,
                       PagedArray<std::int32_t>* pathConnections) {
    tectora::Handle relations = nullptr;
    const bool read = GetWallRelations(wallIndex, &relations);
    if (read) {
        ReadOutline(relations, outline);
        ReadList(relations, &GetWallRelWord2, 1, indexList);
        ReadList(relations, &GetWallRelEntry3, 0, arcs);
        ReadList(relations, &GetWallRelWord4, 0, startConnections);
        ReadList(relations, &GetWallRelWord5, 0, endConnections);
        ReadList(relations, &GetWallRelWord6, 0, endsOnPath);
        ReadList(relations, &GetWallRelWord7, 0, pathConnections);
    }
    FreeWallRelations(&relations);
    return read;
}

bool ExportWallConnection(CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                          const PagedArray<P3Vector>& outline, std::int32_t thisType,
                          std::int32_t otherType, std::int32_t entry) {
    // The host hands the entry over; the one value without a positive twin names no wall.
    if (entry == std::numeric_limits<std::int32_t>::min()) return false;
    const std::int32_t otherIndex = entry < 0 ? -entry : entry;
    const std::uint32_t otherId = GetElemIdByIndex(otherIndex, WallTypeId());
    const IFC_Root_Hnd found = FindElementHandle(WallTypeId(), otherId);
    if (otherId == 0 || !found.IsKindOf(IFC_Wall_Hnd::kEntityCode)) return false;
    PagedArray<P3Vector> otherOutline;
    if (!ReadOtherOutline(otherIndex, &otherOutline)) return false;
    return WriteWallConnection(builder, wall, IFC_Wall_Hnd(found.Instance()), thisType, otherType,
                               outline, otherOutline);
}

bool WriteWallConnection(CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                         const IFC_Wall_Hnd& other, std::int32_t thisType, std::int32_t otherType,
                         const PagedArray<P3Vector>& outline,
                         const PagedArray<P3Vector>& otherOutline) {
    PagedArray<P3Vector> common;
    std::int32_t wholeEdges = 0;
    if (!FindEdgeOverlap(outline, otherOutline, common, &wholeEdges) || common.Count() < 2) {
        return false;
    }
    IFC_Polyline_Hnd relatingLine;
    IFC_Polyline_Hnd relatedLine;
    const bool otherRelates = IsUnsetOrAtPath(thisType) && (wholeEdges & kWholeEdgeOfOther) != 0;
    const IFC_Wall_Hnd& relating = otherRelates ? other : wall;
    const IFC_Wall_Hnd& related = otherRelates ? wall : other;
    const std::int32_t relatingType = otherRelates ? otherType : thisType;
    const std::int32_t relatedType = otherRelates ? thisType : otherType;
    MakeConnectionPolyline(relatingLine, builder, IFC_Product_Hnd(relating.Instance()), common);
    if (!otherRelates && !IsUnsetOrAtPath(otherType) && (wholeEdges & kWholeEdgeOfThis) != 0) {
        MakeConnectionPolyline(relatedLine, builder, IFC_Product_Hnd(related.Instance()), common);
    }
    FI2File& file = *builder.GetFile();
    const IFC_LineConnectionGeometry_Hnd geometry =
        NewLineConnectionGeometry(file, NewGlobalId(), builder.OwnerHistory(), EmptyList<xPT>(),
                                  EmptyList<xOP>(), EmptyList<xP>(), relatingLine, relatedLine);
    NewRelConnectsPathElements(
        file, NewGlobalId(), builder.OwnerHistory(), EmptyList<xP>(), IFC_Bool::kFalse,
        IFC_Bool::kFalse, IFC_ConnectionGeometry_Hnd(geometry.Instance()),
        IFC_Elem_Hnd(relating.Instance()), IFC_Elem_Hnd(related.Instance()), EmptyList<IFC_Int>(),
        EmptyList<IFC_Int>(), static_cast<std::uint32_t>(relatingType),
        static_cast<std::uint32_t>(relatedType));
    return true;
}

IFC_Polyline_Hnd& MakeConnectionPolyline(IFC_Polyline_Hnd& polyline, CXExportBuilder& builder,
                                         const IFC_Product_Hnd& element,
                                         const PagedArray<P3Vector>& points) {
    LocalTran frame = PlacementToLocalTran(element.GetLocalPlacement());
    xL<IFC_CartesianPoint_Hnd> localPoints;
    localPoints.MakeEmpty();
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        P3Vector local;
        frame.InverseTransformPoint(points.GetAt(k) * LengthUnitFactor, &local);
        localPoints.Add(builder.NewPoint2D(local.x, local.y));
    }
    polyline = NewPolyline(*builder.GetFile(), localPoints);
    return polyline;
}

bool ImportWallConnections(const std::vector<IFC_RelConnectsElems_Hnd>& connections) {
    FileJoins().Clear();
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
