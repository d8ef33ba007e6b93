// ScriptTestText: the text of a script buffer and counts in it, for the tests of generated scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "addon/libparts/ScriptTextBuffer.h"

// The script's chunks joined in order.
inline std::string ScriptText(const ScriptTextBuffer& script) {
    std::string text;
    for (std::int32_t i = 0; i < script.Count(); ++i) text += script.GetAt(i).CStr();
    return text;
}

// How often what stands in text, overlapping places counted.
inline std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
