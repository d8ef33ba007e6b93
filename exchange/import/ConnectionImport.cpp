// ConnectionImport: the slot through which an import hands the file's element connections on.
#include "exchange/import/ConnectionImport.h"

namespace {

ConnectionImporter gImporter = nullptr;

}  // namespace

ConnectionImporter InstallConnectionImporter(ConnectionImporter importer) {
    const ConnectionImporter replaced = gImporter;
    gImporter = importer;
    return replaced;
}

bool ImportElementConnections(const std::vector<IFC_RelConnectsElems_Hnd>& connections) {
    return gImporter != nullptr && gImporter(connections);
}
