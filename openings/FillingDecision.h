// FillingDecision: what a save does with a door, window or opening the file holds, decided in
// memory from the host element and the file's records before anything is written.
#pragma once

#include <cstdint>
#include <optional>

#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "openings/CXOpening.h"
#include "openings/FillingFrames.h"

namespace filling_export {

// keep: the file's records stand. carry: the file's opening, shape and all, moved rigidly to
// where the host has it (with the motion that takes the file's leaf to the host's, in a curved
// wall). rewrite: the host's element cut anew in the file's instances. new: the file holds no
// opening for it, one is written.
enum class FillingRoad : std::uint8_t { Keep, Carry, Rewrite, New };

// What the rule weighs of an opening the file holds and the host element it stands for.
struct FillingFacts {
    // The file holds an opening for the element.
    bool held = false;
    // What the file's records read as differs from the host element (size, place, reveal, side,
    // part), or the wall's new placement carries them away.
    bool changed = false;
    // The host element has another width or height than the file's records give.
    bool resized = false;
    // The opening may be moved rigidly with what it holds: its leaf stands in it as the host's
    // does (or only deeper in a curved wall), or it holds none.
    bool movable = false;
    // Where a rigid motion takes the file's opening to the host's place: none was found, it
    // already stands there, or elsewhere.
    enum class Motion : std::uint8_t { None, InPlace, Moved };
    Motion motion = Motion::None;
    // A leaf to be framed in the file's opening kept or carried reads there as the host's.
    bool leafFits = true;
};

// The rule: new without an opening in the file; keep while nothing changed; a resized element,
// or one that may not move rigidly, is rewritten; one moved rigidly to where it stands is kept,
// one moved elsewhere is carried, one no motion takes there is rewritten. A kept or carried
// opening whose new leaf would not read as the host's is rewritten.
FillingRoad ChooseRoad(const FillingFacts& facts);

// The decision: the road and what it writes, in which frame.
struct FillingDecision {
    FillingRoad road = FillingRoad::New;
    // The IfcWall keeps a placement read from the file: frames in the host wall's frame are
    // taken into it.
    bool keptPlacement = false;
    // carry: where the opening goes.
    PlannedFrame opening;
    // carry: the opening keeps its placement, which its leaf shares and keeps, and its body is
    // moved within it by bodyShift (the placement's frame, file units) to the same place.
    bool bodyInPlacement = false;
    P3Vector bodyShift;
    // How the leaf is written: left as it is; given, relative to the opening, the relative
    // placement it had in the opening's former placement (reparented); at a frame relative to
    // the wall (atFrame); or at a frame in the opening (inOpening).
    enum class Leaf : std::uint8_t { Stays, Reparented, AtFrame, InOpening };
    Leaf leaf = Leaf::Stays;
    IFC_LocalPlacement_Hnd reparented;
    PlannedFrame leafFrame;
    // atFrame: the frame is where the host frames the leaf, not the file's leaf carried rigidly
    // with its opening; the leaf's body, drawn in the file's frame, is written anew.
    bool leafAtHostFrame = false;
    // atFrame where the host frames the leaf: how far along the frame's X axis the leaf's own
    // edge lies from it (host units), where the frame stands at the edge of a hole wider than the
    // leaf; the body written anew is drawn from there.
    double leafEdge = 0.0;
    // A leaf written at a new placement whose size and leaf (reveal, side, part) are the host's
    // by the rule of the same value, and whose new placement is the file's leaf moved rigidly to
    // where the host frames it, a motion that leaves the leaf where it is or takes its opening as
    // the file has it to the host's: the body the file gave it is kept and goes with the
    // placement. A body written anew is the host's, at the frame the host gives its leaf.
    bool leafKeepsBody = false;
    LeafFrame leafInOpening;
    // An element brought up to date whose width or height changed: its nominal sizes are
    // written; one whose reveal, side or part changed gets its property sets anew.
    bool resized = false;
    bool newSets = false;
    // rewrite: the opening keeps its own shape, sized anew to the host's, where that shape has
    // the form the save writes; otherwise a shape is written anew.
    bool resizeShape = false;
};

// Where a rigid motion takes the opening the file holds, with its leaf, to the host's place:
// its frame as the file has it, read in the frame of the wall's line as the file has it and
// shifted along the wall and up by what the host's left and lower edges differ from the
// read-back ones (along a curved wall only where that is less than the host's tolerance, along
// the arc where the import measures the place; across it along the radius to the host's face).
// A leaf placed relative to the opening keeps its placement, one placed relative to the
// opening's former placement gets the same relative placement in the opening, any other is
// carried as the opening is. None when the opening moved along a curved wall, an empty hole
// changed the face it is cut from or a frame cannot be carried; InPlace when opening and leaf
// already stand there and the read-back's edges are the host's by the rule of the same value.
// The frames go into plan.
FillingFacts::Motion PlanCarry(const CXOpening& filling, CXExportBuilder& builder,
                               const IFC_Product_Hnd& relativeTo, const CXOpening& readBack,
                               const FileOpeningFrames& frames, bool keptPlacement,
                               FillingDecision* plan);

// Along a curved wall: the motion that takes the file's leaf to where the host frames it, at
// the host's reveal, applied to the opening (unturned, keeping the file's axes, where the host's
// leaf turns from the file's within the host's allowance for directions), then slid along the
// wall until the element read back stands at the host's place by the rule of the same value: a
// file may frame its leaf off its opening's edge. Moved when the element read back from the
// moved opening and leaf (in memory, on line, the wall's line as written) is the host's element
// (place, size, reveal and side), None otherwise. Kind is DoorKind or WindowKind.
template <class Kind>
FillingFacts::Motion PlanCarryWithLeaf(const typename Kind::Filling& filling,
                                       CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                                       const IFC_OpeningElement_Hnd& opening,
                                       const typename Kind::Element& element,
                                       const typename Kind::Filling& readBack,
                                       const FileOpeningFrames& frames, bool keptPlacement,
                                       const OpeningWallLine& line, FillingDecision* plan);

// The decision for an element of an earlier import that still fills its opening, read back
// (readBack) with its wall where the file has it. line, when given, is the wall's line the
// read-back was measured on. A leaf placed neither in its opening nor in the opening's placement
// (in the wall, the storey, the building) is, kept or carried, left where the file has it only
// where that is where the host has it (same place in plan and axes, by the rule of the same
// value), or, the element unchanged, where the file still holds the leaf the host element was
// read from (the frame the open noted, by the same rule); otherwise it is placed where the host
// has it, or, where it would not read back there as the host's element, the element is
// rewritten. The leaf of an element the host holds, with its wall, as the open made it
// (CXFilling::asOpened) goes where the open read it, however the file frames it or moved, turned
// or resized its wall, in a straight wall or a curved one, where it reads back there as the
// host's element: its opening is weighed alone, and the element keeps the property sets the
// file gives it unless its part changed. With openingEdited, the other file of a reload changed
// the opening's records where the comparisons do not look: unless they find a change of their
// own, the opening is written anew.
template <class Kind>
FillingDecision DecideImported(const typename Kind::Filling& filling, CXExportBuilder& builder,
                               const IFC_Product_Hnd& relativeTo,
                               const IFC_OpeningElement_Hnd& opening,
                               const typename Kind::Element& element,
                               const typename Kind::Filling& readBack, bool keptPlacement,
                               const FileOpeningFrames& frames, const OpeningWallLine* line,
                               bool openingEdited = false);

// The decision for an element the host holds as the open made it whose records the other file
// of a reload changed apart from where its wall stands (its opening's depth or place across the
// wall, its leaf's body or sill): the opening is written anew where the host has it, with a shape
// of its own, and the leaf is framed in it where the host frames it, its body written anew and
// its nominal sizes the host's. The property sets the file gives it are kept.
template <class Kind>
FillingDecision DecideWrittenAsHost(const typename Kind::Filling& filling,
                                    const typename Kind::Filling& readBack, bool keptPlacement);
// The leaf of such an element whose opening the other file left as it was: framed where the host
// frames it, its body written anew, whatever the decision does with the opening.
template <class Kind>
void FrameLeafAnewAsHost(const typename Kind::Filling& filling, CXExportBuilder& builder,
                         const IFC_Product_Hnd& relativeTo, const typename Kind::Filling& readBack,
                         FillingDecision* decision);


// An opening the file holds without an element of an earlier import in it (an empty hole's, a
// registered one, or the one a lost door or window left), read with its wall placed as the file
// has it.
struct HeldOpening {
    // The opening as the import reads it, on the wall's line faced as the host's.
    CXOpening readBack;
    // Where the file has it.
    FileOpeningFrames frames;
};

// Reads the opening the file holds for hole (the host's hole, or as wide as the hole it stands
// for), its wall placed as the file has it (wallLine.filePlacement) while the opening is read.
HeldOpening ReadHeldOpening(const CXOpening& hole, CXExportBuilder& builder,
                            const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                            const OpeningWallLine& wallLine);

// The facts of a held opening, its motion left to PlanCarry: changed when its size or place
// differs from the host's hole, or the wall's new placement carries it away; resized when its
// width or height differs; movable when it has a shape and is an empty hole. A spare opening
// (the one a lost door or window left) is changed only when its wall's new placement carries it
// away, and is movable.
FillingFacts WeighHeldOpening(const CXOpening& hole, const IFC_OpeningElement_Hnd& opening,
                              const HeldOpening& held, bool spare);

// The facts of an opening the file holds and, where they ask for a carry (changed, movable and
// not resized), its motion with the carry in plan: a spare opening whose wall keeps its
// placement stays as it is, unread. frames receives where the file has the opening.
FillingFacts DecideHeldOpening(const CXOpening& hole, CXExportBuilder& builder,
                               const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                               const OpeningWallLine& wallLine, bool spare, FillingDecision* plan,
                               FileOpeningFrames* frames);

// The frame of the leaf of a door or window the file lost in the opening it left, which the
// save keeps: framed from the host's opening at the hole's edge (inKept), or, where that does
// not read as the host's element and the leaf has no body of its own (bodied false), on the
// axis of the opening's extrusion, at its start or, turned back, at its far end, moved through
// the wall until the import reads the host's reveal and side from it, where a file commonly
// frames its leaf. The reads are in memory, the opening at openingFrame (world, file units).
// None when no frame reads as the host's element (place, reveal and side).
template <class Kind>
std::optional<LeafFrame> FrameLeafInKeptOpening(const typename Kind::Filling& filling,
                                                const IFC_OpeningElement_Hnd& opening,
                                                const typename Kind::Element& element,
                                                const OpeningWallLine& line,
                                                const LocalTran& openingFrame,
                                                const LeafFrame& inKept, bool bodied);

}  // namespace filling_export
