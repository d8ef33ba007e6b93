// CXKeyedInOrder: values by the compared characters of a GlobalId, kept in the order first noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "exchange/identity/GlobalIdKey.h"

// A value per GlobalId key, listed in the order the keys were first noted, so that what is
// written from it comes out the same each time. The keys are found through an open-addressed
// table of positions in that list: a model's products are noted tens of thousands at a time, and
// a node allocated for each would cost more than the noting of its digests.
template <typename T>
class CXKeyedInOrder {
public:
    // Notes or replaces the value of the key; an empty key is not noted.
    void Note(const CXGlobalIdKey& key, const T& value) {
        if (key[0] == '\0') return;
        if (2 * (order_.size() + 1) > slots_.size()) Rehash(2 * (order_.size() + 1));
        std::uint32_t& slot = slots_[SlotOf(key)];
        if (slot != kEmpty) {
            order_[slot - 1].second = value;
            return;
        }
        order_.emplace_back(key, value);
        slot = static_cast<std::uint32_t>(order_.size());
    }
    // The value noted for the id; false when none is.
    bool Find(const char* id, T* value) const {
        if (id == nullptr || id[0] == '\0' || slots_.empty()) return false;
        const std::uint32_t slot = slots_[SlotOf(GlobalIdKeyOf(id))];
        if (slot == kEmpty) return false;
        *value = order_[slot - 1].second;
        return true;
    }
    // Makes room for count keys in all, so that noting that many grows nothing on the way.
    void Reserve(std::size_t count) {
        order_.reserve(count);
        if (2 * count > slots_.size()) Rehash(2 * count);
    }
    std::int64_t Count() const noexcept { return static_cast<std::int64_t>(order_.size()); }
    const std::vector<std::pair<CXGlobalIdKey, T>>& Entries() const noexcept { return order_; }
    void Clear() {
        order_.clear();
        slots_.clear();
    }

private:
    // A slot holds the key's position in order_ + 1; kEmpty holds none.
    static constexpr std::uint32_t kEmpty = 0;

    // The slot of the key: the one that holds it, else the empty one where it would go. The
    // table always has an empty slot, so the probe ends.
    std::size_t SlotOf(const CXGlobalIdKey& key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = CXGlobalIdKeyHash{}(key)&mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = slots_[at];
            if (slot == kEmpty || order_[slot - 1].first == key) return at;
        }
    }
    // Makes the table at least `wanted` slots (a power of two) and places every key again.
    void Rehash(std::size_t wanted) {
        std::size_t size = 16;
        while (size < wanted) size *= 2;
        if (size <= slots_.size()) return;
        slots_.assign(size, kEmpty);
        const std::size_t mask = size - 1;
        for (std::size_t k = 0; k < order_.size(); ++k) {
            std::size_t at = CXGlobalIdKeyHash{}(order_[k].first) & mask;
            while (slots_[at] != kEmpty) at = (at + 1) & mask;
            slots_[at] = static_cast<std::uint32_t>(k + 1);
        }
    }

    std::vector<std::pair<CXGlobalIdKey, T>> order_;
    std::vector<std::uint32_t> slots_;
};
