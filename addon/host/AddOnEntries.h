// The entry frame: the entry table, the guards in front of the four entries, CheckEnvironment.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// What tells one add-on from another: the text its CheckEnvironment writes to the debug log and
// the bodies of its other three entries.
struct AddOnBodies {
    const char* checkEnvironmentLog;
    tectora::RegisterInterfaceFunc registerInterface;
    tectora::InstallHandlersFunc installHandlers;
    tectora::ReleaseResourcesFunc releaseResources;
};

// GetExportedFuncAddrs: clears the table, writes the version word and the four entries. The
// entries are guards: before the host table is set, CheckEnvironment answers 0 and the others
// APIERR_TABLENOTSET without effect. InstallHandlers stores its token before the body runs;
// ReleaseResources sets the token to 0 after it, whatever it answered. An exception that
// reaches a guard answers APIERR_FAILURE. A null table is left alone.
void FillEntryTable(tectora::EntryTable* table, const AddOnBodies* bodies) noexcept;

// SetImportedFuncAddrs: copies the host's table (see CopyHostTable); APIERR_FAILURE when
// anything is thrown.
std::int32_t TakeHostTable(const tectora::HostFunc* table) noexcept;

// Entry 1 behind its guard: with request word 1 answers 0 and writes nothing; otherwise writes
// the debug text, copies strings 1 and 2 of list 32000 into the name and description fields
// and answers 2. A null record answers 0.
std::int32_t CheckEnvironment(void* environment);
