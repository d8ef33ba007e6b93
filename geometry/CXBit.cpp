// CXBit: the storage of the fixed-size bit set.
#include "geometry/CXBit.h"

#include <cstring>
#include <new>

CXBit::CXBit(std::int32_t size) : size_(size) {
    if (size < 1) return;
    // Rounded up in 64 bits, so that a size near the int limit cannot overflow.
    const std::int64_t wordCount = (static_cast<std::int64_t>(size) + 31) / 32;
    if (wordCount * 32 > INT32_MAX) return;
    words_ = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(wordCount)]();
    if (words_ != nullptr) capacity_ = static_cast<std::int32_t>(wordCount * 32);
}

CXBit::~CXBit() { delete[] words_; }

void CXBit::Clear() {
    if (words_ == nullptr) return;
    std::memset(words_, 0, static_cast<std::size_t>(capacity_ / 32) * sizeof(std::uint32_t));
}
