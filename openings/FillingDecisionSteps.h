// FillingDecisionSteps: the steps the save's decision on a door, window or opening the file holds
// shares between its units (where a leaf goes, the carry of an opening, the held opening's
// weight). Kind is DoorKind or WindowKind.
#pragma once

#include <optional>

#include "openings/FillingDecision.h"
#include "openings/FillingExport.h"
#include "openings/FillingKinds.h"

namespace filling_export {

// Whether the opening element read back (measured on the wall's line as the import measures
// it) still has the size and place of the host's opening: width, height, left and lower edge,
// and for an empty hole in a straight wall the face it is cut from.
bool SameOpening(const CXOpening& filling, const CXOpening& readBack);

// Whether an element read back from frames the save plans is the host's: place, size, reveal
// and side. A check of the construction, not of a change.
bool ReadsAsHost(const CXOpening& filling, const CXOpening& readBack);

// The frame moved by offset, unturned.
LocalTran Shifted(const LocalTran& frame, const P3Vector& offset);

// A world frame (file units) in the frame of an opening (world, file units); none when the
// opening's frame cannot be inverted.
std::optional<LeafFrame> FrameIn(const LocalTran& opening, const LocalTran& frame);

// The host's opening in the world (file units), placed as the save places it.
LocalTran HostOpeningFrame(const CXOpening& filling, CXExportBuilder& builder,
                           const IFC_Product_Hnd& relativeTo, bool keptPlacement);

// Whether two frames have the same axes within kAlongLineSine a component: the motion from
// one to the other shifts and turns no more than the round-off of a file's axes (or of a frame
// composed along a curved wall) does, not as another writer's axes for a leaf, or a leaf turned
// over, are turned.
bool SameAxes(const LocalTran& a, const LocalTran& b);

// Where the host has the leaf (world, file units): framed in the host's opening as the save
// frames it, with the side its property set reads it from.
template <class Kind>
LocalTran HostLeafFrame(const typename Kind::Filling& filling, CXExportBuilder& builder,
                        const IFC_Product_Hnd& relativeTo, const typename Kind::Filling& readBack,
                        bool keptPlacement);

// The leaf's frame in an opening written anew from the host's values: where the host frames its
// leaf at the hole's edge. The property sets the file gives an unchanged leaf are kept (newSets
// false), and one that opens outward turns its side over and with it the face the reveal is
// measured from: that leaf is framed from the other face, with its side turned back, so that it
// is read where the host holds it.
LeafFrame RewrittenLeafFrame(const CXFilling& filling, const CXFilling& readBack, bool newSets);

// Whether the body the file gives the leaf goes with a new placement at leaf (world, file units):
// the motion from the file's leaf frame to it only shifts, and it leaves the leaf where it is or
// takes the leaf's opening, as the file has it, to where the host has the opening (read back on
// the wall as written, the left and lower edges within the host's length tolerance). A file
// draws its leaf's body in its opening; where it frames the leaf elsewhere than the host does in
// its hole (a placement it shares with the wall or the opening, one in the storey with the body
// set off by its segment's Position), that motion would set the body beside the opening.
template <class Kind>
bool BodyGoesWithLeaf(const typename Kind::Filling& filling, const IFC_Product_Hnd& relativeTo,
                      const IFC_OpeningElement_Hnd& opening, const typename Kind::Element& element,
                      const FileOpeningFrames& frames, const OpeningWallLine* line,
                      const LocalTran& leaf);

// A leaf placed neither in its opening nor in the opening's placement (in the wall, the storey,
// the building) does not follow its opening, kept or carried: it is to stand where the host has
// it. Of an unchanged element, the leaf the file still holds as the host element was read from
// it is left so, wherever the file frames it in its hole. Otherwise, where it stands there
// already by the rule of the same value (the file's frame, or the frame a carry plans), it is
// left so; elsewhere it is planned there (AtFrame). False when the leaf there would not read
// back, in the opening as the save leaves it, as the host's element.
template <class Kind>
bool PlanLeafWhereHostHasIt(const typename Kind::Filling& filling, CXExportBuilder& builder,
                            const IFC_Product_Hnd& relativeTo,
                            const IFC_OpeningElement_Hnd& opening,
                            const typename Kind::Element& element,
                            const typename Kind::Filling& readBack, const FileOpeningFrames& frames,
                            bool keptPlacement, bool unchanged, const OpeningWallLine& line,
                            FillingDecision* decision);

// Whether the leaf of an element the host holds as the open made it is placed apart from its
// opening (in the wall, the storey, the building, or on the opening's former placement, which an
// opening written anew leaves as it is) and the file still holds it where the open read it: it
// does not move with an opening written anew.
bool StaysApartFromOpening(const CXFilling& filling, const FileOpeningFrames& frames);

// The leaf of an element the host holds as the open made it goes where the open read it
// (opened, world, file units), whatever the other file or the wall did: left where the save
// leaves it already (by the rule of the same value), placed there otherwise, framed there in an
// opening written anew; a bodiless leaf that shares a carried opening's placement keeps it, and
// the opening's body is carried within it (FillingDecision::bodyInPlacement). The file's body
// goes with its placement; in an opening written anew a leaf whose body is written anew
// (resized, or its body not standing with its opening at that frame, BodyGoesWithLeaf) is framed
// where the host frames it instead. False when the element would not read back from there as
// the host's element: in the opening as the save leaves it (kept or carried), or, in an opening
// written anew from the host's values, where the leaf does not stand in the host leaf's plane
// (StandsInHostLeafPlane).
template <class Kind>
bool PlanLeafAsOpened(const typename Kind::Filling& filling, CXExportBuilder& builder,
                      const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                      const typename Kind::Element& element, const typename Kind::Filling& readBack,
                      const FileOpeningFrames& frames, const LocalTran& opened,
                      const OpeningWallLine& line, FillingDecision* decision);

// A carry across a curved wall planned in the frame of the wall's line (see PlanCarry), slid
// until the element read back stands where the host has it by the rule of the same value (see
// SlideToHostPlace): an opening whose axis misses the arc's centre reads a little along the wall
// once moved along the radius. Left as planned where the read-back is not the host's element.
template <class Kind>
void SlideCarryToHostPlace(const typename Kind::Filling& filling, CXExportBuilder& builder,
                           const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                           const typename Kind::Element& element, const FileOpeningFrames& frames,
                           bool keptPlacement, const OpeningWallLine& line,
                           FillingDecision* decision);

// A carry of an opening the file holds across a curved wall, planned in the frame of the wall's
// line, slid as a door's or window's is (SlideCarryToHostPlace): read back, the hole has the
// host's hole's size and, within the host's tolerance, its place. Left as planned otherwise.
void SlideHeldCarryToHostPlace(const CXOpening& hole, CXExportBuilder& builder,
                               const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                               const OpeningWallLine& wallLine, const FileOpeningFrames& frames,
                               FillingDecision* plan);

}  // namespace filling_export
