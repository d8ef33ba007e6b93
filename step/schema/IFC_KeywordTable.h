// A flat open-addressed table from entity keyword text to descriptor, built from the name index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "step/schema/IFC_EntityNameIndex.h"

// Answers exactly what IFC_EntityNameIndex::Find answers for a keyword, at the cost of one
// strlen (none when the length is known), two word loads, a hash of the two words, one probe of
// the slot array and, for a keyword past 16 bytes, a comparison of its middle in words: every key
// of both tables is entered with the index's own answer for it. The hash takes a seed chosen when
// the table is built so that every key of the installed schema sits in its own first slot. Keys
// that do not fit the table (a hand-made index of more than kCapacity / 2 keys) are looked up in
// the index itself.
class IFC_KeywordTable {
public:
    static constexpr std::uint32_t kCapacityBits = 12;
    static constexpr std::uint32_t kCapacity = 1u << kCapacityBits;

    // Enters every key of both tables of `index`; a null index empties the table.
    void Build(const IFC_EntityNameIndex* index);
    // The descriptor of the keyword, or null (also for a null keyword or without an index).
    IFC_EntityDesc* Find(const char* keyword) const noexcept {
        return keyword != nullptr ? Find(keyword, std::strlen(keyword)) : nullptr;
    }
    // The same for a keyword whose length is known: `length` bytes, a zero behind them.
    IFC_EntityDesc* Find(const char* keyword, std::size_t length) const noexcept {
        if (index_ == nullptr) {
            return nullptr;
        }
        const Words words = WordsOf(keyword, length);
        for (std::uint32_t s = SlotOf(words, seed_);; s = (s + 1) & (kCapacity - 1)) {
            const Slot& slot = slots_[s];
            if (slot.key == nullptr) {
                return complete_ ? nullptr : FindInIndex(keyword);
            }
            if (slot.head == words.head && slot.tail == words.tail && slot.length == words.length &&
                MiddlesMatch(slot.key, keyword, words.length)) {
                return descs_[s];
            }
        }
    }

private:
    // A text of `length` bytes is told apart from every other text of that length by its first
    // and last eight bytes (when longer than 16, together with the bytes between them); a shorter
    // one by its first and last four, or its bytes.
    struct Words {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::size_t length = 0;
    };
    struct Slot {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        const char* key = nullptr;  // null: empty
        std::size_t length = 0;
    };

    static Words WordsOf(const char* text, std::size_t length) noexcept {
        Words words;
        words.length = length;
        if (length >= 8) {
            std::memcpy(&words.head, text, 8);
            std::memcpy(&words.tail, text + length - 8, 8);
        } else if (length >= 4) {
            std::uint32_t first = 0;
            std::uint32_t last = 0;
            std::memcpy(&first, text, 4);
            std::memcpy(&last, text + length - 4, 4);
            words.head = first | (std::uint64_t{last} << 32);
        } else {
            for (std::size_t i = 0; i < length; ++i) {
                words.head |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
            }
        }
        return words;
    }
    // True when two texts of `length` bytes whose first and last eight bytes match agree
    // between them as well: compared in eight-byte words, the last of which may reach into the
    // matched tail.
    static bool MiddlesMatch(const char* a, const char* b, std::size_t length) noexcept {
        for (std::size_t offset = 8; offset + 8 < length; offset += 8) {
            std::uint64_t wordA = 0;
            std::uint64_t wordB = 0;
            std::memcpy(&wordA, a + offset, 8);
            std::memcpy(&wordB, b + offset, 8);
            if (wordA != wordB) {
                return false;
            }
        }
        return true;
    }
    static std::uint32_t SlotOf(const Words& words, std::uint64_t seed) noexcept {
        const std::uint64_t hash =
            (((words.head ^ seed) * 0x9E3779B97F4A7C15ull) ^ (words.tail + words.length)) *
            0xC2B2AE3D27D4EB4Full;
        return static_cast<std::uint32_t>(hash >> (64 - kCapacityBits));
    }
    IFC_EntityDesc* FindInIndex(const char* keyword) const noexcept;

    const IFC_EntityNameIndex* index_ = nullptr;
    std::uint64_t seed_ = 0;
    bool complete_ = true;
    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<IFC_EntityDesc*[]> descs_;
};

// The table of the installed name index, rebuilt whenever an install brings a name index; empty
// before.
const IFC_KeywordTable& IFC_GetKeywordTable();
