// TectoraDrafting: reading the file of --drafting into the host's project.
#include "tools/tectora/TectoraDrafting.h"

#include <fstream>
#include <sstream>

#include "platform/host/HostDrafting.h"
#include "platform/host/HostProject.h"

bool DraftIfAsked(HostState& state, const std::string& file, std::string& error) {
    if (file.empty()) return true;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "--drafting " + file + ": the file cannot be read";
        return false;
    }
    std::string reason;
    if (!AddHostDrafting(text.str(), state.Part<HostProject>(), &reason)) {
        error = "--drafting " + file + ": " + reason;
        return false;
    }
    return true;
}
