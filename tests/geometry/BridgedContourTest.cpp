// Tests of the splitting of keyhole contours into an outline and holes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "geometry/BridgedContour.h"
#include "tests/geometry/VectorExpect.h"

namespace {

// Named corners: the outline a b c d, the hole e f g h bridged from d to e, a second hole
// i j k l bridged from b to i.
const std::map<char, P3Vector> kCorners = {
    {'a', {0, 0, 0}}, {'b', {10, 0, 0}}, {'c', {10, 10, 0}}, {'d', {0, 10, 0}},
    {'e', {2, 8, 0}}, {'f', {4, 8, 0}},  {'g', {4, 6, 0}},   {'h', {2, 6, 0}},
    {'i', {8, 2, 0}}, {'j', {8, 4, 0}},  {'k', {6, 4, 0}},   {'l', {6, 2, 0}},
};

// A single contour from its corner names, after entry 0.
PagedArray<P3Vector> Contour(const std::string& names) {
    PagedArray<P3Vector> points;
    points.Append({0, 0, 0});
    for (char name : names) points.Append(kCorners.at(name));
    return points;
}

// The corner names of entries 1 on.
std::string Names(const PagedArray<P3Vector>& points) {
    std::string names;
    for (std::int32_t i = 1; i < points.Count(); ++i) {
        char found = '?';
        for (const auto& [name, p] : kCorners) {
            if (ArePointsEqual(p, points.GetAt(i))) found = name;
        }
        names += found;
    }
    return names;
}

std::string Ends(const PagedArray<std::int32_t>& ends) {
    std::string text;
    for (std::int32_t k = 0; k < ends.Count(); ++k) text += std::to_string(ends.GetAt(k)) + " ";
    return text;
}

}  // namespace

TEST(BridgedContourTest, CutsBridgesIntoSeparateContours) {
    struct Case {
        const char* input;
        bool result;
        const char* output;
        const char* ends;
    };
    const Case cases[] = {
        {"abcdefgheda", true, "abcdaefghe", "0 5 10 "},
        {"abcda", true, "abcda", "0 5 "},
        // Holes bridged from two outline vertices, and two holes bridged from one.
        {"abijklibcdefgheda", true, "abcdaefgheijkli", "0 5 10 15 "},
        {"abcdefghedijklida", true, "abcdaijkliefghe", "0 5 10 15 "},
        // Two contours closed separately: the first repeated pair starts the list.
        {"abcaefge", false, "abcaefge", "7 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        PagedArray<P3Vector> points = Contour(c.input);
        PagedArray<std::int32_t> ends;
        ends.Append(7);
        PagedArray<CXPolyArc> arcs;
        EXPECT_EQ(SplitBridgedContour(points, ends, arcs), c.result);
        EXPECT_EQ(Names(points), c.output);
        EXPECT_EQ(Ends(ends), c.ends);
    }
}

TEST(BridgedContourTest, MovesArcRecordsWithTheirPoints) {
    // The outline edge b-c and the hole edge f-g are arcs.
    PagedArray<P3Vector> points = Contour("abcdefgheda");
    PagedArray<std::int32_t> ends;
    PagedArray<CXPolyArc> arcs;
    arcs.Append({2, 3, 0.5});
    arcs.Append({6, 7, -0.25});
    ASSERT_TRUE(SplitBridgedContour(points, ends, arcs));
    EXPECT_EQ(arcs.GetAt(0).first, 2);
    EXPECT_EQ(arcs.GetAt(0).last, 3);
    EXPECT_EQ(arcs.GetAt(1).first, 7);
    EXPECT_EQ(arcs.GetAt(1).last, 8);
    EXPECT_EQ(arcs.GetAt(1).angleRad, -0.25);
}

TEST(BridgedContourTest, ShiftsArcIndicesPastRemovedDuplicates) {
    // b repeats before the arc c-d: the record follows c and d to entries 3 and 4.
    PagedArray<P3Vector> points = Contour("abbcda");
    PagedArray<std::int32_t> ends;
    PagedArray<CXPolyArc> arcs;
    arcs.Append({4, 5, 0.5});
    ASSERT_TRUE(SplitBridgedContour(points, ends, arcs));
    EXPECT_EQ(Names(points), "abcda");
    EXPECT_EQ(arcs.GetAt(0).first, 3);
    EXPECT_EQ(arcs.GetAt(0).last, 4);

    // The duplicates stay removed, and the indices shifted, when the pattern is not resolved.
    points = Contour("aabcaefge");
    arcs.Clear();
    arcs.Append({3, 4, 0.5});
    EXPECT_FALSE(SplitBridgedContour(points, ends, arcs));
    EXPECT_EQ(Names(points), "abcaefge");
    EXPECT_EQ(arcs.GetAt(0).first, 2);
    EXPECT_EQ(arcs.GetAt(0).last, 3);
}
