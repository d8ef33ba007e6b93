// ImportFile: the pointer to the exchange state's current IFC file.
#include "exchange/file/ImportFile.h"

namespace {

FI2File* currentFile = nullptr;

}  // namespace

FI2File* GetImportFile() { return currentFile; }

void SetImportFile(FI2File* file) { currentFile = file; }

IFC_Set<xPT>& PropertyTypeDefCache() {
    static IFC_Set<xPT> cache;
    return cache;
}

void ClearPropertyTypeDefCache() {
    // One pass over the nodes: taking the last one at a time walks the forward-linked list anew.
    PropertyTypeDefCache().MakeEmpty();
}
