// ElementWalk: walking the host's selection, directly or storey by storey, with a callback.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// Called for each walked element with the records, the record index and the caller's param;
// answering false ends the walk.
using ElementCallback = bool (*)(ElemRecords records, std::int32_t i, void* param);

// The element type of a selection kind: walls 1-4, column 5, beams 6-8, windows 9-10, doors
// 11-12, object 13, lamp 14, slabs 15-16, roofs 17-19, meshes 20-21, zones 33-35, lines 39-40,
// arcs 43-44, circles 45-46; 0 for every other kind (not walked).
std::int32_t ElementTypeOfSelectionKind(std::int32_t selectionKind);

// Walks the selection in order: for each entry of a walked kind, record i gets the element
// type and index and the callback is called; the walk stops when a callback answers false.
// True also when nothing is selected; false only when the host refuses the selection otherwise.
bool ForEachSelected(ElemRecords records, std::int32_t i, void* param, ElementCallback callback);

// The selection of kind 1 is walked directly; any other is walked storey by storey, each storey
// from the first to the last made current in turn, and the storey that was current is made
// current again. Nothing is walked when the storey table cannot be read. True when the walk
// ran (or nothing is selected).
bool ForEachElement(ElemRecords records, std::int32_t i, void* param, ElementCallback callback);
