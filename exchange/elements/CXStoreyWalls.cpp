// CXStoreyWalls: the walls of each storey with their heights, outlines and boxes, read once.
#include "exchange/elements/CXStoreyWalls.h"

#include <algorithm>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/WallRelations.h"

namespace {

CXStoreyWalls* gCurrent = nullptr;

void Widen(CXWallOutline& wall, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        wall.low[0] = wall.low[1] = -INFINITY;
        wall.high[0] = wall.high[1] = INFINITY;
        return;
    }
    wall.low[0] = std::min(wall.low[0], x);
    wall.low[1] = std::min(wall.low[1], y);
    wall.high[0] = std::max(wall.high[0], x);
    wall.high[1] = std::max(wall.high[1], y);
}

void ReadOutline(std::int32_t wallIndex, CXWallOutline& wall) {
    tectora::Handle relations = nullptr;
    WallRelPoint entry{};
    std::int32_t count = 0;
    wall.hasRelations = GetWallRelations(wallIndex, &relations);
    wall.hasOutline =
        wall.hasRelations && GetWallRelFirstListEntry(relations, 0, &entry, &count);
    for (std::int32_t k = 1; wall.hasOutline && k < count; ++k) {
        if (GetWallRelFirstListEntry(relations, k, &entry, &count)) {
            wall.outlineXY.push_back(entry.x);
            wall.outlineXY.push_back(entry.y);
            Widen(wall, entry.x, entry.y);
        }
    }
    FreeWallRelations(&relations);
}

}  // namespace

bool CXWallOutline::IsNearBox(const double boxLow[2], const double boxHigh[2],
                              double margin) const {
    for (int axis = 0; axis < 2; ++axis) {
        if (high[axis] + margin < boxLow[axis] || boxHigh[axis] + margin < low[axis]) return false;
    }
    return true;
}

void ReadWallOutline(std::int32_t wallIndex, CXWallOutline* wall) {
    *wall = CXWallOutline{};
    wall->wallIndex = wallIndex;
    wall->hasHeights = GetWallHeights(wallIndex, &wall->baseOffset, &wall->height);
    ReadOutline(wallIndex, *wall);
    wall->hasLine = GetWallLine(wallIndex, wall->begin, wall->end);
    if (wall->hasLine) {
        Widen(*wall, wall->begin[0], wall->begin[1]);
        Widen(*wall, wall->end[0], wall->end[1]);
    }
}

void CXStoreyWalls::Read() {
    read_ = true;
    std::int32_t count = 0;
    if (!GetElementCount(WallTypeId(), &count) || count <= 0) return;
    walls_.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
        CXWallOutline& wall = walls_[static_cast<std::size_t>(i - 1)];
        ReadWallOutline(i, &wall);
        std::uint16_t storey = 0;
        if (GetElementStorey(WallTypeId(), i, &storey)) storeys_[storey].push_back(&wall);
    }
}

const std::vector<const CXWallOutline*>& CXStoreyWalls::OfStorey(std::uint16_t storey) {
    if (!read_) Read();
    const auto found = storeys_.find(storey);
    return found != storeys_.end() ? found->second : none_;
}

const CXWallOutline* CXStoreyWalls::OfWall(std::int32_t wallIndex) {
    if (!read_) Read();
    if (wallIndex < 1 || wallIndex > static_cast<std::int32_t>(walls_.size())) return nullptr;
    return &walls_[static_cast<std::size_t>(wallIndex - 1)];
}

CXStoreyWallsScope::CXStoreyWallsScope() : previous_(gCurrent) { gCurrent = &walls_; }

CXStoreyWallsScope::~CXStoreyWallsScope() { gCurrent = previous_; }

CXStoreyWalls* CurrentStoreyWalls() { return gCurrent; }
