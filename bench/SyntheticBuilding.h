// The whole-building kind of synthetic file: what a real export of a large office building holds.
#pragma once

#include <cstdint>

#include "bench/SyntheticRecords.h"

namespace bench::synthetic {

// Writes a whole office building of at least targetBytes bytes: actors, owner histories,
// materials and layer sets, a design grid, then storeys of office bays until the file is large
// enough, and a roof storey. Each bay holds a layered wall with a door and one or two windows in
// its openings, a column, a beam, a space with its boundary, B-rep furniture and now and then a
// fitting; each row of bays stands on a floor with a shaft opening; the roof storey holds flat roof
// slabs and sloped B-rep ones. Every element carries a property set.
void WriteBuilding(Writer& w, std::uint64_t targetBytes);

}  // namespace bench::synthetic
