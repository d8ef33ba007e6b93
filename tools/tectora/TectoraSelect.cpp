// TectoraSelect: handing the text of --select to the host's selection.
#include "tools/tectora/TectoraSelect.h"

#include "platform/host/HostSelection.h"

bool SelectIfAsked(HostState& state, const std::optional<std::string>& text, std::string& error) {
    if (!text) return true;
    std::string reason;
    if (!ParseHostSelection(*text, state.Part<HostSelection>(), &reason)) {
        error = "--select \"" + *text + "\": " + reason;
        return false;
    }
    return true;
}
