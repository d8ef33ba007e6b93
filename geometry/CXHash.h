// CXHash: the point hash that maps points to integers through 256 buckets of their exact bytes.
#pragma once

#include <cstdint>

#include "geometry/P3Vector.h"

template <class Key>
class CXHash;

// A node of a bucket: the key, its value and the next (older) node of the bucket.
template <class Key>
struct CXHashNode {
    Key key;
    std::int32_t value;
    CXHashNode* next;
};

// 256 buckets, each a list with its newest node first and a count of the insertions made into
// it. The bucket of a point follows from its 24 bytes alone, so only bit-identical points are
// sure to meet; (0, 0, 0) and (-0, 0, 0) land in different buckets. A key inserted twice leaves
// two nodes and the newer is found first. Nodes come from blocks that the hash keeps until
// Clear or destruction, so an insertion costs no allocation of its own.
template <>
class CXHash<P3Vector> {
public:
    using Node = CXHashNode<P3Vector>;
    static constexpr std::int32_t kBucketCount = 256;
    // The key bytes hashed: the three coordinates.
    static constexpr std::int32_t kKeySize = 24;

    CXHash() = default;
    CXHash(const CXHash&) = delete;
    CXHash& operator=(const CXHash&) = delete;
    ~CXHash() { Clear(); }

    // The bucket of the key: h = byte XOR (h rotated left by one bit within 8 bits) over the
    // 24 bytes of x, y and z, each double from its least significant byte.
    std::int32_t Hash(const P3Vector& key) const;
    // Counts an insertion into the key's bucket and puts a node {key, value} at its head.
    // False when no node can be had; the count has been increased all the same.
    bool Insert(std::int32_t value, const P3Vector& key);
    // The value of the first node from the key's bucket head whose key equals the key within
    // 1e-12 per coordinate (ArePointsEqual); -1 when there is none.
    std::int32_t Find(const P3Vector& key) const;
    // Deletes every node and zeroes all heads and counts.
    void Clear();

    // The newest node of a bucket (null when empty) and the bucket's insertion count; a bucket
    // outside 0..255 reads as empty.
    const Node* Head(std::int32_t bucket) const;
    std::int32_t InsertionCount(std::int32_t bucket) const;

private:
    // Nodes are handed out from blocks of this many, linked through their first node's next.
    static constexpr std::int32_t kNodesPerBlock = 255;
    struct Block;

    Node* NewNode();

    Node* heads_[kBucketCount] = {};
    std::int32_t counts_[kBucketCount] = {};
    Block* blocks_ = nullptr;
    std::int32_t usedInBlock_ = kNodesPerBlock;
};
