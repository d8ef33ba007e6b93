// FillingFromHost: the property-set object of a host door or window derived from its library
// part, and the chains of doors and windows of a host wall.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "openings/CXDoor.h"
#include "openings/CXWindow.h"
#include "openings/Pset_OpeningCommon.h"

// The property-set object of the door or window of record i, chosen by its library part's name:
// a part of LibPartNames gives its code, any other part the general code (6 for a door, 15 for
// a window). The object is filled from the part's parameters; typeCode receives the door or
// window type of the class. False, code unchanged, when the part's name cannot be read or the
// record is neither door nor window; false with the code set for the simple and unknown parts.
bool PsetFromLibPart(ElemRecords records, std::int32_t i, std::uint32_t* code,
                     std::unique_ptr<Pset_OpeningCommon>* object, std::uint32_t* typeCode,
                     double lengthFactor, double angleFactor);
// Every row of the table takes its value from the parameter of its short name in record i:
// reals (0 when the part has no such parameter), flags (1 for a non-zero value), texts when not
// empty; materials become 0 and nested-set rows are passed over. False at a row of another kind.
bool FillPsetFromLibPart(Pset_OpeningCommon& object, const PsetTableRow* table, ElemRecords records,
                         std::int32_t i);
// The general sets of a part outside the table: sizes and thresholds from its parameters, lining
// sizes 0.025, ParameterTakesPrecedence 0, ArbitraryShapeRepresentation 1, the part's name as
// ModelLabel and the product label as ModelDescription. Rows the table lacks are passed over.
void FillDoorGeneralPset(Pset_OpeningCommon& object, ElemRecords records, std::int32_t i);
void FillWindowGeneralPset(Pset_OpeningCommon& object, ElemRecords records, std::int32_t i);
// Every value of the panel back at 0 and every text empty.
void ClearDoorPanelRecord(DoorPanel& panel);
// The object's field of the first row whose short name equals shortName (letter case ignored);
// null when the end row comes first.
void* FindFieldByShortName(Pset_OpeningCommon& object, const PsetTableRow* table,
                           const char* shortName);

// What the wall does with a door or window it has built: gives it its frame and places it;
// false when it does not fit the wall (the placement has reported why).
using PlaceFilling = std::function<bool(CXOpening& filling)>;
// Follows the chain of host doors (windows) of a wall from host index first: each is built with
// the wall's thickness and factors, placed, and appended when both succeed. One that cannot be
// built is reported and skipped; the chain goes on with the index it names next. A repeated
// index, or more steps than the host has elements of the kind, ends the chain.
void CollectWallDoors(std::int32_t first, double thickness, double lengthFactor, double angleFactor,
                      const PlaceFilling& place, PagedArray<CXDoor>& doors);
void CollectWallWindows(std::int32_t first, double thickness, double lengthFactor,
                        double angleFactor, const PlaceFilling& place,
                        PagedArray<CXWindow>& windows);
