// BrepEdge: the edge record of the B-rep code, two vertex indices and two user words.
#pragma once

#include <cstdint>

// a and b index a vertex array; word and mark belong to the user (outline edges leave both at
// -1, the edge hash uses mark as its taken flag). A new record, including every element of a new
// PagedArray<BrepEdge> page, is {0, 0, -1, -1}.
struct BrepEdge {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t word = -1;
    std::int32_t mark = -1;
};

static_assert(sizeof(BrepEdge) == 16, "a BrepEdge is four 32-bit words");
