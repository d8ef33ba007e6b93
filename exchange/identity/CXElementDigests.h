// CXElementDigests: the digests of the host elements as the IFC file they were exchanged with holds them.
#pragma once

#include <cstdint>

#include "addon/text/CXString.h"
#include "exchange/identity/CXKeyedInOrder.h"

// For each product that an open made a host element of, or that a save wrote or kept for one,
// the digest of the host element (ElementDigest) at that moment, by the compared characters of
// the product's GlobalId, in the order first noted; and the path of the file that holds those
// products. A save into that file keeps the product of an element whose digest is unchanged.
class CXElementDigests : public CXKeyedInOrder<std::uint64_t> {
public:
    using CXKeyedInOrder<std::uint64_t>::Note;
    // Notes or replaces the digest of the id; an empty id is not noted.
    void Note(const char* id, std::uint64_t digest) {
        if (id != nullptr) Note(GlobalIdKeyOf(id), digest);
    }
    void Clear() {
        CXKeyedInOrder<std::uint64_t>::Clear();
        file.Assign("");
    }

    // The file the digests describe; empty while they describe none.
    CXString file;
};
