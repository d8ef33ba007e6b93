// RecordDigestValues: the rounding of reals to the digits a digest takes, and how the walk
// takes each kind of attribute.
#include "exchange/file/RecordDigestValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace record_digest {

namespace {

// Every decimal of 15 significant digits reads as a double that gives those digits back, which
// is not so of 16: 15 is the most a peer's spelling may drop and still tell the same value.
constexpr int kDigestedDigits = 15;
constexpr std::int32_t kInfiniteExponent = 0x7fffffff;
// 10^k for k up to 22, every one of them a double exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kDigitsBound = 1e15;  // 10^kDigestedDigits
// The same as whole numbers, 10^k for k up to kDigestedDigits - 1.
constexpr std::int64_t kWholePowersOfTen[] = {
    1,           10,           100,           1000,           10000,
    100000,      1000000,      10000000,      100000000,      1000000000,
    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
constexpr std::int64_t kWholeDigitsBound = 1000000000000000;
// The largest double, 1.7976931348623157e308, rounded: an unset real holds it, and many records
// do, where its conversion would print 309 digits each time.
constexpr RoundedReal kLargestRounded{179769313486232, 308 - (kDigestedDigits - 1)};

// The rounding of a magnitude by printf's decimal conversion: exact for every double, and taken
// where the product below cannot be made exact (below 1e-8 and from 1e15 up).
RoundedReal RoundedByConversion(double magnitude) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", kDigestedDigits - 1, magnitude);
    RoundedReal rounded;
    const char* c = text;
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') rounded.digits = rounded.digits * 10 + (*c - '0');
    }
    if (*c == 'e') rounded.exponent = static_cast<std::int32_t>(std::atoi(c + 1));
    rounded.exponent -= kDigestedDigits - 1;
    return rounded;
}

}  // namespace

RoundedReal RoundedToDigestedDigits(double value) {
    if (value == 0.0) return {};
    if (std::isinf(value)) {
        return {static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(value)), kInfiniteExponent};
    }
    const double magnitude = std::fabs(value);
    RoundedReal rounded;
    // The decimal exponent of the magnitude, or one below it (the binary exponent times
    // log10(2), 78913 / 2^18, floored): 10^power brings it to between 10^(kDigestedDigits - 1)
    // and 10 kDigitsBound.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const int binary = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    int power = kDigestedDigits - 1 - ((binary * 78913) >> 18);
    if (magnitude == std::numeric_limits<double>::max()) {
        rounded = kLargestRounded;
    } else if (magnitude < 1e-8 || magnitude >= kDigitsBound || power < 0 || power > 22) {
        rounded = RoundedByConversion(magnitude);
    } else if (const auto whole = static_cast<std::int64_t>(magnitude);
               static_cast<double>(whole) == magnitude) {
        // A whole number, as most coordinates are: its digits are whole * 10^power exactly.
        std::int64_t digits = whole * kWholePowersOfTen[power];
        if (digits >= kWholeDigitsBound) {
            power -= 1;
            digits = whole * kWholePowersOfTen[power];
        }
        rounded = {digits, -power};
    } else {
        double product = magnitude * kPowersOfTen[power];
        if (product >= kDigitsBound) {
            power -= 1;
            product = magnitude * kPowersOfTen[power];
        }
        // The product exactly: product + error. Rounded to the nearest whole number, ties to
        // even; product - nearest is exact, being at most a half and both near each other.
        const double error = std::fma(magnitude, kPowersOfTen[power], -product);
        // 2^52 added and taken away leaves the nearest whole number, ties to even.
        constexpr double kWhole = 4503599627370496.0;
        double nearest = (product + kWhole) - kWhole;
        const double below = product - nearest;
        const double toUpperHalf = 0.5 - below;
        const double toLowerHalf = -0.5 - below;
        const auto odd = [](double whole) { return (static_cast<std::int64_t>(whole) & 1) != 0; };
        if (error > toUpperHalf || (error == toUpperHalf && error != 0.0 && odd(nearest))) {
            nearest += 1.0;
        } else if (error < toLowerHalf || (error == toLowerHalf && error != 0.0 && odd(nearest))) {
            nearest -= 1.0;
        }
        rounded.digits = static_cast<std::int64_t>(nearest);
        rounded.exponent = -power;
        if (nearest >= kDigitsBound) {
            rounded.digits /= 10;
            rounded.exponent += 1;
        }
    }
    if (value < 0.0) rounded.digits = -rounded.digits;
    return rounded;
}

WalkKind KindOf(const IFC_AttributeDesc& a) {
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            return WalkKind::Reference;
        case IFC_AttrKind::Select:
            return IsSelectOf(a, IFC_SelectType::MeasureValue) ? WalkKind::Measure
                                                               : WalkKind::Select;
        case IFC_AttrKind::Aggregate:
            return WalkKind::Aggregate;
        case IFC_AttrKind::String:
            return WalkKind::String;
        case IFC_AttrKind::Enumeration:
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            return WalkKind::Word;
        case IFC_AttrKind::Integer:
            return WalkKind::Integer;
        case IFC_AttrKind::Real:
            return WalkKind::Real;
        case IFC_AttrKind::Number:
            return WalkKind::Number;
    }
    return WalkKind::None;
}

WalkKind ElementKindOf(const IFC_AttributeDesc& a) {
    switch (a.elementKind) {
        case IFC_ElementKind::Reference:
            return WalkKind::Reference;
        case IFC_ElementKind::Select:
            if (IsSelectOf(a, IFC_SelectType::MeasureValue)) return WalkKind::None;
            return IsSelectOf(a, IFC_SelectType::TrimmingSelect) ? WalkKind::Trimming
                                                                 : WalkKind::Select;
        case IFC_ElementKind::String:
            return WalkKind::String;
        case IFC_ElementKind::Real:
        case IFC_ElementKind::LengthMeasure:
            return WalkKind::Real;
        case IFC_ElementKind::Integer:
            return WalkKind::Integer;
        default:
            return WalkKind::None;
    }
}

}  // namespace record_digest
