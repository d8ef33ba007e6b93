// A flat open-addressed table from entity keyword text to descriptor, built from the name index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "step/schema/IFC_EntityNameIndex.h"

// Answers exactly what IFC_EntityNameIndex::Find answers for a keyword, at the cost of one
// strlen, a hash of two 8-byte words, a probe of an 8 KB slot array and a word-wise comparison:
// every key of both tables is entered with the index's own answer for it. Keys that do not fit
// the table (a hand-made index of more than kCapacity / 2 keys) are looked up in the index
// itself.
class IFC_KeywordTable {
public:
    static constexpr std::uint32_t kCapacity = 512;  // a power of two

    // Enters every key of both tables of `index`; a null index empties the table.
    void Build(const IFC_EntityNameIndex* index);
    // The descriptor of the keyword, or null (also for a null keyword or without an index).
    IFC_EntityDesc* Find(const char* keyword) const noexcept {
        if (keyword == nullptr || index_ == nullptr) {
            return nullptr;
        }
        const std::size_t length = std::strlen(keyword);
        const std::uint64_t hash = Hash(keyword, length);
        const std::uint32_t tag = TagOf(hash);
        for (std::uint32_t s = SlotOf(hash);; s = (s + 1) & (kCapacity - 1)) {
            const Slot& slot = slots_[s];
            if (slot.tag == tag && slot.length == length && SameBytes(slot.key, keyword, length)) {
                return descs_[s];
            }
            if (slot.tag == 0) {
                return complete_ ? nullptr : FindInIndex(keyword);
            }
        }
    }

private:
    struct Slot {
        std::uint32_t tag = 0;  // 0: empty
        std::uint32_t length = 0;
        const char* key = nullptr;
    };

    // The 8-byte words of the texts are compared, the last one overlapping its predecessor; both
    // texts hold at least `length` bytes.
    static bool SameBytes(const char* a, const char* b, std::size_t length) noexcept {
        if (length < 8) {
            return std::memcmp(a, b, length) == 0;
        }
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        for (std::size_t i = 0; i + 8 < length; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) {
                return false;
            }
        }
        std::memcpy(&x, a + length - 8, 8);
        std::memcpy(&y, b + length - 8, 8);
        return x == y;
    }
    static std::uint64_t Hash(const char* text, std::size_t length) noexcept {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (length >= 8) {
            std::memcpy(&head, text, 8);
            std::memcpy(&tail, text + length - 8, 8);
        } else {
            std::memcpy(&head, text, length);
        }
        return ((head * 0x9E3779B97F4A7C15ull) ^ (tail + length)) * 0xC2B2AE3D27D4EB4Full;
    }
    static std::uint32_t SlotOf(std::uint64_t hash) noexcept {
        return static_cast<std::uint32_t>(hash >> 55) & (kCapacity - 1);
    }
    // Never 0, the tag of an empty slot.
    static std::uint32_t TagOf(std::uint64_t hash) noexcept {
        return static_cast<std::uint32_t>(hash) | 1u;
    }
    IFC_EntityDesc* FindInIndex(const char* keyword) const noexcept;
    void Enter(const char* key);

    const IFC_EntityNameIndex* index_ = nullptr;
    bool complete_ = true;
    std::uint32_t used_ = 0;
    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<IFC_EntityDesc*[]> descs_;
};

// The table of the installed name index, rebuilt whenever an install brings a name index; empty
// before.
const IFC_KeywordTable& IFC_GetKeywordTable();
