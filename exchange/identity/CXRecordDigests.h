// CXRecordDigests: the digests of the products of an IFC file as the file holds them.
#pragma once

#include <cstdint>

#include "exchange/identity/CXKeyedInOrder.h"

// What a file holds of one product, resolved through what its records refer to (ProductDigests):
// own covers the product's records and those it stands with (a door's or window's opening, an
// opening's fillings, an element's connections); whole adds, for an element that has openings,
// each opening with what fills it. local is what the comparisons of values on a reload do not
// weigh: for an opening, its own records with the placement of the element it voids taken by
// that element's identity (its depth, its place across the wall); for a door or window that
// fills an opening, its body; own for any other product; 0 where not known, as in a project
// stored before it was noted.
struct CXProductRecordDigest {
    std::uint64_t own = 0;
    std::uint64_t whole = 0;
    std::uint64_t local = 0;

    bool operator==(const CXProductRecordDigest&) const = default;
};

// The record digests of a file's products by the compared characters of their GlobalIds, in
// the order first noted.
class CXRecordDigests : public CXKeyedInOrder<CXProductRecordDigest> {
public:
    using CXKeyedInOrder<CXProductRecordDigest>::Note;
    // Notes or replaces the digests of the id; an empty id is not noted.
    void Note(const char* id, const CXProductRecordDigest& digest) {
        if (id != nullptr) Note(GlobalIdKeyOf(id), digest);
    }
};
