// Seeded generator of synthetic IFC 1.5.1 files of any size, for the reader and writer benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// What a synthetic file holds: the mix the reader benchmarks measure, or a whole building whose
// every kind of element the translators import.
enum class SyntheticIfcKind { Mix, Building };

struct SyntheticIfcStats {
    std::uint64_t bytes = 0;
    std::uint64_t instances = 0;
};

// Writes a complete exchange file of at least targetBytes bytes (a few kilobytes more at most) to
// path: a project with its site, building and storeys, and per storey walls with openings, slabs,
// faceted B-rep prisms, placements, axis polylines, property sets and containment relations (about
// 60 bytes per instance in a file of 100 MB). A building holds what a real export of a large office
// building holds (see SyntheticBuilding.h). The same kind, seed and size always give the same
// bytes. Answers false when the file cannot be written.
bool WriteSyntheticIfc(const std::string& path, std::uint64_t targetBytes, std::uint64_t seed,
                       SyntheticIfcStats* stats = nullptr,
                       SyntheticIfcKind kind = SyntheticIfcKind::Mix);

}  // namespace bench
