// SpatialImport: the project walk that the import driver runs after reading a file.
#pragma once

#include "exchange/CXImportContext.h"

// Imports the context's project: its identity, units, team, sites, buildings, storeys and
// every object they contain, each through the dispatcher.
void ImportProject(CXImportContext* context);
// Imports the context's building with its storeys and the objects they contain.
void ImportContainment(CXImportContext* context);
// True when the object's owner history records a deletion (date, user and application set).
bool IsDeletedObject(const IFC_Obj_Hnd& object);
// Creates or updates one host material per data row of a surface-material table.
void ImportMaterialTable(const IFC_Table_Hnd& table);
// Creates one host fill per data row of a fill table whose name no fill has yet.
void ImportFillTable(const IFC_Table_Hnd& table);
