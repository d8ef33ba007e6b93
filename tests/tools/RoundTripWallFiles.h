// RoundTripWallFiles: seeded IFC 1.5.1 files of walls with openings, for the round-trip property
// tests of the wall export.
#pragma once

#include <cstdint>
#include <string>

// What a generated file holds. One or two storeys at random elevations; walls, each far from the
// others, straight (at 0, 90, 180, 270, 45, 30.5 degrees or a random angle, 0.5 to 20 m long,
// 0.05 to 0.5 m thick, 2 to 5 m high) or curved (a revolved solid of 10 to 270 degrees turning
// either way); base offsets held by the placement, the segment or the profile; the reference line
// centred, on either face or off the wall, either layer sense; 0 to 3 plain holes in a straight
// wall. Lengths in millimetres or metres.
struct WallFileOptions {
    std::uint32_t seed = 0;
    // A twin of the file of the same seed, edited elsewhere: some walls moved, made thicker or
    // missing, some holes missing; the GlobalIds of what it keeps are the same.
    bool twin = false;
};

// The file's text.
std::string GenerateWallFile(const WallFileOptions& options);
