// AddOnModule: the three exports that make a shared library an add-on the host can load.
#pragma once

#include "addon/host/AddOnAttach.h"
#include "addon/host/AddOnEntries.h"
#include "platform/tectora/TectoraApi.h"
#include "platform/win32/Win32.h"

#define ADDON_EXPORT extern "C" __attribute__((visibility("default")))

// Defines, in the module file of one add-on, GetExportedFuncAddrs and SetImportedFuncAddrs over
// the entry frame with the bodies that `bodies()` answers, and DllMain, which the loader calls
// after the library's static objects are built and before they are destroyed. Attaching always
// succeeds.
#define ADDON_MODULE_EXPORTS(bodies)                                                 \
    ADDON_EXPORT void GetExportedFuncAddrs(tectora::EntryTable* table) {             \
        FillEntryTable(table, &bodies());                                            \
    }                                                                                \
    ADDON_EXPORT std::int32_t SetImportedFuncAddrs(const tectora::HostFunc* table) { \
        return TakeHostTable(table);                                                 \
    }                                                                                \
    ADDON_EXPORT BOOL DllMain(HMODULE module, DWORD reason, void*) {                 \
        RunAddOnModuleStep(module, reason);                                          \
        return 1;                                                                    \
    }
