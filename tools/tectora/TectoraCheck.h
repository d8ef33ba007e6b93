// The check command: read an IFC 1.5.1 file with the toolkit, validate it, report, write it back.
#pragma once

#include <string>
#include <vector>

extern const char* const kTectoraCheckUsage;

// True when the command line asks for the check command (its first word is "check").
bool IsCheckCommand(const std::vector<std::string>& args);

// Runs `check FILE [--write OUT]`: reads FILE, validates it, puts every toolkit message into
// `out` as the report lists it, then "instances: N, errors: E, warnings: W"; with --write it
// writes the model to OUT (beside it first, replacing OUT only after a successful write). Exit
// code 0 without errors, 2 when errors were reported, 1 when the file could not be read at all,
// is of another schema or the model could not be written (each said in `out`); a malformed
// command line answers 2 with the reason in `error`.
int RunCheck(const std::vector<std::string>& args, std::string& out, std::string& error);
