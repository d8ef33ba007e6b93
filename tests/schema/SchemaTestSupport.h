// Installs the compiled schema once for the schema tests and looks keywords up as the reader does.
#pragma once

#include <cstdint>

#include "schema/IFC151Schema.h"
#include "step/schema/IFC_SchemaTables.h"
#include "step/values/IFC_String.h"

inline const IFC_SchemaTables& InstalledSchema() {
    IFC_InstallIfc151Schema();
    return IFC_GetSchemaTables();
}

// The descriptor of a keyword through both name tables, or null.
inline IFC_EntityDesc* LookUp(const char* keyword) {
    return InstalledSchema().nameIndex->Find(keyword, IFC_HashName(keyword));
}
