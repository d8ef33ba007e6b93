// The command-line host: parses the command line and runs the command on the simulated host.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/tectora/TectoraCheck.h"
#include "tools/tectora/TectoraDialogs.h"
#include "tools/tectora/TectoraInfo.h"
#include "tools/tectora/TectoraJson.h"
#include "tools/tectora/TectoraOptions.h"
#include "tools/tectora/TectoraSelect.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (IsCheckCommand(args)) {
        std::string out;
        const int exitCode = RunCheck(args, out, error);
        std::fputs(out.c_str(), stdout);
        if (!error.empty()) {
            std::fprintf(stderr, "tectora: %s\n%s", error.c_str(), kTectoraCheckUsage);
        }
        return exitCode;
    }
    if (!TakeDialogOptions(args, error) || !TakeJsonOption(args, error) ||
        !TakeSelectOption(args, error)) {
        std::fprintf(stderr, "tectora: %s\n%s%s%s%s", error.c_str(), kTectoraUsage,
                     kTectoraDialogUsage, kTectoraJsonUsage, kTectoraSelectUsage);
        return 2;
    }
    const std::optional<TectoraOptions> options = ParseTectoraOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tectora: %s\n%s%s%s%s", error.c_str(), kTectoraUsage,
                     kTectoraDialogUsage, kTectoraJsonUsage, kTectoraSelectUsage);
        return 2;
    }
    std::string out;
    const int exitCode = RunInfo(*options, out);
    std::fputs(out.c_str(), stdout);
    return exitCode;
}
