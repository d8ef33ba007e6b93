// SpaceImport: an IfcSpace made into a host zone or a generated library-part object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

// Bytes of the texts read from "SpaceName" and "SpaceNumber", terminator included.
constexpr std::size_t kSpaceTextSize = 256;

// Creates the host element of one IfcSpace and registers it with the space; the space gets a
// UserData of the zone type (17) and its instance number whether or not an element is made. A
// space without a usable shape makes nothing and reports nothing; a creation the host refuses
// is reported and nothing is registered. The dispatcher calls it for every IfcSpace.
void ImportSpace(const IFC_Space_Hnd& space);

// Prepares record i from the first shape representation of type 2 (standard), 3 (advanced) or
// 4 (arbitrary) of the space's product shape, an unset type counting as 1: an extruded zone or
// object for 2 and 3, a B-rep library-part object for 4. 0 when the record was prepared, -1
// when the space has no such representation or no product shape, or the preparation failed.
std::int32_t CreateSpaceElement(const IFC_Space_Hnd& space, ElemRecords records, std::int32_t i);

// Sets the zone's name and number from the "SpaceName" and "SpaceNumber" of the space's
// "CommonSpaceProperties" sets: those of its type definitions first, then those of its
// occurrence sets, each later one overriding. An empty text leaves the zone's field as it is.
// Answers true.
bool ReadSpaceProperties(const IFC_Space_Hnd& space, ElemRecords records, std::int32_t i);
// The name and number ReadSpaceProperties gives a zone, each into kSpaceTextSize bytes; empty
// where the space gives none.
void ReadSpaceTexts(const IFC_Space_Hnd& space, char* name, char* number);

// Empties the text, then copies into it, cut to size - 1 characters and terminated, the
// property's value when that is an IfcDescriptiveMeasure. True when it was one. A size of 0
// writes nothing.
bool GetDescriptiveText(const IFC_SimpleProperty_Hnd& property, char* text, std::size_t size);
