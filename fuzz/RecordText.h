// The records of an exchange file's DATA section as its text holds them: the lines each spans and
// its text in one spelling, so that a record is found again in a file that numbers it anew.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// One record: its instance number, its first and last line, its text from the entity name to
// the closing parenthesis with the blanks and comments dropped, every reference written "#",
// every number and every character of a string in one spelling (so that "1." and "1.0E0", "\X\E9"
// and "\X2\00E9\X0\" read alike), and how many characters its strings hold that a writer must
// escape: those outside printable ASCII.
struct RecordText {
    std::uint32_t number = 0;
    std::uint32_t firstLine = 0;
    std::uint32_t lastLine = 0;
    std::string text;
    std::uint32_t escapedCharacters = 0;
};

namespace record_text {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Walks a file's bytes and counts their lines as a read does, one per line feed.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return at_ + ahead < bytes_.size() ? bytes_[at_ + ahead] : '\0';
    }
    char Take() {
        const char c = bytes_[at_++];
        if (c == '\n') ++line_;
        return c;
    }
    std::uint32_t Line() const { return line_; }

    // The number of "#<digits>" at the cursor, which then stands behind it; whether a "=" follows
    // (after blanks, not taken) tells a record's start from a reference.
    std::uint32_t TakeHashNumber(bool& startsRecord) {
        Take();
        std::uint64_t number = 0;
        while (IsDigit(Peek())) {
            const char digit = Take();
            if (number <= 0xFFFFFFFFu)
                number = number * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        std::size_t ahead = 0;
        while (IsBlank(Peek(ahead))) ++ahead;
        startsRecord = Peek(ahead) == '=' && number != 0 && number <= 0xFFFFFFFFu;
        return startsRecord ? static_cast<std::uint32_t>(number) : 0;
    }

    // Whether "#<digits>=" (blanks allowed around the digits' end) stands at the cursor.
    bool AtRecordStart() const {
        std::size_t ahead = 0;
        while (IsBlank(Peek(ahead))) ++ahead;
        if (Peek(ahead) != '#' || !IsDigit(Peek(ahead + 1))) return false;
        ++ahead;
        while (IsDigit(Peek(ahead))) ++ahead;
        while (IsBlank(Peek(ahead))) ++ahead;
        return Peek(ahead) == '=';
    }

    // Takes a quoted text (its quotes doubled inside) whole, and answers what it holds between
    // its quotes, as the file spells it. A text left open ends before a line that starts a
    // record, where a read that lost its way finds the records again.
    std::string TakeString() {
        std::string spelled;
        Take();
        while (!AtEnd()) {
            const char c = Take();
            if (c == '\n' && AtRecordStart()) return spelled;
            if (c == '\'') {
                if (Peek() != '\'') return spelled;
                Take();
            }
            spelled += c;
        }
        return spelled;
    }

    // Skips a comment at the cursor ("/*" to "*/").
    void SkipComment() {
        Take();
        Take();
        while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Take();
        if (!AtEnd()) {
            Take();
            Take();
        }
    }

    // Takes a number at the cursor and writes it in one spelling.
    void TakeNumber(std::string& text) {
        std::string spelled;
        spelled += Take();
        while (IsDigit(Peek()) || Peek() == '.' || Peek() == 'E' || Peek() == 'e' ||
               ((Peek() == '+' || Peek() == '-') &&
                (spelled.back() == 'E' || spelled.back() == 'e'))) {
            spelled += Take();
        }
        char value[32];
        std::snprintf(value, sizeof value, "%.17g", std::strtod(spelled.c_str(), nullptr));
        text += value;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::uint32_t line_ = 1;
};

inline int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The character of `digits` hexadecimal digits at `at` of `spelled`, -1 when they are not all.
inline long HexCharacter(std::string_view spelled, std::size_t at, std::size_t digits) {
    if (at + digits > spelled.size()) return -1;
    long code = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int value = HexValue(spelled[at + i]);
        if (value < 0) return -1;
        code = code * 16 + value;
    }
    return code;
}

// Appends a string as `spelled` holds it with each character in one spelling: printable ASCII
// as it stands, any other as "\U" and its number, counted.
inline void AppendString(std::string_view spelled, RecordText& record) {
    std::string& text = record.text;
    const auto append = [&](long code) {
        if (code >= 0x20 && code < 0x7F) {
            text += static_cast<char>(code);
            return;
        }
        text += "\\U" + std::to_string(code) + ";";
        ++record.escapedCharacters;
    };
    text += '\'';
    for (std::size_t at = 0; at < spelled.size();) {
        const std::string_view rest = spelled.substr(at);
        if (rest.starts_with("\\\\")) {
            append('\\');
            at += 2;
        } else if (rest.starts_with("\\X\\") && HexCharacter(spelled, at + 3, 2) >= 0) {
            append(HexCharacter(spelled, at + 3, 2));
            at += 5;
        } else if (rest.starts_with("\\X2\\") || rest.starts_with("\\X4\\")) {
            const std::size_t digits = rest[2] == '2' ? 4 : 8;
            at += 4;
            for (long code; (code = HexCharacter(spelled, at, digits)) >= 0; at += digits) {
                append(code);
            }
            if (spelled.substr(at).starts_with("\\X0\\")) at += 4;
        } else if (rest.starts_with("\\S\\") && rest.size() > 3) {
            append(static_cast<unsigned char>(rest[3]) + 128);
            at += 4;
        } else if (rest.starts_with("\\P") && rest.size() > 3 && rest[3] == '\\') {
            at += 4;
        } else {
            append(static_cast<unsigned char>(rest[0]));
            ++at;
        }
    }
    text += '\'';
}

inline bool StartsNumber(const Cursor& cursor) {
    const char c = cursor.Peek();
    if (IsDigit(c)) return true;
    return (c == '+' || c == '-') && (IsDigit(cursor.Peek(1)) || cursor.Peek(1) == '.');
}

}  // namespace record_text

// The records of `bytes` from line `dataLine` on, in the order the file holds them. A record
// starts at "#<number>=" (also inside a record left unclosed, as a read resynchronises there) and
// ends at the first semicolon outside a string or comment.
inline std::vector<RecordText> ScanRecords(std::string_view bytes, std::uint32_t dataLine) {
    using namespace record_text;
    std::vector<RecordText> records;
    Cursor cursor(bytes);
    bool inRecord = false;
    while (!cursor.AtEnd()) {
        const char c = cursor.Peek();
        if (cursor.Line() < dataLine) {
            cursor.Take();
        } else if (c == '/' && cursor.Peek(1) == '*') {
            cursor.SkipComment();
        } else if (c == '#') {
            const std::uint32_t line = cursor.Line();
            bool startsRecord = false;
            const std::uint32_t number = cursor.TakeHashNumber(startsRecord);
            if (startsRecord) {
                while (cursor.Peek() != '=') cursor.Take();
                cursor.Take();
                records.push_back(RecordText{number, line, line, std::string()});
                inRecord = true;
            } else if (inRecord) {
                records.back().text += '#';
            }
        } else if (!inRecord) {
            cursor.Take();
        } else if (c == ';') {
            records.back().lastLine = cursor.Line();
            cursor.Take();
            inRecord = false;
        } else if (c == '\'') {
            AppendString(cursor.TakeString(), records.back());
        } else if (StartsNumber(cursor)) {
            cursor.TakeNumber(records.back().text);
        } else {
            const char taken = cursor.Take();
            if (!IsBlank(taken)) {
                records.back().text += taken >= 'a' && taken <= 'z' ? taken - 'a' + 'A' : taken;
            }
            records.back().lastLine = cursor.Line();
        }
    }
    return records;
}

// The records among `records` (as ScanRecords gives them) that lie on line `line`.
inline std::vector<std::uint32_t> RecordsOnLine(const std::vector<RecordText>& records,
                                                std::uint32_t line) {
    std::vector<std::uint32_t> numbers;
    std::size_t end = 0;
    std::size_t count = records.size();
    while (count > 0) {  // the first record that starts after the line
        const std::size_t half = count / 2;
        if (records[end + half].firstLine <= line) {
            end += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    while (end > 0 && records[end - 1].lastLine >= line) {
        numbers.push_back(records[--end].number);
    }
    return numbers;
}
