// CXMadeProducts: the GlobalIds of the products that the project made host elements of.
#include "exchange/identity/CXMadeProducts.h"

void CXMadeProducts::Add(const char* id) {
    if (id != nullptr) Add(GlobalIdKeyOf(id));
}

void CXMadeProducts::Add(const CXGlobalIdKey& key) {
    if (key[0] == '\0') return;
    if (ranks_.emplace(key, static_cast<std::int64_t>(order_.size())).second) {
        order_.push_back(key);
    }
}

bool CXMadeProducts::Contains(const char* id) const {
    return id != nullptr && id[0] != '\0' && ranks_.count(GlobalIdKeyOf(id)) != 0;
}

std::int64_t CXMadeProducts::Rank(const CXGlobalIdKey& key) const {
    const auto found = ranks_.find(key);
    return found != ranks_.end() ? found->second : -1;
}
