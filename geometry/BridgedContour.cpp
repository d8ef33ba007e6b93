// BridgedContour: the splitting of a keyhole contour into an outline and its hole contours.
#include "geometry/BridgedContour.h"

#include <vector>

#include "geometry/CXHash.h"

namespace {

// A point of the contour in the ring that the bridges are cut from: the following and the
// preceding node, and the state: 0 in the ring, 1 removed, 2 first and 3 last node of a ring cut
// off as a hole. Node i holds point i; node 0 is never linked.
struct ContourNode {
    P3Vector point;
    std::int32_t next = 0;
    std::int32_t prev = 0;
    std::int32_t state = 0;
};

enum : std::int32_t { kInRing = 0, kRemoved = 1, kCutFirst = 2, kCutLast = 3 };

// Removes entries from 2 on that repeat the entry kept before them, and moves every arc index
// with the point it names: an index loses one for each removed entry at or before it.
void RemoveRepeatedNeighbours(PagedArray<P3Vector>& points, PagedArray<CXPolyArc>& arcs) {
    const std::int32_t n = points.Count();
    std::vector<std::int32_t> removedUpTo(n > 0 ? n : 0, 0);
    std::int32_t kept = n > 1 ? 1 : n - 1;
    std::int32_t removed = 0;
    for (std::int32_t i = 2; i < n; ++i) {
        if (ArePointsEqual(points.GetAt(i), points.GetAt(kept))) {
            ++removed;
        } else {
            points.At(++kept) = points.GetAt(i);
        }
        removedUpTo[i] = removed;
    }
    if (removed == 0) return;
    for (std::int32_t k = 0; k < removed; ++k) points.Pop(nullptr);
    for (std::int32_t a = 0; a < arcs.Count(); ++a) {
        CXPolyArc& arc = arcs.At(a);
        if (arc.first >= 0 && arc.first < n) arc.first -= removedUpTo[arc.first];
        if (arc.last >= 0 && arc.last < n) arc.last -= removedUpTo[arc.last];
    }
}

// The indices 1..n-2 whose point occurs more than once, ascending, and for each the number of
// its occurrences.
void FindRepeatedPoints(const PagedArray<P3Vector>& points, std::vector<std::int32_t>& repeated,
                        std::vector<std::int32_t>& multiplicity) {
    const std::int32_t n = points.Count();
    CXHash<P3Vector> firstSeen;
    std::vector<std::int32_t> firstOf(n, 0);
    std::vector<std::int32_t> occurrences(n, 0);
    for (std::int32_t i = 1; i <= n - 2; ++i) {
        std::int32_t first = firstSeen.Find(points.GetAt(i));
        if (first < 0) {
            first = i;
            firstSeen.Insert(i, points.GetAt(i));
        }
        firstOf[i] = first;
        ++occurrences[first];
    }
    for (std::int32_t i = 1; i <= n - 2; ++i) {
        if (occurrences[firstOf[i]] < 2) continue;
        repeated.push_back(i);
        multiplicity.push_back(occurrences[firstOf[i]]);
    }
}

class BridgeCutter {
public:
    explicit BridgeCutter(const PagedArray<P3Vector>& points);

    // Cuts every bridge; false when the repeated points follow no bridge pattern.
    bool CutBridges(std::vector<std::int32_t>& repeated, std::vector<std::int32_t>& multiplicity);
    // Appends the ring from the head and then every cut-off ring, the last cut first, each
    // closed, with one end per ring; false when a ring does not close within the node count.
    bool Emit(PagedArray<P3Vector>& points, PagedArray<std::int32_t>& ends) const;

private:
    bool EmitRing(std::int32_t start, PagedArray<P3Vector>& points,
                  PagedArray<std::int32_t>& ends) const;
    void CutBridge(std::int32_t a, std::int32_t b);

    std::vector<ContourNode> nodes_;
    std::vector<std::int32_t> cutRings_;
    std::int32_t head_ = 1;
};

BridgeCutter::BridgeCutter(const PagedArray<P3Vector>& points) {
    const std::int32_t last = points.Count() - 2;
    nodes_.resize(last + 1);
    nodes_[0].point = points.GetAt(0);
    for (std::int32_t i = 1; i <= last; ++i) {
        nodes_[i].point = points.GetAt(i);
        nodes_[i].next = i == last ? 1 : i + 1;
        nodes_[i].prev = i == 1 ? last : i - 1;
    }
}

// a and b are the hole vertex V's two occurrences; the node before a and the one after b are
// the bridge's outline vertex U.
void BridgeCutter::CutBridge(std::int32_t a, std::int32_t b) {
    const std::int32_t x = nodes_[a].prev;
    const std::int32_t y = nodes_[b].next;
    const std::int32_t z = nodes_[b].prev;
    if (head_ == b) head_ = x;
    nodes_[a].prev = z;
    nodes_[a].state = kCutFirst;
    nodes_[z].next = a;
    nodes_[z].state = kCutLast;
    cutRings_.push_back(a);
    nodes_[b].next = nodes_[b].prev = b;
    nodes_[b].state = kRemoved;
    const std::int32_t w = nodes_[x].prev;
    nodes_[w].next = y;
    nodes_[y].prev = w;
    if (head_ == x) head_ = w;
    nodes_[x].state = kRemoved;
}

bool BridgeCutter::CutBridges(std::vector<std::int32_t>& repeated,
                              std::vector<std::int32_t>& multiplicity) {
    while (!repeated.empty()) {
        if (repeated.size() < 2) return false;
        std::size_t k = 0;
        while (k + 1 < repeated.size() &&
               !ArePointsEqual(nodes_[repeated[k]].point, nodes_[repeated[k + 1]].point)) {
            ++k;
        }
        // V's two occurrences need U's before and after them.
        if (k + 1 >= repeated.size() || k == 0 || k + 2 >= repeated.size()) return false;
        CutBridge(repeated[k], repeated[k + 1]);
        const P3Vector& u = nodes_[repeated[k + 2]].point;
        std::size_t removeCount = 4;
        if (multiplicity[k + 2] != 2) {
            // U stays for a further bridge, with one occurrence fewer.
            for (std::size_t m = k + 2; m < repeated.size(); ++m) {
                if (ArePointsEqual(nodes_[repeated[m]].point, u)) --multiplicity[m];
            }
            removeCount = 3;
        }
        repeated.erase(repeated.begin() + (k - 1), repeated.begin() + (k - 1 + removeCount));
        multiplicity.erase(multiplicity.begin() + (k - 1),
                           multiplicity.begin() + (k - 1 + removeCount));
    }
    return true;
}

bool BridgeCutter::EmitRing(std::int32_t start, PagedArray<P3Vector>& points,
                            PagedArray<std::int32_t>& ends) const {
    const std::size_t limit = nodes_.size();
    std::size_t steps = 0;
    std::int32_t node = start;
    do {
        points.Append(nodes_[node].point);
        node = nodes_[node].next;
        if (++steps > limit) return false;
    } while (node != start);
    points.Append(nodes_[start].point);
    ends.Append(points.Count() - 1);
    return true;
}

bool BridgeCutter::Emit(PagedArray<P3Vector>& points, PagedArray<std::int32_t>& ends) const {
    points.Append(P3Vector::Origin);
    ends.Append(0);
    if (!EmitRing(head_, points, ends)) return false;
    for (auto ring = cutRings_.rbegin(); ring != cutRings_.rend(); ++ring) {
        if (!EmitRing(*ring, points, ends)) return false;
    }
    return true;
}

// Moves each arc record to the first new edge whose two points are the record's old points.
void MoveArcs(const PagedArray<P3Vector>& oldPoints, const PagedArray<P3Vector>& newPoints,
              PagedArray<CXPolyArc>& arcs) {
    // Inserted from the back, so that a bucket lists equal points by ascending index.
    CXHash<P3Vector> index;
    for (std::int32_t j = newPoints.Count() - 2; j >= 1; --j) index.Insert(j, newPoints.GetAt(j));
    for (std::int32_t a = 0; a < arcs.Count(); ++a) {
        CXPolyArc& arc = arcs.At(a);
        if (arc.first < 0 || arc.first >= oldPoints.Count() || arc.last < 0 ||
            arc.last >= oldPoints.Count()) {
            continue;
        }
        const P3Vector& from = oldPoints.GetAt(arc.first);
        const P3Vector& to = oldPoints.GetAt(arc.last);
        for (const auto* node = index.Head(index.Hash(from)); node != nullptr; node = node->next) {
            if (ArePointsEqual(node->key, from) &&
                ArePointsEqual(newPoints.GetAt(node->value + 1), to)) {
                arc.first = node->value;
                arc.last = node->value + 1;
                break;
            }
        }
    }
}

}  // namespace

bool SplitBridgedContour(PagedArray<P3Vector>& points, PagedArray<std::int32_t>& ends,
                         PagedArray<CXPolyArc>& arcs) {
    RemoveRepeatedNeighbours(points, arcs);
    if (points.Count() < 3) return true;
    std::vector<std::int32_t> repeated;
    std::vector<std::int32_t> multiplicity;
    FindRepeatedPoints(points, repeated, multiplicity);
    BridgeCutter cutter(points);
    if (!cutter.CutBridges(repeated, multiplicity)) return false;
    PagedArray<P3Vector> newPoints;
    PagedArray<std::int32_t> newEnds;
    if (!cutter.Emit(newPoints, newEnds)) return false;
    MoveArcs(points, newPoints, arcs);
    // Refilled element by element, so that the caller's arrays keep their flags.
    points.Clear();
    for (std::int32_t i = 0; i < newPoints.Count(); ++i) points.Append(newPoints.GetAt(i));
    ends.Clear();
    for (std::int32_t k = 0; k < newEnds.Count(); ++k) ends.Append(newEnds.GetAt(k));
    return true;
}
