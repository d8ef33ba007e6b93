// TectoraRun: the whole command line of the tool, as its main runs it.
#include "tools/tectora/TectoraRun.h"

#include <cstdio>
#include <optional>
#include <string>

#include "tools/tectora/TectoraCheck.h"
#include "tools/tectora/TectoraCommandLine.h"
#include "tools/tectora/TectoraControls.h"
#include "tools/tectora/TectoraDialogs.h"
#include "tools/tectora/TectoraInfo.h"
#include "tools/tectora/TectoraOpen.h"
#include "tools/tectora/TectoraOptions.h"
#include "tools/tectora/TectoraSave.h"

namespace {

int Finish(int exitCode, const std::string& out) {
    std::fputs(out.c_str(), stdout);
    return exitCode;
}

}  // namespace

int RunTectora(int argc, char** argv) {
    TectoraOptions options;
    CheckOptions checkOptions;
    OpenOptions openOptions;
    SaveOptions saveOptions;
    TestControls controls;
    TectoraCommandLine commandLine({options, checkOptions, openOptions, saveOptions, controls});
    int exitCode = 0;
    const std::optional<TectoraCommand> command = commandLine.Parse(argc, argv, exitCode);
    if (!command) return exitCode;
    ApplyTestControls(controls);
    std::string out;
    if (*command == TectoraCommand::Check) return Finish(RunCheck(checkOptions, out), out);
    if (std::string error; !ApplyDialogOptions(options, error)) {
        return commandLine.Fail(*command, error);
    }
    switch (*command) {
        case TectoraCommand::Info: return Finish(RunInfo(options, out), out);
        case TectoraCommand::Open: return Finish(RunOpen(options, openOptions, out), out);
        case TectoraCommand::Save: return Finish(RunSave(options, saveOptions, out), out);
        case TectoraCommand::Check: break;
    }
    return commandLine.Fail(*command, "the command is not run by this tool");
}
