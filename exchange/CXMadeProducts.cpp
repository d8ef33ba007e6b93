// CXMadeProducts: the GlobalIds of the products that the project made host elements of.
#include "exchange/CXMadeProducts.h"

void CXMadeProducts::Add(const char* id) {
    if (id != nullptr) Add(GlobalIdKeyOf(id));
}

void CXMadeProducts::Add(const CXGlobalIdKey& key) {
    if (key[0] == '\0') return;
    if (keys_.insert(key).second) order_.push_back(key);
}

bool CXMadeProducts::Contains(const char* id) const {
    return id != nullptr && id[0] != '\0' && keys_.count(GlobalIdKeyOf(id)) != 0;
}
