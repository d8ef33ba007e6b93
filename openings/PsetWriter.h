// PsetWriter: writes a door or window property-set object to IFC and into the parameters of a
// placed host door or window.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;
class Pset_OpeningCommon;
struct PsetTableRow;

// Writes the object as the property set setName of an entityName ("IfcDoor", "IfcWindow").
// The first object of a kind writes a shared set in a new type definition, appends it to
// typeDefinitions and enters the list into PropertyTypeDefCache. A later object of the same
// kind appends the cached type definition and writes only the values in which it differs from
// the shared ones, as one occurrence set (none when it differs in nothing). Each nested group
// becomes a nested property set, written only when it has members. Answers true.
bool WritePsetToIfc(Pset_OpeningCommon& object, CXExportBuilder& builder, xL<xPT>& typeDefinitions,
                    xL<xOP>& occurrenceProperties, const PsetTableRow* table,
                    const char* entityName, const char* setName);

// Copies the values of the rows in ReadRows, in list order, into the host door or window of
// record index: into its fixed fields by short name where it has one, else into the parameter
// named by the short name or "IFC_" and it. Rows outside the table, materials and parameters the
// part does not have are passed over. Answers true.
bool WritePsetToLibPart(Pset_OpeningCommon& object, ElemRecords records, std::int32_t index,
                        const PsetTableRow* table);
