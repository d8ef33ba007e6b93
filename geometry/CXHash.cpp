// CXHash: the point hash that maps points to integers through 256 buckets of their exact bytes.
#include "geometry/CXHash.h"

#include <bit>
#include <new>

struct CXHash<P3Vector>::Block {
    Block* older;
    Node nodes[kNodesPerBlock];
};

std::int32_t CXHash<P3Vector>::Hash(const P3Vector& key) const {
    const double coordinates[3] = {key.x, key.y, key.z};
    unsigned h = 0;
    for (double coordinate : coordinates) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(coordinate);
        for (int b = 0; b < 8; ++b, bits >>= 8) {
            const unsigned rotated = ((h << 1) | (h >> 7)) & 0xFFu;
            h = static_cast<unsigned>(bits & 0xFFu) ^ rotated;
        }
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
