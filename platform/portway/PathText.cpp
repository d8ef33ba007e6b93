// PathText: splitting and joining '/'-separated paths.
#include "platform/portway/PathText.h"

namespace Portway {

std::string TrimPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

std::string LastPathName(std::string_view path) {
    const std::string trimmed = TrimPath(path);
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return trimmed;
    return trimmed.substr(slash + 1);
}

std::string DeleteLastPathName(std::string_view path) {
    const std::string trimmed = TrimPath(path);
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return trimmed.size() > 1 ? "/" : "";
    return trimmed.substr(0, slash);
}

std::string AppendPathName(std::string_view path, std::string_view name) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    if (path.empty()) return std::string(name);
    std::string result;
    result.reserve(path.size() + 1 + name.size());
    result += path;
    if (result.back() != '/') result += '/';
    result += name;
    return result;
}

std::string JoinPathName(std::string_view folder, std::string_view name) {
    std::string result;
    result.reserve(folder.size() + 1 + name.size());
    result += folder;
    if (!result.empty() && result.back() != '/') result += '/';
    result += name;
    return result;
}

bool IsUsableName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos;
}

}  // namespace Portway
