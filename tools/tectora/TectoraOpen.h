// The open command: open an IFC file in a new host project through the add-ons and report it.
#pragma once

#include <string>

#include "tools/tectora/TectoraCommandLine.h"
#include "tools/tectora/TectoraOptions.h"

struct OpenOptions {
    std::string file;            // FILE: the file opened
    bool withoutPlinth = false;  // --without-plinth: Lintel alone, through its own handler
};

// Declares the open command with its options on the command line.
CLI::App& AddOpenCommand(TectoraCommandLine& commandLine, OpenOptions& openOptions);

// Runs the open command and answers its text; exit code 0 when the file was imported, 1
// otherwise.
int RunOpen(const TectoraOptions& options, const OpenOptions& openOptions, std::string& out);
