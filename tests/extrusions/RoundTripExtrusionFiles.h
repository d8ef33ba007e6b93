// RoundTripExtrusionFiles: seeded IFC 1.5.1 files of extruded elements for the save round-trip
// property test: columns, beams, coverings and furniture of stacked segments, floors and roof
// slabs with holes, spaces, on storeys whose storey, building and site are moved and turned.
#pragma once

#include <cstdint>
#include <string>

// What a generated file may hold beyond its storeys and floors.
struct ExtrusionFileKinds {
    // Segments whose own axis is turned away from the product's Z axis (stacks that lean or lie).
    bool turnedSegmentAxes = false;
};

// The text of a valid IFC 1.5.1 file made from the seed: one or two storeys, metres or
// millimetres, every element placed relative to its storey.
std::string RoundTripExtrusionFile(std::uint32_t seed, const ExtrusionFileKinds& kinds = {});
