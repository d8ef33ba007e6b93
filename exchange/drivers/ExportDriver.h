// ExportDriver: writes the host project as an IFC 1.5.1 file into a held, re-read or new model.
#pragma once

#include <cstdint>

#include "addon/io/FileNames.h"

// Exports the host project into the held IFC file, else into the file stored with the project
// (re-read after the synchronize dialog), else into a new model (method 4 first shows the
// options dialog when "Show Option before Save" is set), and writes it to the record's path:
// first to a temporary file beside it, which then replaces the target. A model read from a file
// keeps that file's units. The model written is the current IFC file afterwards, also when
// writing failed. noDialog: a save without dialogs (method 5). 0 when written; -1 when the user
// cancelled (nothing written) or writing failed (the report names the path, the target is left
// as it was). A re-read that did not take in the whole stored file writes nothing. A folder that
// could not be flushed after the new file replaced the target leaves the save written, with a
// warning line.
std::int16_t ExportIfcFile(const FileNames& names, bool noDialog);
