// ToolRun: a command run through the shell, or the built host's server, with its output collected.
#include "tests/tools/ToolRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#include "tests/tools/HostServer.h"

namespace {

ToolRun RunRedirected(const std::string& command, const std::string& errorRedirection) {
    ToolRun run;
    FILE* pipe = popen((command + " " + errorRedirection).c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The built host's own commands go to its server, which runs each in a fork of one started host;
// anything else, or where the server cannot serve, to the shell.
ToolRun Run(const std::string& command, const ErrorTarget& errors) {
    if (std::optional<HostRunResult> served = RunOnHostServer(command, errors)) {
        ToolRun run;
        run.out = std::move(served->out);
        run.exitCode = served->exitCode;
        return run;
    }
    return RunRedirected(command, errors.intoOutput ? "2>&1" : "2>" + errors.file);
}

}  // namespace

ToolRun RunTool(const std::string& command) { return Run(command, ErrorTarget{}); }

ToolRun RunToolKeepingErrorsApart(const std::string& command) {
    char path[] = "/tmp/tool-errors-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0) return ToolRun{};
    close(descriptor);
    ToolRun run = Run(command, ErrorTarget{false, path});
    run.err = ReadFileText(path);
    std::remove(path);
    return run;
}

std::string ReadFileText(const std::filesystem::path& path) {
    // Straight into one block of the file's size: the dumps read here reach hundreds of MB.
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    std::ifstream file(path, std::ios::binary);
    if (failure || !file) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

std::string FixtureCaseName(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

std::filesystem::path FreshTestFolder(const std::string& group, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         (group + "-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
