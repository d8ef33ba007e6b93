// HalfSpaceReader: IFC half-space solids read into cut records.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "geometry/CXCutParams.h"

// Clears the params and fills one record per handle of the list, in list order: the plane of the
// half space's IfcPlane (or of an IfcCurveBoundedPlane's basis plane), its normal reversed when
// AgreementFlag is TRUE and its offset divided by f (file units per host unit). A curve-bounded
// plane's boundary limits the cut to a strip of the element's plan: found from the boundary's
// crossings of its lowest and highest y when the element has no thickness w (w <= 1e-5), or from
// the two parallel opposite edges of a quadrilateral boundary nearer to (0, w) otherwise. A boxed
// half space limits the cut to its Enclosure's x extent. A half space whose plane cannot be read
// (no base surface, another kind, or a position that is no axis placement) gets the default
// record. False, the params empty and valid, for an empty list or when the records cannot be
// allocated; true otherwise, with the params valid and filled.
bool ReadHalfSpacesToCutRecords(CXCutParams& params, const xL<IFC_HalfSpaceSolid_Hnd>& list,
                                double f, double w);
