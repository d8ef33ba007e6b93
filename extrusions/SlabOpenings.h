// SlabOpenings: the openings of the file that a floor or roof slab written anew keeps, one for
// each hole the host still has where the file cuts it.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "geometry/P3Vector.h"

class CAttDrExSeg;
class CXExportBuilder;

// A former opening of an element kept for one of the host's holes: the relation through which
// it voids the element, its place among the element's openings in the order the open meets them
// (0 first), and whether it takes the hole's shape and the element's placement, as it cuts the
// hole elsewhere or not at all. A null relation leaves the hole to a new opening.
struct CXKeptOpening {
    IFC_RelVoidsElem_Hnd relation;
    std::int32_t order = -1;
    bool reshaped = false;
};

// The former openings of an element written anew, matched to the holes of the host's model
// (its contours after the outline, in order): an opening is kept for a hole when its single
// extruded segment has the hole's contour, point for point and arc for arc, in project
// coordinates with heights over the storey (storeyLevel, host units), extruded along the slab's
// extrusion from the slab's lower face through at least its thickness. Each opening stands for
// one hole at most. An opening that cuts none of the holes stands for a hole no opening cuts,
// the first ones of each in the order the open meets them, and is reshaped. The openings kept
// for no hole are marked deleted and their relations removed: the host has no hole there any
// more. One entry per hole.
std::vector<CXKeptOpening> KeepFormerOpenings(CXExportBuilder& builder,
                                              const IFC_BuildingElement_Hnd& element,
                                              const CAttDrExSeg& model, double storeyLevel);

// The openings of the element's holes, the last hole first: a kept opening stays as the file
// has it while the holes after it come back in the host's order; one that would come back
// elsewhere voids the element through a new IfcRelVoidsElement, its former relation removed.
// A reshaped opening gets that hole's segment as the shape a new one would get, the element's
// placement and the export's owner history. Every other hole is written as a segment of an
// IfcOpeningElement of its own solid and product shape (the box at corner, host units, and size,
// IFC units), placed by the element's placement, and a new IfcRelVoidsElement. kept holds an entry per hole of the model or none.
void WriteSlabOpenings(CXExportBuilder& builder, const IFC_BuildingElement_Hnd& element,
                       const IFC_LocalPlacement_Hnd& placement, const CAttDrExSeg& model,
                       const std::vector<CXKeptOpening>& kept, const P3Vector& corner,
                       const P3Vector& size);
