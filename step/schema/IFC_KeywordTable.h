// A flat open-addressed table from entity keyword text to descriptor, built from the name index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "step/schema/IFC_EntityNameIndex.h"

// Answers exactly what IFC_EntityNameIndex::Find answers for a keyword, at the cost of one
// strlen, a hash of two 8-byte words, a probe of a 4 KB tag array and one strcmp: every key of
// both tables is entered with the index's own answer for it. Keys that do not fit the table (a
// hand-made index of more than kCapacity / 2 keys) are looked up in the index itself.
class IFC_KeywordTable {
public:
    static constexpr std::uint32_t kCapacity = 1024;  // a power of two

    // Enters every key of both tables of `index`; a null index empties the table.
    void Build(const IFC_EntityNameIndex* index);
    // The descriptor of the keyword, or null (also for a null keyword or without an index).
    IFC_EntityDesc* Find(const char* keyword) const noexcept {
        if (keyword == nullptr || index_ == nullptr) {
            return nullptr;
        }
        const std::uint64_t hash = Hash(keyword, std::strlen(keyword));
        const std::uint32_t tag = TagOf(hash);
        for (std::uint32_t s = SlotOf(hash);; s = (s + 1) & (kCapacity - 1)) {
            if (tags_[s] == tag && std::strcmp(slots_[s].key, keyword) == 0) {
                return slots_[s].desc;
            }
            if (tags_[s] == 0) {
                return complete_ ? nullptr : FindInIndex(keyword);
            }
        }
    }

private:
    struct Slot {
        const char* key = nullptr;
        IFC_EntityDesc* desc = nullptr;
    };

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
        return static_cast<std::uint32_t>(hash >> 54) & (kCapacity - 1);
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
    std::unique_ptr<std::uint32_t[]> tags_;
    std::unique_ptr<Slot[]> slots_;
};

// The table of the installed name index, rebuilt whenever an install brings a name index; empty
// before.
const IFC_KeywordTable& IFC_GetKeywordTable();
