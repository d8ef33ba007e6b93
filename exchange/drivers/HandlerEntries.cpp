// HandlerEntries: installs the drivers that the add-on shell's handlers call, at start-up.
#include "addon/host/ExchangeEntries.h"
#include "exchange/drivers/ExportDriver.h"
#include "exchange/drivers/ImportDriver.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/team/ProjectTeamDialog.h"

namespace {

// The menu's "Project Team...": the team list over the actors of the in-memory project data.
bool ShowTeamOfProjectData() { return ShowProjectTeamDialog(GetActorsHandle()); }

struct HandlerEntriesInstall {
    HandlerEntriesInstall() {
        ExchangeEntries entries;
        entries.importIfcFile = &ImportIfcFile;
        entries.isLastImportUnreadable = &IsLastImportUnreadable;
        entries.closeImportFile = &CloseImportFile;
        entries.disposeActorsHandle = &DisposeActorsHandle;
        entries.freeProjectData = &FreeProjectData;
        entries.loadProjectData = &LoadProjectData;
        entries.saveProjectData = &SaveProjectData;
        entries.reloadProjectData = &ReloadProjectData;
        entries.exportIfcFile = &ExportIfcFile;
        entries.showProjectTeamDialog = &ShowTeamOfProjectData;
        InstallExchangeEntries(entries);
    }
} handlerEntriesInstall;

}  // namespace
