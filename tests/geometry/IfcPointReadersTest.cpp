// Tests of the readers of IFC points, directions and axis placements on a hand-written fixture.
#include <gtest/gtest.h>

#include "geometry/IfcPointReaders.h"
#include "geometry/LocalTran.h"
#include "tests/geometry/GeometryTestSupport.h"

TEST(IfcPointReadersTest, ReadsRatioListsByCountAndMode) {
    FixtureModel model("point-readers.ifc");
    ASSERT_TRUE(model.Started());
    struct Case {
        std::uint32_t direction;
        int mode;
        int result;
        P3Vector value;
    };
    const Case cases[] = {
        {1, kRead3D, kReadComplete, {1, 2, 0}},  // two ratios read as 2D whatever was asked
        {2, kRead3D, kReadFailed, {0, 0, 0}},    // four ratios
        {2, kRead2D, kReadFailed, {0, 0, 0}},
        {3, kRead2D, kReadComplete, {1, 2, 0}},  // the third ratio is ignored
        {3, kRead3D, kReadComplete, {1, 2, 3}},
        {3, 1, kReadFailed, {0, 0, 0}},  // no such mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "#" << c.direction << " mode " << c.mode);
        P3Vector out(9, 9, 9);
        const auto direction = model.Get<IFC_Direction_Hnd>(c.direction);
        EXPECT_EQ(RealsToP3Vector(direction.GetDirectionRatios(), &out, c.mode), c.result);
        ExpectVector(out, c.value, 0.0);
    }
    // A list without body, and an unset third coordinate.
    P3Vector out(9, 9, 9);
    EXPECT_EQ(RealsToP3Vector(xL<IFC_Real>(), &out, kRead3D), kReadFailed);
    ExpectVector(out, P3Vector::Origin, 0.0);
    const auto unsetZ = model.Get<IFC_CartesianPoint_Hnd>(5);
    EXPECT_EQ(RealsToP3Vector(unsetZ.GetCoordinates(), &out, kRead3D), kReadFailed);
    ExpectVector(out, {1, 2, 0}, 0.0);
    ExpectVector(GetCartesianPoint(unsetZ), P3Vector::Origin, 0.0);
    ExpectVector(GetCartesianPoint(model.Get<IFC_CartesianPoint_Hnd>(6)), {1, 2, 0}, 0.0);
    ExpectVector(GetCartesianPoint(IFC_CartesianPoint_Hnd()), P3Vector::Origin, 0.0);
    EXPECT_TRUE(model.NewReportLines().empty());

    EXPECT_EQ(RealsToP3Vector(unsetZ.GetCoordinates(), nullptr, kRead3D), kReadFailed);
    EXPECT_EQ(model.NewReportLines(),
              std::vector<std::string>{"Error:   NULL Parameter passed to RealsToP3Vector !\r"});
}

TEST(IfcPointReadersTest, ReadsDirectionsThatAreNotNull) {
    FixtureModel model("point-readers.ifc");
    P3Vector out(9, 9, 9);
    EXPECT_EQ(GetDirection(model.Get<IFC_Direction_Hnd>(4), &out), kReadFailed);
    ExpectVector(out, P3Vector::Origin, 0.0);
    out.Set(9, 9, 9);
    EXPECT_EQ(GetDirection(IFC_Direction_Hnd(), &out), kReadFailed);
    ExpectVector(out, {9, 9, 9}, 0.0);
    EXPECT_EQ(GetDirectionWithDim(model.Get<IFC_Direction_Hnd>(3), &out, kRead2D), kReadComplete);
    ExpectVector(out, {1, 2, 0}, 0.0);

    double magnitude = 0;
    GetVector(model.Get<IFC_Vector_Hnd>(17), &out, &magnitude);
    ExpectVector(out, {1, 2, 3}, 0.0);
    EXPECT_EQ(magnitude, 5.0);
    GetVector(model.Get<IFC_Vector_Hnd>(18), &out, &magnitude);
    ExpectVector(out, P3Vector::Origin, 0.0);
    EXPECT_EQ(magnitude, IFC_Real::kUnset);
}

TEST(IfcPointReadersTest, ReadsAxisPlacementsWithTheirDefaults) {
    FixtureModel model("point-readers.ifc");
    struct Case {
        std::uint32_t placement;
        bool located;
        P3Vector origin, z, x;
    };
    const Case cases[] = {
        {11, true, {4, 5, 6}, {0, 0, 1}, {1, 0, 0}},   // RefDirection (1, 0, 1) made perpendicular
        {12, true, {4, 5, 6}, {0, 0, 1}, {2, 0, 0}},   // and not normalised
        {13, false, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}},  // a null Axis falls back to Z
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        P3Vector origin, z, x;
        const auto placement = model.Get<IFC_Axis2Placement3D_Hnd>(c.placement);
        EXPECT_EQ(GetAxis2Placement3D(placement, &origin, &z, &x), c.located);
        ExpectVector(origin, c.origin, 0.0);
        ExpectVector(z, c.z, 0.0);
        ExpectVector(x, c.x, 0.0);
        bool is3D = false;
        GetAxis2Placement(IFC_Axis2Placement(placement), &origin, &z, &x, &is3D);
        EXPECT_TRUE(is3D);
        ExpectVector(x, c.x, 0.0);
    }

    P3Vector origin, z, x;
    bool is3D = true;
    GetAxis2Placement(IFC_Axis2Placement(model.Get<IFC_Hnd>(15)), &origin, &z, &x, &is3D);
    EXPECT_FALSE(is3D);
    ExpectVector(origin, {1, 2, 0}, 0.0);
    ExpectVector(x, {0, 1, 0}, 0.0);
    ExpectVector(GetAxis2PlacementLocation(IFC_Axis2Placement(model.Get<IFC_Hnd>(11))), {4, 5, 6});
    EXPECT_TRUE(model.NewReportLines().empty());
    ExpectVector(GetAxis2PlacementLocation(IFC_Axis2Placement(model.Get<IFC_Hnd>(7))),
                 P3Vector::Origin);
    EXPECT_EQ(model.NewReportLines(),
              std::vector<std::string>{"Error:   Position neither 2D nor 3D !\r"});
}

TEST(IfcPointReadersTest, Fills2DAnd3DLevels) {
    FixtureModel model("point-readers.ifc");
    const LocalPlace flat = Placement2DToLocalPlace(model.Get<IFC_Axis2Placement2D_Hnd>(15));
    ExpectVector(flat.Origin(), {1, 2, 0}, 0.0);
    ExpectVector(flat.RefDirection(), {0, 1, 0}, 0.0);
    ExpectVector(Placement2DToLocalPlace(model.Get<IFC_Axis2Placement2D_Hnd>(16)).RefDirection(),
                 P3Vector::XAxis, 0.0);

    LocalPlace place;
    bool is3D = true;
    ASSERT_TRUE(SetLocalPlaceFromAxis2Placement(place, &is3D, model.Get<IFC_Hnd>(16)));
    EXPECT_FALSE(is3D);
    ExpectVector(place.Origin(), {4, 5, 6}, 0.0);
    // No RefDirection leaves a null X, which composing turns into the default axis.
    ExpectVector(place.RefDirection(), P3Vector::Origin, 0.0);
    ExpectVector(LocalTran(&place).TransformDirection(P3Vector::XAxis), P3Vector::XAxis);
    ASSERT_TRUE(SetLocalPlaceFromAxis2Placement(place, &is3D, model.Get<IFC_Hnd>(12)));
    EXPECT_TRUE(is3D);
    ExpectVector(place.RefDirection(), {2, 0, 0}, 0.0);
    EXPECT_FALSE(SetLocalPlaceFromAxis2Placement(place, &is3D, model.Get<IFC_Hnd>(7)));
    EXPECT_FALSE(SetLocalPlaceFromAxis2Placement(place, &is3D, IFC_Hnd()));
    EXPECT_TRUE(is3D);
    ExpectVector(place.RefDirection(), {2, 0, 0}, 0.0);
}
