// CXHash: the point hash that maps points to integers through 256 buckets of their exact bytes.
#pragma once

#include <cstdint>

#include "geometry/P3Vector.h"

template <class Key>
class CXHash;

// A node of a bucket: the key, its value and the next (older) node of the bucket. The hash
// also numbers its nodes in insertion order and links them by the cell of their key.
template <class Key>
struct CXHashNode {
    Key key;
    std::int32_t value;
    std::int32_t serial;
    CXHashNode* next;
    CXHashNode* nextInCell;
};

// 256 buckets, each a list with its newest node first and a count of the insertions made into
// it. The bucket of a point follows from its 24 bytes alone, so only bit-identical points are
// sure to meet; (0, 0, 0) and (-0, 0, 0) land in different buckets. A key inserted twice leaves
// two nodes and the newer is found first. Nodes come from blocks that the hash keeps until
// Clear or destruction, so an insertion costs no allocation of its own.
//
// Find answers from a second table that grows with the count: every node is also listed, newest
// first, under the grid cell of its key, and a key equal to another within 1e-12 lies in the
// same cell or a neighbouring one. Find looks through the cells the key can meet and keeps, of
// the nodes in the key's bucket that equal it, the newest: the node the bucket's list would
// give first.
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
    // 1e-12 per coordinate (ArePointsEqual); -1 when there is none. Expected constant time.
    std::int32_t Find(const P3Vector& key) const;
    // Find's answer when it is a value; otherwise inserts {key, value} as Insert does and
    // answers -1. The key's cells are worked out once for both.
    std::int32_t FindOrInsert(std::int32_t value, const P3Vector& key);
    // Deletes every node and zeroes all heads and counts.
    void Clear();
    // Empties the hash as Clear does but, while it holds at most keptNodes nodes, keeps their
    // blocks and the cell table for the insertions that follow; a larger hash is freed.
    void ClearKeeping(std::int32_t keptNodes);

    // The newest node of a bucket (null when empty) and the bucket's insertion count; a bucket
    // outside 0..255 reads as empty.
    const Node* Head(std::int32_t bucket) const;
    std::int32_t InsertionCount(std::int32_t bucket) const;

private:
    // Nodes are handed out from blocks of this many, linked through their first node's next.
    static constexpr std::int32_t kNodesPerBlock = 255;
    struct Block;

    // The cell table starts in the hash itself and doubles when it holds more nodes than slots.
    static constexpr std::int32_t kInlineCells = 64;

    // Find for a finite key, also answering the hash of the key's own cell when asked.
    std::int32_t FindFinite(const P3Vector& key, std::uint64_t* ownCell) const;
    // Counts the insertion and puts a node at the bucket head; null when no node can be had.
    Node* AddNode(std::int32_t value, const P3Vector& key);
    Node* NewNode();
    // Lists the node under its cell; a node with a coordinate that is not finite equals no key
    // and is left out.
    void ListInCell(Node* node);
    // Lists the node of a finite key under the cell of the given hash.
    void ListInCell(Node* node, std::uint64_t cellHash);
    // Doubles the cell table, each list split in its order into the two lists that follow from
    // it; on no memory the table stays as it is.
    void GrowCells();
    // Zeroes the heads, counts, serial and the inline cells, as an empty hash has them; the
    // blocks in use and any cell table outside the hash are the caller's to release or keep.
    void EmptyLists();

    Node* heads_[kBucketCount] = {};
    std::int32_t counts_[kBucketCount] = {};
    Block* blocks_ = nullptr;
    // Emptied blocks kept by ClearKeeping, taken before new ones.
    Block* spareBlocks_ = nullptr;
    std::int32_t usedInBlock_ = kNodesPerBlock;
    std::int32_t serial_ = 0;

    Node* inlineCells_[kInlineCells] = {};
    Node** cells_ = inlineCells_;
    std::uint64_t cellMask_ = kInlineCells - 1;
    std::int32_t listedInCells_ = 0;
};
