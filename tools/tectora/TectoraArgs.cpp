// TectoraArgs: one pass over the command line that takes the options with values.
#include "tools/tectora/TectoraArgs.h"

#include <algorithm>

bool TakeValueOptions(std::vector<std::string>& args, const std::vector<std::string_view>& names,
                      std::string_view what,
                      const std::function<bool(const std::string& option, const std::string& value,
                                               std::string& error)>& take,
                      std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (std::find(names.begin(), names.end(), arg) == names.end()) {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " needs " + std::string(what);
            return false;
        }
        if (!take(arg, args[++i], error)) return false;
    }
    args = std::move(rest);
    return true;
}
