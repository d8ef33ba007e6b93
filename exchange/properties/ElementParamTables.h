// ElementParamTables: the working-view fields of each element type that travel as the properties
// of an element-parameter set, under the host's own parameter names.
#pragma once

#include <cstdint>

#include "exchange/properties/CPropValue.h"
#include "step/values/IFC_String.h"

// One nested set: its name, the element type whose working view its rows name, and the rows in
// the order they are written, ended by a row of kind kFieldEnd.
struct ElementParamSet {
    const char* name;
    std::int32_t type;
    const CXRecordField* rows;
};

// The set an element of that type is exported under ("LAMP" for lamps, with the object rows);
// null for types without a table.
const ElementParamSet* ElementParamSetOfType(std::int32_t type);
// The set of that name, letter case ignored; null when there is none.
const ElementParamSet* ElementParamSetNamed(const char* name);

// The name of the nested set that carries a library part's parameters.
constexpr const char* kLibParamSetName = "LIBPARAM";
// Fixed string 1 of list 143: the Descriptor of the outer set.
constexpr std::int16_t kParamSetFixText = 1;

// The Descriptor of the outer set: the text of fixed string 1 of list 143.
IFC_String ElementParamDescriptor();
// Whether a set's Descriptor is that text (letter case ignored); false when it is unset.
bool IsElementParamDescriptor(const IFC_String& descriptor, const IFC_String& fixText);
