// Tests of the wall relations read from the host: outline, lists and their release.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ElementsTestHost.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/WallRelations.h"

namespace wall_relations_test {

namespace {

void CreateWall(double x1, double y1, double x2, double y2) {
    ElemRecords records = AllocRecords(1);
    GetElementDefaults(records, 0, WallTypeId(), false);
    const double line[4] = {x1, y1, x2, y2};
    std::memcpy(GetRecordPtr(records, 0)->element + 208, line, sizeof line);
    CreateRecordElement(records, 0);
    FreeRecords(&records);
}

using Reader = bool (*)(tectora::Handle, std::int32_t, std::int32_t*, std::int32_t*);

std::vector<std::int32_t> ReadWords(tectora::Handle relations, Reader reader) {
    std::vector<std::int32_t> words;
    std::int32_t count = 0, word = 0;
    for (std::int32_t k = 0; reader(relations, k, &word, &count); ++k) words.push_back(word);
    EXPECT_EQ(static_cast<std::int32_t>(words.size()), count);
    return words;
}

}  // namespace

TEST(WallRelationsTest, ReadsSignedConnectionsOfAWall) {
    ElementsTestHost host;
    CreateWall(0, 0, 5, 0);
    CreateWall(5, 0, 5, 4);
    CreateWall(0, 4, 0, 0);
    CreateWall(2, 4, 2, 0);

    tectora::Handle relations = nullptr;
    ASSERT_TRUE(GetWallRelations(1, &relations));
    EXPECT_EQ(ReadWords(relations, &GetWallRelWord4), (std::vector<std::int32_t>{-3}));
    EXPECT_EQ(ReadWords(relations, &GetWallRelWord5), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(ReadWords(relations, &GetWallRelWord6), (std::vector<std::int32_t>{}));
    EXPECT_EQ(ReadWords(relations, &GetWallRelWord7), (std::vector<std::int32_t>{-4}));

    WallRelPoint point{};
    std::int32_t count = 0;
    ASSERT_TRUE(GetWallRelFirstListEntry(relations, 2, &point, &count));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(point.x, 5.0);
    EXPECT_FALSE(GetWallRelFirstListEntry(relations, 6, &point, &count));
    std::int32_t end = 0;
    ASSERT_TRUE(GetWallRelWord2(relations, 1, &end, &count));
    EXPECT_EQ(end, 5);
    WallRelArc arc{};
    EXPECT_FALSE(GetWallRelEntry3(relations, 0, &arc, &count));
    EXPECT_EQ(count, 0);
    FreeWallRelations(&relations);
    EXPECT_EQ(relations, nullptr);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(WallRelationsTest, AFailedReadStillHandsOverTheHandle) {
    ElementsTestHost host;
    tectora::Handle relations = nullptr;
    EXPECT_FALSE(GetWallRelations(3, &relations));
    ASSERT_NE(relations, nullptr);
    std::int32_t count = -1, word = 0;
    EXPECT_FALSE(GetWallRelWord4(relations, 0, &word, &count));
    EXPECT_EQ(count, 0);
    FreeWallRelations(&relations);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

}  // namespace wall_relations_test
