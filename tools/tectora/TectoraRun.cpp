// TectoraRun: the whole command line of the tool, as its main runs it.
#include "tools/tectora/TectoraRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/vxroot/SystemFiles.h"
#include "tools/tectora/TectoraCheck.h"
#include "tools/tectora/TectoraCommandLine.h"
#include "tools/tectora/TectoraControls.h"
#include "tools/tectora/TectoraDialogs.h"
#include "tools/tectora/TectoraInfo.h"
#include "tools/tectora/TectoraOpen.h"
#include "tools/tectora/TectoraOptions.h"
#include "tools/tectora/TectoraSave.h"

namespace {

// Writes the text to standard output whole, going on where the system takes fewer bytes or a
// signal interrupts a write; each write counts as a print call (SystemFiles). False, with errno
// set, when a write fails.
bool PrintWhole(const std::string& text) {
    std::size_t put = 0;
    while (put < text.size()) {
        const ssize_t written = SystemFiles::CountedCall(SystemFiles::FileCallKind::Print, [&] {
            return ::write(STDOUT_FILENO, text.data() + put, text.size() - put);
        });
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        put += static_cast<std::size_t>(written);
    }
    return true;
}

// Prints the command's text after what was printed before (the help), and answers the command's
// exit code, or 1 when the text did not reach standard output whole (a full device, a failing
// pipe): the scripts that read it would take a cut text as the command's answer.
int Finish(int exitCode, const std::string& out) {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && PrintWhole(out)) return exitCode;
    const int failure = errno;
    std::fprintf(stderr, "tectora: the output could not be written%s%s\n", failure != 0 ? ": " : "",
                 failure != 0 ? std::strerror(failure) : "");
    return 1;
}

}  // namespace

int RunTectora(int argc, char** argv, TectoraProgramKind kind) {
    TectoraOptions options;
    CheckOptions checkOptions;
    OpenOptions openOptions;
    SaveOptions saveOptions;
    TestControls controls;
    TectoraCommandLine commandLine({options, checkOptions, openOptions, saveOptions, controls},
                                   kind == TectoraProgramKind::TestHost);
    int exitCode = 0;
    const std::optional<TectoraCommand> command = commandLine.Parse(argc, argv, exitCode);
    if (!command) return Finish(exitCode, "");
    ApplyTestControls(controls);
    std::string out;
    if (*command == TectoraCommand::Check) return Finish(RunCheck(checkOptions, out), out);
    // A script that cannot be taken is refused in one line: the run does not go on without it.
    if (std::string error; !ApplyDialogOptions(options, error)) {
        return Finish(1, "tectora: --dialogs " + error + "\n");
    }
    switch (*command) {
        case TectoraCommand::Info:
            return Finish(RunInfo(options, out), out);
        case TectoraCommand::Open:
            return Finish(RunOpen(options, openOptions, out), out);
        case TectoraCommand::Save:
            return Finish(RunSave(options, saveOptions, out), out);
        case TectoraCommand::Check:
            break;
    }
    return commandLine.Fail(*command, "the command is not run by this tool");
}
