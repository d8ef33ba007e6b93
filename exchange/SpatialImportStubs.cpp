// SpatialImportStubs: bodies of the project walk that import nothing, until the walk is built.
#include "exchange/SpatialImport.h"

void ImportProject(CXImportContext*) {}

void ImportContainment(CXImportContext*) {}

bool IsDeletedObject(const IFC_Obj_Hnd&) { return false; }

void ImportMaterialTable(const IFC_Table_Hnd&) {}

void ImportFillTable(const IFC_Table_Hnd&) {}
