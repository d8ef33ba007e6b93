// ToolRun: runs a built command-line tool and keeps what it printed and its exit code.
#pragma once

#include <string>

struct ToolRun {
    std::string out;  // standard output and standard error, interleaved as printed
    int exitCode = -1;
};

// Runs the command through the shell; exitCode stays -1 when it could not run or was killed.
ToolRun RunTool(const std::string& command);
