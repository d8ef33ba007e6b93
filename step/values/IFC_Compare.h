// The three results of comparisons between toolkit values (aggregates, selects, measure values).
#pragma once

#include <cstdint>

// Either side unset, or a reference to a deleted instance, gives kCompareUnknown.
inline constexpr std::uint32_t kCompareFalse = 0;
inline constexpr std::uint32_t kCompareUnknown = 1;
inline constexpr std::uint32_t kCompareTrue = 2;
