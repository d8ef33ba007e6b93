// The tokenizer's straight path: common tokens scanned whole from the buffer by table lookups.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "step/read/IFC_CharClass.h"
#include "step/read/IFC_Tokenizer.h"

namespace {

// How the first byte of a token is scanned on the straight path. Every byte that needs the
// careful path (a comment or directive, a keyword of the table, a binary, a user-defined
// keyword, a byte outside ASCII, the end of the buffer) is Careful.
enum class StartKind : std::uint8_t {
    Careful,
    Blank,
    Newline,
    Punct,
    Quote,
    Hash,
    Dot,
    Number,
    Word,
    WordI,  // "I" may begin "ISO-10303-21;": the next byte decides
};

constexpr std::array<StartKind, 256> kStartKind = [] {
    std::array<StartKind, 256> table{};
    for (int c : {32, 9, 11, 12, 13, 26}) {
        table[c] = StartKind::Blank;
    }
    table['\n'] = StartKind::Newline;
    for (int c : {'(', ')', ';', '$', '*', ',', '='}) {
        table[c] = StartKind::Punct;
    }
    table['\''] = StartKind::Quote;
    table['#'] = StartKind::Hash;
    table['.'] = StartKind::Dot;
    for (int c = '0'; c <= '9'; ++c) {
        table[c] = StartKind::Number;
    }
    table['+'] = table['-'] = StartKind::Number;
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[c] = table[c + 32] = StartKind::Word;
    }
    table['_'] = StartKind::Word;
    for (int c : {'D', 'E', 'H'}) {
        table[c] = table[c + 32] = StartKind::Careful;
    }
    table['I'] = table['i'] = StartKind::WordI;
    return table;
}();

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

// Bits of a byte inside a name: a word character, and a lower-case letter among them.
constexpr std::uint8_t kWordBit = 1;
constexpr std::uint8_t kLowerBit = 2;
constexpr std::array<std::uint8_t, 256> kNameBits = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if ((ifc_char::kClass[c] & ifc_char::kWord) != 0) {
            table[c] = kWordBit;
        }
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        table[c] |= kLowerBit;
    }
    return table;
}();

inline bool IsDigit(std::uint8_t b) noexcept { return static_cast<unsigned>(b - '0') < 10u; }

// Reads the run of decimal digits at `p` (the block's padding makes 8 bytes readable anywhere up
// to its terminating zero), at most 8 of them, into `value`, and answers how many there are.
inline unsigned ReadLeadingDigits(const std::uint8_t* p, std::uint64_t& value) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        // A byte is a digit when its high nibble is 3 and adding 6 leaves it at 3. A carry out of
        // a byte of 0xFA or more only reaches bytes behind that non-digit.
        constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
        constexpr std::uint64_t kThrees = 0x3030303030303030ull;
        const std::uint64_t off =
            ((chunk & kHigh) ^ kThrees) | (((chunk + 0x0606060606060606ull) & kHigh) ^ kThrees);
        // The top bit of every byte of `off` that is not zero, without carries between bytes.
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
        const std::uint64_t nonDigits = (off | ((off & kLow7) + kLow7)) & ~kLow7;
        const unsigned count =
            nonDigits == 0 ? 8u : static_cast<unsigned>(std::countr_zero(nonDigits)) / 8u;
        if (count == 0) {
            value = 0;
            return 0;
        }
        // The digits moved to the high end, zeros before them, then combined in three steps.
        std::uint64_t v = (chunk & 0x0F0F0F0F0F0F0F0Full) << (8 * (8 - count));
        v = v * 10 + (v >> 8);
        v = (((v & 0x000000FF000000FFull) * 0x000F424000000064ull) +
             (((v >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
            32;
        value = v & 0xFFFFFFFFull;
        return count;
    } else {
        unsigned count = 0;
        value = 0;
        while (count < 8 && IsDigit(p[count])) {
            value = value * 10 + static_cast<unsigned>(p[count] - '0');
            ++count;
        }
        return count;
    }
}

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};

// Appends the run of decimal digits at `p` to the digits in `m` (which wraps beyond 19 digits)
// and answers the byte behind the run.
inline const std::uint8_t* AppendDigits(const std::uint8_t* p, std::uint64_t& m) noexcept {
    for (;;) {
        std::uint64_t value = 0;
        const unsigned count = ReadLeadingDigits(p, value);
        m = m * kPowersOfTen[count] + value;
        p += count;
        if (count < 8) {
            return p;
        }
    }
}

// Answers the first byte at or behind `p` that is not a plain string character (printable, not
// an apostrophe or a backslash). The block's padding makes 16 bytes readable up to its zero.
inline const std::uint8_t* SkipPlainString(const std::uint8_t* p) noexcept {
#if defined(__SSE2__)
    for (;;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Printable: 32 to 126, that is byte - 32 at most 94 without wrapping.
        const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(32));
        const __m128i printable = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(94)), shifted);
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')),
                                             _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
        const auto plainMask =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(special, printable)));
        if (plainMask != 0xFFFFu) {
            return p + std::countr_one(plainMask);
        }
        p += 16;
    }
#else
    while ((ifc_char::kClass[*p] & ifc_char::kPlainString) != 0) {
        ++p;
    }
    return p;
#endif
}

// Answers the first byte behind the run of word characters at `p` and whether the run holds a
// lower-case letter. The block's padding makes 16 bytes readable anywhere up to its zero.
inline const std::uint8_t* SkipName(const std::uint8_t* p, bool& lower) noexcept {
#if defined(__SSE2__)
    const auto inRange = [](__m128i bytes, char low, char count) {
        const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(low));
        return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(static_cast<char>(count - 1))),
                              shifted);
    };
    unsigned lowerMask = 0;
    for (;;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lowers = inRange(bytes, 'a', 26);
        const __m128i words = _mm_or_si128(
            _mm_or_si128(inRange(bytes, 'A', 26), lowers),
            _mm_or_si128(inRange(bytes, '0', 10), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'))));
        const auto wordMask = static_cast<unsigned>(_mm_movemask_epi8(words));
        const auto lowerBits = static_cast<unsigned>(_mm_movemask_epi8(lowers));
        if (wordMask != 0xFFFFu) {
            const auto length = static_cast<unsigned>(std::countr_one(wordMask));
            lowerMask |= lowerBits & ((1u << length) - 1u);
            lower = lowerMask != 0;
            return p + length;
        }
        lowerMask |= lowerBits;
        p += 16;
    }
#else
    std::uint8_t bits = 0;
    for (std::uint8_t b; ((b = kNameBits[*p]) & kWordBit) != 0; ++p) {
        bits |= b;
    }
    lower = (bits & kLowerBit) != 0;
    return p;
#endif
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr std::uint64_t kMaxExactMantissa = 1ull << 53;

// A byte that cannot end a token on the straight path: the buffer's terminating zero (or a zero
// in the file), and line breaks and SUB, which the careful path reads across.
inline bool IsUnsafeEnd(std::uint8_t b) noexcept {
    return b == 0 || (ifc_char::kClass[b] & ifc_char::kSkipped) != 0;
}

// Converts the decimal m × 10^e10 as std::from_chars would, when both m and the power of ten are
// exact doubles: one correctly rounded operation then gives the correctly rounded value.
// Answers false for other values.
inline bool ConvertExactly(std::uint64_t m, int e10, double& value) noexcept {
    if (m > kMaxExactMantissa || e10 < -kMaxExactPower || e10 > kMaxExactPower) {
        return false;
    }
    const auto mantissa = static_cast<double>(m);
    value = e10 < 0 ? mantissa / kExactPowers[-e10] : mantissa * kExactPowers[e10];
    return true;
}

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
    token_.text = std::string_view(reinterpret_cast<const char*>(start + 1),
                                   static_cast<std::size_t>(q - start - 1));
    // The careful path reads the byte behind the closing apostrophe raw and pushes it back.
    TakeToken(start, q + 1, q[1]);
}

namespace {

// A number read straight from the block: its kind and value.
struct PlainNumber {
    bool isReal = false;
    std::int32_t integer = 0;
    double real = 0.0;
};

// Reads digits, optionally a full stop, digits and an exponent at `start`, as the careful path
// reads them (a leading "+" is not part of the converted text there either), and answers the byte
// behind the number. Answers null for any other form, for a value out of range (the careful path
// reports it) and for a number that the block's end or a line break may cut; `hasDigits` tells
// whether digits followed the sign.
[[gnu::always_inline]] inline const std::uint8_t* ScanPlainNumber(const std::uint8_t* start,
                                                                 PlainNumber& number,
                                                                 bool& hasDigits) noexcept {
    const std::uint8_t first = *start;
    const bool negative = first == '-';
    const std::uint8_t* digits = first == '+' || negative ? start + 1 : start;
    const std::uint8_t* q = digits;
    std::uint64_t m = 0;  // the digits as an integer, exact for up to 19 of them
    q = AppendDigits(q, m);
    const auto intDigits = static_cast<std::uint32_t>(q - digits);
    hasDigits = intDigits != 0;
    if (intDigits == 0) {
        return nullptr;
    }
    if (*q == '.') {
        ++q;
        const std::uint8_t* fraction = q;
        q = AppendDigits(q, m);
        const auto fracDigits = static_cast<std::int32_t>(q - fraction);
        std::int32_t exponent = 0;
        bool exponentExact = true;
        if (*q == 'E' || *q == 'e') {
            ++q;
            const bool exponentNegative = *q == '-';
            if (*q == '+' || *q == '-') {
                ++q;
            }
            if (!IsDigit(*q)) {
                return nullptr;
            }
            const std::uint8_t* exponentDigits = q;
            while (IsDigit(*q)) {
                exponent = exponent * 10 + (*q - '0');
                ++q;
                exponentExact = q - exponentDigits < 5;
                if (!exponentExact) {
                    break;
                }
            }
            while (IsDigit(*q)) {
                ++q;
            }
            exponent = exponentNegative ? -exponent : exponent;
        }
        if (IsUnsafeEnd(*q)) {
            return nullptr;
        }
        double value = 0.0;
        if (!exponentExact || intDigits + static_cast<std::uint32_t>(fracDigits) > 19 ||
            !ConvertExactly(m, exponent - fracDigits, value)) {
            const std::uint8_t* begin = first == '+' ? start + 1 : start;
            const char* stop = reinterpret_cast<const char*>(q);
            const auto result = std::from_chars(reinterpret_cast<const char*>(begin), stop, value);
            if (result.ec != std::errc() || result.ptr != stop || !std::isfinite(value)) {
                return nullptr;
            }
        } else if (negative) {
            value = -value;
        }
        number.isReal = true;
        number.real = value;
        return q;
    }
    if (*q == 'E' || *q == 'e' || IsUnsafeEnd(*q)) {
        return nullptr;
    }
    std::int32_t value = 0;
    if (intDigits <= 9) {
        value = static_cast<std::int32_t>(m);
        if (negative) {
            value = -value;
        }
    } else {
        const std::uint8_t* begin = first == '+' ? start + 1 : start;
        const char* stop = reinterpret_cast<const char*>(q);
        const auto result = std::from_chars(reinterpret_cast<const char*>(begin), stop, value);
        if (result.ec != std::errc() || result.ptr != stop) {
            return nullptr;
        }
    }
    number.isReal = false;
    number.integer = value;
    return q;
}

// How the first byte of a value in a list is read by TakeStraightValue; Other for every value
// that needs a token of its own.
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

IFC_TokenKind IFC_Tokenizer::TakeStraightValueAt(const std::uint8_t* start, std::string_view& text) {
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
    // Only the keywords that the straight token path itself takes as views of the block.
    const StartKind kind = kStartKind[*start];
    if (kind != StartKind::Word &&
        (kind != StartKind::WordI || start[1] == 'S' || start[1] == 's' || IsUnsafeEnd(start[1]))) {
        return false;
    }
    bool lower = false;
    const std::uint8_t* q = SkipName(start, lower);
    if (lower || *q != '(') {
        return false;
    }
    keyword = std::string_view(reinterpret_cast<const char*>(start),
                               static_cast<std::size_t>(q - start));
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
