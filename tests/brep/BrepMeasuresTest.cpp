// Tests of the measures of a B-rep and of the host wall and object records it is written into.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "tests/brep/BrepRecordHost.h"
#include "tests/brep/BrepTestSupport.h"

TEST(BrepMeasuresTest, MeasuresAreaAndVolume) {
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    double area = 0, volume = 0;
    ASSERT_TRUE(cube.GetAreaAndVolume(&area, &volume, 1.0, 1.0));
    EXPECT_NEAR(area, 1.0, 1e-12);
    EXPECT_NEAR(volume, 1.0, 1e-12);
    ASSERT_TRUE(cube.GetAreaAndVolume(&area, &volume, 1e6, 1e9));
    EXPECT_NEAR(area, 1e6, 1e-6);
    EXPECT_NEAR(volume, 1e9, 1e-3);
    EXPECT_TRUE(cube.GetAreaAndVolume(nullptr, nullptr, 1.0, 1.0));

    // Without its top face the solid is open: the area alone is written.
    CManSolBRep open(1.0);
    FillBrep(
        open,
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {0,  3,  2, 1, -1, -2, 0,  1,  5, 4, -1, -2, 1,  2,  6, 5,
         -1, -2, 2, 3, 7,  6,  -1, -2, 3, 0, 4,  7,  -1, -2, -3});
    area = volume = -1;
    EXPECT_FALSE(open.GetAreaAndVolume(&area, &volume, 1.0, 1.0));
    EXPECT_NEAR(area, 1.0, 1e-12);
    EXPECT_EQ(volume, -1);
    open.valid = 0;
    area = -1;
    EXPECT_FALSE(open.GetAreaAndVolume(&area, nullptr, 1.0, 1.0));
    EXPECT_EQ(area, -1);
}

TEST(BrepMeasuresTest, ReadsTheBottomLoopPointByPoint) {
    CManSolBRep prism(1.0);
    // The top face comes first; the bottom loop is still found by its height.
    FillPrism(prism, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 1.0, true);
    EXPECT_EQ(prism.GetBottomLoopPoint(-1, nullptr, nullptr), 4);
    double x = -1, y = -1;
    EXPECT_EQ(prism.GetBottomLoopPoint(1, &x, &y), 1);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(prism.GetBottomLoopPoint(4, &x, &y), -1);
    EXPECT_EQ(prism.GetBottomLoopPoint(0, nullptr, &y), -1);
    prism.vertices.GetAt(0).z = 9;
    ASSERT_TRUE(prism.UpdateBoundingBox());
    ExpectVector(prism.boxMin, {0, 0, 0}, 0.0);
    ExpectVector(prism.boxMax, {2, 1, 9}, 0.0);
}

TEST(BrepMeasuresTest, WritesABoxWallAlongOrAgainstTheFrame) {
    RecordHost host(WallTypeId());
    ASSERT_TRUE(host.Started());
    LocalTran identity;
    CManSolBRep along(1.0);
    FillPrism(along, {{0, 0, 0}, {3, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 2.5, false);
    ASSERT_TRUE(along.SetHostWallShape(host.Records(), 0, identity));
    EXPECT_EQ(host.Field<std::int32_t>(92), 2);
    EXPECT_EQ(host.Field<double>(96), 2.5);
    const double begin = host.Field<double>(112), end = host.Field<double>(120);
    EXPECT_NE(begin, end);
    // Its reference side runs from (0, 0) to (0, 1); turned a quarter round, from (0, 0) to
    // (-1, 0), against the X axis.
    CManSolBRep against(1.0);
    FillPrism(against, {{0, 0, 0}, {0, 3, 0}, {-1, 2, 0}, {-1, 0, 0}}, 2.5, false);
    ASSERT_TRUE(against.SetHostWallShape(host.Records(), 0, identity));
    EXPECT_EQ(host.Field<std::int32_t>(92), 0);
    EXPECT_EQ(host.Field<double>(112), end);
    EXPECT_EQ(host.Field<double>(120), begin);
    EXPECT_EQ(host.Field<double>(208), -1.0);
    EXPECT_EQ(host.Field<double>(224), 0.0);
}

TEST(BrepMeasuresTest, WritesAPrismWallFromItsBottomLoop) {
    RecordHost host(WallTypeId());
    ASSERT_TRUE(host.Started());
    std::vector<P3Vector> hexagon;
    for (int k = 0; k < 6; ++k) hexagon.push_back({std::cos(k * 1.0472), std::sin(k * 1.0472), 0});
    CManSolBRep prism(1.0);
    // The first face is the top: the wall still takes the bottom loop, in its order.
    FillPrism(prism, hexagon, 3.0, true);
    LocalTran identity;
    ASSERT_TRUE(prism.SetHostWallShape(host.Records(), 0, identity));
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        double x = 0, y = 0;
        ASSERT_TRUE(GetMemoPoint(host.Records(), 0, k, &x, &y));
        EXPECT_EQ(x, hexagon[5 - k].x);
        EXPECT_EQ(y, hexagon[5 - k].y);
    }
    // A solid that is no prism leaves the record alone.
    CManSolBRep wedge(1.0);
    FillUnitCube(wedge);
    wedge.vertices.GetAt(6).z = 2;
    const std::int32_t before = host.Field<std::int32_t>(92);
    EXPECT_FALSE(wedge.SetHostWallShape(host.Records(), 0, identity));
    EXPECT_EQ(host.Field<std::int32_t>(92), before);
}

TEST(BrepMeasuresTest, MatchesTheObjectPlacementExactly) {
    RecordHost host(ObjectTypeId());
    ASSERT_TRUE(host.Started());
    auto& view = *reinterpret_cast<ObjectView*>(GetRecordPtr(host.Records(), 0)->view);
    view.posX = 1;
    view.posY = 2;
    view.level = 3;
    view.angle = std::atan2(1.0, 0.0);
    CManSolBRep brep(1.0);
    brep.origin = {1, 2, 3};
    brep.axis = {0, 0, 1};
    brep.refDirection = {0, 1, 0};
    EXPECT_FALSE(brep.MatchesElementPlacement(host.Records(), 0));  // the view is not marked
    GetObjectChangedFlags(host.Records(), 0)[0] = 1;
    EXPECT_TRUE(brep.MatchesElementPlacement(host.Records(), 0));
    brep.origin.y += 1e-11;
    EXPECT_FALSE(brep.MatchesElementPlacement(host.Records(), 0));
}

TEST(BrepMeasuresTest, ReadsASlopedSlabAsItsUpperFace) {
    // The unit cube sheared into a slab 2 long and 0.2 high (vertically), rising 1 over 1 in y.
    CManSolBRep slab(1.0);
    FillUnitCube(slab);
    for (std::int32_t k = 0; k < slab.vertices.Count(); ++k) {
        P3Vector& p = slab.vertices.GetAt(k);
        p = {2 * p.x, p.y, p.y + 0.2 * p.z};
    }
    PagedArray<P3Vector> points;
    PagedArray<std::int32_t> loopEnds;
    PagedArray<double> angles;
    LocalPlace frame;
    double thickness = 0;
    ASSERT_TRUE(slab.GetRoofSlabGeometry(points, loopEnds, angles, frame, &thickness));
    EXPECT_NEAR(thickness, 0.2 / std::sqrt(2.0), 1e-12);
    // The top face 4 5 6 7 as a host polygon: a dummy point, the loop and its first point again.
    const P3Vector polygon[6] = {{0, 0, 0},   {0, 0, 0.2}, {2, 0, 0.2},
                                 {2, 1, 1.2}, {0, 1, 1.2}, {0, 0, 0.2}};
    ASSERT_EQ(points.Count(), 6);
    for (std::int32_t k = 0; k < 6; ++k) ExpectVector(points.GetAt(k), polygon[k]);
    ASSERT_EQ(loopEnds.Count(), 2);
    EXPECT_EQ(loopEnds.GetAt(0), 0);
    EXPECT_EQ(loopEnds.GetAt(1), 5);
    // The frame lies at the lower eave, X along it, Z the slope's normal.
    ExpectVector(frame.Origin(), {0, 0, 0.2});
    ExpectVector(frame.RefDirection(), {1, 0, 0});
    ExpectVector(frame.Axis(), {0, -1 / std::sqrt(2.0), 1 / std::sqrt(2.0)});
    // Eave, right side, ridge, left side.
    const double pi = std::numbers::pi;
    const double expected[4] = {pi / 4, pi / 2, 3 * pi / 4, pi / 2};
    ASSERT_EQ(angles.Count(), 4);
    for (std::int32_t k = 0; k < 4; ++k) EXPECT_NEAR(angles.GetAt(k), expected[k], 1e-12) << k;

    // Two upright faces alone offer no sloped face.
    CManSolBRep walls(1.0);
    FillBrep(walls, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}},
             {0, 1, 5, 4, -2, 1, 2, 6, 5, -2, -3});
    EXPECT_FALSE(walls.GetRoofSlabGeometry(points, loopEnds, angles, frame, &thickness));
}
