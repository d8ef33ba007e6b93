// CXBit: a fixed-size set of bits indexed from 0, sized once at construction.
#pragma once

#include <cstdint>

// The bits live in 32-bit words (bit i is bit i mod 32 of word i / 32). The capacity is the
// requested size rounded up to a multiple of 32; a set asked for fewer than one bit, or whose
// words cannot be allocated, has no storage and capacity 0. Indices outside 0 ... capacity - 1
// are ignored by Set and test false.
class CXBit {
public:
    explicit CXBit(std::int32_t size);
    CXBit(const CXBit&) = delete;
    CXBit& operator=(const CXBit&) = delete;
    ~CXBit();

    // Inline, as the face-stream repairs and the B-rep rebuilt from the host call them once per
    // loop entry, polygon and edge. Without storage the capacity is 0, so the range check alone
    // keeps them off the words.
    void Set(std::int32_t i) {
        if (IsInside(i)) words_[i / 32] |= std::uint32_t{1} << (i % 32);
    }
    // Bit i back to 0; ignored like Set outside the capacity.
    void Reset(std::int32_t i) {
        if (IsInside(i)) words_[i / 32] &= ~(std::uint32_t{1} << (i % 32));
    }
    bool Test(std::int32_t i) const {
        return IsInside(i) && (words_[i / 32] >> (i % 32) & 1U) != 0;
    }
    // Every bit back to 0; nothing without storage.
    void Clear();

    std::int32_t Capacity() const { return capacity_; }
    // The number of bits asked for at construction.
    std::int32_t Size() const { return size_; }

private:
    bool IsInside(std::int32_t i) const {
        return static_cast<std::uint32_t>(i) < static_cast<std::uint32_t>(capacity_);
    }

    std::uint32_t* words_ = nullptr;
    std::int32_t capacity_ = 0;
    std::int32_t size_ = 0;
};
