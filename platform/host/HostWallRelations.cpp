// The relations the host works out for a wall: its outline and its connections to other walls.
#include "platform/host/HostWallRelations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>

namespace {

constexpr double kTolerance = 1e-5;

struct WallLine {
    HostPoint2 begin;
    HostPoint2 end;
};

WallLine LineOf(const HostElement& wall) {
    return {{ReadRecordField<double>(wall.record, ElementField::kWallBeginX),
             ReadRecordField<double>(wall.record, ElementField::kWallBeginY)},
            {ReadRecordField<double>(wall.record, ElementField::kWallEndX),
             ReadRecordField<double>(wall.record, ElementField::kWallEndY)}};
}

// Points apart by more than the tolerance on one axis are apart: most pairs need no hypot.
bool Meets(HostPoint2 a, HostPoint2 b) {
    if (std::fabs(a.x - b.x) > kTolerance || std::fabs(a.y - b.y) > kTolerance) return false;
    return std::hypot(a.x - b.x, a.y - b.y) <= kTolerance;
}

// True when the point lies on the line strictly between its ends.
bool IsInsideLine(HostPoint2 point, const WallLine& line) {
    const double dx = line.end.x - line.begin.x;
    const double dy = line.end.y - line.begin.y;
    const double length = std::hypot(dx, dy);
    if (length <= kTolerance) return false;
    const double along = ((point.x - line.begin.x) * dx + (point.y - line.begin.y) * dy) / length;
    const double across = ((point.y - line.begin.y) * dx - (point.x - line.begin.x) * dy) / length;
    return std::fabs(across) <= kTolerance && along > kTolerance && along < length - kTolerance;
}

// Two lines touch when an end of one meets an end of the other or lies on the other's line.
bool MeetsInPlan(const WallLine& self, const WallLine& line) {
    return Meets(line.begin, self.begin) || Meets(line.end, self.begin) ||
           Meets(line.begin, self.end) || Meets(line.end, self.end) ||
           IsInsideLine(self.begin, line) || IsInsideLine(self.end, line) ||
           IsInsideLine(line.begin, self) || IsInsideLine(line.end, self);
}

// The levels a wall reaches from its storey's level, lower first.
struct Span {
    double bottom;
    double top;
};

Span HeightOf(const HostElement& wall, const HostStoreyTable& storeys) {
    const HostStorey* storey =
        storeys.Find(ReadRecordField<std::int16_t>(wall.record, ElementField::kStorey));
    const double base = (storey != nullptr ? storey->level : 0.0) +
                        ReadRecordField<double>(wall.record, ElementField::kWallBaseOffset);
    const double top = base + ReadRecordField<double>(wall.record, ElementField::kWallHeight);
    return {std::min(base, top), std::max(base, top)};
}

// Walls one above the other only touch: they meet when their heights share more than that.
bool Overlaps(Span a, Span b) {
    return std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kTolerance;
}

// A wall's body in plan: its reference line, the unit normal to its left, and the distances of
// its two faces along that normal, as its reference-line code reads its offset (WallFacesOf).
struct WallBody {
    WallLine line;
    double nx = 0.0;
    double ny = 0.0;
    double left = 0.0;
    double right = 0.0;

    HostPoint2 At(HostPoint2 p, double side) const { return {p.x + nx * side, p.y + ny * side}; }
};

WallBody BodyOf(const HostElement& wall) {
    WallBody body;
    body.line = LineOf(wall);
    const double dx = body.line.end.x - body.line.begin.x;
    const double dy = body.line.end.y - body.line.begin.y;
    const double length = std::hypot(dx, dy);
    body.nx = length > 0.0 ? -dy / length : 0.0;
    body.ny = length > 0.0 ? dx / length : 0.0;
    const double thickness = ReadRecordField<double>(wall.record, ElementField::kWallThickness);
    const double offset = ReadRecordField<double>(wall.record, ElementField::kWallOffset);
    const WallFaces faces = WallFacesOf(
        thickness, offset,
        ReadRecordField<std::int32_t>(wall.record, ElementField::kWallReferenceCode));
    body.left = faces.left;
    body.right = faces.right;
    return body;
}

// Where the line through a along u meets the line through b along v; nothing for lines that run
// (nearly) parallel.
std::optional<HostPoint2> Crossing(HostPoint2 a, HostPoint2 u, HostPoint2 b, HostPoint2 v) {
    const double denominator = u.x * v.y - u.y * v.x;
    const double lengths = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
    if (!(std::fabs(denominator) > 1e-9 * lengths)) return std::nullopt;
    const double t = ((b.x - a.x) * v.y - (b.y - a.y) * v.x) / denominator;
    return HostPoint2{a.x + t * u.x, a.y + t * u.y};
}

HostPoint2 Direction(const WallLine& line) {
    return {line.end.x - line.begin.x, line.end.y - line.begin.y};
}

// The corners of one end of a wall's body, on its right face and on its left face.
struct EndCorners {
    HostPoint2 right;
    HostPoint2 left;
};

// The corners of the end of the body where another wall's end meets it: on the mitre, where
// each face meets the face of the other wall that continues it. sameSense tells whether the
// other wall runs on in the direction of this one (this end meets the other's start, or this
// start the other's end), so that left continues left. Nothing for walls in one line.
std::optional<EndCorners> MitreCorners(const WallBody& self, const WallBody& other,
                                       HostPoint2 end, bool sameSense) {
    const HostPoint2 u = Direction(self.line);
    const HostPoint2 v = Direction(other.line);
    const double otherLeft = sameSense ? other.left : other.right;
    const double otherRight = sameSense ? other.right : other.left;
    const auto right =
        Crossing(self.At(end, self.right), u, other.At(other.line.begin, otherRight), v);
    const auto left = Crossing(self.At(end, self.left), u, other.At(other.line.begin, otherLeft), v);
    if (!right || !left) return std::nullopt;
    return EndCorners{*right, *left};
}

// The corners of the end of the body that stands on the other wall's path: on the face of the
// other wall that looks towards the body, so that the end lies on that face. Nothing for walls
// in one line.
std::optional<EndCorners> FaceCorners(const WallBody& self, const WallBody& other,
                                      HostPoint2 end, HostPoint2 away) {
    const HostPoint2 v = Direction(other.line);
    const double length = std::hypot(v.x, v.y);
    if (!(length > kTolerance)) return std::nullopt;
    // The side of the other wall's line the rest of the body stands on.
    const double side = (away.x - other.line.begin.x) * other.nx +
                        (away.y - other.line.begin.y) * other.ny;
    const double face = side >= 0.0 ? std::max(other.left, other.right)
                                    : std::min(other.left, other.right);
    const HostPoint2 u = Direction(self.line);
    const HostPoint2 onFace = other.At(other.line.begin, face);
    const auto right = Crossing(self.At(end, self.right), u, onFace, v);
    const auto left = Crossing(self.At(end, self.left), u, onFace, v);
    if (!right || !left) return std::nullopt;
    return EndCorners{*right, *left};
}

// The body's rectangle, each end cut where the walls meet as the host joins them: an end that
// meets the end of exactly one other wall on the mitre with it, an end on another wall's path
// at that wall's face; any other end square. The wall's outline then shares its joint with the
// wall it meets.
std::vector<HostPoint2> OutlineOf(const WallBody& self, const HostElementStore& store,
                                  const HostWallRelationData& data) {
    const auto body = [&](std::int32_t entry) {
        return BodyOf(*store.Find(HostType::kWall, entry < 0 ? -entry : entry));
    };
    const auto cornersAt = [&](bool atStart) {
        const HostPoint2 end = atStart ? self.line.begin : self.line.end;
        const HostPoint2 away = atStart ? self.line.end : self.line.begin;
        EndCorners square{self.At(end, self.right), self.At(end, self.left)};
        const std::vector<std::int32_t>& meeting =
            atStart ? data.startConnections : data.endConnections;
        std::optional<EndCorners> cut;
        if (meeting.size() == 1) {
            // An entry > 0 names the other wall's start: it runs on from this end, or into
            // this start.
            const bool otherStart = meeting.front() > 0;
            cut = MitreCorners(self, body(meeting.front()), end, atStart != otherStart);
        } else if (meeting.empty()) {
            std::int32_t onPath = 0;
            std::int32_t count = 0;
            for (const std::int32_t entry : data.endsOnPath) {
                if ((entry > 0) == atStart) {
                    onPath = entry;
                    ++count;
                }
            }
            if (count == 1) cut = FaceCorners(self, body(onPath), end, away);
        }
        return cut.value_or(square);
    };
    const EndCorners start = cornersAt(true);
    const EndCorners finish = cornersAt(false);
    return {HostPoint2{}, start.right, finish.right, finish.left, start.left, start.right};
}

// The walls' reference lines and heights, found by the cells of a grid in plan and height that
// their boxes (grown by the tolerance) cover: two walls can only meet when their boxes do, so a
// wall is compared only with the walls that share a cell with it, not with every wall of the
// project, nor with the walls above and below it on other storeys.
class WallGrid {
public:
    WallGrid(const HostElementStore& store, const HostStoreyTable& storeys);

    std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }
    const WallLine& Line(std::int32_t wallIndex) const {
        return lines_[static_cast<std::size_t>(wallIndex - 1)];
    }
    // The walls whose boxes may meet the box of the wall, ascending, the wall itself included.
    void Candidates(std::int32_t wallIndex, std::vector<std::int32_t>& walls) const;
    // True while the storeys stand at the levels the grid took the walls' heights from.
    bool HasLevelsOf(const HostStoreyTable& storeys) const;

private:
    struct CellRange {
        std::int64_t x0, y0, z0, x1, y1, z1;
    };
    struct CellKey {
        std::int64_t x, y, z;
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const {
            std::uint64_t h = static_cast<std::uint64_t>(key.x) * 0x9E3779B97F4A7C15ull;
            h ^= static_cast<std::uint64_t>(key.y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
            h ^= static_cast<std::uint64_t>(key.z) + 0x85EBCA77C2B2AE63ull + (h << 6) + (h >> 2);
            return static_cast<std::size_t>(h);
        }
    };
    // A wall whose box covers more cells than this, or lies outside the grid's numbers, is
    // compared with every wall.
    static constexpr std::int64_t kMaxCells = 64;

    // The cells the wall's box covers; nothing when the box is too wide for the grid.
    std::optional<CellRange> CellsOf(std::int32_t wallIndex) const;

    std::vector<WallLine> lines_;
    std::vector<Span> heights_;
    std::vector<std::pair<std::int16_t, double>> levels_;
    double cellSize_ = 1.0;
    double layerSize_ = 1.0;
    std::unordered_map<CellKey, std::vector<std::int32_t>, CellKeyHash> cells_;
    std::vector<std::int32_t> wide_;
};

WallGrid::WallGrid(const HostElementStore& store, const HostStoreyTable& storeys) {
    for (const HostStorey& storey : storeys.Storeys()) levels_.emplace_back(storey.index, storey.level);
    const std::int32_t count = store.Count(HostType::kWall);
    lines_.reserve(static_cast<std::size_t>(count));
    heights_.reserve(static_cast<std::size_t>(count));
    double sizes = 0.0;
    double tallness = 0.0;
    for (std::int32_t index = 1; index <= count; ++index) {
        const HostElement& wall = *store.Find(HostType::kWall, index);
        lines_.push_back(LineOf(wall));
        heights_.push_back(HeightOf(wall, storeys));
        const WallLine& line = lines_.back();
        const double size = std::max(std::fabs(line.end.x - line.begin.x),
                                     std::fabs(line.end.y - line.begin.y));
        if (std::isfinite(size)) sizes += size;
        const double tall = heights_.back().top - heights_.back().bottom;
        if (std::isfinite(tall)) tallness += tall;
    }
    // Cells about as large and as tall as a wall: a wall covers a few of them.
    if (count > 0) {
        cellSize_ = std::max(sizes / count, 1e3 * kTolerance);
        layerSize_ = std::max(tallness / count, 1e3 * kTolerance);
    }
    for (std::int32_t index = 1; index <= count; ++index) {
        const auto range = CellsOf(index);
        if (!range.has_value()) {
            wide_.push_back(index);
            continue;
        }
        for (std::int64_t x = range->x0; x <= range->x1; ++x) {
            for (std::int64_t y = range->y0; y <= range->y1; ++y) {
                for (std::int64_t z = range->z0; z <= range->z1; ++z) {
                    cells_[CellKey{x, y, z}].push_back(index);
                }
            }
        }
    }
}

bool WallGrid::HasLevelsOf(const HostStoreyTable& storeys) const {
    const std::vector<HostStorey>& now = storeys.Storeys();
    if (now.size() != levels_.size()) return false;
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (now[k].index != levels_[k].first || !(now[k].level == levels_[k].second)) {
            return false;
        }
    }
    return true;
}

std::optional<WallGrid::CellRange> WallGrid::CellsOf(std::int32_t wallIndex) const {
    const WallLine& line = Line(wallIndex);
    const Span& height = heights_[static_cast<std::size_t>(wallIndex - 1)];
    const double limit = 1e9;
    auto cell = [&](double value, double grow, double size) -> std::optional<std::int64_t> {
        const double number = std::floor((value + grow) / size);
        if (!(std::fabs(number) < limit)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    };
    const auto x0 = cell(std::min(line.begin.x, line.end.x), -2 * kTolerance, cellSize_);
    const auto y0 = cell(std::min(line.begin.y, line.end.y), -2 * kTolerance, cellSize_);
    const auto z0 = cell(height.bottom, -2 * kTolerance, layerSize_);
    const auto x1 = cell(std::max(line.begin.x, line.end.x), 2 * kTolerance, cellSize_);
    const auto y1 = cell(std::max(line.begin.y, line.end.y), 2 * kTolerance, cellSize_);
    const auto z1 = cell(height.top, 2 * kTolerance, layerSize_);
    if (!x0 || !y0 || !z0 || !x1 || !y1 || !z1) return std::nullopt;
    if ((*x1 - *x0 + 1) * (*y1 - *y0 + 1) * (*z1 - *z0 + 1) > kMaxCells) return std::nullopt;
    return CellRange{*x0, *y0, *z0, *x1, *y1, *z1};
}

void WallGrid::Candidates(std::int32_t wallIndex, std::vector<std::int32_t>& walls) const {
    walls.clear();
    const auto range = CellsOf(wallIndex);
    if (!range.has_value()) {
        for (std::int32_t index = 1; index <= Count(); ++index) walls.push_back(index);
        return;
    }
    walls = wide_;
    for (std::int64_t x = range->x0; x <= range->x1; ++x) {
        for (std::int64_t y = range->y0; y <= range->y1; ++y) {
            for (std::int64_t z = range->z0; z <= range->z1; ++z) {
                const auto found = cells_.find(CellKey{x, y, z});
                if (found != cells_.end()) {
                    walls.insert(walls.end(), found->second.begin(), found->second.end());
                }
            }
        }
    }
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
}

// The grid of the store's walls, worked out again only when the walls or the storeys' levels
// have changed.
const WallGrid& GridOf(const HostElementStore& store, const HostStoreyTable& storeys) {
    thread_local std::unique_ptr<WallGrid> grid;
    thread_local std::uint64_t stamp = 0;
    if (grid == nullptr || stamp != store.Stamp() ||
        grid->Count() != store.Count(HostType::kWall) || !grid->HasLevelsOf(storeys)) {
        grid = std::make_unique<WallGrid>(store, storeys);
        stamp = store.Stamp();
    }
    return *grid;
}

}  // namespace

std::optional<HostWallRelationData> ComputeWallRelations(const HostElementStore& store,
                                                         const HostStoreyTable& storeys,
                                                         std::int32_t wallIndex) {
    const HostElement* wall = store.Find(HostType::kWall, wallIndex);
    if (wall == nullptr) return std::nullopt;
    const Span height = HeightOf(*wall, storeys);
    HostWallRelationData data;
    const WallGrid& grid = GridOf(store, storeys);
    const WallLine& self = grid.Line(wallIndex);
    thread_local std::vector<std::int32_t> candidates;
    grid.Candidates(wallIndex, candidates);
    for (const std::int32_t other : candidates) {
        if (other == wallIndex) continue;
        const WallLine& line = grid.Line(other);
        if (!MeetsInPlan(self, line) ||
            !Overlaps(height, HeightOf(*store.Find(HostType::kWall, other), storeys))) {
            continue;
        }
        if (Meets(line.begin, self.begin)) data.startConnections.push_back(other);
        if (Meets(line.end, self.begin)) data.startConnections.push_back(-other);
        if (Meets(line.begin, self.end)) data.endConnections.push_back(other);
        if (Meets(line.end, self.end)) data.endConnections.push_back(-other);
        if (IsInsideLine(self.begin, line)) data.endsOnPath.push_back(other);
        if (IsInsideLine(self.end, line)) data.endsOnPath.push_back(-other);
        if (IsInsideLine(line.begin, self)) data.pathConnections.push_back(other);
        if (IsInsideLine(line.end, self)) data.pathConnections.push_back(-other);
    }
    data.outline = OutlineOf(BodyOf(*wall), store, data);
    data.ends = {0, static_cast<std::int32_t>(data.outline.size()) - 1};
    return data;
}
