// ProductStoreyNotes: the storeys of the file's products, noted at open where two storeys share a level.
#pragma once

#include "exchange/identity/GlobalIdKey.h"

class IFC_File;

// Replaces the project data's product storeys with those of the file just opened: each product
// contained in a storey whose host level another storey of the file became as well (storeys of
// two buildings, which the open made one host storey), and each design grid placed relative to
// such a storey or its placement. Nothing without project data.
void NoteProductStoreys(IFC_File& file);
// The GlobalId key of the storey noted for the product of that GlobalId; false when none is.
bool FindProductStorey(const char* globalId, CXGlobalIdKey* storey);
