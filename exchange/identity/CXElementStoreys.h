// CXElementStoreys: the storey each product of the file last opened stood in, where its level is shared.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exchange/identity/GlobalIdKey.h"

// For each product contained in a storey that shares its level with another storey of the file
// (storeys of two buildings, which the open makes one host storey), the GlobalId of that
// storey, by the compared characters of the product's GlobalId, in the order first noted. An
// element written anew goes back into the storey its product stood in, in its own building.
class CXElementStoreys {
public:
    // Notes or replaces the storey of the product; an empty key is not noted.
    void Note(const CXGlobalIdKey& product, const CXGlobalIdKey& storey);
    // The storey noted for the product's id; false when none is.
    bool Find(const char* id, CXGlobalIdKey* storey) const;
    std::int64_t Count() const noexcept { return static_cast<std::int64_t>(order_.size()); }
    const std::vector<std::pair<CXGlobalIdKey, CXGlobalIdKey>>& Entries() const noexcept {
        return order_;
    }
    void Clear();

private:
    std::vector<std::pair<CXGlobalIdKey, CXGlobalIdKey>> order_;
    std::unordered_map<CXGlobalIdKey, std::size_t, CXGlobalIdKeyHash> positions_;
};
