// The one rule by which a text read from a file becomes safe inside generated script text.
#include "addon/libparts/ScriptSafeText.h"

#include <cstring>

char ScriptSafeChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') return '\'';
    if (byte < 0x20 || byte == 0x7F) return ' ';
    return c;
}

std::int32_t MakeScriptSafe(char* text) {
    if (text == nullptr) return 0;
    std::int32_t changed = 0;
    for (char* at = text; *at != '\0'; ++at) {
        const char safe = ScriptSafeChar(*at);
        if (safe != *at) {
            *at = safe;
            ++changed;
        }
    }
    return changed;
}

void AppendScriptString(CXString& script, const char* text) {
    script.Append("\"");
    if (text != nullptr) {
        char piece[256];
        std::size_t used = 0;
        for (const char* at = text; *at != '\0'; ++at) {
            piece[used++] = ScriptSafeChar(*at);
            if (used == sizeof piece - 1) {
                piece[used] = '\0';
                script.Append(piece);
                used = 0;
            }
        }
        piece[used] = '\0';
        script.Append(piece);
    }
    script.Append("\"");
}
