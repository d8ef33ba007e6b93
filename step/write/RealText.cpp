// The quick way to the REAL text of a finite double, for the values it can prove it gets right.
#include "step/write/RealText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "step/write/DigitText.h"

namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kPowersOfTen[] = {1,
                                          10,
                                          100,
                                          1000,
                                          10000,
                                          100000,
                                          1000000,
                                          10000000,
                                          100000000,
                                          1000000000,
                                          10000000000,
                                          100000000000,
                                          1000000000000,
                                          10000000000000,
                                          100000000000000,
                                          1000000000000000,
                                          10000000000000000,
                                          100000000000000000};

// The largest scale 10^k whose 5^k, times a 53-bit mantissa, still fits 128 bits with room.
constexpr int kLargestScale = 22;

// 5^0 to 5^22, looked up rather than multiplied out per value.
constexpr std::array<std::uint64_t, kLargestScale + 1> kPowersOfFive = [] {
    std::array<std::uint64_t, kLargestScale + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();

std::uint64_t PowerOfFive(int k) { return kPowersOfFive[static_cast<std::size_t>(k)]; }

constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 52;

// Writes the "%G" text of the decimal digits (no trailing zero) whose first digit stands for
// 10^exponent, with the full stop always in the mantissa.
std::size_t WriteDecimal(bool negative, const char* digitText, int digitCount, int exponent,
                         char* text) {
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    if (exponent >= 0) {  // digits before and after the full stop ("848.118")
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) {
            *out++ = i < digitCount ? digitText[i] : '0';
        }
        *out++ = '.';
        for (int i = whole; i < digitCount; ++i) {
            *out++ = digitText[i];
        }
    } else if (exponent >= -4) {  // "0.00125"
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i) {
            *out++ = '0';
        }
        for (int i = 0; i < digitCount; ++i) {
            *out++ = digitText[i];
        }
    } else {  // "1.25E-07": below 10^-4 the exponent form, with two exponent digits at least
        *out++ = digitText[0];
        *out++ = '.';
        for (int i = 1; i < digitCount; ++i) {
            *out++ = digitText[i];
        }
        *out++ = 'E';
        *out++ = '-';
        const int magnitudeExponent = -exponent;
        if (magnitudeExponent < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, text + 31, magnitudeExponent).ptr;
    }
    return static_cast<std::size_t>(out - text);
}

// Powers of ten as doubles, from 10^-22 to 10^22: the positive ones exact, the others the
// nearest doubles, good enough to place a value in its decade before the exact check.
constexpr double kDecades[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
                               1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
                               1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
                               1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
                               1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};

// The decade of a value from its biased binary exponent, for the exponents the quick path can
// take (2^-63 to 2^64): the decade of the binade's lowest value, and the power of ten inside the
// binade from which on the decade is one higher (infinity when there is none). One lookup and
// one comparison place a value, where estimating and correcting takes two dependent lookups.
struct DecadeStep {
    double threshold;
    std::int32_t decade;
};
constexpr int kFirstTabledExponent = 960;
constexpr int kTabledExponents = 128;
constexpr std::array<DecadeStep, kTabledExponents> kDecadeSteps = [] {
    std::array<DecadeStep, kTabledExponents> steps{};
    for (int i = 0; i < kTabledExponents; ++i) {
        // floor(binary exponent * log10(2)), then corrected against the table of powers, as a
        // value at the bottom of the binade (a power of two) is placed.
        const int power = kFirstTabledExponent + i - 1023;
        int decade = (power * 78913) >> 18;
        double bottom = 1.0;
        for (int k = 0; k < (power < 0 ? -power : power); ++k) {
            bottom = power < 0 ? bottom / 2 : bottom * 2;
        }
        if (bottom >= kDecades[decade + 1 + kLargestScale]) {
            ++decade;
        } else if (bottom < kDecades[decade + kLargestScale]) {
            --decade;
        }
        steps[i].decade = decade;
        steps[i].threshold = std::numeric_limits<double>::infinity();  // no power of ten in it
        if (decade + 1 <= kLargestScale && kDecades[decade + 1 + kLargestScale] < bottom * 2) {
            steps[i].threshold = kDecades[decade + 1 + kLargestScale];
        }
    }
    return steps;
}();

// The value rounded to `precision` significant digits, as digits / 10^scale, and its distance
// |scaled - digits * 2^shift| from the value. The rounding is exact: magnitude * 10^scale is
// scaled / 2^shift (both integers), rounded to the nearest integer. Every value the quick path
// takes has a shift from 1 to 63, so the digits and the distance each fit 64 bits. Answers false
// for a tie (left to the careful path), for a shift outside that range, or when the digits are
// not `precision` many (the decade was misjudged). Rounding up or down takes no branch: the
// direction of a coordinate's last digit cannot be foreseen.
inline bool RoundedDigits(std::uint64_t mantissa, int exponent, int scale, int precision,
                          std::uint64_t& digits, std::uint64_t& distance) {
    const int shift = -exponent - scale;
    if (shift <= 0 || shift >= 64 || scale < 0 || scale > kLargestScale) {
        return false;
    }
    const Wide scaled = static_cast<Wide>(mantissa) * PowerOfFive(scale);
    const auto low = static_cast<std::uint64_t>(scaled);
    const auto high = static_cast<std::uint64_t>(scaled >> 64);
    if ((high >> shift) != 0) {
        return false;  // the digits would not fit 64 bits
    }
    const std::uint64_t unit = std::uint64_t{1} << shift;
    const std::uint64_t below = low & (unit - 1);
    const std::uint64_t half = unit >> 1;
    // All ones when the value rounds up; a mask, as a compiler would branch on a plain choice.
    const std::uint64_t up = 0 - static_cast<std::uint64_t>(below > half);
    digits = ((low >> shift) | (high << (64 - shift))) + (up & 1);
    distance = below ^ ((below ^ (unit - below)) & up);
    return below != half && digits >= kPowersOfTen[precision - 1] &&
           digits < kPowersOfTen[precision];
}

// True when digits / 10^scale reads back as the value: it lies less than half a unit in the
// last place away (a tie, which reading would settle by the even mantissa, cannot occur: the
// bound is odd). For a power of two the nearer neighbour below sets the bound on both sides.
inline bool ReadsBack(std::uint64_t distance, int scale, std::uint64_t mantissa) {
    const Wide bound = PowerOfFive(scale);
    const Wide twice = static_cast<Wide>(distance) * (mantissa == kLeadingBit ? 4 : 2);
    return twice < bound;
}

// The `precision` (16 or 17) digits of `digits` as characters, first digit in the lowest byte of
// `first`, the next sixteen in `second` and `third` (zero past the last digit), and their
// count without trailing zeros. The digits stay in registers: the caller places them with
// whole-word stores, never reading back bytes it has just stored.
inline int SpellDigits(std::uint64_t digits, int precision, std::uint64_t& first,
                       std::uint64_t& second, std::uint64_t& third) {
    using namespace ifc_digits;
    std::uint64_t lead = 0;
    if (precision == 17) {
        lead = digits / 10000000000000000ull;
        digits -= lead * 10000000000000000ull;
    }
    const std::uint64_t upper = EightDigitValues(static_cast<std::uint32_t>(digits / 100000000u));
    const std::uint64_t lower = EightDigitValues(static_cast<std::uint32_t>(digits % 100000000u));
    // Counted without a branch: short decimals and full-length ones alternate unpredictably.
    const int lowerTrailing = std::countl_zero(lower) >> 3;  // 8 when the lower half is zero
    const int upperTrailing = std::countl_zero(upper) >> 3;
    const int trailing = lowerTrailing + (lower == 0 ? upperTrailing : 0);
    const std::uint64_t high = upper + kDigitZeros;
    const std::uint64_t low = lower + kDigitZeros;
    if (precision == 17) {
        first = (lead + '0') | (high << 8);
        second = (high >> 56) | (low << 8);
        third = low >> 56;
    } else {
        first = high;
        second = low;
        third = 0;
    }
    return precision - trailing;
}

constexpr std::uint64_t kLeadingZerosText = 0x3030303030302E30ull;  // "0.000000"

// Writes digits / 10^scale (`precision` digits, the first standing for 10^decade, decade at
// most 14) without its trailing zeros into room of kRealQuickRoom bytes.
std::size_t WriteRounded(bool negative, std::uint64_t digits, int precision, int decade,
                         char* text) {
    using ifc_digits::StoreWord;
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t third = 0;
    const int digitCount = SpellDigits(digits, precision, first, second, third);
    char* out = text + (negative ? 1 : 0);
    text[0] = '-';
    if (decade >= 0) {  // digits before and after the full stop ("848.118"), 1 to 15 before it
        // The full stop goes into the first or the second word of digits, at byte `place`; the
        // words after it move up one byte. Chosen by masks, as the decade varies from value to
        // value.
        const int whole = decade + 1;
        const bool inSecond = whole >= 8;
        const std::uint64_t word = inSecond ? second : first;
        const int place = 8 * (whole & 7);
        const std::uint64_t before = (std::uint64_t{1} << place) - 1;
        const std::uint64_t dotted =
            (word & before) | (std::uint64_t{'.'} << place) | ((word & ~before) << 8);
        StoreWord(out, inSecond ? first : dotted);
        StoreWord(out + 8, inSecond ? dotted : (first >> 56) | (second << 8));
        StoreWord(out + 16, (second >> 56) | (third << 8));
        const int fraction = digitCount > whole ? digitCount - whole : 0;
        return static_cast<std::size_t>(out + whole + 1 + fraction - text);
    }
    if (decade >= -4) {  // "0.00125": "0." and 0 to 3 zeros before the digits
        const int lead = 8 * (1 - decade);
        StoreWord(out, (kLeadingZerosText & ((std::uint64_t{1} << lead) - 1)) | (first << lead));
        StoreWord(out + 8, (first >> (64 - lead)) | (second << lead));
        StoreWord(out + 16, (second >> (64 - lead)) | (third << lead));
        return static_cast<std::size_t>(out + (1 - decade) + digitCount - text);
    }
    char digitText[24];
    StoreWord(digitText, first);
    StoreWord(digitText + 8, second);
    StoreWord(digitText + 16, third);
    return WriteDecimal(negative, digitText, digitCount, decade, text);
}

// Integers below 10^15 print all their digits in both precisions and read back exactly.
constexpr double kLargestQuickInteger = 1e15;

std::size_t FormatInteger(bool negative, double magnitude, char* text) {
    text[0] = '-';
    char* out = text + (negative ? 1 : 0);
    out = ifc_digits::WriteUnsignedBelow1e16(out, static_cast<std::uint64_t>(magnitude));
    *out++ = '.';
    return static_cast<std::size_t>(out - text);
}

}  // namespace

std::size_t FormatRealQuickInRoom(double value, char* room) noexcept {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const double magnitude = std::fabs(value);
    if (magnitude < kLargestQuickInteger &&
        static_cast<double>(static_cast<std::uint64_t>(magnitude)) == magnitude) {
        return FormatInteger(negative, magnitude, room);
    }
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) {
        return 0;  // a subnormal value, or one that is not finite
    }
    // value = mantissa * 2^exponent, the mantissa's leading bit at 2^52. A power of two (mantissa
    // 2^52) has a neighbour below it twice as near as the one above.
    const std::uint64_t mantissa = (bits & (kLeadingBit - 1)) | kLeadingBit;
    const int exponent = biased - 1075;
    // The decade of the value: 10^decade <= magnitude < 10^(decade + 1). A decade misjudged by
    // one (the powers below 1 are not exact) gives digits of the wrong count, which the rounding
    // refuses.
    const auto tabled = static_cast<unsigned>(biased - kFirstTabledExponent);
    if (tabled >= static_cast<unsigned>(kTabledExponents)) {
        return 0;
    }
    const DecadeStep& step = kDecadeSteps[tabled];
    const int decade = step.decade + (magnitude >= step.threshold ? 1 : 0);
    // Sixteen digits when they read back, seventeen otherwise; the scale must stay within the
    // exact comparison. A power of ten is left to the careful path: below it the next decimals
    // of the same precision lie ten times closer.
    const int scale16 = 15 - decade;
    if (scale16 < 1 || scale16 + 1 > kLargestScale) {
        return 0;
    }
    std::uint64_t digits16 = 0;
    std::uint64_t distance16 = 0;
    if (!RoundedDigits(mantissa, exponent, scale16, 16, digits16, distance16)) {
        return 0;
    }
    if (ReadsBack(distance16, scale16, mantissa)) {
        return digits16 == kPowersOfTen[15] ? 0 : WriteRounded(negative, digits16, 16, decade, room);
    }
    std::uint64_t digits17 = 0;
    std::uint64_t distance17 = 0;
    if (!RoundedDigits(mantissa, exponent, scale16 + 1, 17, digits17, distance17) ||
        digits17 == kPowersOfTen[16]) {
        return 0;
    }
    return WriteRounded(negative, digits17, 17, decade, room);
}

std::size_t FormatRealQuick(double value, char* text) noexcept {
    char room[kRealQuickRoom];
    const std::size_t length = FormatRealQuickInRoom(value, room);
    std::memcpy(text, room, length);
    return length;
}
