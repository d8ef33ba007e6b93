// TectoraJson: the --json option, which writes the host's project as JSON when the command ends.
#include "tools/tectora/TectoraJson.h"

#include <cstdio>

#include "platform/host/HostProject.h"

bool WriteProjectJsonIfAsked(HostState& state, const std::string& path, std::string& error) {
    if (path.empty()) return true;
    const std::string text = HostStateJson(state);
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + temporary;
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}
