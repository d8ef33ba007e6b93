// FaceStreamCleanup: welding tiny faces, dropping repeated entries and loop spikes, and
// collecting face starts.
#include "geometry/FaceStreamCleanup.h"

#include "geometry/CXBit.h"
#include "geometry/FaceTests.h"
#include "geometry/PagedArrayEdit.h"

namespace {

constexpr double kTinyPath = 1e-5;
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

void DropRepeatedEntries(PagedArray<std::int32_t>& stream) {
    const std::int32_t count = stream.Count();
    if (count == 0) return;
    std::int32_t first = stream.GetAt(0);
    std::int32_t last = first;
    std::int32_t kept = 1;
    bool afterFace = false;
    // Entries are read ahead of where they are written, so stream[i + 1] is still the input.
    for (std::int32_t i = 1; i < count; ++i) {
        const std::int32_t x = stream.GetAt(i);
        if (afterFace && x >= 0) {
            afterFace = false;
            first = x;
        }
        if (x == -2) afterFace = true;
        const bool closesOnFirst = i < count - 1 && stream.GetAt(i + 1) < 0 && x == first;
        if (x == last || closesOnFirst) continue;
        stream.GetAt(kept++) = x;
        last = x;
    }
    CutArray(stream, kept);
}

// The position of the second visit of the loop's first repeated vertex, with the first visit in
// firstVisit; -1 when the loop visits no vertex twice.
std::int32_t FindRepeat(const PagedArray<std::int32_t>& stream, std::int32_t p, std::int32_t end,
                        CXBit& seen, std::int32_t* firstVisit) {
    seen.Clear();
    for (std::int32_t i = p; i < end; ++i) {
        const std::int32_t v = stream.GetAt(i);
        if (!seen.Test(v)) {
            seen.Set(v);
            continue;
        }
        for (std::int32_t k = p; k < i; ++k) {
            if (stream.GetAt(k) == v) {
                *firstVisit = k;
                return i;
            }
        }
    }
    return -1;
}

}  // namespace

bool WeldTinyFaces(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                   std::int32_t s) {
    std::int32_t p = s < 0 ? 0 : s;
    while (p < stream.Count() && stream.GetAt(p) >= 0) {
        if (IsFacePlanar(vertices, stream, p, nullptr) ||
            GetLoopPathLength(vertices, stream, p) >= kTinyPath) {
            p = FaceEndMarker(stream, p) + 1;
            continue;
        }
        WeldLoop(stream, s < 0 ? 0 : s, p);
        const std::int32_t end = FaceEndMarker(stream, p);
        const std::int32_t afterFace = end + 1 < stream.Count() ? end + 1 : stream.Count();
        RemoveElements(stream, p, afterFace - p);
    }
    DropRepeatedEntries(stream);
    return true;
}

bool CollectFaceStarts(const PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& list) {
    bool atStart = true;
    std::int32_t j = 0;
    for (std::int32_t i = 0; i < stream.Count(); ++i) {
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
    CutArray(list, j);
    return true;
}

bool RemoveLoopSpikes(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                      std::int32_t s, PagedArray<std::int32_t>* faceStarts) {
    CXBit seen(vertices.Count());
    bool changed = false;
    std::int32_t p = s < 0 ? 0 : s;
    while (p < stream.Count() && stream.GetAt(p) >= 0) {
        const std::int32_t end = LoopEnd(stream, p);
        std::int32_t first = 0;
        const std::int32_t second = FindRepeat(stream, p, end, seen, &first);
        if (second >= 0 && second - first <= kSpikeGap && end - p >= kSpikeMinVertices) {
            RemoveElements(stream, first, second - first);
            changed = true;
            continue;
        }
        p = end;
        while (p < stream.Count() && stream.GetAt(p) < 0) ++p;
    }
    if (changed && faceStarts != nullptr) CollectFaceStarts(stream, *faceStarts);
    return true;
}
