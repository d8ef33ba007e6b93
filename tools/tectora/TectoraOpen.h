// The open command: open an IFC file in a new host project through the add-ons and report it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/tectora/TectoraDelete.h"
#include "tools/tectora/TectoraOptions.h"
#include "tools/tectora/TectoraSave.h"

struct OpenOptions {
    std::string file;            // FILE: the file opened
    bool withoutPlinth = false;  // --without-plinth: Lintel alone, through its own handler
    std::optional<DeleteRequest> deletion;  // --delete TEXT: removed after the open
    std::optional<std::uint32_t> menu;      // --menu N: command N of menu 32501, after that
    bool reopen = false;  // --reopen: the project stored and opened again, after that
    SaveOptions save;                       // --save OUT, --method: saved at the end
    // --cut-before-save N: FILE cut to N % of its bytes right before the save.
    std::optional<std::uint32_t> cutBeforeSave;
};

// Runs the open command and answers its text; exit code 0 when the file was imported and every
// further step asked for succeeded, 1 otherwise. After an open that imported nothing no further
// step runs (a line says so), so that no save replaces a file with a project the host never
// read from it.
int RunOpen(const TectoraOptions& options, const OpenOptions& openOptions, std::string& out);
