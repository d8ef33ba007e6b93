// The width bound of a STRING attribute, read by the string width check of validation.
#pragma once

#include <cstdint>

// Width in characters and flags: kFixedWidth, the length must equal the width; kNoWidth, any
// length passes; neither, the length must not exceed the width.
struct IFC_StringBound {
    static constexpr std::uint8_t kFixedWidth = 1;
    static constexpr std::uint8_t kNoWidth = 2;

    std::uint32_t width_ = 0;
    std::uint8_t flags_ = kNoWidth;
};
