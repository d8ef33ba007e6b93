// ExportIdentity: the placement of a library-part object, lamp or mesh as the host holds it, and
// the GlobalId under which an exported element is written.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementViews.h"
#include "geometry/Matrix3x4.h"
#include "step/values/IFC_String.h"

// Reads element (type, index): for an object or a lamp copies its working view into view and
// sets placement to the turn about Z by its angle with the translation (x, y, level); any other
// type, or an element that cannot be read, leaves the view and the identity. False only when no
// element record could be had.
bool GetLibPartPlacement(ObjectView* view, std::int32_t index, std::int32_t type,
                         Matrix3x4* placement);
// The same for a mesh: its working view is copied; the placement stays the identity.
bool GetMeshPlacement(MeshView* view, std::int32_t index, std::int32_t type, Matrix3x4* placement);
// The GlobalId stored in the element's own user data when GlobalIds are kept; otherwise, or for
// an element without its own user data (a copy of an imported one) or with an empty GlobalId in
// it (read from a product without one), a new GlobalId.
IFC_String GetElementGlobalId(ElemRecords records, std::int32_t i);

class CXExportBuilder;

// GetElementGlobalId for a new instance of the entity: when the id is held in the export's file
// by a root of another kind (an element kept from a re-read file, or written earlier in this
// export), a new GlobalId instead, so that no id is written twice.
IFC_String GetNewInstanceGlobalId(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                                  std::uint32_t entityCode);
