// The options of the tool's host commands: the add-ons loaded when none is given.
#include "tools/tectora/TectoraOptions.h"

#include <filesystem>

std::vector<std::string> DefaultAddOns() {
    std::error_code failure;
    const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", failure);
    const std::filesystem::path folder = failure ? std::filesystem::path(".") : tool.parent_path();
    std::vector<std::string> addOns;
    for (const char* name : {"libLintel.so", "libPlinth.so"}) {
        const std::filesystem::path candidate = folder / name;
        if (std::filesystem::exists(candidate, failure)) addOns.push_back(candidate.string());
    }
    return addOns;
}
