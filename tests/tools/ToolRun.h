// ToolRun: runs a built command-line tool and keeps what it printed and its exit code.
#pragma once

#include <filesystem>
#include <string>

struct ToolRun {
    std::string out;  // standard output and standard error, interleaved as printed
    int exitCode = -1;
    std::string err;  // standard error, when it was kept apart from out
};

// Runs the command through the shell, or the built host's own commands through its server
// (tests/tools/HostServer.h); exitCode stays -1 when it could not run, and is the shell's 128 and
// the signal's number when a signal ended it.
ToolRun RunTool(const std::string& command);
// The same with standard error kept apart: out holds only standard output.
ToolRun RunToolKeepingErrorsApart(const std::string& command);

// The bytes of a file; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);
// A new empty folder <temporary folder>/<group>-<process id>/<name> for one test's files.
std::filesystem::path FreshTestFolder(const std::string& group, const std::string& name);
// The name a fixture file gives its row of a table test: its stem, with '_' for each '-'.
std::string FixtureCaseName(const std::filesystem::path& file);
