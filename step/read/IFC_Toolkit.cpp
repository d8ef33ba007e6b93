// Reference-counted start and end of the toolkit's process-wide state.
#include "step/read/IFC_Toolkit.h"

#include "step/file/IFC_Report.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

namespace {
std::uint32_t users = 0;
}

void IFC_ToolkitInit() {
    if (users++ == 0) {
        IFC_InstanceTypeRegistry::Build();
    }
}

void IFC_ToolkitExit() {
    if (users == 0 || --users != 0) {
        return;
    }
    IFC_InstanceTypeRegistry::Free();
    IFC_MessageLog& defaultLog = IFC_DefaultMessageLog();
    defaultLog.Clear();
    IFC_MessageLog* current = IFC_GetMessageLog();
    if (current != nullptr && current != &defaultLog) {
        current->Clear();
    }
}

std::uint32_t IFC_ToolkitUsers() noexcept { return users; }
