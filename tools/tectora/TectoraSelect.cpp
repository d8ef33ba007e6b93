// TectoraSelect: taking the --select option and handing its text to the host's selection.
#include "tools/tectora/TectoraSelect.h"

#include <optional>

#include "platform/host/HostSelection.h"
#include "tools/tectora/TectoraArgs.h"

namespace {

std::optional<std::string>& SelectText() {
    static std::optional<std::string> text;
    return text;
}

}  // namespace

const char* const kTectoraSelectUsage =
    "  --select TEXT            select elements in the host before the command runs: entries\n"
    "                           \"kind:index\" or \"kind:index@storey\" separated by commas or\n"
    "                           blanks, optionally after \"walk=N;\"\n";

bool TakeSelectOption(std::vector<std::string>& args, std::string& error) {
    return TakeValueOptions(
        args, {"--select"}, "a text",
        [](const std::string&, const std::string& value, std::string&) {
            SelectText() = value;
            return true;
        },
        error);
}

bool SelectIfAsked(HostState& state, std::string& error) {
    const std::optional<std::string>& text = SelectText();
    if (!text) return true;
    std::string reason;
    if (!ParseHostSelection(*text, state.Part<HostSelection>(), &reason)) {
        error = "--select \"" + *text + "\": " + reason;
        return false;
    }
    return true;
}
