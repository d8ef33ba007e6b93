// TectoraRun: the whole command line of the tool, as its main runs it.
#include "tools/tectora/TectoraRun.h"

#include <cstdio>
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
    TectoraCommandLine commandLine(options);
    const CLI::App& info = AddInfoCommand(commandLine);
    CLI::App& check = AddCheckCommand(commandLine, checkOptions);
    CLI::App& open = AddOpenCommand(commandLine, openOptions);
    CLI::App& save = AddSaveCommand(commandLine, saveOptions);
    for (CLI::App* command : {&check, &open, &save}) AddInterruptOption(*command, controls);
    for (CLI::App* command : {&open, &save}) AddWriteLimitOption(*command, controls);
    int exitCode = 0;
    const CLI::App* command = commandLine.Parse(argc, argv, exitCode);
    if (command == nullptr) return exitCode;
    ApplyTestControls(controls);
    std::string out;
    if (command == &check) return Finish(RunCheck(checkOptions, out), out);
    if (std::string error; !ApplyDialogOptions(options, error)) {
        return commandLine.Fail(*command, error);
    }
    if (command == &info) return Finish(RunInfo(options, out), out);
    if (command == &open) return Finish(RunOpen(options, openOptions, out), out);
    if (command == &save) return Finish(RunSave(options, saveOptions, out), out);
    return commandLine.Fail(*command, "the command is not run by this tool");
}
