// ImportFile: the pointer to the exchange state's current IFC file.
#include "exchange/ImportFile.h"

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
    IFC_Set<xPT>& cache = PropertyTypeDefCache();
    for (std::uint32_t n = cache.Count(); n > 0; --n) {
        xPT removed;
        cache.RemoveLastValue(removed);
    }
}
