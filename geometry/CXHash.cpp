// CXHash: the point hash that maps points to integers through 256 buckets of their exact bytes.
#include "geometry/CXHash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <new>

#include "step/values/Tolerances.h"

struct CXHash<P3Vector>::Block {
    Block* older;
    Node nodes[kNodesPerBlock];
};

namespace {

// Cells are 2^-20 wide, far wider than the reach of a key: a key meets at most two cells along
// each axis. The reach is more than the 1e-12 of ArePointsEqual, so that the cells cover every
// point it takes as equal whatever the rounding of the key plus or minus its tolerance.
constexpr double kCellsPerUnit = 1048576.0;
constexpr double kReach = 4.0 * kIdentityTolerance;
// The magnitude from which every double is a whole number.
constexpr double kWholeFrom = 4503599627370496.0;
// The cell table stops growing at this many slots.
constexpr std::uint64_t kMostCells = std::uint64_t{1} << 30;

bool IsFinitePoint(const P3Vector& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The cell index of a coordinate along its axis, as a whole number (0 never negative). Cells
// are centred on the multiples of their width, so that whole and simple fractional coordinates,
// the most common, lie mid-cell and their reach meets one cell instead of two.
// The floor is taken by a conversion to a whole number and back, which costs less than the
// library call; from 2^52 on every double is whole already (and an infinity stays as it is).
double CellOf(double coordinate) {
    const double scaled = coordinate * kCellsPerUnit + 0.5;
    if (!(std::fabs(scaled) < kWholeFrom)) return scaled + 0.0;
    const double whole = static_cast<double>(static_cast<std::int64_t>(scaled));
    return (whole > scaled ? whole - 1.0 : whole) + 0.0;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

std::uint64_t CellHash(double cellX, double cellY, double cellZ) {
    std::uint64_t h = Mix(std::bit_cast<std::uint64_t>(cellX));
    h = Mix(h ^ std::bit_cast<std::uint64_t>(cellY));
    return Mix(h ^ std::bit_cast<std::uint64_t>(cellZ));
}

bool HasSameBits(const P3Vector& a, const P3Vector& b) {
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
}

std::uint64_t CellHash(const P3Vector& p) {
    return CellHash(CellOf(p.x), CellOf(p.y), CellOf(p.z));
}

}  // namespace

// The bucket folds the 24 bytes of x, y and z in order, each step rotating the 8-bit sum left by
// one and taking the next byte in. Eight rotations make a turn, so a byte is rotated by 7 minus
// its place in its double whatever double it is in: the three doubles are folded as one word of
// their exclusive or, each of its bytes rotated once.
std::int32_t CXHash<P3Vector>::Hash(const P3Vector& key) const {
    // kTurned[place][byte]: the byte rotated left by 7 minus its place.
    static constexpr auto kTurned = [] {
        std::array<std::array<std::uint8_t, 256>, 8> turned{};
        for (int place = 0; place < 8; ++place) {
            const int turn = 7 - place;
            for (unsigned byte = 0; byte < 256; ++byte) {
                turned[place][byte] =
                    static_cast<std::uint8_t>(((byte << turn) | (byte >> (8 - turn))) & 0xFFu);
            }
        }
        return turned;
    }();
    std::uint64_t bits = std::bit_cast<std::uint64_t>(key.x) ^ std::bit_cast<std::uint64_t>(key.y) ^
                         std::bit_cast<std::uint64_t>(key.z);
    unsigned h = 0;
    for (int place = 0; place < 8; ++place, bits >>= 8) h ^= kTurned[place][bits & 0xFFu];
    return static_cast<std::int32_t>(h);
}

bool CXHash<P3Vector>::Insert(std::int32_t value, const P3Vector& key) {
    Node* node = AddNode(value, key);
    if (node == nullptr) return false;
    ListInCell(node);
    return true;
}

std::int32_t CXHash<P3Vector>::FindOrInsert(std::int32_t value, const P3Vector& key) {
    if (!IsFinitePoint(key)) {
        AddNode(value, key);
        return -1;
    }
    std::uint64_t ownCell = 0;
    const std::int32_t found = FindFinite(key, &ownCell);
    if (found >= 0) return found;
    Node* node = AddNode(value, key);
    if (node != nullptr) ListInCell(node, ownCell);
    return -1;
}

// A node equal to the key has each coordinate within the key's reach, so its cell is one of the
// at most eight that the ends of the reach fall in along each axis. Each cell list is newest
// first: its first equal node in the key's bucket is its newest, and the newest of those
// answers. A node with the key's very bits is in the key's bucket; the bucket of any other equal
// node is worked out when one is met.
std::int32_t CXHash<P3Vector>::Find(const P3Vector& key) const {
    if (!IsFinitePoint(key)) return -1;
    return FindFinite(key, nullptr);
}

// The key's own cell lies between the ends of its reach along each axis: when they meet one
// cell on every axis, that cell is the key's.
std::int32_t CXHash<P3Vector>::FindFinite(const P3Vector& key, std::uint64_t* ownCell) const {
    const double coordinates[3] = {key.x, key.y, key.z};
    double cells[3][2];
    int spans[3];
    for (int axis = 0; axis < 3; ++axis) {
        cells[axis][0] = CellOf(coordinates[axis] - kReach);
        cells[axis][1] = CellOf(coordinates[axis] + kReach);
        spans[axis] = cells[axis][1] != cells[axis][0] ? 2 : 1;
    }
    const bool oneCell = spans[0] == 1 && spans[1] == 1 && spans[2] == 1;
    const std::uint64_t firstCell = CellHash(cells[0][0], cells[1][0], cells[2][0]);
    if (ownCell != nullptr) *ownCell = oneCell ? firstCell : CellHash(key);
    std::int32_t bucket = -1;
    const Node* newest = nullptr;
    for (int i = 0; i < spans[0]; ++i) {
        for (int j = 0; j < spans[1]; ++j) {
            for (int k = 0; k < spans[2]; ++k) {
                const std::uint64_t cell = i + j + k == 0
                                               ? firstCell
                                               : CellHash(cells[0][i], cells[1][j], cells[2][k]);
                const Node* node = cells_[cell & cellMask_];
                for (; node != nullptr; node = node->nextInCell) {
                    if (newest != nullptr && node->serial < newest->serial) break;
                    if (!ArePointsEqual(node->key, key)) continue;
                    if (!HasSameBits(node->key, key)) {
                        if (bucket < 0) bucket = Hash(key);
                        if (Hash(node->key) != bucket) continue;
                    }
                    newest = node;
                    break;
                }
            }
        }
    }
    return newest != nullptr ? newest->value : -1;
}

void CXHash<P3Vector>::Clear() {
    for (Block** list : {&blocks_, &spareBlocks_}) {
        while (*list != nullptr) {
            Block* older = (*list)->older;
            delete *list;
            *list = older;
        }
    }
    if (cells_ != inlineCells_) delete[] cells_;
    cells_ = inlineCells_;
    cellMask_ = kInlineCells - 1;
    EmptyLists();
}

void CXHash<P3Vector>::ClearKeeping(std::int32_t keptNodes) {
    if (serial_ > keptNodes) {
        Clear();
        return;
    }
    while (blocks_ != nullptr) {
        Block* older = blocks_->older;
        blocks_->older = spareBlocks_;
        spareBlocks_ = blocks_;
        blocks_ = older;
    }
    // A cell table grown by an earlier, larger fill goes back to the inline cells, so that
    // emptying never costs much more than the fill did; a table the fill used is zeroed.
    if (cells_ != inlineCells_) {
        if (cellMask_ + 1 > 4 * static_cast<std::uint64_t>(listedInCells_)) {
            delete[] cells_;
            cells_ = inlineCells_;
            cellMask_ = kInlineCells - 1;
        } else {
            std::fill_n(cells_, cellMask_ + 1, nullptr);
        }
    }
    EmptyLists();
}

void CXHash<P3Vector>::EmptyLists() {
    usedInBlock_ = kNodesPerBlock;
    serial_ = 0;
    for (std::int32_t b = 0; b < kBucketCount; ++b) {
        heads_[b] = nullptr;
        counts_[b] = 0;
    }
    listedInCells_ = 0;
    for (Node*& cell : inlineCells_) cell = nullptr;
}

const CXHash<P3Vector>::Node* CXHash<P3Vector>::Head(std::int32_t bucket) const {
    return bucket >= 0 && bucket < kBucketCount ? heads_[bucket] : nullptr;
}

std::int32_t CXHash<P3Vector>::InsertionCount(std::int32_t bucket) const {
    return bucket >= 0 && bucket < kBucketCount ? counts_[bucket] : 0;
}

CXHash<P3Vector>::Node* CXHash<P3Vector>::AddNode(std::int32_t value, const P3Vector& key) {
    const std::int32_t bucket = Hash(key);
    ++counts_[bucket];
    Node* node = NewNode();
    if (node == nullptr) return nullptr;
    node->key = key;
    node->value = value;
    node->serial = serial_++;
    node->next = heads_[bucket];
    heads_[bucket] = node;
    return node;
}

CXHash<P3Vector>::Node* CXHash<P3Vector>::NewNode() {
    if (usedInBlock_ == kNodesPerBlock) {
        Block* block = spareBlocks_;
        if (block != nullptr) {
            spareBlocks_ = block->older;
        } else {
            block = new (std::nothrow) Block;
            if (block == nullptr) return nullptr;
        }
        block->older = blocks_;
        blocks_ = block;
        usedInBlock_ = 0;
    }
    return &blocks_->nodes[usedInBlock_++];
}

void CXHash<P3Vector>::ListInCell(Node* node) {
    if (IsFinitePoint(node->key)) ListInCell(node, CellHash(node->key));
}

void CXHash<P3Vector>::ListInCell(Node* node, std::uint64_t cellHash) {
    if (static_cast<std::uint64_t>(listedInCells_) > cellMask_) GrowCells();
    Node*& head = cells_[cellHash & cellMask_];
    node->nextInCell = head;
    head = node;
    ++listedInCells_;
}

// Doubling adds one bit to the slot, so the list of slot s splits into those of s and
// s + count; taking its nodes in order keeps both lists newest first.
void CXHash<P3Vector>::GrowCells() {
    const std::uint64_t count = cellMask_ + 1;
    if (count >= kMostCells) return;
    Node** grown = new (std::nothrow) Node*[2 * count]();
    if (grown == nullptr) return;
    for (std::uint64_t s = 0; s < count; ++s) {
        Node** lowTail = &grown[s];
        Node** highTail = &grown[s + count];
        for (Node* node = cells_[s]; node != nullptr;) {
            Node* older = node->nextInCell;
            Node**& tail = (CellHash(node->key) & count) != 0 ? highTail : lowTail;
            *tail = node;
            tail = &node->nextInCell;
            node = older;
        }
        *lowTail = nullptr;
        *highTail = nullptr;
    }
    if (cells_ != inlineCells_) delete[] cells_;
    cells_ = grown;
    cellMask_ = 2 * count - 1;
}
