// Installs the compiled IFC 1.5.1 schema into the toolkit core.
#pragma once

// Hands the descriptors, the schema order and the name index to the core (IFC_SchemaTables).
// Safe to call more than once; every call installs the same constant tables.
void IFC_InstallIfc151Schema();
