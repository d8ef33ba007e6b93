// WallImport: an IfcWall made into host walls with their holes, or into an arbitrary wall part.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "exchange/import/CXImportContext.h"

// The import's translator of IfcWall. The wall always gets a UserData of kind 53; then its
// records are created: wall pieces first, each registered with the wall, then its holes on the
// layer and in the element of the last piece created. A record the host refuses is reported and
// skipped; holes whose wall was not created are reported and not made.
void ImportWall(CXImportContext& context, const IFC_Wall_Hnd& wall);

// The records of the wall, read with the import's unit factors: its pieces and holes when the
// wall is simple, else one object placing its B-rep as a generated part. 0 when records were
// made, -1 when the wall yields none. The array (possibly allocated even then) is the caller's.
std::int16_t ConvertIfcWall(CXImportContext& context, const IFC_Wall_Hnd& wall, std::int32_t* count,
                            ElemRecords* records);
