// IfcPlacementChain: an IfcLocalPlacement and the placements it is relative to, as a chain.
#pragma once

#include <cstdint>
#include <memory>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"

// Levels below this depth are read from the file; at it the chain ends in a default level.
constexpr int kMaxPlacementDepth = 100;

// One level from the placement's RelativePlacement (defaults for what is missing), completed
// by what its PlacementRelTo holds: a product's own placement, or an IfcLocalPlacement itself,
// becomes the parent (read at depth + 1); a project adds the location of its AbsolutePlacement; a grid intersection adds
// its point and takes the design grid's placement as parent; a reference point adds its point;
// the other kinds are reported as not handled and the level stays relative to the world. Past
// depth 100 error 28 is reported once and a default level ends the chain, so a circular
// reference reads 101 levels and one default level. Null, after error 27, when a level cannot
// be allocated. A null placement gives warning 16 and a default level.
std::unique_ptr<LocalPlace> PlacementToLocalPlace(const IFC_LocalPlacement_Hnd& placement,
                                                  int depth);
// While a memo is open, every level of a chain resolved without a message is kept by its
// placement instance, and a later chain that reaches it takes the rest from the memo: the same
// transformation with the file read once. Open one only where no placement, nor anything a
// placement refers to, changes. A memo opened while another is open adds to that one, which
// alone forgets what it kept when it closes.
class PlacementChainMemo {
public:
    PlacementChainMemo();
    PlacementChainMemo(const PlacementChainMemo&) = delete;
    PlacementChainMemo& operator=(const PlacementChainMemo&) = delete;
    ~PlacementChainMemo();

private:
    bool outermost_;
};

// The transformation of the placement's whole chain, composed from its innermost level as
// LocalTran::SetFromPlace does; the messages are those of PlacementToLocalPlace from depth 0.
LocalTran PlacementToLocalTran(const IFC_LocalPlacement_Hnd& placement);
// Whether the placement's chain ends within the depth that is read: false for a circular chain
// or one deeper than 100 levels, whose transformation ends in a default level and so says
// nothing of where the placement is. Reports nothing.
bool PlacementChainEnds(const IFC_LocalPlacement_Hnd& placement);
// Places the element of record i from the placement: the chain's origin divided by the length
// unit factor, its X and Z axes. Answers the result of SetRecordPlacement.
bool ApplyPlacementToElement(const IFC_LocalPlacement_Hnd& placement, ElemRecords records,
                             std::int32_t i);
