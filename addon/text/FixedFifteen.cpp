// FixedFifteen: numbers written with fifteen decimals, exactly as "%0.15f" writes them.
#include "addon/text/FixedFifteen.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace {

constexpr std::uint64_t kScale = 1000000000000000ULL;  // 10^15

// "00" to "99", two characters each.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
        pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// The 15 decimals of a value below 10^15, leading zeros included.
char* WriteDecimals(std::uint64_t decimals, char* out) {
    out[14] = static_cast<char>('0' + decimals % 10);
    decimals /= 10;
    for (int k = 12; k >= 0; k -= 2) {
        std::memcpy(out + k, &kDigitPairs[static_cast<std::size_t>(2 * (decimals % 100))], 2);
        decimals /= 100;
    }
    return out + 15;
}

}  // namespace

// A finite value is m * 2^-shift with an integer m below 2^53. With a shift above 0, m * 10^15
// fits 128 bits and one shift with its remainder rounds it, half to even, from the exact
// binary value as "%0.15f" does; above a shift of 127 the value is far below half a unit.
// Whole numbers from 2^52 up and values that are not finite are left to the library.
char* WriteFixedFifteen(double value, char* out) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const std::int32_t shift = 1075 - (biased == 0 ? 1 : biased);
    if (biased == 0x7FF || shift <= 0) {
        return std::to_chars(out, out + kFixedFifteenRoom, value, std::chars_format::fixed, 15).ptr;
    }
    unsigned __int128 rounded = 0;
    if (shift <= 127) {
        const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kScale;
        rounded = scaled >> shift;
        const unsigned __int128 rest = scaled - (rounded << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
    }
    if ((bits >> 63) != 0) *out++ = '-';
    std::uint64_t whole = 0;
    std::uint64_t decimals = 0;
    if ((rounded >> 64) == 0) {
        const auto small = static_cast<std::uint64_t>(rounded);
        whole = small / kScale;
        decimals = small % kScale;
    } else {
        whole = static_cast<std::uint64_t>(rounded / kScale);
        decimals = static_cast<std::uint64_t>(rounded % kScale);
    }
    out = std::to_chars(out, out + 24, whole).ptr;
    *out++ = '.';
    return WriteDecimals(decimals, out);
}
