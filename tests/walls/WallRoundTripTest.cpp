// Tests of the "WALL" round-trip sets: which sets rebuild a host wall, and into what.
#include <gtest/gtest.h>

#include <new>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementViews.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "walls/CXWall.h"

namespace {

// Host shapes of the wall view.
constexpr std::int32_t kStraightKind = 1;
constexpr std::int32_t kTrapezoidKind = 3;
constexpr std::int32_t kPolygonalKind = 4;

// A straight wall 4 long, 0.3 thick and 3 high in record 0, rebuilt by the sets of the fixture.
class WallRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model_.Started());
        wall_.shapeReps = new CWallShapeRep[1];
        wall_.shapeRepCount = 1;
        Reset();
    }
    void TearDown() override { FreeRecord(); }
    // A fresh record holding the straight wall.
    void Reset() {
        FreeRecord();
        records_ = AllocRecords(1);
        BuildWall(records_, 0, "RT", 0, 0, 0, 0, 0, 2, 0.0, 3.0, 0.3, 0.0, {0.0, 0.0, 4.0, 0.0},
                  0.0);
    }
    void FreeRecord() {
        if (records_ == nullptr) return;
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }
    const WallView& View() { return *GetWallRecord(records_, 0, 1.0, 1.0); }

    FixtureModel model_{"round-trip-sets.ifc", "walls"};
    ElemRecords records_ = nullptr;
    CXWall wall_{1.0, 1.0};
};

}  // namespace

TEST_F(WallRoundTripTest, RebuildsTheWallOnlyFromACompleteSetInOrder) {
    struct Case {
        std::uint32_t set;
        bool applied;
        std::int32_t kind;
        double height;
        std::int32_t gables;
    };
    const Case cases[] = {
        {40, true, kPolygonalKind, 2.5, 2},  // four points and two gables
        {41, false, kStraightKind, 3.0, 0},  // three pairs of the four announced
        {42, false, kStraightKind, 3.0, 0},  // a y before its x
        {43, false, kStraightKind, 3.0, 0},  // a gable's fields out of order
        {44, true, kTrapezoidKind, 2.5, 0},  // the height alone: host shape 1
        {45, false, kStraightKind, 3.0, 0},  // more gables announced than the set holds
        {46, false, kStraightKind, 3.0, 0},  // a height that is no real
        {47, false, kStraightKind, 3.0, 0},  // a pen alone: no height, no wall of height 0
        {48, false, kStraightKind, 3.0, 0},  // points and a gable that no count announces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Reset();
        EXPECT_EQ(wall_.ApplyRoundTripProperties(records_, 0, model_.Get<xP>(c.set)), c.applied);
        const WallView& view = View();
        EXPECT_EQ(view.wallKind, c.kind);
        EXPECT_DOUBLE_EQ(view.height, c.height);
        EXPECT_EQ(GetGableCount(records_, 0), c.gables);
        EXPECT_DOUBLE_EQ(view.beginX, 0.0);
        EXPECT_DOUBLE_EQ(view.endX, 4.0);
    }
}

TEST_F(WallRoundTripTest, KeepsEachGableAndThePolygonOfTheSet) {
    ASSERT_TRUE(wall_.ApplyRoundTripProperties(records_, 0, model_.Get<xP>(40)));
    GableValues first{}, second{};
    ASSERT_TRUE(GetGable(records_, 0, 0, &first));
    ASSERT_TRUE(GetGable(records_, 0, 1, &second));
    EXPECT_DOUBLE_EQ(first.a, 1.0);
    EXPECT_DOUBLE_EQ(first.xe, 8.0);
    EXPECT_DOUBLE_EQ(second.a, 11.0);
    EXPECT_DOUBLE_EQ(second.xe, 18.0);
    // Four points and the closing one.
    EXPECT_EQ(View().polygonCounts[0], 5);
}

TEST_F(WallRoundTripTest, TheLastWallSetOfTheParametersGivesTheAnswer) {
    struct Case {
        std::uint32_t wall;
        bool found;
    };
    const Case cases[] = {
        {60, false},  // complete, then incomplete
        {61, true},   // incomplete, then complete
        {62, false},  // the outer set has no Descriptor
        {63, false},  // a pen alone
        {64, false},  // points and a gable without their counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        EXPECT_EQ(wall_.FindRoundTripProperties(records_, 0, model_.Get<IFC_Wall_Hnd>(c.wall)),
                  c.found);
    }
}

// A faceted wall that is no prism becomes a host wall only by a set that holds the wall.
TEST_F(WallRoundTripTest, OnlyASetThatHoldsTheWallCountsAsItsRoundTripSet) {
    struct Case {
        std::uint32_t wall;
        bool holds;
    };
    const Case cases[] = {
        {60, true},   // the height alone, then an incomplete set
        {61, true},   // an incomplete set, then the height alone
        {62, false},  // the outer set has no Descriptor
        {63, false},  // a pen alone
        {64, false},  // points and a gable without their counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        EXPECT_EQ(HasRoundTripSet(model_.Get<IFC_Wall_Hnd>(c.wall)), c.holds);
    }
}
