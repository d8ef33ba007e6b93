// The REAL texts of one write, kept by value so that a coordinate met again is copied, not redone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "step/write/RealText.h"

// A direct-mapped table from a double's bits to its quick REAL text. Models repeat coordinate
// values often (the points of a face above those of the face below, shared heights), so a
// write keeps the texts it has made; the writer resets the table at the start of every write,
// so nothing is carried from one write to the next.
class IFC_RealTextCache {
public:
    static constexpr std::size_t kEntryCount = 1024;

    IFC_RealTextCache() noexcept { Reset(); }

    // Forgets every text.
    void Reset() noexcept {
        for (Entry& entry : entries_) {
            entry.bits = kNoValue;
            entry.length = 0;
        }
    }

    // FormatRealQuickInRoom(value, room), from the table when the value was formatted before.
    // Answers 0, as FormatRealQuickInRoom does, for a value without a quick text.
    std::size_t Format(double value, char* room) noexcept {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Entry& entry = entries_[(bits * kSpread) >> kSlotShift];
        if (entry.bits == bits) {
            std::memcpy(room, entry.text, sizeof entry.text);
            return entry.length;
        }
        const std::size_t length = FormatRealQuickInRoom(value, room);
        if (length != 0 && length <= sizeof entry.text) {
            entry.bits = bits;
            entry.length = static_cast<std::uint8_t>(length);
            std::memcpy(entry.text, room, sizeof entry.text);
        }
        return length;
    }

private:
    // One slot: the bits of the value, its text's length and the text (room beyond it unused).
    struct Entry {
        std::uint64_t bits;
        std::uint8_t length;
        char text[23];
    };
    static_assert(sizeof(Entry) == 32, "a slot fills half a cache line");
    static_assert(kRealQuickRoom >= sizeof(Entry::text), "a copied text stays within the room");

    // The bits of a NaN with a payload: a slot holding them has no text (length 0), which is
    // also what a lookup of that NaN must answer, as a NaN has no quick text.
    static constexpr std::uint64_t kNoValue = 0x7FF8000000000001ull;
    // Fibonacci hashing: the multiplication spreads the mantissa's low bits into the top bits.
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15ull;
    static constexpr int kSlotShift = 64 - 10;
    static_assert(std::size_t{1} << (64 - kSlotShift) == kEntryCount, "slot bits match the table");

    alignas(64) std::array<Entry, kEntryCount> entries_;
};
