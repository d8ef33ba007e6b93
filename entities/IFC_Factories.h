// The late-binding factories: one descriptor-driven engine and the table of 187 rows that calls it.
#pragma once

#include <cstdint>

#include "step/schema/IFC_SchemaTables.h"

// Builds instance #number of leaf entity `entity` from one parameter list (internal mapping):
// the cached type of the leaf or a new one checked against the schema (null and nothing built
// when the check fails), 10003 for an instance of several entities in a conformance class 2
// file, the record through IFC_File::CreateInstance, every partial of the supertype chain root
// first constructed and read from the one cursor, 10008 for parameters left over, the
// footprint, and the append under the store's memory budget. Answers the instance.
IFC_Instance* IFC_MakeEntityInstance(IFC_File& file, std::uint32_t entity, std::uint32_t number,
                                     const IFC_Param* firstParam);

// IFC_FactoryTable: row E (0 to 185) builds an instance of entity E; row 186, the user-defined
// entity, answers null and changes nothing.
const IFC_Factory* IFC_FactoryTable();
