// The check command: read an IFC 1.5.1 file with the toolkit, validate it, report, write it back.
#pragma once

#include <string>

struct CheckOptions {
    std::string input;   // FILE
    std::string output;  // --write OUT; empty: nothing is written
};

// Runs `check FILE [--write OUT]`: reads FILE, validates it, puts every toolkit message into
// `out` as the report lists it, then "instances: N, errors: E, warnings: W"; with --write it
// writes the model to OUT (beside it first, replacing OUT only after a successful write). Exit
// code 0 without errors, 2 when errors were reported, 1 when the file could not be opened, is of
// another schema, was not read completely (cut short, no DATA section) or the model could not
// be written (each said in `out`); after a failed read nothing is written.
int RunCheck(const CheckOptions& options, std::string& out);
