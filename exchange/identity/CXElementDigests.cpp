// CXElementDigests: the digests of the host elements as the IFC file they were exchanged with holds them.
#include "exchange/identity/CXElementDigests.h"

void CXElementDigests::Note(const char* id, std::uint64_t digest) {
    if (id != nullptr) Note(GlobalIdKeyOf(id), digest);
}

void CXElementDigests::Note(const CXGlobalIdKey& key, std::uint64_t digest) {
    if (key[0] == '\0') return;
    const auto [found, added] = positions_.try_emplace(key, order_.size());
    if (added) {
        order_.emplace_back(key, digest);
    } else {
        order_[found->second].second = digest;
    }
}

bool CXElementDigests::Find(const char* id, std::uint64_t* digest) const {
    if (id == nullptr || id[0] == '\0') return false;
    const auto found = positions_.find(GlobalIdKeyOf(id));
    if (found == positions_.end()) return false;
    *digest = order_[found->second].second;
    return true;
}

void CXElementDigests::Clear() {
    order_.clear();
    positions_.clear();
    file.Assign("");
}
