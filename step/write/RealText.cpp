// The quick way to the REAL text of a finite double, for the values it can prove it gets right.
#include "step/write/RealText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// "00" to "99": the text of a number below 100 in two characters.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Integers below 10^15 print all their digits in both precisions and read back exactly.
constexpr double kLargestQuickInteger = 1e15;

std::size_t FormatInteger(double value, char* text) {
    char* out = text;
    if (std::signbit(value)) {
        *out++ = '-';
    }
    out = std::to_chars(out, text + 31, static_cast<std::uint64_t>(std::fabs(value))).ptr;
    *out++ = '.';
    return static_cast<std::size_t>(out - text);
}

// A finite positive double as mantissa * 2^exponent, with the mantissa's leading bit at 2^52.
// Answers false for a subnormal value, whose mantissa is shorter. A power of two (mantissa
// 2^52) has a neighbour below it twice as near as the one above.
bool SplitValue(double magnitude, std::uint64_t& mantissa, int& exponent) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        return false;
    }
    mantissa = fraction | kLeadingBit;
    exponent = biased - 1075;
    return true;
}

// True when digits / 10^scale reads back as the value: it lies less than half a unit in the
// last place away (a tie, which reading would settle by the even mantissa, is left alone). For a
// power of two the nearer neighbour below sets the bound on both sides.
bool ReadsBack(Wide distance, int scale, std::uint64_t mantissa) {
    const Wide bound = PowerOfFive(scale);
    return mantissa == kLeadingBit ? 4 * distance < bound : 2 * distance < bound;
}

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

double Decade(int power) { return kDecades[power + kLargestScale]; }

// The value rounded to `precision` significant digits, as digits / 10^scale, and its distance
// |scaled - digits * 2^shift| from the value. The rounding is exact: magnitude * 10^scale is
// scaled / 2^shift (both integers), rounded to the nearest integer. Answers false for a tie (left to the
// careful path), when the numbers do not fit, or when the digits are not `precision` many (the
// decade was misjudged).
bool RoundedDigits(std::uint64_t mantissa, int exponent, int scale, int precision,
                   std::uint64_t& digits, Wide& distance) {
    const int shift = -exponent - scale;
    if (shift <= 0 || shift >= 120 || scale < 0 || scale > kLargestScale) {
        return false;
    }
    const Wide scaled = static_cast<Wide>(mantissa) * PowerOfFive(scale);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    const Wide rounded = (scaled + half) >> shift;
    const Wide decimal = rounded << shift;
    distance = scaled > decimal ? scaled - decimal : decimal - scaled;
    if (distance == half || rounded < kPowersOfTen[precision - 1] ||
        rounded >= kPowersOfTen[precision]) {
        return false;
    }
    digits = static_cast<std::uint64_t>(rounded);
    return true;
}

// Writes digits / 10^scale (`precision` digits, the first standing for 10^decade) without its
// trailing zeros. A power of ten is left to the careful path: below it the next decimals of
// the same precision lie ten times closer.
std::size_t WriteRounded(bool negative, std::uint64_t digits, int precision, int decade,
                         char* text) {
    if (digits == kPowersOfTen[precision - 1]) {
        return 0;
    }
    // All `precision` digits, two at a time from the right, then the trailing zeros dropped.
    char digitText[20];
    int position = precision;
    while (position >= 2) {
        const auto pair = static_cast<std::uint32_t>(digits % 100);
        digits /= 100;
        position -= 2;
        digitText[position] = kDigitPairs[2 * pair];
        digitText[position + 1] = kDigitPairs[2 * pair + 1];
    }
    if (position == 1) {
        digitText[0] = static_cast<char>('0' + digits);
    }
    int digitCount = precision;
    while (digitText[digitCount - 1] == '0') {
        --digitCount;
    }
    return WriteDecimal(negative, digitText, digitCount, decade, text);
}

}  // namespace

std::size_t FormatRealQuick(double value, char* text) noexcept {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < kLargestQuickInteger &&
        static_cast<double>(static_cast<std::uint64_t>(magnitude)) == magnitude) {
        return FormatInteger(value, text);
    }
    std::uint64_t mantissa = 0;
    int exponent = 0;
    if (!SplitValue(magnitude, mantissa, exponent)) {
        return 0;
    }
    // The decade of the value: 10^decade <= magnitude < 10^(decade + 1).
    // floor((exponent + 52) * log10(2)): 78913 / 2^18 is log10(2) closely enough for every
    // exponent a double has; the shift of a negative product rounds down as floor does.
    int decade = ((exponent + 52) * 78913) >> 18;
    if (decade < -kLargestScale || decade >= kLargestScale) {
        return 0;
    }
    if (magnitude >= Decade(decade + 1)) {
        ++decade;
    } else if (magnitude < Decade(decade)) {
        --decade;
    }
    // Sixteen digits when they read back, seventeen otherwise; the scale must stay within the
    // exact 128-bit comparison.
    const int scale16 = 15 - decade;
    if (scale16 < 1 || scale16 + 1 > kLargestScale) {
        return 0;
    }
    std::uint64_t digits = 0;
    Wide distance = 0;
    if (!RoundedDigits(mantissa, exponent, scale16, 16, digits, distance)) {
        return 0;
    }
    if (ReadsBack(distance, scale16, mantissa)) {
        return WriteRounded(value < 0, digits, 16, decade, text);
    }
    if (!RoundedDigits(mantissa, exponent, scale16 + 1, 17, digits, distance)) {
        return 0;
    }
    return WriteRounded(value < 0, digits, 17, decade, text);
}
