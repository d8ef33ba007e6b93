// The scanner operations with which generated scripts are read back token by token.
#include "addon/libparts/ScriptScanner.h"

#include <array>
#include <limits>

namespace {

// Each script byte belongs to one class; the operations switch on it.
enum class ScriptByte : std::uint8_t { Other, End, Blank, Comment, Letter, Digit, Ender };

constexpr std::array<ScriptByte, 256> kScriptByte = [] {
    std::array<ScriptByte, 256> table{};
    table[0] = ScriptByte::End;
    table['\t'] = table['\n'] = table['\r'] = table[' '] = ScriptByte::Blank;
    table['!'] = ScriptByte::Comment;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c + 32] = ScriptByte::Letter;
    for (int c = '0'; c <= '9'; ++c) table[c] = ScriptByte::Digit;
    for (const char c : {',', '=', '+', '-', ']', ')'})
        table[static_cast<unsigned char>(c)] = ScriptByte::Ender;
    return table;
}();

ScriptByte ClassAt(const char* text, std::uint32_t cursor) {
    return kScriptByte[static_cast<unsigned char>(text[cursor])];
}

// Whether a number may end before this character: an ender, a blank, a comment or the end.
// closeBracket tells whether "]" ends it.
bool EndsNumber(char c, bool closeBracket) {
    const ScriptByte kind = kScriptByte[static_cast<unsigned char>(c)];
    if (kind == ScriptByte::Ender) return c != ']' || closeBracket;
    return kind == ScriptByte::Blank || kind == ScriptByte::Comment || kind == ScriptByte::End;
}

}  // namespace

bool SkipScriptBlanks(const char* text, std::uint32_t& cursor) {
    for (;;) {
        switch (ClassAt(text, cursor)) {
            case ScriptByte::End:
                return false;
            case ScriptByte::Blank:
                ++cursor;
                break;
            case ScriptByte::Comment:
                while (text[cursor] != '\0' && text[cursor] != '\n') ++cursor;
                break;
            default:
                return true;
        }
    }
}

bool SkipScriptComma(const char* text, std::uint32_t& cursor) {
    if (!SkipScriptBlanks(text, cursor) || text[cursor] != ',') return false;
    ++cursor;
    return SkipScriptBlanks(text, cursor);
}

bool ExpectScriptChar(const char* text, std::uint32_t& cursor, char c) {
    if (!SkipScriptBlanks(text, cursor)) return false;
    return text[cursor++] == c;
}

bool ReadScriptName(const char* text, std::uint32_t& cursor, char* out, std::int32_t maxLen) {
    if (!SkipScriptBlanks(text, cursor) || ClassAt(text, cursor) != ScriptByte::Letter) {
        return false;
    }
    std::int32_t stored = 0;
    out[0] = '\0';
    for (ScriptByte kind = ClassAt(text, cursor);
         kind == ScriptByte::Letter || kind == ScriptByte::Digit; kind = ClassAt(text, cursor)) {
        if (stored >= maxLen) return false;
        const char c = text[cursor];
        out[stored++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        out[stored] = '\0';
        ++cursor;
    }
    return true;
}

bool ReadScriptInt(const char* text, std::uint32_t& cursor, std::int32_t& out) {
    out = 0;
    if (!SkipScriptBlanks(text, cursor)) return false;
    const bool negative = text[cursor] == '-';
    if (negative) ++cursor;
    std::int64_t value = 0;
    std::int32_t digits = 0;
    while (ClassAt(text, cursor) == ScriptByte::Digit) {
        value = value * 10 + (text[cursor] - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return false;
        ++digits;
        ++cursor;
    }
    if (digits == 0 || !EndsNumber(text[cursor], true)) return false;
    out = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

bool ReadScriptNumber(const char* text, std::uint32_t& cursor, double& out) {
    out = 0.0;
    if (!SkipScriptBlanks(text, cursor)) return false;
    const bool negative = text[cursor] == '-';
    if (negative) ++cursor;
    double value = 0.0;
    std::int32_t digits = 0;
    while (ClassAt(text, cursor) == ScriptByte::Digit) {
        value = value * 10.0 + (text[cursor] - '0');
        ++digits;
        ++cursor;
    }
    if (text[cursor] == '.') {
        ++cursor;
        double divisor = 10.0;
        while (ClassAt(text, cursor) == ScriptByte::Digit) {
            value += (text[cursor] - '0') / divisor;
            divisor *= 10.0;
            ++digits;
            ++cursor;
        }
    }
    if (digits == 0 || !EndsNumber(text[cursor], false)) return false;
    out = negative ? -value : value;
    return true;
}

bool ReadScriptString(const char* text, std::uint32_t& cursor, char* out, std::int32_t maxLen) {
    out[0] = '\0';
    if (!SkipScriptBlanks(text, cursor) || text[cursor] != '"') return false;
    ++cursor;
    std::int32_t stored = 0;
    for (;;) {
        const char c = text[cursor];
        if (c == '\0' || c == '\n') return false;
        if (c == '"') {
            ++cursor;
            return true;
        }
        if (stored >= maxLen) return false;
        out[stored++] = c;
        out[stored] = '\0';
        ++cursor;
    }
}
