// FaceStreamCleanup: welding tiny faces, dropping repeated entries and loop spikes, and
// collecting face starts.
#include "geometry/FaceStreamCleanup.h"

#include "geometry/FaceTests.h"
#include "geometry/PagedArrayEdit.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::int32_t kSpikeGap = 2;
constexpr std::int32_t kSpikeMinVertices = 5;

// The position of the face's end marker (-2 or below) at or after p, or the stream count.
std::int32_t FaceEndMarker(const PagedArray<std::int32_t>& stream, std::int32_t p) {
    while (p < stream.Count() && stream.GetAt(p) > -2) ++p;
    return p;
}

// The end of the vertex entries of the loop at p.
std::int32_t LoopEnd(const PagedArray<std::int32_t>& stream, std::int32_t p) {
    while (p < stream.Count() && stream.GetAt(p) >= 0) ++p;
    return p;
}

// Every entry from s on that names a later vertex of the loop at p names its first vertex instead.
void WeldLoop(PagedArray<std::int32_t>& stream, std::int32_t s, std::int32_t p) {
    const std::int32_t first = stream.GetAt(p);
    for (std::int32_t i = p + 1; i < stream.Count() && stream.GetAt(i) >= 0; ++i) {
        const std::int32_t w = stream.GetAt(i);
        for (std::int32_t k = s; k < stream.Count(); ++k) {
            if (stream.GetAt(k) == w) stream.GetAt(k) = first;
        }
    }
}

// The walk that drops repeated entries: the face's first vertex, the last entry kept and
// whether a face end came since the last vertex.
struct RepeatWalk {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool afterFace = false;

    // Whether entry i stays; moves the walk past it.
    bool Keeps(const PagedArray<std::int32_t>& stream, std::int32_t i) {
        const std::int32_t x = stream.GetAt(i);
        if (afterFace && x >= 0) {
            afterFace = false;
            first = x;
        }
        if (x == -2) afterFace = true;
        const bool closesOnFirst =
            i < stream.Count() - 1 && stream.GetAt(i + 1) < 0 && x == first;
        if (x == last || closesOnFirst) return false;
        last = x;
        return true;
    }
};

// The walk as it stands right after a face end that came once the first vertex was known: the
// first vertex takes part in no decision before the next vertex replaces it.
RepeatWalk WalkAfterFaceEnd() { return RepeatWalk{0, -2, true}; }

// The walk from position from, which is 0 or a mark: the first entry always stays.
RepeatWalk StartWalk(const PagedArray<std::int32_t>& stream, std::int32_t from) {
    if (from > 0) return WalkAfterFaceEnd();
    return RepeatWalk{stream.GetAt(0), stream.GetAt(0), false};
}

// Drops repeated entries from position from on (0, or a mark that the stream before passes).
void DropRepeatedEntries(PagedArray<std::int32_t>& stream, std::int32_t from) {
    const std::int32_t count = stream.Count();
    if (count == 0 || from >= count) return;
    RepeatWalk walk = StartWalk(stream, from);
    std::int32_t kept = from == 0 ? 1 : from;
    // Entries are read ahead of where they are written, so stream[i + 1] is still the input.
    for (std::int32_t i = kept; i < count; ++i) {
        if (walk.Keeps(stream, i)) stream.GetAt(kept++) = stream.GetAt(i);
    }
    CutArray(stream, kept);
}

// How far from position from (0 or a mark) another pass would keep every entry, rounded down
// to just after a face end met once the first vertex was known: from when there is none. The
// decisions up to such a face end look at nothing after it, so later passes over the stream,
// however it grows, keep that part as it is.
std::int32_t StablePrefixEnd(const PagedArray<std::int32_t>& stream, std::int32_t from) {
    const std::int32_t count = stream.Count();
    if (count == 0 || from >= count) return from;
    RepeatWalk walk = StartWalk(stream, from);
    std::int32_t stable = from;
    for (std::int32_t i = from == 0 ? 1 : from; i < count; ++i) {
        if (!walk.Keeps(stream, i)) break;
        if (stream.GetAt(i) == -2 && walk.first >= 0) stable = i + 1;
    }
    return stable;
}

// Lowers the mark to end, forgetting the face starts collected beyond it.
void LowerMark(FaceStreamCleanMark& mark, std::int32_t end) {
    mark.cleanEnd = end;
    if (mark.cleanAtWeld > end) mark.cleanAtWeld = end;
    if (mark.listEnd > end) mark.listEnd = mark.listCount = 0;
}

// Replaces the list from entry j on by the face starts from position from on (0, or a position
// after a face end); answers the number of face starts before position upTo.
std::int32_t CollectFaceStartsFrom(const PagedArray<std::int32_t>& stream,
                                   PagedArray<std::int32_t>& list, std::int32_t from,
                                   std::int32_t j, std::int32_t upTo) {
    bool atStart = true;
    std::int32_t before = j;
    for (std::int32_t i = from; i < stream.Count(); ++i) {
        if (i == upTo) before = j;
        const std::int32_t entry = stream.GetAt(i);
        if (entry >= 0 && atStart) {
            atStart = false;
            if (j < list.Count()) {
                list.GetAt(j) = i;
            } else {
                list.Append(i);
            }
            ++j;
        }
        if (entry == -2) atStart = true;
    }
    if (upTo >= stream.Count()) before = j;
    CutArray(list, j);
    return before;
}

// The face starts rebuilt after a change; with a mark, those before its listEnd are kept.
void RebuildFaceStarts(const PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& list,
                       FaceStreamCleanMark* mark) {
    if (mark == nullptr) {
        CollectFaceStarts(stream, list);
        return;
    }
    if (mark->listEnd > mark->cleanEnd || mark->listCount > list.Count()) {
        mark->listEnd = mark->listCount = 0;
    }
    mark->listCount =
        CollectFaceStartsFrom(stream, list, mark->listEnd, mark->listCount, mark->cleanEnd);
    mark->listEnd = mark->cleanEnd;
}

// The position of the second visit of the loop's first repeated vertex, with the first visit in
// firstVisit; -1 when the loop visits no vertex twice. The bits of the loop are clear again on
// return.
std::int32_t FindRepeat(const PagedArray<std::int32_t>& stream, std::int32_t p, std::int32_t end,
                        CXBit& seen, std::int32_t* firstVisit) {
    std::int32_t second = -1;
    std::int32_t i = p;
    for (; i < end; ++i) {
        const std::int32_t v = stream.GetAt(i);
        if (!seen.Test(v)) {
            seen.Set(v);
            continue;
        }
        for (std::int32_t k = p; k < i; ++k) {
            if (stream.GetAt(k) == v) {
                *firstVisit = k;
                second = i;
                break;
            }
        }
        break;
    }
    for (std::int32_t k = p; k < i; ++k) seen.Reset(stream.GetAt(k));
    return second;
}

// The bit set of the mark, sized to the vertex array.
CXBit& MarkedBits(FaceStreamCleanMark& mark, std::int32_t vertexCount) {
    if (mark.seen == nullptr || mark.seen->Size() != vertexCount) {
        mark.seen = std::make_unique<CXBit>(vertexCount);
    }
    return *mark.seen;
}

// The spikes of the loops from s on cut out; answers the lowest position changed, or -1.
std::int32_t CutSpikes(PagedArray<std::int32_t>& stream, std::int32_t s, CXBit& seen) {
    std::int32_t lowest = -1;
    std::int32_t p = s < 0 ? 0 : s;
    while (p < stream.Count() && stream.GetAt(p) >= 0) {
        const std::int32_t end = LoopEnd(stream, p);
        std::int32_t first = 0;
        const std::int32_t second = FindRepeat(stream, p, end, seen, &first);
        if (second >= 0 && second - first <= kSpikeGap && end - p >= kSpikeMinVertices) {
            RemoveElements(stream, first, second - first);
            if (lowest < 0 || first < lowest) lowest = first;
            continue;
        }
        p = end;
        while (p < stream.Count() && stream.GetAt(p) < 0) ++p;
    }
    return lowest;
}

}  // namespace

bool WeldTinyFaces(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                   std::int32_t s, FaceStreamCleanMark* mark) {
    const std::int32_t from = s < 0 ? 0 : s;
    if (mark != nullptr) {
        if (from < mark->cleanEnd || stream.Count() < mark->cleanEnd) LowerMark(*mark, 0);
        mark->cleanAtWeld = mark->cleanEnd;
    }
    std::int32_t p = from;
    while (p < stream.Count() && stream.GetAt(p) >= 0) {
        if (IsFacePlanar(vertices, stream, p, nullptr) ||
            GetLoopPathLength(vertices, stream, p) >= kLengthTolerance) {
            p = FaceEndMarker(stream, p) + 1;
            continue;
        }
        WeldLoop(stream, from, p);
        const std::int32_t end = FaceEndMarker(stream, p);
        const std::int32_t afterFace = end + 1 < stream.Count() ? end + 1 : stream.Count();
        RemoveElements(stream, p, afterFace - p);
    }
    const std::int32_t clean = mark != nullptr ? mark->cleanEnd : 0;
    DropRepeatedEntries(stream, clean);
    if (mark != nullptr) mark->cleanEnd = StablePrefixEnd(stream, clean);
    return true;
}

bool CollectFaceStarts(const PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& list) {
    CollectFaceStartsFrom(stream, list, 0, 0, 0);
    return true;
}

bool RemoveLoopSpikes(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                      std::int32_t s, PagedArray<std::int32_t>* faceStarts,
                      FaceStreamCleanMark* mark) {
    std::int32_t lowest = -1;
    if (mark == nullptr) {
        CXBit seen(vertices.Count());
        lowest = CutSpikes(stream, s, seen);
    } else {
        if (stream.Count() < mark->cleanEnd) LowerMark(*mark, 0);
        lowest = CutSpikes(stream, s, MarkedBits(*mark, vertices.Count()));
        // The welding's own start is at or before any cut, so its mark still holds.
        if (lowest >= 0 && lowest < mark->cleanEnd) {
            LowerMark(*mark, mark->cleanAtWeld <= lowest ? mark->cleanAtWeld : 0);
        }
    }
    if (lowest >= 0 && faceStarts != nullptr) RebuildFaceStarts(stream, *faceStarts, mark);
    return true;
}
