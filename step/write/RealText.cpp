// The quick way to the REAL text of a finite double, for the values it can prove it gets right.
#include "step/write/RealText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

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
                                          10000000000000000};

// The largest scale 10^k whose 5^k, times a 53-bit mantissa, still fits 128 bits with room.
constexpr int kLargestScale = 22;

constexpr std::uint64_t PowerOfFive(int k) {
    std::uint64_t power = 1;
    for (int i = 0; i < k; ++i) {
        power *= 5;
    }
    return power;
}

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

// True when the decimal digits / 10^scale (`digitCount` digits) are `magnitude` rounded to
// `precision` significant digits: the decimal lies less than half a unit of the last of those
// digits away from the value. The comparison is exact: magnitude * 10^scale * 2^shift and
// digits * 2^shift are both integers.
bool IsRoundedValue(double magnitude, std::uint64_t digits, int scale, int digitCount,
                    int precision) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent - scale;  // magnitude * 10^scale = scaled / 2^shift
    if (shift < 0 || shift + std::bit_width(digits) > 120) {
        return false;
    }
    const Wide scaled = static_cast<Wide>(mantissa) * PowerOfFive(scale);
    const Wide decimal = static_cast<Wide>(digits) << shift;
    const Wide distance = scaled > decimal ? scaled - decimal : decimal - scaled;
    if (distance >= (static_cast<Wide>(1) << 60)) {
        return false;
    }
    // |value - decimal| < 10^(digitCount - precision) / 2 in units of the decimal's last digit
    return 2 * distance * kPowersOfTen[precision - digitCount] < (static_cast<Wide>(1) << shift);
}

}  // namespace

std::size_t FormatRealQuick(double value, char* text) noexcept {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < kLargestQuickInteger && magnitude == std::trunc(magnitude)) {
        return FormatInteger(value, text);
    }
    // The shortest digits that read back, as "d.ddde-XX".
    char shortest[40];
    const auto printed = std::to_chars(shortest, shortest + sizeof shortest, magnitude,
                                       std::chars_format::scientific);
    if (printed.ec != std::errc()) {
        return 0;
    }
    char digitText[20];
    int digitCount = 0;
    std::uint64_t digits = 0;
    const char* c = shortest;
    for (; c < printed.ptr && *c != 'e'; ++c) {
        if (*c != '.') {
            if (digitCount == 17) {
                return 0;
            }
            digitText[digitCount++] = *c;
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
        }
    }
    int exponent = 0;
    if (c == printed.ptr || std::from_chars(c + (c[1] == '+' ? 2 : 1), printed.ptr, exponent).ec !=
                                std::errc()) {
        return 0;
    }
    const int scale = digitCount - 1 - exponent;  // digits / 10^scale is the shortest decimal
    // A power of ten has finer neighbours below it than above: the careful path decides.
    if (scale < 1 || scale > kLargestScale || digits == 1) {
        return 0;
    }
    // Sixteen digits are written when they read back, and they do exactly when the shortest
    // decimal has at most sixteen; otherwise seventeen.
    const int precision = digitCount <= 16 ? 16 : 17;
    if (!IsRoundedValue(magnitude, digits, scale, digitCount, precision)) {
        return 0;
    }
    char* out = text;
    if (value < 0) {
        *out++ = '-';
    }
    if (exponent >= 0) {  // digits before and after the full stop ("848.118")
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) {
            *out++ = digitText[i];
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
