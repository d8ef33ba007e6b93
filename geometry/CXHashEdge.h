// CXHashEdge: a hash of BrepEdge records by their vertex pair, used to pair each edge with its
// opposite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "geometry/BrepEdge.h"

// 256 buckets chosen from the 8 bytes of (a, b); each bucket lists its nodes newest first and
// counts the insertions made into it. A node's mark is its taken flag: below 0 while free, 1 once
// taken. Nodes are kept in pages that never move, so growth allocates per 256 nodes. The searches
// go straight to the nodes of equal a and b through a table of the newest such node per pair
// (open addressing, doubled when half full), so that a shell of a million edges is not searched
// bucket by bucket; they find the same node the bucket's list would.
class CXHashEdge {
public:
    static constexpr std::int32_t kBuckets = 256;

    struct Node {
        BrepEdge key;
        std::int32_t value = 0;
        Node* next = nullptr;
        // The next older node of equal a and b.
        Node* sameKey = nullptr;
    };

    CXHashEdge() = default;
    CXHashEdge(const CXHashEdge&) = delete;
    CXHashEdge& operator=(const CXHashEdge&) = delete;

    // The bucket of a key, 0 to 255: h = byte XOR (h rotated left by one bit within 8 bits) over
    // the little-endian bytes of a, then of b.
    static std::int32_t Hash(const BrepEdge& key);
    // True when the node's a and b equal the key's.
    static bool KeysEqual(const Node& node, const BrepEdge& key);

    // Counts the insertion and puts a node holding all four key fields and the value at the head
    // of the key's bucket. False when the node cannot be stored (the count has grown all the
    // same).
    bool Insert(std::int32_t value, const BrepEdge& key);
    // Takes the first free node of the key's bucket whose a and b equal the key's: its mark
    // becomes 1 and the answer is minus its value. 0 when there is none. Callers pass the
    // reversed pair of the edge they hold.
    std::int32_t TakeReverse(const BrepEdge& key);
    // True when the key's bucket holds a free node whose a and b equal the key's.
    bool HasFreeNode(const BrepEdge& key) const;
    // True, the hash untouched, when HasFreeNode would be; otherwise Insert's work and false. The
    // pair's slot is found once for both.
    bool HasFreeNodeElseInsert(std::int32_t value, const BrepEdge& key);

    std::int32_t BucketCount(std::int32_t bucket) const;

    // Forgets every node and count; the node pages and the pair table stay for the next use.
    void Clear();

private:
    // The slot of the pair's newest node, or the empty slot where it would go.
    std::size_t KeySlot(const BrepEdge& key) const;
    void GrowKeyTable();
    // Insert, given the pair's slot when the table has slots (found again if the table grows).
    bool InsertAt(std::int32_t value, const BrepEdge& key, std::size_t slot);

    Node* heads_[kBuckets] = {};
    std::vector<Node*> keySlots_;
    std::size_t keyCount_ = 0;
    std::int32_t counts_[kBuckets] = {};
    PagedArray<Node> nodes_;
};
