// Comparison of names and texts that ignores ASCII letter case (internal to values).
#pragma once

#include <string_view>

namespace ifc_names {

constexpr char FoldAscii(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when both texts have the same length and equal bytes after folding a-z onto A-Z.
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace ifc_names
