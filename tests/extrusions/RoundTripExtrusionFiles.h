// RoundTripExtrusionFiles: seeded IFC 1.5.1 files of extruded elements for the save round-trip
// property test: columns, beams, coverings and furniture of stacked segments, floors and roof
// slabs with holes, spaces, on storeys whose storey, building and site are moved and turned.
#pragma once

#include <cstdint>
#include <string>

// What a generated file may hold beyond its storeys and floors. The choices these add are drawn
// from a stream of their own: a seed's file with them is its plain file with some stacks turned
// or revolved, every other element the same.
struct ExtrusionFileKinds {
    // Stacks of coverings and furniture whose segments run along an axis turned away from the
    // product's Z axis (lying along X or along a turned direction, or leaning), and segment
    // Positions moved and turned about their axis.
    bool turnedSegmentAxes = false;
    // Columns, beams, coverings and furniture whose shape is a revolved solid of one to four
    // plain, tapered or morphed revolved segments.
    bool revolvedSegments = false;
};

// The text of a valid IFC 1.5.1 file made from the seed: one or two storeys, metres or
// millimetres, every element placed relative to its storey.
std::string RoundTripExtrusionFile(std::uint32_t seed, const ExtrusionFileKinds& kinds = {});
