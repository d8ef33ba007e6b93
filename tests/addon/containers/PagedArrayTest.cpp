// Tests of PagedArray<T>: growth by pages and directory levels, scratch and default elements,
// auto-grow, assignment, Pop, Clear and ClearKeeping.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "addon/containers/PagedArray.h"

namespace {

// Counts live instances so that tests can see every element constructed is destroyed again.
struct Counted {
    static inline int live = 0;
    int value = 0;
    Counted() { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
};

}  // namespace

TEST(PagedArrayTest, StartsEmptyWithoutPages) {
    PagedArray<int> array;
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.DirectoryLevels(), 0);
    EXPECT_FALSE(array.HasDefault());
    EXPECT_FALSE(array.AutoGrow());
}

TEST(PagedArrayTest, AddsDirectoryLevelsOnlyWhenNeededAndKeepsReferences) {
    // One byte per element keeps the 16,777,217-element case small.
    PagedArray<std::uint8_t> array;
    struct Step {
        std::int32_t count;
        int levels;
        std::int32_t capacity;
    };
    const Step steps[] = {
        {256, 0, 256},           {257, 1, 512},           {65536, 1, 65536},
        {65537, 2, 65536 + 256}, {16777216, 2, 16777216}, {16777217, 3, 16777216 + 256},
    };
    std::uint8_t* first = nullptr;
    std::uint8_t* last256 = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        while (array.Count() < step.count) {
            const std::int32_t index = array.Count();
            std::uint8_t& added = array.Append(static_cast<std::uint8_t>(index * 7));
            if (index == 0) first = &added;
            if (index == 255) last256 = &added;
        }
        EXPECT_EQ(array.DirectoryLevels(), step.levels);
        EXPECT_EQ(array.Capacity(), step.capacity);
        EXPECT_EQ(&array.GetAt(0), first);
        EXPECT_EQ(&array.GetAt(255), last256);
        const std::int32_t lastIndex = step.count - 1;
        EXPECT_EQ(array.GetAt(lastIndex), static_cast<std::uint8_t>(lastIndex * 7));
    }
    for (std::int32_t index : {0, 255, 256, 65535, 65536, 16777215, 16777216}) {
        ASSERT_EQ(array.GetAt(index), static_cast<std::uint8_t>(index * 7)) << index;
    }
    array.Clear();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.DirectoryLevels(), 0);
}

TEST(PagedArrayTest, OutOfRangeAccessGivesScratchElement) {
    PagedArray<int> plain;
    plain.Append(5);
    int& scratch = plain.GetAt(1);
    scratch = 99;
    // Without has-default the scratch keeps whatever the last caller wrote into it.
    EXPECT_EQ(plain.At(-1), 99);
    EXPECT_EQ(&plain.At(-1), &scratch);
    EXPECT_EQ(plain.Count(), 1);

    PagedArray<int> withDefault;
    withDefault.SetHasDefault(true);
    withDefault.DefaultElement() = -7;
    withDefault.Append(5);
    withDefault.GetAt(1) = 99;
    EXPECT_EQ(withDefault.GetAt(1), -7);
    withDefault.At(-1) = 42;
    EXPECT_EQ(withDefault.At(-5), -7);
    EXPECT_EQ(withDefault.At(3), -7);
    EXPECT_EQ(withDefault.Count(), 1);
}

TEST(PagedArrayTest, AutoGrowExtendsToAnyIndex) {
    PagedArray<int> grows;
    grows.SetAutoGrow(true);
    grows.At(1000) = 3;
    EXPECT_EQ(grows.Capacity(), 1024);
    EXPECT_EQ(grows.Count(), 1001);
    EXPECT_EQ(grows.GetAt(1000), 3);
    // New plain pages are zeroed, so elements brought into use unwritten read as 0.
    EXPECT_EQ(grows.GetAt(999), 0);
    EXPECT_EQ(grows.GetAt(0), 0);
    EXPECT_EQ(grows.At(0x40000000), 0);
    EXPECT_EQ(grows.Count(), 1001);

    PagedArray<int> fixed;
    fixed.At(1000) = 3;
    EXPECT_EQ(fixed.Count(), 0);
    EXPECT_EQ(fixed.Capacity(), 0);
}

TEST(PagedArrayTest, NewPagesTakeTheFillElement) {
    PagedArray<double> array;
    array.SetHasDefault(true);
    array.FillElement() = 2.5;
    array.SetAutoGrow(true);
    array.At(300) = 1.0;
    for (std::int32_t index : {0, 255, 256, 299}) {
        EXPECT_EQ(array.GetAt(index), 2.5) << index;
    }
    EXPECT_EQ(array.GetAt(300), 1.0);
    array.Append(4.0);
    EXPECT_EQ(array.GetAt(301), 4.0);
}

TEST(PagedArrayTest, AssignmentCopiesElementsAndDefaults) {
    PagedArray<std::string> source;
    source.SetHasDefault(true);
    source.DefaultElement() = "none";
    source.FillElement() = "fill";
    for (int i = 0; i < 1000; ++i) source.Append(std::to_string(i));

    PagedArray<std::string> empty;
    empty.SetAutoGrow(false);
    empty = source;
    EXPECT_EQ(empty.Count(), 1000);
    EXPECT_EQ(empty.Capacity(), 1024);
    EXPECT_FALSE(empty.AutoGrow());
    EXPECT_TRUE(empty.HasDefault());
    EXPECT_EQ(empty.GetAt(999), "999");
    EXPECT_EQ(empty.GetAt(1000), "none");
    EXPECT_EQ(empty.FillElement(), "fill");

    PagedArray<std::string> small;
    for (int i = 0; i < 10; ++i) small.Append("s" + std::to_string(i));
    PagedArray<std::string> large = source;
    large = small;
    EXPECT_EQ(large.Count(), 10);
    EXPECT_EQ(large.Capacity(), 256);
    EXPECT_EQ(large.GetAt(9), "s9");
    EXPECT_FALSE(large.HasDefault());
    // has-default is copied clear, so the fill and default elements of the target stay.
    EXPECT_EQ(large.DefaultElement(), "none");

    PagedArray<std::string> copy(small);
    EXPECT_EQ(copy.Count(), 10);
    EXPECT_EQ(copy.GetAt(0), "s0");
}

TEST(PagedArrayTest, PopRemovesTheLastElement) {
    PagedArray<int> array;
    array.SetHasDefault(true);
    array.DefaultElement() = -1;
    int out = 0;
    EXPECT_FALSE(array.Pop(&out));
    EXPECT_EQ(out, -1);
    EXPECT_FALSE(array.Pop(nullptr));

    array.Append(10);
    array.Append(20);
    EXPECT_TRUE(array.Pop(&out));
    EXPECT_EQ(out, 20);
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array.Capacity(), 256);
    EXPECT_TRUE(array.Pop(nullptr));
    EXPECT_EQ(array.Count(), 0);
}

TEST(PagedArrayTest, ClearKeepsFlagsAndEmbeddedElements) {
    PagedArray<int> array;
    array.SetHasDefault(true);
    array.SetAutoGrow(true);
    array.FillElement() = 8;
    array.DefaultElement() = 9;
    array.At(600) = 1;
    array.Clear();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_TRUE(array.HasDefault());
    EXPECT_TRUE(array.AutoGrow());
    EXPECT_EQ(array.FillElement(), 8);
    EXPECT_EQ(array.DefaultElement(), 9);
    EXPECT_EQ(array.GetAt(0), 9);
    EXPECT_EQ(array.Append(3), 3);
    EXPECT_EQ(array.Capacity(), 256);
}

TEST(PagedArrayTest, DestroysEveryElementItConstructed) {
    const int before = Counted::live;
    {
        PagedArray<Counted> array;
        for (int i = 0; i < 300; ++i) {
            Counted c;
            c.value = i;
            array.Append(c);
        }
        EXPECT_EQ(array.GetAt(299).value, 299);
        array.Clear();
        array.Append(Counted{});
    }
    EXPECT_EQ(Counted::live, before);
}

// ClearKeeping empties the array like Clear; at or under the limit the pages stay and the next
// fill takes them without growing, its elements built afresh (fill element, no stale values).
TEST(PagedArrayTest, ClearKeepingKeepsPagesUpToTheLimit) {
    const struct {
        std::int32_t kept;
        std::int32_t capacityAfter;
    } cases[] = {{768, 768}, {100000, 768}, {767, 0}, {0, 0}};
    const int before = Counted::live;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        PagedArray<Counted> array;
        array.SetHasDefault(true);
        array.FillElement().value = 7;
        const int embedded = Counted::live;
        for (int i = 0; i < 600; ++i) array.Append(Counted{}).value = i;
        EXPECT_EQ(array.Capacity(), 768);
        array.ClearKeeping(c.kept);
        EXPECT_EQ(array.Count(), 0);
        EXPECT_EQ(array.Capacity(), c.capacityAfter);
        EXPECT_EQ(Counted::live, embedded);
        EXPECT_EQ(array.GetAt(0).value, 0);
        for (int i = 0; i < 300; ++i) ASSERT_EQ(array.Append(Counted{}).value, 0);
        EXPECT_EQ(array.GetAt(299).value, 0);
        EXPECT_EQ(array.Capacity(), c.capacityAfter == 0 ? 512 : 768);
        array.SetAutoGrow(true);
        EXPECT_EQ(array.At(400).value, 7);
        EXPECT_EQ(array.GetAt(350).value, 7);
        EXPECT_EQ(Counted::live - embedded, 401);
    }
    EXPECT_EQ(Counted::live, before);
}

// A page is built only as far as the count reaches: one element in a page of 256 costs one
// element; elements given back by Pop stay built and are reused.
TEST(PagedArrayTest, BuildsOnlyTheElementsTheCountReaches) {
    const int before = Counted::live;
    {
        PagedArray<Counted> array;
        array.SetHasDefault(true);
        array.FillElement().value = 7;
        const int embedded = Counted::live;
        array.Append(Counted{});
        EXPECT_EQ(array.Capacity(), 256);
        EXPECT_EQ(Counted::live - embedded, 1);
        array.SetAutoGrow(true);
        array.At(9).value = 1;
        EXPECT_EQ(Counted::live - embedded, 10);
        EXPECT_EQ(array.GetAt(5).value, 7);
        ASSERT_TRUE(array.Pop(nullptr));
        array.At(9);
        EXPECT_EQ(Counted::live - embedded, 10);
        EXPECT_EQ(array.GetAt(9).value, 1);
    }
    EXPECT_EQ(Counted::live, before);
}

TEST(PagedArrayTest, GrowAddsAPageOnlyWhenFull) {
    PagedArray<int> array;
    EXPECT_TRUE(array.Grow());
    EXPECT_EQ(array.Capacity(), 256);
    EXPECT_FALSE(array.Grow());
    EXPECT_EQ(array.Capacity(), 256);
    std::vector<int*> refs;
    for (int i = 0; i < 256; ++i) refs.push_back(&array.Append(i));
    EXPECT_TRUE(array.Grow());
    EXPECT_EQ(array.Capacity(), 512);
    EXPECT_EQ(array.Count(), 256);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(*refs[i], i);
}

// Appends go to the page of the last append while they can; after Pop back over a page
// boundary, a Clear or a direct growth by At they must still land at the count.
TEST(PagedArrayTest, AppendFollowsTheCountAcrossPages) {
    PagedArray<int> array;
    for (int i = 0; i < 600; ++i) array.Append(i);
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(array.Pop(nullptr));
    EXPECT_EQ(array.Append(-5), -5);
    EXPECT_EQ(array.Count(), 201);
    EXPECT_EQ(array.GetAt(200), -5);
    EXPECT_EQ(array.GetAt(199), 199);
    array.SetAutoGrow(true);
    array.At(700) = 7;
    array.Append(8);
    EXPECT_EQ(array.Count(), 702);
    EXPECT_EQ(array.GetAt(701), 8);
    EXPECT_EQ(array.Capacity(), 768);
    array.Clear();
    array.Append(9);
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array.GetAt(0), 9);
    EXPECT_EQ(array.Capacity(), 256);
}
