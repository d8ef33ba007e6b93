// CXMadeProducts: the GlobalIds of the products that the project made host elements of.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "exchange/identity/GlobalIdKey.h"

// The products an import or an export linked to a host element, by the compared characters of
// their GlobalId, in the order they were first noted. A save marks deleted only a product named
// here that no host element holds any more: a product the project never made an element of
// (one the import skipped or could not make anything of) stays in the file as it was.
class CXMadeProducts {
public:
    // Notes the id; an empty one is not noted.
    void Add(const char* id);
    void Add(const CXGlobalIdKey& key);
    bool Contains(const char* id) const;
    // The place of the key among the noted ones (0 for the first noted); -1 when not noted.
    std::int64_t Rank(const CXGlobalIdKey& key) const;
    std::int64_t Count() const noexcept { return static_cast<std::int64_t>(order_.size()); }
    const std::vector<CXGlobalIdKey>& Keys() const noexcept { return order_; }

private:
    std::vector<CXGlobalIdKey> order_;
    std::unordered_map<CXGlobalIdKey, std::int64_t, CXGlobalIdKeyHash> ranks_;
};
