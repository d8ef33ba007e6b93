// The save command: save a new host project as an IFC file through the add-ons and report it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/tectora/TectoraOptions.h"

class TectoraSession;

struct SaveOptions {
    std::string file;          // OUT: the file written
    std::uint32_t method = 4;  // --method: 4 with the options dialog, 5 without
    // --menu N of the save command: command N of menu 32501 before the save.
    std::optional<std::uint32_t> menu;
};

// Saves the session's project as saveOptions.file through the handler of the add-on that
// registered "ifc" for saving. True when the handler answered 0; otherwise false, with a line in
// problems when no add-on saves "ifc" files.
bool SaveThroughAddOn(TectoraSession& session, const SaveOptions& saveOptions,
                      std::string& problems);
// "save: written" or "save: not written" (with " (cancelled)" when the user cancelled), with its
// line end.
std::string SaveOutcomeText(bool written, bool cancelled);

// Runs the save command on a new project (one storey, index 0, level 0.0), after the menu
// command asked for, and answers its text; exit code 0 when the menu command answered 0 and the
// file was written, 1 otherwise.
int RunSave(const TectoraOptions& options, const SaveOptions& saveOptions, std::string& out);
