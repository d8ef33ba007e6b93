// ExchangeEntries: the exchange drivers' functions that the handlers call, installed from above.
#pragma once

#include "addon/io/FileNames.h"

// The exchange layer builds on the shell, so the shell reaches its drivers through this table,
// which the exchange layer fills at start-up. A null entry is one not installed.
struct ExchangeEntries {
    // Reads and imports the file of the record; false when it could not be opened or is of
    // another schema.
    bool (*importIfcFile)(const FileNames& names, bool synchronizeOnly) = nullptr;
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
};

// Replaces the installed table.
void InstallExchangeEntries(const ExchangeEntries& entries);
// The installed table; every entry is null until the exchange layer installs it.
const ExchangeEntries& GetExchangeEntries();
