// The generated IFC 1.5.1 tables as the schema folder's own code sees them.
#pragma once

#include "step/schema/IFC_EntityDesc.h"
#include "step/schema/IFC_EntityNameIndex.h"

namespace ifc151 {

// The 187 descriptors by entity index (186: user-defined entities).
extern IFC_EntityDesc gEntityDescs[kEntityCount];
// The descriptors in schema order, then a null entry.
extern IFC_EntityDesc* const gEntityOrder[kEntityCount + 1];
// The two name tables of the 186 schema entities and the index over them.
extern const IFC_EntityNameEntry gByName[kEntityCount - 1];
extern const IFC_EntityNameEntry gBySecondName[kEntityCount - 1];
extern const IFC_EntityNameIndex gNameIndex;

}  // namespace ifc151
