// Tests of the extrusion model's area and volume, on contours written point by point.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "extrusions/CAttDrExSeg.h"

namespace {

constexpr double kTolerance = 1e-12;

void AppendPoints(CAttDrExSeg& model, std::initializer_list<P3Vector> contour) {
    for (const P3Vector& p : contour) model.points.Append(p);
}

// A segment model of one segment: the unit square (counter-clockwise or not) at z 0 and at
// the height.
void SetUnitSquareSegment(CAttDrExSeg& model, bool counterClockwise, double height) {
    const P3Vector b = counterClockwise ? P3Vector(1, 0, 0) : P3Vector(0, 1, 0);
    const P3Vector d = counterClockwise ? P3Vector(0, 1, 0) : P3Vector(1, 0, 0);
    for (double z : {0.0, height}) {
        AppendPoints(
            model, {{0, 0, z}, b + P3Vector(0, 0, z), {1, 1, z}, d + P3Vector(0, 0, z), {0, 0, z}});
    }
    CADESegment s;
    s.kind = kSegmentExtruded;
    s.profileKind = kProfileRectangle;
    s.pointCount = 5;
    s.topFirstPoint = 5;
    s.topPointCount = 5;
    s.topZ = height;
    model.segments.Append(s);
}

}  // namespace

TEST(CAttDrExSegTest, TheEmptyModelHasItsTypeAndNoGeometry) {
    const CAttDrExSeg model(kPolygonModel);
    EXPECT_EQ(model.typeCode, kPolygonModel);
    EXPECT_EQ(model.tolerance, 1e-5);
    EXPECT_EQ(model.points.Count(), 0);
    EXPECT_EQ(model.segments.Count(), 0);
    EXPECT_TRUE(model.cutParams.IsValid());
    EXPECT_EQ(model.cutParams.Count(), 0);
    EXPECT_EQ(model.instanceNumber, 0u);
    EXPECT_FALSE(model.segmentsStarted);
    EXPECT_FALSE(model.planUnrotated);
    EXPECT_EQ(model.trafo.GetZAxis().z, 1.0);
}

TEST(CAttDrExSegTest, AnOutlineCountsCounterClockwisePositive) {
    for (bool counterClockwise : {true, false}) {
        SCOPED_TRACE(counterClockwise);
        CAttDrExSeg model(kSegmentModel);
        SetUnitSquareSegment(model, counterClockwise, 1.0);
        double area = 0.0;
        ASSERT_TRUE(model.GetOutlineArea(0, 5, &area));
        EXPECT_NEAR(area, counterClockwise ? 1.0 : -1.0, kTolerance);

        double total = -7.0;
        double volume = -7.0;
        EXPECT_EQ(model.GetAreaAndVolume(&total, &volume, 1.0, 1.0), counterClockwise);
        EXPECT_EQ(total, counterClockwise ? 1.0 : -7.0);
        EXPECT_EQ(volume, counterClockwise ? 1.0 : -7.0);
    }
}

TEST(CAttDrExSegTest, AreaAndVolumeTakeTheCallersFactors) {
    CAttDrExSeg model(kSegmentModel);
    SetUnitSquareSegment(model, true, 3.0);
    double area = 0.0;
    double volume = 0.0;
    ASSERT_TRUE(model.GetAreaAndVolume(&area, &volume, 1e6, 1e9));
    EXPECT_NEAR(area, 1e6, 1e-6);
    EXPECT_NEAR(volume, 3e9, 1e-3);
    // Either output may be left out.
    EXPECT_TRUE(model.GetAreaAndVolume(nullptr, nullptr, 1.0, 1.0));
}

TEST(CAttDrExSegTest, AFlatSegmentWritesItsAreaAndFails) {
    CAttDrExSeg model(kSegmentModel);
    SetUnitSquareSegment(model, true, 1e-6);
    double area = 0.0;
    double volume = -7.0;
    EXPECT_FALSE(model.GetAreaAndVolume(&area, &volume, 1.0, 1.0));
    EXPECT_NEAR(area, 1.0, kTolerance);
    EXPECT_EQ(volume, -7.0);
}

TEST(CAttDrExSegTest, AModelWithoutSegmentsHasNoArea) {
    CAttDrExSeg model(kSegmentModel);
    double area = -7.0;
    double volume = -7.0;
    EXPECT_FALSE(model.GetAreaAndVolume(&area, &volume, 1.0, 1.0));
    EXPECT_EQ(area, -7.0);
    EXPECT_EQ(volume, -7.0);
    EXPECT_FALSE(model.GetOutlineArea(0, 0, &area));
}

TEST(CAttDrExSegTest, AnArcRecordCountsInEitherOrder) {
    // A half disc of radius 1: the chord (1,0) -> (-1,0) and the arc back over -y, its record
    // stored in contour order or from the later point to the earlier one.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        CAttDrExSeg model(kSegmentModel);
        AppendPoints(model, {{9, 9, 9}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}});
        model.arcs.Append(reversed ? CXPolyArc{3, 2, std::numbers::pi}
                                   : CXPolyArc{2, 3, std::numbers::pi});
        double area = 0.0;
        ASSERT_TRUE(model.GetOutlineArea(1, 4, &area));
        EXPECT_NEAR(area, 0.5 * std::numbers::pi, 1e-9);
    }
}

TEST(CAttDrExSegTest, APolygonModelSkipsTheEdgeBetweenContours) {
    // The host polygon of a 4 x 4 square with a 1 x 1 hole given clockwise, 4 thick.
    CAttDrExSeg model(kPolygonModel);
    AppendPoints(model, {{0, 0, 0},
                         {0, 0, 0},
                         {4, 0, 0},
                         {4, 4, 0},
                         {0, 4, 0},
                         {0, 0, 0},
                         {1, 1, 0},
                         {1, 2, 0},
                         {2, 2, 0},
                         {2, 1, 0},
                         {1, 1, 0}});
    for (std::int32_t end : {0, 5, 10}) model.contourEnds.Append(end);
    model.thickness = 4.0;
    double area = 0.0;
    double volume = 0.0;
    ASSERT_TRUE(model.GetAreaAndVolume(&area, &volume, 1.0, 1.0));
    EXPECT_NEAR(area, 15.0, kTolerance);
    EXPECT_NEAR(volume, 60.0, kTolerance);
}
