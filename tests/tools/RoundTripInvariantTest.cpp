// The round-trip comparison itself: what it counts as the same project and what as a change.
#include "tests/tools/RoundTripInvariant.h"

#include <gtest/gtest.h>

namespace {

nlohmann::json Dump(double wallEndX, const char* doorWallId = "0WallA") {
    return nlohmann::json::parse(R"({"elements": {
        "wall": [{"index": 1, "beginX": 0, "beginY": 0, "endX": )" +
                                 std::to_string(wallEndX) + R"(, "endY": 0, "height": 3,
                  "thickness": 0.3, "baseOffset": 0, "userData": {"globalId": "0WallA"}},
                 {"index": 2, "beginX": 0, "beginY": 1, "endX": 5, "endY": 1, "height": 3,
                  "thickness": 0.3, "baseOffset": 0, "userData": {"globalId": "0WallB"}}],
        "door": [{"width": 0.9, "height": 2.1, "position": 1, "lowerEdge": 0, "reveal": 0.1,
                  "ownerWall": )" + std::string(doorWallId == std::string("0WallA") ? "1" : "2") +
                                 R"(, "userData": {"globalId": "0Door"}}],
        "slab": [{"thickness": 0.2, "level": 0, "userData": {"globalId": "0Slab"},
                  "memoData": {"points": [[0, 0], [0, 0], [4, 0], [4, 3], [0, 0]]}}],
        "column": []}})");
}

TEST(RoundTripInvariant, TheSameProjectWithinTheToleranceHasNoDifference) {
    EXPECT_EQ(SummaryDifference(SummaryOfDump(Dump(5.0)), SummaryOfDump(Dump(5.0000004))), "");
}

TEST(RoundTripInvariant, ChangesAreNamed) {
    const ProjectSummary before = SummaryOfDump(Dump(5.0));
    EXPECT_EQ(SummaryDifference(before, SummaryOfDump(Dump(5.01))),
              "wall 0WallA: 0 0 5 0 3 0.3 0 -> 0 0 5.01 0 3 0.3 0");
    EXPECT_EQ(SummaryDifference(before, SummaryOfDump(Dump(5.0, "0WallB"))),
              "door in wall 0WallA 0Door: 0.9 2.1 1 0 0.1 -> (door in wall 0WallB) 0.9 2.1 1 0 0.1");

    nlohmann::json more = Dump(5.0);
    more["elements"]["column"].push_back({{"userData", {{"globalId", "0Column"}}}});
    EXPECT_EQ(SummaryDifference(before, SummaryOfDump(more)),
              "counts {door 1, slab 1, wall 2} -> {column 1, door 1, slab 1, wall 2}");

    nlohmann::json renamed = Dump(5.0);
    renamed["elements"]["slab"][0]["userData"]["globalId"] = "0SlabNew";
    EXPECT_EQ(SummaryDifference(before, SummaryOfDump(renamed)), "GlobalIds differ (1 new, 1 gone)");
}

TEST(RoundTripInvariant, OutlinesCompareAsPointSets) {
    nlohmann::json turned = Dump(5.0);
    turned["elements"]["slab"][0]["memoData"]["points"] = {{9, 9}, {4, 3}, {0, 0}, {4, 0}, {0, 0}};
    EXPECT_EQ(SummaryDifference(SummaryOfDump(Dump(5.0)), SummaryOfDump(turned)), "");
}

TEST(RoundTripInvariant, FileCountsReadTheDataRecords) {
    const std::string text =
        "DATA;\n#1= IFCWALL('0WallsW1000000000039',#2,$,$,$,$,$,$);\n"
        "#2 = IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0);\n"
        "#3=IFCWALL('0WallsW1000000000039',#2,$,$,$,$,$,$);\n"
        "#4=IFCRELCONNECTSPATHELEMENTS('0Connection000000001',#2,$,$,$,#1,#3,(),(),.ATEND.,"
        ".ATSTART.);\nENDSEC;\n";
    EXPECT_EQ(GlobalIdsWrittenTwice(text), std::vector<std::string>{"0WallsW1000000000039"});
    EXPECT_EQ(WallConnectionCount(text), 1);
    EXPECT_EQ(InstanceCount(text), 4);
}

}  // namespace
