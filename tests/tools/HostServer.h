// HostServer: runs the built host's commands in forks of one started host instead of a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A command line the shell would run as one program with its arguments: the words as the shell
// would pass them, and the folder of a leading `cd FOLDER &&` (empty when there is none).
struct SimpleCommand {
    std::string folder;
    std::vector<std::string> words;
};

// The command split as the shell would split it, when it holds nothing but words in plain, single
// or double quotes, after at most one leading `cd FOLDER &&`. Anything the shell would expand,
// redirect, chain or run otherwise (variables, patterns, pipes, assignments) gives nothing.
std::optional<SimpleCommand> ParseSimpleCommand(const std::string& command);

// How a run's standard error is taken: into its standard output, or into a file.
struct ErrorTarget {
    bool intoOutput = true;
    std::string file;
};

struct HostRunResult {
    std::string out;
    int exitCode = -1;
};

// Runs the command through the host server when it is a simple command of the built host or test
// host (LINTEL_BIN_DIR/tectora or tectora-test), starting the server on first use:
// LINTEL_BIN_DIR/tectora-serve, the hosts' command lines built as a fork server for the tests,
// which runs each as the program it names. Gives nothing when the command must go to the shell
// instead, or the server cannot be reached before the command was sent. The exit code is the
// shell's: the program's, or 128 and the signal's number when a signal ended it.
// LINTEL_TEST_HOST_SERVER=0 in the environment sends every command to the shell.
std::optional<HostRunResult> RunOnHostServer(const std::string& command, const ErrorTarget& errors);
