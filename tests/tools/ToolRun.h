// ToolRun: runs a built command-line tool and keeps what it printed and its exit code.
#pragma once

#include <string>

struct ToolRun {
    std::string out;  // standard output and standard error, interleaved as printed
    int exitCode = -1;
    std::string err;  // standard error, when it was kept apart from out
};

// Runs the command through the shell; exitCode stays -1 when it could not run or was killed.
ToolRun RunTool(const std::string& command);
// The same with standard error kept apart: out holds only standard output.
ToolRun RunToolKeepingErrorsApart(const std::string& command);
