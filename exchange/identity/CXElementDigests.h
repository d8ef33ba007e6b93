// CXElementDigests: the digests of the host elements as the IFC file they were exchanged with holds them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "addon/text/CXString.h"
#include "exchange/identity/GlobalIdKey.h"

// For each product that an open made a host element of, or that a save wrote or kept for one,
// the digest of the host element (ElementDigest) at that moment, by the compared characters of
// the product's GlobalId, in the order first noted; and the path of the file that holds those
// products. A save into that file keeps the product of an element whose digest is unchanged.
class CXElementDigests {
public:
    // Notes or replaces the digest of the id; an empty id is not noted.
    void Note(const char* id, std::uint64_t digest);
    void Note(const CXGlobalIdKey& key, std::uint64_t digest);
    // The digest noted for the id; false when none is.
    bool Find(const char* id, std::uint64_t* digest) const;
    std::int64_t Count() const noexcept { return static_cast<std::int64_t>(order_.size()); }
    const std::vector<std::pair<CXGlobalIdKey, std::uint64_t>>& Entries() const noexcept {
        return order_;
    }
    void Clear();

    // The file the digests describe; empty while they describe none.
    CXString file;

private:
    std::vector<std::pair<CXGlobalIdKey, std::uint64_t>> order_;
    std::unordered_map<CXGlobalIdKey, std::size_t, CXGlobalIdKeyHash> positions_;
};
