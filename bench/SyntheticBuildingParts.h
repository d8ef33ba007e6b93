// The records the whole-building generator shares between its head and its storeys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "bench/SyntheticRecords.h"

namespace bench::synthetic {

constexpr double kBay = 6000.0;
constexpr double kStoreyHeight = 3500.0;
constexpr double kWallHeight = 3000.0;
constexpr double kSlabDepth = 250.0;
constexpr int kBayColumns = 10;
constexpr int kBayRows = 10;
// Room left at the end of the file for the last containment, the roof storey and the footer.
constexpr std::uint64_t kRoofReserve = 48 * 1024;

struct WallKind {
    std::uint64_t usage;
    std::uint64_t section;
    double thickness;
};

// The records the storeys refer to, written once at the head of the file.
struct Building {
    Shared s{};
    std::array<std::uint64_t, 3> histories{};
    std::uint64_t building = 0;
    std::uint64_t world = 0;          // the identity frame
    std::uint64_t yAxis = 0;          // (0,1,0)
    std::uint64_t minusXAxis = 0;     // (-1,0,0)
    std::uint64_t planeX = 0;         // (1,0) in a profile's plane
    std::uint64_t planeOrigin = 0;    // the identity frame of a profile
    std::uint64_t alongX = 0;         // extrudes along X with the profile's x up: walls
    std::uint64_t beamFrame = 0;      // extrudes along X with the profile's y up: beams
    std::array<WallKind, 2> walls{};  // exterior, interior
    std::uint64_t slabUsage = 0;
    std::uint64_t doorProfile = 0;
    std::uint64_t windowProfile = 0;
    std::array<std::uint64_t, 2> doorTypes{};
    std::array<std::uint64_t, 2> windowTypes{};
    std::uint64_t spaceType = 0;
};

// A profile's frame at (x, y) in its plane.
std::uint64_t PlaneAxes(Writer& w, const Building& b, double x, double y);
// A local placement relative to a product, at (x, y, z) with X along refDirection.
std::uint64_t PlaceIn(Writer& w, const Building& b, std::uint64_t relativeTo, double x, double y,
                      double z, std::uint64_t refDirection);
// A product shape of one extruded solid: the profile swept depth along the frame's Z.
std::uint64_t Extruded(Writer& w, const Building& b, double depth, std::uint64_t frame,
                       std::uint64_t profile, std::string_view shapeName);
// A faceted B-rep in the element's own frame: a prism over the footprint's corners (see
// Footprint), dz high, its bottom rising by rise per unit along Y (a sloped roof plate).
std::uint64_t LocalBrep(Writer& w, const Building& b, int corners, double dx, double dy, double dz,
                        double rise);
// The common properties of an element: its measures, then some of its ratings and flags.
std::uint64_t ElementSet(Writer& w, std::string_view setName, double height, double width);

// Writes the records the storeys refer to: actors and owner histories, materials and layer
// sets, units, frames, types, the project, site and building, and the design grid.
void WriteBuildingHead(Writer& w, Building& b);

}  // namespace bench::synthetic
