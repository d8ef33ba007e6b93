// CXHash: the point hash that maps points to integers through 256 buckets of their exact bytes.
#include "geometry/CXHash.h"

#include <bit>
#include <new>

struct CXHash<P3Vector>::Block {
    Block* older;
    Node nodes[kNodesPerBlock];
};

// The bucket folds the 24 bytes of x, y and z in order, each step rotating the 8-bit sum left by
// one and taking the next byte in. Eight rotations make a turn, so a byte is rotated by 7 minus
// its place in its double whatever double it is in: the three doubles are folded as one word of
// their exclusive or, each of its bytes rotated once.
std::int32_t CXHash<P3Vector>::Hash(const P3Vector& key) const {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(key.x) ^ std::bit_cast<std::uint64_t>(key.y) ^
                         std::bit_cast<std::uint64_t>(key.z);
    unsigned h = 0;
    for (int place = 0; place < 8; ++place, bits >>= 8) {
        const unsigned byte = static_cast<unsigned>(bits & 0xFFu);
        const int turn = 7 - place;
        h ^= ((byte << turn) | (byte >> (8 - turn))) & 0xFFu;
    }
    return static_cast<std::int32_t>(h);
}

bool CXHash<P3Vector>::Insert(std::int32_t value, const P3Vector& key) {
    const std::int32_t bucket = Hash(key);
    ++counts_[bucket];
    Node* node = NewNode();
    if (node == nullptr) return false;
    node->key = key;
    node->value = value;
    node->next = heads_[bucket];
    heads_[bucket] = node;
    return true;
}

std::int32_t CXHash<P3Vector>::Find(const P3Vector& key) const {
    for (const Node* node = heads_[Hash(key)]; node != nullptr; node = node->next) {
        if (ArePointsEqual(node->key, key)) return node->value;
    }
    return -1;
}

void CXHash<P3Vector>::Clear() {
    while (blocks_ != nullptr) {
        Block* older = blocks_->older;
        delete blocks_;
        blocks_ = older;
    }
    usedInBlock_ = kNodesPerBlock;
    for (std::int32_t b = 0; b < kBucketCount; ++b) {
        heads_[b] = nullptr;
        counts_[b] = 0;
    }
}

const CXHash<P3Vector>::Node* CXHash<P3Vector>::Head(std::int32_t bucket) const {
    return bucket >= 0 && bucket < kBucketCount ? heads_[bucket] : nullptr;
}

std::int32_t CXHash<P3Vector>::InsertionCount(std::int32_t bucket) const {
    return bucket >= 0 && bucket < kBucketCount ? counts_[bucket] : 0;
}

CXHash<P3Vector>::Node* CXHash<P3Vector>::NewNode() {
    if (usedInBlock_ == kNodesPerBlock) {
        Block* block = new (std::nothrow) Block;
        if (block == nullptr) return nullptr;
        block->older = blocks_;
        blocks_ = block;
        usedInBlock_ = 0;
    }
    return &blocks_->nodes[usedInBlock_++];
}
