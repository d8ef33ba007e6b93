// ProjectImport: the import of the project and of its sites, the top of the import walk.
#pragma once

#include "exchange/CXImportContext.h"

// Imports the context's site: its UserData (kind 50), its identity, then the buildings and
// other objects it contains.
void ProcessIFCSite(CXImportContext& context);

// Imports the context's project: identity, UserData (kind 52), units, team, and the objects
// its project containers hold.
void ImportProject(CXImportContext& context);
