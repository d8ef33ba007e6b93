// TectoraJson: the --json option, which writes the host's project as JSON when the command ends.
#include "tools/tectora/TectoraJson.h"

#include <cstdio>

#include "platform/host/HostProject.h"
#include "tools/tectora/TectoraArgs.h"

namespace {

std::string& JsonPath() {
    static std::string path;
    return path;
}

}  // namespace

const char* const kTectoraJsonUsage =
    "  --json FILE              write the project (storeys, elements by type, attributes) as\n"
    "                           JSON to FILE when the command ends\n";

bool TakeJsonOption(std::vector<std::string>& args, std::string& error) {
    return TakeValueOptions(
        args, {"--json"}, "a file",
        [](const std::string&, const std::string& value, std::string& message) {
            if (value.empty()) {
                message = "option --json needs a file";
                return false;
            }
            JsonPath() = value;
            return true;
        },
        error);
}

bool WriteProjectJsonIfAsked(HostState& state, std::string& error) {
    const std::string& path = JsonPath();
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
