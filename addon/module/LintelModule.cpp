// The module file of the Lintel library: its two exports and the attach and detach steps.
#include "addon/host/AddOnAttach.h"
#include "addon/host/AddOnEntries.h"
#include "addon/host/LintelEntries.h"
#include "platform/tectora/TectoraApi.h"
#include "platform/win32/Win32.h"

#define LINTEL_EXPORT extern "C" __attribute__((visibility("default")))

LINTEL_EXPORT void GetExportedFuncAddrs(tectora::EntryTable* table) {
    try {
        FillEntryTable(table, &LintelBodies());
    } catch (...) {
        // Filling the table allocates nothing; there is nothing to report to the host here.
    }
}

LINTEL_EXPORT std::int32_t SetImportedFuncAddrs(const tectora::HostFunc* table) {
    try {
        return TakeHostTable(table);
    } catch (...) {
        return tectora::APIERR_FAILURE;
    }
}

// Called by the loader after the library's static objects are built, and before they are
// destroyed. Attaching always succeeds.
LINTEL_EXPORT BOOL DllMain(HMODULE module, DWORD reason, void*) {
    try {
        if (reason == kDllProcessAttach) AttachAddOnModule(module);
        if (reason == kDllProcessDetach) DetachAddOnModule();
    } catch (...) {
    }
    return 1;
}
