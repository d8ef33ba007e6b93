// Tests of bounding-box reading, representation choice and the frame and point operations.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "geometry/ProductShapes.h"
#include "tests/geometry/GeometryTestSupport.h"

TEST(ProductShapesTest, SelectsARepresentationByType) {
    FixtureModel model("shape-representations.ifc");
    ASSERT_TRUE(model.Started());
    const xL<IFC_ShapeRep_Hnd> list = model.Get<IFC_ProductShape_Hnd>(8).GetShapeRepresentations();
    const xL<IFC_ShapeRep_Hnd> unsetFirst =
        model.Get<IFC_ProductShape_Hnd>(12).GetShapeRepresentations();
    struct Case {
        const xL<IFC_ShapeRep_Hnd>& list;
        int mode;
        std::uint32_t chosen;  // 0: none
    };
    const Case cases[] = {
        {list, 1, 6}, {list, 2, 5}, {list, 6, 7},        {list, 3, 0},        {list, 4, 5},
        {list, 7, 0}, {list, 0, 0}, {unsetFirst, 2, 11}, {unsetFirst, 3, 11}, {unsetFirst, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", expected #" << c.chosen);
        IFC_ShapeRep_Hnd chosen;
        EXPECT_EQ(SelectShapeRepresentation(c.list, c.mode, &chosen), c.chosen != 0);
        EXPECT_EQ(chosen.GetNumber(), c.chosen);
    }
    // A type outside the four ends the walk with false, even after a match.
    model.Get<IFC_ShapeRep_Hnd>(7).SetRepresentationType(7);
    IFC_ShapeRep_Hnd chosen;
    EXPECT_FALSE(SelectShapeRepresentation(list, 2, &chosen));
    EXPECT_FALSE(SelectShapeRepresentation(list, 1, &chosen));
    EXPECT_FALSE(chosen.IsSet());
}

TEST(ProductShapesTest, ReadsTheFirstItemOfABoundingBoxRepresentation) {
    FixtureModel model("shape-representations.ifc");
    model.NewReportLines();
    struct Case {
        std::uint32_t representation;
        double xDim;
        P3Vector corner;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {9, 1000, {100, 200, 0}, {"Warning: Multiple representation (3) !\r"}},
        {5, 1000, {100, 200, 0}, {}},
        {10, 0, {0, 0, 0}, {"Error:   Unknown bounding box representation !\r"}},
        {0, 0, {0, 0, 0}, {"Error:   Missing bounding box representation !\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.representation);
        double x = -1, y = -1, z = -1;
        P3Vector corner(9, 9, 9);
        ReadBoundingBox(model.Get<IFC_ShapeRep_Hnd>(c.representation).GetItems(), &x, &y, &z,
                        &corner);
        EXPECT_EQ(x, c.xDim);
        EXPECT_EQ(z, c.xDim * 2.5);
        ExpectVector(corner, c.corner, 0.0);
        EXPECT_EQ(model.NewReportLines(), c.report);
    }
}

TEST(ProductShapesTest, WidensBoundingBoxes) {
    P3Vector minimum(0, 0, 0), maximum(1, 1, 1);
    UpdateBoundingBox({-1, 0.5, 2}, minimum, maximum);
    ExpectVector(minimum, {-1, 0, 0}, 0.0);
    ExpectVector(maximum, {1, 1, 2}, 0.0);
}

TEST(ProductShapesTest, RotatesPointsAboutACentre) {
    P3Vector rotated(9, 9, 9);
    ASSERT_TRUE(RotatePointAboutPoint({1, 0, 0}, P3Vector::Origin, std::numbers::pi / 2, &rotated));
    ExpectVector(rotated, {0, 1, 0});
    ASSERT_TRUE(RotatePointAboutPoint({3, 1, 5}, {2, 1, 5}, std::numbers::pi, &rotated));
    ExpectVector(rotated, {1, 1, 5});
    rotated.Set(9, 9, 9);
    EXPECT_FALSE(RotatePointAboutPoint({1, 0, 0}, {1, 0, 0}, 1.0, &rotated));
    ExpectVector(rotated, {9, 9, 9}, 0.0);
}

TEST(ProductShapesTest, MovesOneFrameOntoAnother) {
    P3Vector origin(9, 9, 9), z, x;
    ASSERT_TRUE(FrameToFrameTransform({1, 2, 3}, {2, 2, 3}, {0, 0, 1}, {1, 2, 3}, {2, 2, 3},
                                      {0, 0, 1}, nullptr, &origin, &z, &x));
    ExpectVector(origin, P3Vector::Origin);
    ExpectVector(z, P3Vector::ZAxis);
    ExpectVector(x, P3Vector::XAxis);

    // Frame 2 is frame 1 turned by 90 degrees about the origin and lifted by 1, in a base
    // chain that shifts by (10, 0, 0).
    const LocalPlace base({10, 0, 0}, P3Vector::ZAxis, P3Vector::XAxis);
    ASSERT_TRUE(FrameToFrameTransform({1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1},
                                      {0, 0, 1}, &base, &origin, &z, &x));
    ExpectVector(origin, {10, 0, 1});
    ExpectVector(z, P3Vector::ZAxis);
    ExpectVector(x, P3Vector::YAxis);
}
