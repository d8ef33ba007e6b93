// The relations the host works out for a wall: its outline and its connections to other walls.
#include "platform/host/HostWallRelations.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

std::vector<HostPoint2> OutlineOf(const HostElement& wall) {
    const WallLine line = LineOf(wall);
    const double dx = line.end.x - line.begin.x;
    const double dy = line.end.y - line.begin.y;
    const double length = std::hypot(dx, dy);
    const double nx = length > 0.0 ? -dy / length : 0.0;
    const double ny = length > 0.0 ? dx / length : 0.0;
    const double thickness = ReadRecordField<double>(wall.record, ElementField::kWallThickness);
    const double offset = ReadRecordField<double>(wall.record, ElementField::kWallOffset);
    std::int32_t code =
        ReadRecordField<std::int32_t>(wall.record, ElementField::kWallReferenceCode);
    if (code == 3) code = 1;
    double left = thickness;
    if (code == 1) left = thickness / 2.0;
    if (code == 2) left = 0.0;
    left += offset;
    const double right = left - thickness;
    auto at = [&](HostPoint2 p, double side) {
        return HostPoint2{p.x + nx * side, p.y + ny * side};
    };
    return {HostPoint2{},       at(line.begin, right), at(line.end, right),
            at(line.end, left), at(line.begin, left),  at(line.begin, right)};
}

// The walls' reference lines, found by the cells of a square grid that their boxes (grown by the
// tolerance) cover: two walls can only meet when their boxes do, so a wall is compared only with
// the walls that share a cell with it, not with every wall of the project.
class WallGrid {
public:
    explicit WallGrid(const HostElementStore& store);

    std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }
    const WallLine& Line(std::int32_t wallIndex) const {
        return lines_[static_cast<std::size_t>(wallIndex - 1)];
    }
    // The walls whose boxes may meet the box of the wall, ascending, the wall itself included.
    void Candidates(std::int32_t wallIndex, std::vector<std::int32_t>& walls) const;

private:
    struct CellRange {
        std::int64_t x0, y0, x1, y1;
    };
    // A wall whose box covers more cells than this, or lies outside the grid's numbers, is
    // compared with every wall.
    static constexpr std::int64_t kMaxCells = 64;

    // The cells the wall's box covers; nothing when the box is too wide for the grid.
    std::optional<CellRange> CellsOf(std::int32_t wallIndex) const;
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(y);
    }

    std::vector<WallLine> lines_;
    double cellSize_ = 1.0;
    std::unordered_map<std::uint64_t, std::vector<std::int32_t>> cells_;
    std::vector<std::int32_t> wide_;
};

WallGrid::WallGrid(const HostElementStore& store) {
    const std::int32_t count = store.Count(HostType::kWall);
    lines_.reserve(static_cast<std::size_t>(count));
    double sizes = 0.0;
    for (std::int32_t index = 1; index <= count; ++index) {
        lines_.push_back(LineOf(*store.Find(HostType::kWall, index)));
        const WallLine& line = lines_.back();
        const double size = std::max(std::fabs(line.end.x - line.begin.x),
                                     std::fabs(line.end.y - line.begin.y));
        if (std::isfinite(size)) sizes += size;
    }
    // Cells about as large as a wall: a wall covers a few of them.
    if (count > 0) cellSize_ = std::max(sizes / count, 1e3 * kTolerance);
    for (std::int32_t index = 1; index <= count; ++index) {
        const auto range = CellsOf(index);
        if (!range.has_value()) {
            wide_.push_back(index);
            continue;
        }
        for (std::int64_t x = range->x0; x <= range->x1; ++x) {
            for (std::int64_t y = range->y0; y <= range->y1; ++y) {
                cells_[Key(x, y)].push_back(index);
            }
        }
    }
}

std::optional<WallGrid::CellRange> WallGrid::CellsOf(std::int32_t wallIndex) const {
    const WallLine& line = Line(wallIndex);
    const double limit = 1e9;
    auto cell = [&](double value, double grow) -> std::optional<std::int64_t> {
        const double number = std::floor((value + grow) / cellSize_);
        if (!(std::fabs(number) < limit)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    };
    const auto x0 = cell(std::min(line.begin.x, line.end.x), -2 * kTolerance);
    const auto y0 = cell(std::min(line.begin.y, line.end.y), -2 * kTolerance);
    const auto x1 = cell(std::max(line.begin.x, line.end.x), 2 * kTolerance);
    const auto y1 = cell(std::max(line.begin.y, line.end.y), 2 * kTolerance);
    if (!x0 || !y0 || !x1 || !y1) return std::nullopt;
    if ((*x1 - *x0 + 1) * (*y1 - *y0 + 1) > kMaxCells) return std::nullopt;
    return CellRange{*x0, *y0, *x1, *y1};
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
            const auto found = cells_.find(Key(x, y));
            if (found != cells_.end()) {
                walls.insert(walls.end(), found->second.begin(), found->second.end());
            }
        }
    }
    std::sort(walls.begin(), walls.end());
    walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
}

// The grid of the store's walls, worked out again only when the walls have changed.
const WallGrid& GridOf(const HostElementStore& store) {
    thread_local std::unique_ptr<WallGrid> grid;
    thread_local std::uint64_t stamp = 0;
    if (grid == nullptr || stamp != store.Stamp() ||
        grid->Count() != store.Count(HostType::kWall)) {
        grid = std::make_unique<WallGrid>(store);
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
    data.outline = OutlineOf(*wall);
    data.ends = {0, static_cast<std::int32_t>(data.outline.size()) - 1};
    const WallGrid& grid = GridOf(store);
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
    return data;
}
