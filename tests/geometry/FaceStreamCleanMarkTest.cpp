// Tests of the face-stream repairs that keep a mark between faces: on streams grown face by face,
// with tiny faces, repeats, spikes and stray markers, they give exactly what plain passes over
// the whole stream give.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/FaceStreamCleanup.h"
#include "geometry/FaceTests.h"
#include "geometry/FaceTriangulation.h"
#include "tests/geometry/PagedArrayBuild.h"

namespace {

using Entries32 = std::vector<std::int32_t>;

PagedArray<std::int32_t> ArrayOf(const Entries32& entries) {
    PagedArray<std::int32_t> array;
    for (std::int32_t e : entries) array.Append(e);
    return array;
}

std::int32_t ModelFaceEnd(const Entries32& e, std::int32_t p) {
    while (p < std::int32_t(e.size()) && e[p] > -2) ++p;
    return p;
}

// The welding and the pass over repeated entries as plain passes over the whole stream.
void ModelWeld(const PagedArray<P3Vector>& vertices, Entries32& e, std::int32_t s) {
    const std::int32_t from = s < 0 ? 0 : s;
    std::int32_t p = from;
    while (p < std::int32_t(e.size()) && e[p] >= 0) {
        const PagedArray<std::int32_t> stream = ArrayOf(e);
        if (IsFacePlanar(vertices, stream, p, nullptr) ||
            GetLoopPathLength(vertices, stream, p) >= 1e-5) {
            p = ModelFaceEnd(e, p) + 1;
            continue;
        }
        for (std::int32_t i = p + 1; i < std::int32_t(e.size()) && e[i] >= 0; ++i) {
            const std::int32_t w = e[i];
            for (std::int32_t k = from; k < std::int32_t(e.size()); ++k) {
                if (e[k] == w) e[k] = e[p];
            }
        }
        const std::int32_t end = ModelFaceEnd(e, p);
        e.erase(e.begin() + p, e.begin() + std::min<std::int32_t>(end + 1, e.size()));
    }
    if (e.empty()) return;
    Entries32 kept = {e[0]};
    std::int32_t first = e[0];
    bool afterFace = false;
    for (std::size_t i = 1; i < e.size(); ++i) {
        const std::int32_t x = e[i];
        if (afterFace && x >= 0) {
            afterFace = false;
            first = x;
        }
        if (x == -2) afterFace = true;
        const bool closesOnFirst = i + 1 < e.size() && e[i + 1] < 0 && x == first;
        if (x == kept.back() || closesOnFirst) continue;
        kept.push_back(x);
    }
    e = kept;
}

Entries32 ModelFaceStarts(const Entries32& e) {
    Entries32 starts;
    bool atStart = true;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i] >= 0 && atStart) {
            starts.push_back(std::int32_t(i));
            atStart = false;
        }
        if (e[i] == -2) atStart = true;
    }
    return starts;
}

// The spikes cut loop by loop from s on; a vertex counts only below the bit set's capacity.
void ModelSpikes(std::int32_t vertexCount, Entries32& e, std::int32_t s, Entries32& starts) {
    const std::int32_t capacity = vertexCount < 1 ? 0 : (vertexCount + 31) / 32 * 32;
    bool changed = false;
    std::int32_t p = s < 0 ? 0 : s;
    while (p < std::int32_t(e.size()) && e[p] >= 0) {
        std::int32_t end = p;
        while (end < std::int32_t(e.size()) && e[end] >= 0) ++end;
        std::int32_t first = -1;
        std::int32_t second = -1;
        for (std::int32_t i = p; i < end && second < 0; ++i) {
            for (std::int32_t k = p; k < i && second < 0; ++k) {
                if (e[k] == e[i] && e[i] < capacity) {
                    first = k;
                    second = i;
                }
            }
        }
        if (second >= 0 && second - first <= 2 && end - p >= 5) {
            e.erase(e.begin() + first, e.begin() + second);
            changed = true;
            continue;
        }
        p = end;
        while (p < std::int32_t(e.size()) && e[p] < 0) ++p;
    }
    if (changed) starts = ModelFaceStarts(e);
}

// Vertices 0-3 lie on a line within 3e-6 (faces of them alone are tiny); 4-11 are spread out,
// no four in a plane; 40 lies beyond the bit set of twelve vertices.
PagedArray<P3Vector> MixedPoints() {
    return Points({{0, 0, 0},
                   {1e-6, 0, 0},
                   {2e-6, 0, 0},
                   {3e-6, 0, 0},
                   {5, 0, 0},
                   {0, 5, 0},
                   {0, 0, 5},
                   {5, 5, 1},
                   {1, 5, 5},
                   {5, 1, 5},
                   {3, 7, 2},
                   {7, 2, 3}});
}

// A face the way a face builder appends it: a loop, now and then a hole, stray markers.
Entries32 RandomFace(std::mt19937& random) {
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    Entries32 face;
    const int loops = pick(5) == 0 ? 2 : 1;
    for (int loop = 0; loop < loops; ++loop) {
        if (loop > 0) face.push_back(-1);
        const int n = 1 + pick(7);
        // A small alphabet makes repeats, spikes and tiny faces common.
        const int alphabet = pick(3) == 0 ? 4 : 12;
        for (int k = 0; k < n; ++k) face.push_back(pick(20) == 0 ? 40 : pick(alphabet));
    }
    if (pick(8) == 0) face.push_back(-1);
    if (pick(10) != 0) face.push_back(-2);
    if (pick(10) == 0) face.push_back(pick(2) == 0 ? -2 : -3);
    return face;
}

}  // namespace

TEST(FaceStreamCleanMarkTest, GrownStreamsEndAsWithPassesOverTheWholeStream) {
    const PagedArray<P3Vector> vertices = MixedPoints();
    std::int32_t marksAhead = 0;
    std::int32_t calls = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        PagedArray<std::int32_t> stream;
        PagedArray<std::int32_t> starts;
        Entries32 model;
        Entries32 modelStarts;
        FaceStreamCleanMark mark;
        for (int face = 0; face < 40; ++face) {
            std::int32_t s = stream.Count();
            starts.Append(s);
            modelStarts.push_back(s);
            for (std::int32_t e : RandomFace(random)) {
                stream.Append(e);
                model.push_back(e);
            }
            // Faces of more than one loop are appended without a clean-up.
            if (random() % 4 == 0) continue;
            if (random() % 3 == 0) {
                TriangulateBentFace(vertices, stream, s);
                PagedArray<std::int32_t> turned = ArrayOf(model);
                TriangulateBentFace(vertices, turned, s);
                model = Entries(turned);
            }
            // Now and then a start before the mark, which goes over the whole stream.
            if (random() % 25 == 0) s = std::int32_t(random() % unsigned(s + 1));
            WeldTinyFaces(vertices, stream, s, &mark);
            ModelWeld(vertices, model, s);
            ASSERT_EQ(Entries(stream), model) << "after welding face " << face;
            RemoveLoopSpikes(vertices, stream, s, &starts, &mark);
            ModelSpikes(vertices.Count(), model, s, modelStarts);
            ASSERT_EQ(Entries(stream), model) << "after the spikes of face " << face;
            ASSERT_EQ(Entries(starts), modelStarts) << "face starts after face " << face;
            ++calls;
            if (mark.cleanEnd > 0) ++marksAhead;
        }
    }
    // The mark moves on: most calls pass over the stream before it.
    EXPECT_GT(marksAhead, calls / 2);
}

TEST(FaceStreamCleanMarkTest, TheMarkStopsWhereAnotherPassWouldStillChangeTheStream) {
    struct Case {
        const char* what;
        Entries32 before;      // the stream already cleaned
        Entries32 face;        // the face appended and cleaned next
        std::int32_t markEnd;  // the mark after the clean-up
        Entries32 result;
    };
    const Case cases[] = {
        {"sound faces: the mark reaches the end", {4, 5, 6, -2}, {7, 8, 9, -2}, 8,
         {4, 5, 6, -2, 7, 8, 9, -2}},
        // 4 5 4 4 keeps the first 4 again: its closing repeat comes out only one pass later.
        {"a loop closed by a repeated first vertex", {}, {4, 5, 4, 4, -2}, 0, {4, 5, 4, -2}},
        {"the next face's pass removes it", {4, 5, 4, 4, -2}, {7, 8, 9, -2}, 7,
         {4, 5, -2, 7, 8, 9, -2}},
        {"a stream that starts with no vertex", {-3, 4, 5, 6, -2}, {7, 8, 9, -2}, 9,
         {-3, 4, 5, 6, -2, 7, 8, 9, -2}},
    };
    const PagedArray<P3Vector> vertices = MixedPoints();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> stream = ArrayOf(c.before);
        FaceStreamCleanMark mark;
        WeldTinyFaces(vertices, stream, 0, &mark);
        const std::int32_t s = stream.Count();
        for (std::int32_t e : c.face) stream.Append(e);
        WeldTinyFaces(vertices, stream, s, &mark);
        EXPECT_EQ(Entries(stream), c.result);
        EXPECT_EQ(mark.cleanEnd, c.markEnd);
    }
}
