// HandlerEntries: installs the drivers that the add-on shell's handlers call, at start-up.
#include "addon/host/ExchangeEntries.h"
#include "exchange/CXProjectData.h"
#include "exchange/drivers/ImportDriver.h"

namespace {

struct HandlerEntriesInstall {
    HandlerEntriesInstall() {
        ExchangeEntries entries;
        entries.importIfcFile = &ImportIfcFile;
        entries.closeImportFile = &CloseImportFile;
        entries.disposeActorsHandle = &DisposeActorsHandle;
        entries.freeProjectData = &FreeProjectData;
        entries.loadProjectData = &LoadProjectData;
        entries.saveProjectData = &SaveProjectData;
        InstallExchangeEntries(entries);
    }
} handlerEntriesInstall;

}  // namespace
