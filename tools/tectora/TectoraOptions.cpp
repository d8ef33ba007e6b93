// The command line of the tectora tool: the command and its options.
#include "tools/tectora/TectoraOptions.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>

const char* const kTectoraUsage =
    "usage: tectora info [--addon PATH]... [--kind N]\n"
    "  info      load the add-ons, run their entry protocol, print what they answered,\n"
    "            registered and installed and the report window, then release them\n"
    "  --addon   an add-on library to load (default: the built Lintel and Plinth)\n"
    "  --kind    the application kind the host answers (default 0, the full application)\n";

std::optional<TectoraOptions> ParseTectoraOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    TectoraOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--addon" && hasValue) {
            options.addOns.push_back(args[++i]);
        } else if (arg == "--kind" && hasValue) {
            const std::string& text = args[++i];
            auto [end, failure] =
                std::from_chars(text.data(), text.data() + text.size(), options.kind);
            if (failure != std::errc{} || end != text.data() + text.size()) {
                error = "--kind expects a number, found \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg.rfind("--", 0) == 0) {
            error = hasValue || arg == "--addon" || arg == "--kind"
                        ? "option " + arg + " needs a value or is unknown"
                        : "unknown option " + arg;
            return std::nullopt;
        } else if (options.command.empty()) {
            options.command = arg;
        } else {
            error = "unexpected argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (options.command != "info") {
        error = options.command.empty() ? "no command given"
                                        : "unknown command \"" + options.command + "\"";
        return std::nullopt;
    }
    return options;
}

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
