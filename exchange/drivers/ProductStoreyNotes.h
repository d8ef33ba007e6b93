// ProductStoreyNotes: what the open saw of the file beyond its host elements, noted in one walk:
// its products, the storeys it marks deleted, and its products' storeys where two share a level.
#pragma once

#include "exchange/identity/GlobalIdKey.h"

class IFC_File;

// In one walk of the file just opened, replaces the project data's
// - opened products with the GlobalIds of every live object and design grid of the file, deleted
//   or not, and its deleted storeys with the storeys the file marks deleted; an object the file
//   marks deleted joins the products the project made host elements of, so no later save brings
//   it back;
// - product storeys with each product contained in a storey whose host level another storey of
//   the file became as well (storeys of two buildings, which the open made one host storey), and
//   each design grid placed relative to such a storey or its placement.
// Nothing without project data. The leaves' frames are noted as the walls read their doors and
// windows; the element digests from the host's elements.
void NoteWhatTheOpenSaw(IFC_File& file);
// The GlobalId key of the storey noted for the product of that GlobalId; false when none is.
bool FindProductStorey(const char* globalId, CXGlobalIdKey* storey);
