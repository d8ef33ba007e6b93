// The tokenizer's straight path: common tokens scanned whole from the buffer by table lookups.
#include <array>

#include "step/read/IFC_Tokenizer.h"
#include "step/read/StraightScan.h"

namespace {

using namespace ifc_straight;

// The kind of each single-byte token; Invalid for every other byte.
constexpr std::array<IFC_TokenKind, 256> kPunctKind = [] {
    std::array<IFC_TokenKind, 256> table{};
    table['('] = IFC_TokenKind::OpenParen;
    table[')'] = IFC_TokenKind::CloseParen;
    table[';'] = IFC_TokenKind::Semicolon;
    table['$'] = IFC_TokenKind::Dollar;
    table['*'] = IFC_TokenKind::Star;
    table[','] = IFC_TokenKind::Comma;
    table['='] = IFC_TokenKind::Equal;
    return table;
}();

}  // namespace

void IFC_Tokenizer::NextToken() {
    if (resync_ != 0 || buffer_ == nullptr || pushCount_ > 1) {
        return NextTokenCareful();
    }
    // The token's first byte lies in the buffer at `start`: either at the read position, or just
    // behind it when it was read and pushed back as the end of the token before (then the
    // pushed character is that byte, perhaps upper-cased).
    const std::uint8_t* start = cur_;
    if (pushCount_ == 0) {
        if (kStartKind[*start] == StartKind::Blank || kStartKind[*start] == StartKind::Newline) {
            return NextTokenBehindBlanks();
        }
    } else {
        if (start == buffer_.get()) {
            return NextTokenCareful();
        }
        --start;
        const int top = pushBack_[0];
        if (top != *start && top != ifc_char::kUpper[*start]) {
            return NextTokenCareful();
        }
    }
    ScanTokenAt(start);
}

void IFC_Tokenizer::NextTokenBehindBlanks() {
    const std::uint8_t* start = cur_;
    for (;;) {
        const StartKind kind = kStartKind[*start];
        if (kind == StartKind::Blank) {
            ++start;
        } else if (kind == StartKind::Newline) {
            cur_ = ++start;
            NewLine();
        } else {
            break;
        }
    }
    cur_ = start;
    ScanTokenAt(start);
}

[[gnu::always_inline]] inline void IFC_Tokenizer::TakeToken(const std::uint8_t* start,
                                                            const std::uint8_t* end, int pushed) {
    // Like the careful path, the byte behind the token has been read and is pushed back.
    token_.line = line_;
    token_.column = ColumnBehind(start + 1);
    cur_ = end + 1;
    pushBack_[0] = pushed;
    pushCount_ = 1;
}

[[gnu::always_inline]] inline void IFC_Tokenizer::ScanTokenAt(const std::uint8_t* start) {
    const std::uint8_t first = *start;
    const std::uint8_t* q = start + 1;  // the byte behind the token's first
    token_.userDefined = 0;
    // Punctuation, the most common token, is told by one lookup.
    const IFC_TokenKind punct = kPunctKind[first];
    if (punct != IFC_TokenKind::Invalid) {
        token_.kind = punct;
        token_.text = {};
        token_.line = line_;
        token_.column = ColumnBehind(q);
        pushCount_ = 0;
        cur_ = q;
        return;
    }
    switch (kStartKind[first]) {
        case StartKind::Hash: {
            std::uint64_t number = 0;
            unsigned count = ReadLeadingDigits(q, number);
            q += count;
            if (count == 8) {
                // Longer numbers: at most ten digits are taken here, the careful path takes more.
                for (; IsDigit(*q) && count < 10; ++q, ++count) {
                    number = number * 10 + static_cast<unsigned>(*q - '0');
                }
            }
            if (number == 0 || number > 0xFFFFFFFFull || IsDigit(*q) || IsUnsafeEnd(*q)) {
                return NextTokenCareful();
            }
            token_.kind = IFC_TokenKind::InstanceName;
            token_.instanceNumber = static_cast<std::uint32_t>(number);
            token_.text = {};
            return TakeToken(start, q, ifc_char::kUpper[*q]);
        }
        case StartKind::WordI:
            if (*q == 'S' || *q == 's' || IsUnsafeEnd(*q)) {
                return NextTokenCareful();
            }
            [[fallthrough]];
        case StartKind::Word: {
            bool lower = false;
            q = SkipName(start, lower);
            if (IsUnsafeEnd(*q)) {
                return NextTokenCareful();
            }
            if (lower) {
                return TakeLowerName(start, q);
            }
            token_.kind = IFC_TokenKind::Keyword;
            token_.text = std::string_view(reinterpret_cast<const char*>(start),
                                           static_cast<std::size_t>(q - start));
            return TakeToken(start, q, ifc_char::kUpper[*q]);
        }
        case StartKind::Number:
            return ScanNumberAt(start);
        case StartKind::Quote:
            return ScanStringAt(start);
        case StartKind::Dot:
            return ScanEnumerationAt(start);
        case StartKind::Punct:
        case StartKind::Careful:
        case StartKind::Blank:
        case StartKind::Newline:
            break;
    }
    return NextTokenCareful();
}

void IFC_Tokenizer::TakeLowerName(const std::uint8_t* start, const std::uint8_t* end) {
    text_.Text(true);
    char* out = text_.Extend(static_cast<std::uint32_t>(end - start));
    for (const std::uint8_t* s = start; s < end; ++s) {
        *out++ = static_cast<char>(ifc_char::kUpper[*s]);
    }
    token_.kind = IFC_TokenKind::Keyword;
    token_.text = text_.View();
    TakeToken(start, end, ifc_char::kUpper[*end]);
}

void IFC_Tokenizer::ScanEnumerationAt(const std::uint8_t* start) {
    bool lower = false;
    const std::uint8_t* q = SkipName(start + 1, lower);
    if (*q != '.' || q == start + 1) {
        return NextTokenCareful();
    }
    const auto length = static_cast<std::uint32_t>(q - start - 1);
    if (!lower) {
        token_.text = std::string_view(reinterpret_cast<const char*>(start + 1), length);
    } else {
        text_.Text(true);
        char* out = text_.Extend(length);
        for (const std::uint8_t* s = start + 1; s < q; ++s) {
            *out++ = static_cast<char>(ifc_char::kUpper[*s]);
        }
        token_.text = text_.View();
    }
    // The closing full stop is taken; nothing is pushed back.
    token_.kind = IFC_TokenKind::Enumeration;
    token_.line = line_;
    token_.column = ColumnBehind(start + 1);
    pushCount_ = 0;
    cur_ = q + 1;
}

void IFC_Tokenizer::ScanStringAt(const std::uint8_t* start) {
    // Only a string of plain characters closed by a single apostrophe: escapes, doubled
    // apostrophes, line breaks and bytes outside ASCII take the careful path.
    const std::uint8_t* q = SkipPlainString(start + 1);
    if (*q != '\'' || q[1] == '\'' || IsUnsafeEnd(q[1])) {
        return NextTokenCareful();
    }
    alphabet_ = 1;
    token_.kind = IFC_TokenKind::String;
    token_.kept = {};
    token_.text = std::string_view(reinterpret_cast<const char*>(start + 1),
                                   static_cast<std::size_t>(q - start - 1));
    // The careful path reads the byte behind the closing apostrophe raw and pushes it back.
    TakeToken(start, q + 1, q[1]);
}

namespace {

enum class ValueStart : std::uint8_t { Other, Hash, Number, Dollar, Star, Quote, Dot };

constexpr std::array<ValueStart, 256> kValueStart = [] {
    std::array<ValueStart, 256> table{};
    table['#'] = ValueStart::Hash;
    for (int c = '0'; c <= '9'; ++c) {
        table[c] = ValueStart::Number;
    }
    table['+'] = table['-'] = ValueStart::Number;
    table['$'] = ValueStart::Dollar;
    table['*'] = ValueStart::Star;
    table['\''] = ValueStart::Quote;
    table['.'] = ValueStart::Dot;
    return table;
}();

}  // namespace

void IFC_Tokenizer::ScanNumberAt(const std::uint8_t* start) {
    PlainNumber number;
    bool hasDigits = false;
    const std::uint8_t* q = ScanPlainNumber(start, number, hasDigits);
    if (hasDigits) {
        token_.text = {};
    }
    if (q == nullptr) {
        return NextTokenCareful();
    }
    if (number.isReal) {
        token_.kind = IFC_TokenKind::Real;
        token_.real = number.real;
    } else {
        token_.kind = IFC_TokenKind::Integer;
        token_.integer = number.integer;
    }
    TakeToken(start, q, ifc_char::kUpper[*q]);
}

IFC_TokenKind IFC_Tokenizer::TakeStraightValueAt(const std::uint8_t* start,
                                                 std::string_view& text) {
    const std::uint8_t* end = nullptr;  // the comma or parenthesis behind the value
    IFC_TokenKind kind = IFC_TokenKind::Invalid;
    switch (kValueStart[*start]) {
        case ValueStart::Hash: {
            std::uint64_t number = 0;
            const unsigned count = ReadLeadingDigits(start + 1, number);
            end = start + 1 + count;
            if (number == 0 || count == 8) {
                return IFC_TokenKind::Invalid;
            }
            if (*end != ',' && *end != ')') {
                return IFC_TokenKind::Invalid;
            }
            token_.instanceNumber = static_cast<std::uint32_t>(number);
            kind = IFC_TokenKind::InstanceName;
            break;
        }
        case ValueStart::Number: {
            PlainNumber number;
            bool hasDigits = false;
            end = ScanPlainNumber(start, number, hasDigits);
            if (end == nullptr || (*end != ',' && *end != ')')) {
                return IFC_TokenKind::Invalid;
            }
            if (number.isReal) {
                token_.real = number.real;
                kind = IFC_TokenKind::Real;
            } else {
                token_.integer = number.integer;
                kind = IFC_TokenKind::Integer;
            }
            break;
        }
        case ValueStart::Dollar:
            end = start + 1;
            kind = IFC_TokenKind::Dollar;
            break;
        case ValueStart::Star:
            end = start + 1;
            kind = IFC_TokenKind::Star;
            break;
        case ValueStart::Quote: {
            const std::uint8_t* q = SkipPlainString(start + 1);
            if (*q != '\'') {
                return IFC_TokenKind::Invalid;
            }
            end = q + 1;
            text = std::string_view(reinterpret_cast<const char*>(start + 1),
                                    static_cast<std::size_t>(q - start - 1));
            alphabet_ = 1;
            kind = IFC_TokenKind::String;
            break;
        }
        case ValueStart::Dot: {
            bool lower = false;
            const std::uint8_t* q = SkipName(start + 1, lower);
            if (*q != '.' || q == start + 1 || lower) {
                return IFC_TokenKind::Invalid;
            }
            end = q + 1;
            text = std::string_view(reinterpret_cast<const char*>(start + 1),
                                    static_cast<std::size_t>(q - start - 1));
            kind = IFC_TokenKind::Enumeration;
            break;
        }
        case ValueStart::Other:
            return IFC_TokenKind::Invalid;
    }
    if (*end != ',' && *end != ')') {
        return IFC_TokenKind::Invalid;
    }
    // The token is now the comma or parenthesis, as if the value and it were read one by one.
    token_.kind = *end == ',' ? IFC_TokenKind::Comma : IFC_TokenKind::CloseParen;
    token_.text = {};
    token_.line = line_;
    token_.column = ColumnBehind(end + 1);
    pushBack_[0] = *end;
    cur_ = end + 1;
    return kind;
}

bool IFC_Tokenizer::TakeStraightRecordStartAt(const std::uint8_t* start,
                                              std::string_view& keyword) {
    if (!IsStraightKeywordStart(start)) {
        return false;
    }
    bool lower = false;
    const std::uint8_t* q = SkipName(start, lower);
    if (lower || *q != '(') {
        return false;
    }
    keyword =
        std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(q - start));
    token_.kind = IFC_TokenKind::OpenParen;
    token_.text = {};
    token_.userDefined = 0;
    token_.line = line_;
    token_.column = ColumnBehind(q + 1);
    pushBack_[0] = '(';
    pushCount_ = 0;
    cur_ = q + 1;
    return true;
}

bool IFC_Tokenizer::TakeStraightRecordEndAt(const std::uint8_t* hash) {
    std::uint64_t number = 0;
    const unsigned count = ReadLeadingDigits(hash + 1, number);
    const std::uint8_t* equal = hash + 1 + count;
    if (number == 0 || count == 8 || *equal != '=') {
        return false;
    }
    // The line feed is read first, as the careful path reads it.
    cur_ = hash;
    NewLine();
    token_.kind = IFC_TokenKind::InstanceName;
    token_.instanceNumber = static_cast<std::uint32_t>(number);
    token_.text = {};
    token_.userDefined = 0;
    TakeToken(hash, equal, '=');
    return true;
}
