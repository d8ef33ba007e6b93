// NotedWallJoins: what the export of a wall's connections asks of the joins the last open
// noted (walls joined on their file lines while the host's lines lie beside them) and of the
// host walls as they stand now.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/P3Vector.h"

// A join of two host walls the open noted, by host element key, with the connection types the
// file gave them.
struct NotedJoin {
    std::uint32_t relating = 0;
    std::uint32_t related = 0;
    std::int32_t relatingType = 0;
    std::int32_t relatedType = 0;
};

// A host wall as a save finds it while it writes the wall's connections.
struct StandingWall {
    std::uint32_t key = 0;
    // The host has it as a straight wall with a reference line, begin to end (host units).
    bool straight = false;
    // It still lies on the line the open noted for it.
    bool asNoted = false;
    P3Vector begin;
    P3Vector end;
};

// The straight host wall of that key as it stands now; not straight when the host no longer has
// it or it has no reference line.
StandingWall ReadStandingWall(std::uint32_t key);
// Whether a join of the wall with the host wall of otherKey stands: the host still has both,
// and their lines touch at the held file's raster (an end on the other line, or the crossing
// within both), or the open noted the join and neither wall has moved since.
bool JoinStands(const StandingWall& wall, std::uint32_t otherKey);
// Whether the open noted a join of the host wall of that key.
bool HasNotedJoins(std::uint32_t key);
// The joins the open noted of the host wall of that key, in the order it read them.
std::vector<NotedJoin> NotedJoinsOf(std::uint32_t key);
