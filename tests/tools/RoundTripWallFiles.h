// RoundTripWallFiles: seeded IFC 1.5.1 files of walls with openings, for the round-trip property
// tests of the wall export.
#pragma once

#include <cstdint>
#include <string>

// What a generated file holds. One or two storeys at random elevations; walls, each far from the
// others, straight (at 0, 90, 180, 270, 45, 30.5 degrees or a random angle, 0.5 to 20 m long,
// 0.05 to 0.5 m thick, 2 to 5 m high) or curved (a revolved solid of 10 to 270 degrees turning
// either way); base offsets held by the placement, the segment or the profile; the reference line
// centred, on either face or off the wall, either layer sense; 0 to 3 holes in a wall: in a
// straight wall cut from a face through the wall or deeper than the wall, from up to 0.1 m
// before the face to up to 0.1 m beyond the other; in a curved wall cut from its outer face
// towards its axis; empty or filled by a single-swing door or a casement window. A
// door or window has no property sets, or a type definition's set and now and then an
// occurrence set whose nominal sizes may be those of the hole or smaller; its leaf is flush with
// a face or set in from it, framed from either face, with or without a faceted B-rep body.
// Lengths in millimetres or metres.
struct WallFileOptions {
    std::uint32_t seed = 0;
    // A twin of the file of the same seed, edited elsewhere: some walls moved, made thicker or
    // missing, some holes missing, some doors and windows missing or their leaves set elsewhere;
    // the GlobalIds of what it keeps are the same.
    bool twin = false;
    // Every door's and window's nominal sizes are its hole's: no set narrows a leaf. The file is
    // otherwise the seed's.
    bool setsOfHoleSize = false;
    // Four more walls joined as the file's connections say, turned together by a random angle:
    // a corner (one wall's end on the next one's start), a wall starting on the first one's path
    // and a wall crossing the second one, each far from the other walls.
    bool joints = false;
    // Every coordinate of a point and every direction ratio written rounded to this many
    // decimals in the file's own unit; 0 writes them as drawn.
    int roundedDecimals = 0;
};

// The file's text.
std::string GenerateWallFile(const WallFileOptions& options);
