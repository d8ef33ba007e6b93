// ImportFile: the pointer to the exchange state's current IFC file.
#include "exchange/ImportFile.h"

namespace {

FI2File* currentFile = nullptr;

}  // namespace

FI2File* GetImportFile() { return currentFile; }

void SetImportFile(FI2File* file) { currentFile = file; }
