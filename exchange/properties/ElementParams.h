// ElementParams: the host parameters of an element carried through IFC property sets both ways,
// and the type and layer that imported elements start with.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class IFC_File;

// ExportElementParamsPset with record i's working view and type, when extended properties are
// switched on in the options.
void ExportElementParamsIfEnabled(IFC_File& file, xL<xP>& extendedProperties,
                                  ElemRecords records, std::int32_t i);
// Appends to the list an outer set holding the set named after the element type with one
// property per host parameter; nothing when the option is off, the view is null or the type has
// no parameter table.
void ExportElementParamsPset(IFC_File& file, xL<xP>& extendedProperties, const void* view,
                             std::int32_t type);
// Adds the "LIBPARAM" set of record i's library part into every outer set of the list
// (objects, lamps, doors and windows with a library part).
void ExportLibPartParamsPset(IFC_File& file, ElemRecords records, std::int32_t i,
                             const xL<xP>& propertySets, const void* view, std::int32_t type);
// Reads the parameter sets of the list back into record i; false when none matched.
bool ImportElementParamsPset(const xL<xP>& propertySets, ElemRecords records, std::int32_t i);
// Sets the library part named by "API_LIBNAME" and its parameters on record i; false when the
// host has no such part.
bool ImportLibPartParamsPset(const xL<xP>& propertySets, ElemRecords records, std::int32_t i);
// Whether the list holds a library-part parameter set, which ImportLibPartParamsPset reads.
bool HasLibPartParamsPset(const xL<xP>& propertySets);
// The host materials named by "REFMATNAME", "SIDEMATNAME" and "OPPMATNAME" (0 when unknown);
// each output may be null. True when at least one was stored.
bool ImportSideMaterials(const xL<xP>& propertySets, std::int32_t* referenceSide,
                         std::int32_t* side, std::int32_t* oppositeSide);
// Sets record i's type and the defaults of an imported object, column, beam or zone; false
// for any other type or without a working view.
bool SetupImportElement(ElemRecords records, std::int32_t i, std::int32_t type);
// Gives record i's element the layer of its type, found by name or created; false when the
// layer cannot be had.
bool SetElementLayer(ElemRecords records, std::int32_t i);
