// ExchangeEntries: the exchange drivers' functions that the handlers call, installed from above.
#pragma once

#include <cstdint>

#include "addon/io/FileNames.h"

// The exchange layer builds on the shell, so the shell reaches its drivers through this table,
// which the exchange layer fills at start-up. A null entry is one not installed.
struct ExchangeEntries {
    // Reads and imports the file of the record; false when it could not be opened or is of
    // another schema.
    bool (*importIfcFile)(const FileNames& names, bool synchronizeOnly) = nullptr;
    // True when the last import failed because its file could not be read whole (it could not
    // be opened, a read of it failed or it ended short).
    bool (*isLastImportUnreadable)() = nullptr;
    // Releases the IFC file held since the last import, with its registry.
    void (*closeImportFile)() = nullptr;
    // Frees the actor list of the in-memory project data.
    void (*disposeActorsHandle)() = nullptr;
    // Deletes the in-memory project data.
    void (*freeProjectData)() = nullptr;
    // Makes sure project data exist (defaults when skipRead is set).
    bool (*loadProjectData)(bool skipRead) = nullptr;
    // Stores the record's name and path (none for null) and writes the project data to the host.
    bool (*saveProjectData)(const FileNames* names) = nullptr;
    // Builds the in-memory project data again from the block stored with the project.
    bool (*reloadProjectData)() = nullptr;
    // Writes the host project as an IFC file to the record's path (noDialog: no dialog at all);
    // 0 when written, -1 when the user cancelled or writing failed.
    std::int16_t (*exportIfcFile)(const FileNames& names, bool noDialog) = nullptr;
    // Lets the user edit the team of the in-memory project data; true when the dialog ended
    // with OK.
    bool (*showProjectTeamDialog)() = nullptr;
};

// Replaces the installed table.
void InstallExchangeEntries(const ExchangeEntries& entries);
// The installed table; every entry is null until the exchange layer installs it.
const ExchangeEntries& GetExchangeEntries();
