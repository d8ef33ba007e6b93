// CXHashEdge: bucket choice, insertion and the taking of opposite edges.
#include "geometry/CXHashEdge.h"

namespace {

std::uint32_t MixWord(std::uint32_t h, std::int32_t word) {
    const auto bits = static_cast<std::uint32_t>(word);
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t rotated = ((h << 1) | (h >> 7)) & 0xFFU;
        h = ((bits >> shift) & 0xFFU) ^ rotated;
    }
    return h;
}

}  // namespace

std::int32_t CXHashEdge::Hash(const BrepEdge& key) {
    return static_cast<std::int32_t>(MixWord(MixWord(0, key.a), key.b));
}

bool CXHashEdge::KeysEqual(const Node& node, const BrepEdge& key) {
    return node.key.a == key.a && node.key.b == key.b;
}

bool CXHashEdge::Insert(std::int32_t value, const BrepEdge& key) {
    const std::int32_t bucket = Hash(key);
    ++counts_[bucket];
    const std::int32_t before = nodes_.Count();
    Node& node = nodes_.Append(Node{key, value, heads_[bucket]});
    if (nodes_.Count() == before) return false;
    heads_[bucket] = &node;
    return true;
}

std::int32_t CXHashEdge::TakeReverse(const BrepEdge& key) {
    for (Node* node = heads_[Hash(key)]; node != nullptr; node = node->next) {
        if (KeysEqual(*node, key) && node->key.mark < 0) {
            node->key.mark = 1;
            return -node->value;
        }
    }
    return 0;
}

bool CXHashEdge::HasFreeNode(const BrepEdge& key) const {
    for (const Node* node = heads_[Hash(key)]; node != nullptr; node = node->next) {
        if (KeysEqual(*node, key) && node->key.mark < 0) return true;
    }
    return false;
}

std::int32_t CXHashEdge::BucketCount(std::int32_t bucket) const {
    if (bucket < 0 || bucket >= kBuckets) return 0;
    return counts_[bucket];
}
