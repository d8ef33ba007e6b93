// ImportFile: the exchange state's current IFC file, the one an import or a synchronize read.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "exchange/file/FI2File.h"

// The current IFC file, or null while none is held.
FI2File* GetImportFile();
// Makes the file current; the previous one is not released (closing the file does that).
void SetImportFile(FI2File* file);

// The type definitions of the held file that the door and window code knows; it does not own
// the instances and is emptied whenever the held file is released.
IFC_Set<xPT>& PropertyTypeDefCache();
void ClearPropertyTypeDefCache();
