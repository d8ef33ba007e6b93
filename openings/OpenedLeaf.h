// OpenedLeaf: a leaf a save leaves or plans, weighed against the frame the open read it in.
#pragma once

#include <optional>

#include "exchange/identity/CXOpenedLeaves.h"
#include "geometry/LocalTran.h"
#include "openings/CXFilling.h"

namespace filling_export {

// The frame the open noted for the element's leaf, by its GlobalId; none when it noted none
// (or no project data is open).
std::optional<CXLeafPlace> OpenedLeafPlace(const CXFilling& filling);

// Whether a leaf (world, file units) stands at the frame the open noted: origin and axes by the
// rule of the same value.
bool IsAtOpenedPlace(const CXFilling& filling, const CXLeafPlace& opened, const LocalTran& leaf);

// Whether the leaf the file holds (world, file units) is the leaf the host element was read
// from: the frame the open noted for the element's GlobalId. False when the open noted none.
bool IsLeafAsOpened(const CXFilling& filling, const LocalTran& leaf);

// The frame the open read the leaf in (world, file units), of an element the host holds, with
// its wall, as the open made it; none for another element or one whose leaf the open did not
// note.
std::optional<LocalTran> AsOpenedLeafFrame(const CXFilling& filling);

// Whether a leaf (world, file units) stands in the plane the host frames its leaf in (hostLeaf,
// world, file units) and runs the same way along it: its depth through the wall, along the host
// leaf's Y axis, by the rule of the same value, and its X and Z axes on the side of the host's.
// A host leaf at a face also takes a leaf out of the wall beyond that face, which the import
// reads at the face. That is what the import reads the reveal and side from; in an opening the
// save writes from the host's values the opening gives the place and size, and where along the
// wall or how high in the hole a file frames its leaf is not read.
bool StandsInHostLeafPlane(const CXFilling& filling, const LocalTran& hostLeaf,
                           const LocalTran& leaf);

}  // namespace filling_export
