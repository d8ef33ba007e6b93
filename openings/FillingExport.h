// FillingExport: a wall's door or window written to IFC as the opening that voids the wall and
// the IfcDoor or IfcWindow that fills it, or the instances of an earlier import brought up to date.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "geometry/P3Vector.h"
#include "openings/CXDoor.h"
#include "openings/CXWindow.h"
#include "openings/PsetTable.h"
#include "openings/SpareOpenings.h"

namespace filling_export {
struct FillingDecision;
}  // namespace filling_export

// Writes the door. What the file holds of it is weighed first, in memory, and written after
// (FillingDecision): when it was imported and its IfcDoor still fills an opening, its instances
// are brought up to date (UpdateExistingDoor); otherwise a new IfcOpeningElement voiding the wall
// (the registered or read opening element reused when there is one), and, unless the door is an
// empty hole, the IfcDoor with its placement, shape and property sets filling it. An opening
// element of an earlier import keeps its placement and shape while, measured on wallLine as the
// import measured it, it has the door's size and place; an empty hole that only moved, or whose
// wall did, is carried to the host's place with its own shape; otherwise it gets both anew. New
// elements are appended to elements and registered. The builder's door flags are restored on
// return. wallLine is the wall's reference line as the import reads it from the IfcWall (file
// units; a radius of 0 for a straight wall). A door that has no opening of its own fills the
// spare opening of the wall at its place, when there is one (SpareOpenings::Take), as it fills
// an opening of an earlier import, its leaf framed where it reads as the host's. True.
bool ExportDoor(CXDoor& door, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                SpareOpenings* spare = nullptr);
// The same for a window.
bool ExportWindow(CXWindow& window, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                  xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                  SpareOpenings* spare = nullptr);

// The opening element's IfcProductShape "descriptor": an extruded solid across the wall of the
// opening's rectangle (fewer than three outline points) or of the outline as a polyline, and a
// bounding box; lengths times lengthFactor.
IFC_ProductShape_Hnd WriteOpeningShape(const CXOpeningPlacement& placement,
                                       CXExportBuilder& builder, double lengthFactor,
                                       const char* descriptor, const PagedArray<P3Vector>& outline);
// An IfcProductShape of one bounding box of the opening's box, its corner moved by shift (file
// units, in the frame the shape is drawn in).
IFC_ProductShape_Hnd WriteBoxShape(const CXOpeningPlacement& placement, CXExportBuilder& builder,
                                   double lengthFactor, const char* descriptor,
                                   const P3Vector& shift = P3Vector());
// Adds to the leaf's shape a body of the opening's box: its rectangle in plan from the leaf's
// edge (the frame's origin along the wall, moved by shift) at the box's lower corner, extruded
// up by its height, in the leaf's frame; lengths times lengthFactor.
void AddLeafBoxBody(const CXOpeningPlacement& placement, CXExportBuilder& builder,
                    double lengthFactor, const char* descriptor,
                    const IFC_ProductShape_Hnd& shape, const P3Vector& shift = P3Vector());
// The opening element's IfcLocalPlacement relative to the product: the opening placement's
// position (times the length factor), direction and X axis, which are given in the wall frame
// the builder holds (the host wall's, see CXWall::SetPlacementBlock); when the product kept a
// placement read from the file (keptPlacement) that, taken down to the builder's storey, is
// another frame, they are taken into it.
IFC_LocalPlacement_Hnd MakeOpeningPlacement(const CXOpening& opening, CXExportBuilder& builder,
                                            const IFC_Product_Hnd& relativeTo,
                                            bool keptPlacement = false);

// Brings the instances of an imported door up to date as the decision taken for it says
// (DecideImported): a new size rewrites NominalWidth and NominalHeight; a carry moves the opening
// the file holds, shape and all, to the host's place with its leaf; a rewrite (a new size, a
// new position along the wall or height, across a straight wall, a new reveal, side or library
// part, where no carry serves) gives the opening a new placement and shape together and the
// door a new placement in it (a door the file places apart from its opening, still where the
// open read it, keeps its own), and a new reveal, side or library part also new property sets.
// A kept opening's door placed outside it (in the wall, storey or building) away from where the
// host has it gets a new placement there. A door given a new placement gets its body anew from
// the host in that placement's frame (none without the body option): the file's body goes only
// with the placement it was kept with.
void UpdateExistingDoor(CXDoor& door, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                        const IFC_OpeningElement_Hnd& opening, const IFC_Door_Hnd& ifcDoor,
                        const filling_export::FillingDecision& decision);
void UpdateExistingWindow(CXWindow& window, CXExportBuilder& builder,
                          const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                          const IFC_Window_Hnd& ifcWindow,
                          const filling_export::FillingDecision& decision);

// Sets the length property of the table's common set (the rows before its first nested set)
// in the element's occurrence sets of that set's name, adding the property, or a new occurrence
// set of the element's first type definition, where none holds it. False when the table has no
// such row or the element no type definition.
bool SetCommonPropertyValue(CXExportBuilder& builder, const PsetTableRow* table,
                            const IFC_Obj_Hnd& element, const char* propertyName, double value);
// Every bounding box of the shape gets XDim width, YDim depth and ZDim height, as the opening's
// shape is written; every rectangle-profiled extruded segment XDim height and YDim width; every
// extruded segment the depth.
void ResizeOpeningShape(const IFC_ProductShape_Hnd& shape, double width, double height,
                        double depth);
// Whether the opening's shape, sized anew by ResizeOpeningShape, is the shape the save would
// write for the host's opening at placement: one solid of one segment over a rectangle profile
// at its origin, the segment where the host's opening has it, and bounding boxes from the
// host's profile corner; no representation of another kind, and no outline of the host's.
bool OpeningShapeTakesHostSize(const IFC_ProductShape_Hnd& shape,
                               const CXOpeningPlacement& placement, std::int32_t outlinePoints,
                               double lengthFactor);
// The host element's body as a faceted B-rep appended to shape, in the frame of placement; when
// its outline in the wall lies within the opening, the opening's profile takes that outline.
// False when there is no body to write or the builder's body flag is off.
bool ExportDoorBody(const CXDoor& door, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                    const IFC_LocalPlacement_Hnd& placement, const IFC_OpeningElement_Hnd& opening);
bool ExportWindowBody(const CXWindow& window, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                      const IFC_LocalPlacement_Hnd& placement,
                      const IFC_OpeningElement_Hnd& opening);
// Replaces the rectangle profiles of the opening's body by a polyline of the outline, moved so
// that its box starts at the origin, each point (x, y) written as (y, x) times lengthFactor.
void ReshapeOpeningProfile(CXExportBuilder& builder, PagedArray<P3Vector>& outline,
                           double lengthFactor, const IFC_OpeningElement_Hnd& opening);
// The positions of an opening's body that ShiftOpeningBody replaced, each segment with the
// position it had.
using ReplacedSegmentPositions =
    std::vector<std::pair<IFC_AttDrivenExtrudedSegment_Hnd, IFC_Axis2Placement3D_Hnd>>;
// Moves the opening's body by shift (in the frame of the opening's placement, file units) within
// that placement, which stays, as a leaf sharing it does: each extruded segment gets a new
// position at its origin shifted, with its axes as they are. Empty, nothing moved, where the body
// holds a representation or an item other than extruded solids, or a segment without position.
ReplacedSegmentPositions ShiftOpeningBody(CXExportBuilder& builder,
                                          const IFC_OpeningElement_Hnd& opening,
                                          const P3Vector& shift);
// Puts back the positions ShiftOpeningBody replaced: those it wrote, with their origins, which
// nothing else refers to, are not written.
void PutBackOpeningBody(CXExportBuilder& builder, const ReplacedSegmentPositions& replaced);
// The host element's parameters and its library part's as property sets appended to the list.
void WriteHostParamsPsets(const CXFilling& element, CXExportBuilder& builder, xL<xP>& propertySets,
                          std::int32_t elementType);
