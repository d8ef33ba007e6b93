// The options of the tool's host commands: the add-ons loaded when none is given.
#include "tools/tectora/TectoraOptions.h"

#include <filesystem>
#include <system_error>

#include "platform/vxroot/RetryOnInterrupt.h"

std::vector<std::string> DefaultAddOns() {
    // A look a signal interrupted is made again: the add-ons are never missed for it.
    std::error_code failure;
    const std::filesystem::path tool = RetryOnInterrupt(
        failure, [&] { return std::filesystem::read_symlink("/proc/self/exe", failure); });
    const std::filesystem::path folder = failure ? std::filesystem::path(".") : tool.parent_path();
    std::vector<std::string> addOns;
    for (const char* name : {"libLintel.so", "libPlinth.so"}) {
        const std::filesystem::path candidate = folder / name;
        if (RetryOnInterrupt(failure, [&] { return std::filesystem::exists(candidate, failure); })) {
            addOns.push_back(candidate.string());
        }
    }
    return addOns;
}
