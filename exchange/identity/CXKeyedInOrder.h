// CXKeyedInOrder: values by the compared characters of a GlobalId, kept in the order first noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/identity/GlobalIdKey.h"

// A value per GlobalId key, listed in the order the keys were first noted, so that what is
// written from it comes out the same each time.
template <typename T>
class CXKeyedInOrder {
public:
    // Notes or replaces the value of the key; an empty key is not noted.
    void Note(const CXGlobalIdKey& key, const T& value) {
        if (key[0] == '\0') return;
        const auto [found, added] = positions_.try_emplace(key, order_.size());
        if (added) {
            order_.emplace_back(key, value);
        } else {
            order_[found->second].second = value;
        }
    }
    // The value noted for the id; false when none is.
    bool Find(const char* id, T* value) const {
        if (id == nullptr || id[0] == '\0') return false;
        const auto found = positions_.find(GlobalIdKeyOf(id));
        if (found == positions_.end()) return false;
        *value = order_[found->second].second;
        return true;
    }
    // Makes room for count keys in all, so that noting that many grows nothing on the way.
    void Reserve(std::size_t count) {
        order_.reserve(count);
        positions_.reserve(count);
    }
    std::int64_t Count() const noexcept { return static_cast<std::int64_t>(order_.size()); }
    const std::vector<std::pair<CXGlobalIdKey, T>>& Entries() const noexcept { return order_; }
    void Clear() {
        order_.clear();
        positions_.clear();
    }

private:
    std::vector<std::pair<CXGlobalIdKey, T>> order_;
    std::unordered_map<CXGlobalIdKey, std::size_t, CXGlobalIdKeyHash> positions_;
};
