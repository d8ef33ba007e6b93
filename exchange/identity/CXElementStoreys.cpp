// CXElementStoreys: the storey each product of the file last opened stood in, where its level is shared.
#include "exchange/identity/CXElementStoreys.h"

void CXElementStoreys::Note(const CXGlobalIdKey& product, const CXGlobalIdKey& storey) {
    if (product[0] == '\0' || storey[0] == '\0') return;
    const auto [found, added] = positions_.try_emplace(product, order_.size());
    if (added) {
        order_.emplace_back(product, storey);
    } else {
        order_[found->second].second = storey;
    }
}

bool CXElementStoreys::Find(const char* id, CXGlobalIdKey* storey) const {
    if (id == nullptr || id[0] == '\0') return false;
    const auto found = positions_.find(GlobalIdKeyOf(id));
    if (found == positions_.end()) return false;
    *storey = order_[found->second].second;
    return true;
}

void CXElementStoreys::Clear() {
    order_.clear();
    positions_.clear();
}
