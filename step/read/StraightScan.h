// Scanners shared by the tokenizer's and the parser's straight paths: runs of bytes read whole.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "step/read/IFC_CharClass.h"

// Every scanner here reads within a block that ends in a zero byte followed by padding (see
// IFC_Tokenizer::kBlockPadding): the zero stops each of them, and none reads further than the
// padding behind it.
namespace ifc_straight {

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
[[gnu::always_inline]] inline unsigned ReadLeadingDigits(const std::uint8_t* p,
                                                         std::uint64_t& value) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        // A byte is a digit when neither adding 0x46 nor subtracting 0x30 sets its top bit. A
        // carry or borrow only runs from a byte into the bytes behind it, so the first byte
        // flagged is the first non-digit; with none flagged all eight are digits (64 / 8).
        const std::uint64_t nonDigits =
            ((chunk + 0x4646464646464646ull) | (chunk - 0x3030303030303030ull)) &
            0x8080808080808080ull;
        const unsigned digitBits = static_cast<unsigned>(std::countr_zero(nonDigits)) & ~7u;
        if (digitBits == 0) {
            value = 0;
            return 0;
        }
        // The digits moved to the high end, zeros before them (64 - digitBits bits, taken modulo
        // 64 so that eight digits stay), then combined in three steps.
        std::uint64_t v = (chunk & 0x0F0F0F0F0F0F0F0Full) << ((0u - digitBits) & 63u);
        v = v * 10 + (v >> 8);
        v = (((v & 0x000000FF000000FFull) * 0x000F424000000064ull) +
             (((v >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
            32;
        value = v & 0xFFFFFFFFull;
        return digitBits / 8u;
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

// 10^0 to 10^19, every power of ten that a 64-bit unsigned integer holds.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> table{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : table) {
        entry = power;
        power *= 10;
    }
    return table;
}();

// Appends the run of decimal digits at `p` to the digits in `m` (which wraps beyond 19 digits)
// and answers the byte behind the run.
[[gnu::always_inline]] inline const std::uint8_t* AppendDigits(const std::uint8_t* p,
                                                               std::uint64_t& m) noexcept {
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

#if defined(__SSE2__)
// One bit per byte of `bytes`, set for an upper-case letter, a digit or "_".
inline unsigned UpperNameMask(__m128i bytes) noexcept {
    const __m128i upper = _mm_sub_epi8(bytes, _mm_set1_epi8('A'));
    const __m128i digit = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i words = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(upper, _mm_set1_epi8(25)), upper),
                     _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit)),
        _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')));
    return static_cast<unsigned>(_mm_movemask_epi8(words));
}
#endif

inline bool IsUpperNameByte(std::uint8_t b) noexcept {
    return (kNameBits[b] & (kWordBit | kLowerBit)) == kWordBit;
}

// Answers the first byte at or behind `p` that is not an upper-case letter, a digit or "_". A
// name holding a lower-case letter stops there, at a byte that can neither be "(" nor ".". The
// block's padding makes 16 bytes readable anywhere up to its zero.
inline const std::uint8_t* SkipUpperName(const std::uint8_t* p) noexcept {
#if defined(__SSE2__)
    for (;;) {
        const unsigned wordMask =
            UpperNameMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        if (wordMask != 0xFFFFu) {
            return p + std::countr_one(wordMask);
        }
        p += 16;
    }
#else
    while (IsUpperNameByte(*p)) {
        ++p;
    }
    return p;
#endif
}

// Reads the run of upper-case letters, digits and "_" at `p` as SkipUpperName does and copies
// it to `copy` while reading, in pieces of sixteen bytes (the last one holds bytes behind the
// run). Answers the first byte behind the run, or null when a piece would pass `copyEnd`; the
// room from `copy` to the end of the last piece holds the run rounded up to eight bytes and a
// terminating zero.
inline const std::uint8_t* CopyUpperName(const std::uint8_t* p, char* copy,
                                         const char* copyEnd) noexcept {
#if defined(__SSE2__)
    for (;;) {
        if (copyEnd - copy < 16) {
            return nullptr;
        }
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(copy), bytes);
        const unsigned wordMask = UpperNameMask(bytes);
        if (wordMask != 0xFFFFu) {
            return p + std::countr_one(wordMask);
        }
        p += 16;
        copy += 16;
    }
#else
    const std::uint8_t* end = SkipUpperName(p);
    const auto length = static_cast<std::size_t>(end - p);
    if (static_cast<std::size_t>(copyEnd - copy) < ((length + 16) & ~std::size_t{15})) {
        return nullptr;
    }
    std::memcpy(copy, p, length);
    return end;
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

// True when a name at `start` is a keyword that the straight token path takes as a view of the
// block: not one that may begin a keyword of the file's own frame ("DATA;", "ENDSEC;",
// "ISO-10303-21;", ...), which the careful path matches first.
inline bool IsStraightKeywordStart(const std::uint8_t* start) noexcept {
    const StartKind kind = kStartKind[*start];
    return kind == StartKind::Word || (kind == StartKind::WordI && start[1] != 'S' &&
                                       start[1] != 's' && !IsUnsafeEnd(start[1]));
}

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

// Reads a number of the common forms: an optional sign, one to seven digits, and either nothing
// more (an integer) or a full stop and up to fifteen digits (a real) whose digits make a mantissa
// of at most 2^53, with a comma or a closing parenthesis right behind it. Answers that byte, with
// the number exactly as ScanPlainNumber reads it (one division of the exact mantissa by an exact
// power of ten rounds it correctly), or null for every other form, which ScanPlainNumber reads.
[[gnu::always_inline]] inline const std::uint8_t* ScanCommonNumber(const std::uint8_t* start,
                                                                   PlainNumber& number) noexcept {
    const std::uint8_t first = *start;
    const bool negative = first == '-';
    const std::uint8_t* q = first == '+' || negative ? start + 1 : start;
    std::uint64_t whole = 0;
    const unsigned wholeCount = ReadLeadingDigits(q, whole);
    if (wholeCount == 0 || wholeCount == 8) {
        return nullptr;
    }
    q += wholeCount;
    if (*q == '.') {
        std::uint64_t fraction = 0;
        unsigned fractionCount = ReadLeadingDigits(++q, fraction);
        q += fractionCount;
        if (fractionCount == 8) {
            std::uint64_t more = 0;
            const unsigned moreCount = ReadLeadingDigits(q, more);
            if (moreCount == 8) {
                return nullptr;
            }
            q += moreCount;
            fraction = fraction * kPowersOfTen[moreCount] + more;
            fractionCount += moreCount;
        }
        if ((*q != ',' && *q != ')') || wholeCount + fractionCount > 19) {
            return nullptr;
        }
        const std::uint64_t mantissa = whole * kPowersOfTen[fractionCount] + fraction;
        if (mantissa > kMaxExactMantissa) {
            return nullptr;
        }
        const double value = static_cast<double>(mantissa) / kExactPowers[fractionCount];
        number.isReal = true;
        number.real = negative ? -value : value;
        return q;
    }
    if (*q != ',' && *q != ')') {
        return nullptr;
    }
    const auto value = static_cast<std::int32_t>(whole);
    number.isReal = false;
    number.integer = negative ? -value : value;
    return q;
}

}  // namespace ifc_straight
