// The relations the host works out for a wall: its outline and its connections to other walls.
#include "platform/host/HostWallRelations.h"

#include <cmath>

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

bool Meets(HostPoint2 a, HostPoint2 b) { return std::hypot(a.x - b.x, a.y - b.y) <= kTolerance; }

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

}  // namespace

std::optional<HostWallRelationData> ComputeWallRelations(const HostElementStore& store,
                                                         std::int32_t wallIndex) {
    const HostElement* wall = store.Find(HostType::kWall, wallIndex);
    if (wall == nullptr) return std::nullopt;
    HostWallRelationData data;
    data.outline = OutlineOf(*wall);
    data.ends = {0, static_cast<std::int32_t>(data.outline.size()) - 1};
    const WallLine self = LineOf(*wall);
    for (std::int32_t other = 1; other <= store.Count(HostType::kWall); ++other) {
        if (other == wallIndex) continue;
        const WallLine line = LineOf(*store.Find(HostType::kWall, other));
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
