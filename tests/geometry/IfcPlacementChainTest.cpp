// Tests of placement chains read from IfcLocalPlacement: relative kinds, loops and placing.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"
#include "geometry/IfcPlacementChain.h"
#include "platform/host/HostProject.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

int LevelCount(const LocalPlace* chain) {
    int count = 0;
    for (; chain != nullptr; chain = chain->Parent()) ++count;
    return count;
}

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) count += line == text ? 1 : 0;
    return count;
}

}  // namespace

TEST(IfcPlacementChainTest, CompletesTheLevelByWhatItIsRelativeTo) {
    FixtureModel model("placement-relto.ifc");
    ASSERT_TRUE(model.Started());
    model.NewReportLines();
    struct Case {
        std::uint32_t placement;
        P3Vector origin;
        P3Vector x;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {10, {11, 22, 33}, {1, 0, 0}, {}},  // the project's location, not its axes
        {11, {1, 2, 3}, {1, 0, 0}, {}},
        {13, {1, 2, 3}, {1, 0, 0}, {"Warning: isRelToGridAxis not handled !\r"}},
        {15, {0, 0, 0}, {1, 0, 0}, {"Warning: Invalid dimension count in GetRelativePlace !\r"}},
        {19, {5, 6, 0}, {0, 1, 0}, {}},  // a 2D RefDirection reads two ratios
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        const auto placement = model.Get<IFC_LocalPlacement_Hnd>(c.placement);
        const std::unique_ptr<LocalPlace> chain = PlacementToLocalPlace(placement, 0);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->Parent(), nullptr);
        ExpectVector(chain->Origin(), c.origin, 0.0);
        EXPECT_EQ(model.NewReportLines(), c.report);
        const LocalTran t = PlacementToLocalTran(placement);
        ExpectVector(t.Origin(), c.origin, 0.0);
        ExpectVector(t.TransformDirection(P3Vector::XAxis), c.x);
        model.NewReportLines();
    }
}

// The placement of an element exported relative to its storey's IfcLocalPlacement lies in that
// placement, as one relative to the storey itself would.
TEST(IfcPlacementChainTest, APlacementRelativeToAnotherPlacementFollowsIt) {
    FixtureModel model("placement-relto.ifc");
    ASSERT_TRUE(model.Started());
    model.NewReportLines();
    const auto placement = model.Get<IFC_LocalPlacement_Hnd>(14);
    const std::unique_ptr<LocalPlace> chain = PlacementToLocalPlace(placement, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(LevelCount(chain.get()), 2);
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>{});
    ExpectVector(PlacementToLocalTran(placement).Origin(), {2, 4, 6}, 0.0);
}

TEST(IfcPlacementChainTest, ALoopEndsInOneDefaultLevelAndOneError) {
    FixtureModel model("placement-cycle.ifc");
    ASSERT_TRUE(model.Started());
    model.NewReportLines();
    const auto storey = model.Get<IFC_Product_Hnd>(24);
    const std::unique_ptr<LocalPlace> chain = PlacementToLocalPlace(storey.GetLocalPlacement(), 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(LevelCount(chain.get()), kMaxPlacementDepth + 2);
    const LocalPlace* last = chain.get();
    while (last->Parent() != nullptr) last = last->Parent();
    ExpectVector(last->Origin(), P3Vector::Origin, 0.0);
    const std::vector<std::string> report = model.NewReportLines();
    EXPECT_EQ(report, std::vector<std::string>{
                          "Error:   Too deep or circular LocalPlacement references !\r"});

    // 50 levels of the building lift by 1000 each; the transformation stays valid.
    const LocalTran t = PlacementToLocalTran(storey.GetLocalPlacement());
    EXPECT_TRUE(t.IsValid());
    ExpectVector(t.Origin(), {0, 0, 50000}, 0.0);
    EXPECT_EQ(CountLines(model.NewReportLines(),
                         "Error:   Too deep or circular LocalPlacement references !\r"),
              1);
}

// Whether a chain ends says nothing to the report: chains relative to the world, to the project,
// to a grid axis, to another placement or to a product end; the storey's and the building's of a
// loop do not, and no null placement, nor one of the site beside the loop, is taken for one.
TEST(IfcPlacementChainTest, OnlyALoopIsAChainThatDoesNotEnd) {
    struct Case {
        const char* fixture;
        std::uint32_t product;
        std::uint32_t placement;
        bool ends;
    };
    const Case cases[] = {
        {"placement-relto.ifc", 0, 10, true}, {"placement-relto.ifc", 0, 11, true},
        {"placement-relto.ifc", 0, 13, true}, {"placement-relto.ifc", 0, 24, true},
        {"placement-cycle.ifc", 18, 0, true}, {"placement-cycle.ifc", 22, 0, false},
        {"placement-cycle.ifc", 24, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " #" + std::to_string(c.product + c.placement));
        FixtureModel model(c.fixture);
        ASSERT_TRUE(model.Started());
        model.NewReportLines();
        const IFC_LocalPlacement_Hnd placement =
            c.product != 0 ? model.Get<IFC_Product_Hnd>(c.product).GetLocalPlacement()
                           : model.Get<IFC_LocalPlacement_Hnd>(c.placement);
        ASSERT_TRUE(placement.IsLive());
        EXPECT_EQ(PlacementChainEnds(placement), c.ends);
        EXPECT_EQ(model.NewReportLines(), std::vector<std::string>{});
    }
    EXPECT_TRUE(PlacementChainEnds(IFC_LocalPlacement_Hnd()));
}

// Both transformations equal to the last bit.
void ExpectSameTran(const LocalTran& a, const LocalTran& b) {
    for (const auto row : {&LocalTran::XRow, &LocalTran::YRow, &LocalTran::ZRow, &LocalTran::Origin}) {
        const P3Vector& p = (a.*row)();
        const P3Vector& q = (b.*row)();
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.z, q.z);
    }
}

// A memo gives every chain the transformation and the messages it has without one, however
// often it is resolved and whether its outer levels were resolved before or not.
TEST(IfcPlacementChainTest, AMemoKeepsTransformationsAndMessages) {
    for (const char* fixture : {"placement-relto.ifc", "placement-cycle.ifc"}) {
        SCOPED_TRACE(fixture);
        FixtureModel model(fixture);
        ASSERT_TRUE(model.Started());
        model.NewReportLines();
        std::vector<IFC_LocalPlacement_Hnd> placements;
        for (std::uint32_t number = 1; number < 30; ++number) {
            const auto instance = model.Get<IFC_Hnd>(number);
            if (instance.IsKindOf(kIfcLocalPlacement)) placements.emplace_back(instance.Instance());
        }
        placements.emplace_back();
        struct Resolved {
            LocalTran t;
            std::vector<std::string> report;
        };
        std::vector<Resolved> plain;
        for (const IFC_LocalPlacement_Hnd& placement : placements) {
            LocalTran t = PlacementToLocalTran(placement);
            plain.push_back({t, model.NewReportLines()});
        }
        // Outermost last, then innermost last: the memo sees each order.
        for (const bool reversed : {false, true}) {
            const PlacementChainMemo memo;
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t k = 0; k < placements.size(); ++k) {
                    const std::size_t n = reversed ? placements.size() - 1 - k : k;
                    SCOPED_TRACE(placements[n].GetNumber());
                    ExpectSameTran(PlacementToLocalTran(placements[n]), plain[n].t);
                    EXPECT_EQ(model.NewReportLines(), plain[n].report);
                }
            }
        }
    }
}

TEST(IfcPlacementChainTest, ANullPlacementGivesTheIdentity) {
    FixtureModel model("placement-relto.ifc");
    model.NewReportLines();
    const LocalTran t = PlacementToLocalTran(IFC_LocalPlacement_Hnd());
    EXPECT_TRUE(t.IsValid());
    ExpectVector(t.Origin(), P3Vector::Origin, 0.0);
    ExpectVector(t.TransformDirection(P3Vector::XAxis), P3Vector::XAxis, 0.0);
    EXPECT_EQ(model.NewReportLines(),
              std::vector<std::string>{"Warning: Invalid dimension count in GetRelativePlace !\r"});
}

TEST(IfcPlacementChainTest, PlacesObjectsInHostUnitsOnTheCurrentStorey) {
    FixtureModel model("placing-millimetre.ifc");
    ASSERT_TRUE(model.Started());
    const auto table = model.Get<IFC_Product_Hnd>(12);
    const LocalTran t = PlacementToLocalTran(table.GetLocalPlacement());
    ExpectVector(t.Origin(), {1000, 2000, 1300}, 0.0);

    ElemRecords records = AllocRecords(1);
    ASSERT_TRUE(GetElementDefaults(records, 0, ObjectTypeId(), false));
    ASSERT_TRUE(ApplyPlacementToElement(table.GetLocalPlacement(), records, 0));
    ASSERT_EQ(CreateRecordElement(records, 0), 0);
    const auto json = HostProjectJson(model.Host().State().Part<HostProject>(),
                                      [](std::string_view text) { return std::string(text); });
    const auto& object = json["elements"]["object"][0];
    EXPECT_EQ(object["storey"], 0) << json.dump(2);
    EXPECT_DOUBLE_EQ(object["x"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(object["y"].get<double>(), 2.0);
    EXPECT_DOUBLE_EQ(object["level"].get<double>(), 1.3);
    EXPECT_NEAR(object["angle"].get<double>(), 1.5707963267948966, 1e-12);

    // A mesh's contour and level were read in the host's frame: the placement leaves them; a wall
    // cannot be placed.
    ASSERT_TRUE(GetElementDefaults(records, 0, MeshTypeId(), false));
    const double meshLevel = ReadRecordField<double>(GetRecordPtr(records, 0)->element, 96);
    ASSERT_TRUE(ApplyPlacementToElement(table.GetLocalPlacement(), records, 0));
    EXPECT_DOUBLE_EQ(ReadRecordField<double>(GetRecordPtr(records, 0)->element, 96), meshLevel);
    ASSERT_TRUE(GetElementDefaults(records, 0, WallTypeId(), false));
    EXPECT_FALSE(ApplyPlacementToElement(table.GetLocalPlacement(), records, 0));
    FreeRecords(&records);
    ClearStoreyCache();
}
