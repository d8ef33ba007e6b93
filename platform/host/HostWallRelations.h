// The relations the host works out for a wall: its outline and its connections to other walls.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/HostElementStore.h"
#include "platform/host/HostStoreyTable.h"

struct HostPoint2 {
    double x = 0.0;
    double y = 0.0;
};

// Lists of one wall's relation record. The outline is numbered from 1 (entry 0 unused) and
// closes on its first point; ends holds {0, last point}. A connection entry names the other
// wall by its index and an end by its sign: > 0 the start, <= 0 the end (of the other wall in
// the start, end and path lists, of this wall in the ends-on-path list).
struct HostWallRelationData {
    std::vector<HostPoint2> outline;
    std::vector<std::int32_t> ends;
    std::vector<std::int32_t> startConnections;
    std::vector<std::int32_t> endConnections;
    std::vector<std::int32_t> endsOnPath;
    std::vector<std::int32_t> pathConnections;
};

// The relations of wall `wallIndex` from the geometry of the walls. Only walls whose heights
// (from their storey's level and base offset) share more than 1e-5 meet; of those, ends that
// meet within 1e-5 connect; an end strictly inside another wall's reference line is on its path. The
// outline is the wall's rectangle around its reference line, its faces where its reference-line
// code reads its offset (WallFacesOf: code 0 from -offset to the left, 1 (or 3) centred, 2 from
// offset to the right), with
// its ends cut as the host joins walls: an end that meets the end of exactly one other wall (not
// in line with it) on the mitre between their faces, an end on the path of exactly one other
// wall (and meeting no end) at that wall's face towards it; so two joined walls share the edge
// of their joint. Nothing when there is no such wall.
std::optional<HostWallRelationData> ComputeWallRelations(const HostElementStore& store,
                                                         const HostStoreyTable& storeys,
                                                         std::int32_t wallIndex);
