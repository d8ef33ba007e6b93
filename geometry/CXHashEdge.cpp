// CXHashEdge: bucket choice, insertion and the taking of opposite edges.
#include "geometry/CXHashEdge.h"

#include <algorithm>

#include "geometry/PagedArrayEdit.h"

namespace {

std::uint32_t MixWord(std::uint32_t h, std::int32_t word) {
    const auto bits = static_cast<std::uint32_t>(word);
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t rotated = ((h << 1) | (h >> 7)) & 0xFFU;
        h = ((bits >> shift) & 0xFFU) ^ rotated;
    }
    return h;
}

// The table slot to start probing at for a pair, in a table of mask + 1 slots.
std::size_t PairSlot(const BrepEdge& key, std::size_t mask) {
    std::uint64_t x = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.a)) << 32) |
                      static_cast<std::uint32_t>(key.b);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x) & mask;
}

constexpr std::size_t kFirstKeySlots = 64;

}  // namespace

std::int32_t CXHashEdge::Hash(const BrepEdge& key) {
    return static_cast<std::int32_t>(MixWord(MixWord(0, key.a), key.b));
}

bool CXHashEdge::KeysEqual(const Node& node, const BrepEdge& key) {
    return node.key.a == key.a && node.key.b == key.b;
}

std::size_t CXHashEdge::KeySlot(const BrepEdge& key) const {
    const std::size_t mask = keySlots_.size() - 1;
    std::size_t slot = PairSlot(key, mask);
    while (keySlots_[slot] != nullptr && !KeysEqual(*keySlots_[slot], key)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void CXHashEdge::GrowKeyTable() {
    std::vector<Node*> old(keySlots_.empty() ? kFirstKeySlots : keySlots_.size() * 2, nullptr);
    old.swap(keySlots_);
    for (Node* node : old) {
        if (node != nullptr) keySlots_[KeySlot(node->key)] = node;
    }
}

bool CXHashEdge::Insert(std::int32_t value, const BrepEdge& key) {
    return InsertAt(value, key, keySlots_.empty() ? 0 : KeySlot(key));
}

bool CXHashEdge::InsertAt(std::int32_t value, const BrepEdge& key, std::size_t slot) {
    const std::int32_t bucket = Hash(key);
    ++counts_[bucket];
    const std::int32_t before = nodes_.Count();
    Node& node = nodes_.Append(Node{key, value, heads_[bucket]});
    if (nodes_.Count() == before) return false;
    heads_[bucket] = &node;
    if (2 * (keyCount_ + 1) > keySlots_.size()) {
        GrowKeyTable();
        slot = KeySlot(key);
    }
    Node*& newest = keySlots_[slot];
    if (newest == nullptr) ++keyCount_;
    node.sameKey = newest;
    newest = &node;
    return true;
}

std::int32_t CXHashEdge::TakeReverse(const BrepEdge& key) {
    if (keySlots_.empty()) return 0;
    for (Node* node = keySlots_[KeySlot(key)]; node != nullptr; node = node->sameKey) {
        if (node->key.mark < 0) {
            node->key.mark = 1;
            return -node->value;
        }
    }
    return 0;
}

bool CXHashEdge::HasFreeNode(const BrepEdge& key) const {
    if (keySlots_.empty()) return false;
    for (const Node* node = keySlots_[KeySlot(key)]; node != nullptr; node = node->sameKey) {
        if (node->key.mark < 0) return true;
    }
    return false;
}

bool CXHashEdge::HasFreeNodeElseInsert(std::int32_t value, const BrepEdge& key) {
    std::size_t slot = 0;
    if (!keySlots_.empty()) {
        slot = KeySlot(key);
        for (const Node* node = keySlots_[slot]; node != nullptr; node = node->sameKey) {
            if (node->key.mark < 0) return true;
        }
    }
    InsertAt(value, key, slot);
    return false;
}

std::int32_t CXHashEdge::BucketCount(std::int32_t bucket) const {
    if (bucket < 0 || bucket >= kBuckets) return 0;
    return counts_[bucket];
}

void CXHashEdge::Clear() {
    std::fill(std::begin(heads_), std::end(heads_), nullptr);
    std::fill(std::begin(counts_), std::end(counts_), 0);
    std::fill(keySlots_.begin(), keySlots_.end(), nullptr);
    keyCount_ = 0;
    CutArray(nodes_, 0);
}
