// Tests of the profile contours: profiles of tests/extrusions/fixtures/extrusion-shapes.ifc
// built as outlines and as segment contours.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "extrusions/CAttDrExSeg.h"
#include "geometry/PolygonArcs.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

constexpr double kHalfPi = std::numbers::pi * 0.5;

std::vector<P3Vector> PointsFrom(const CAttDrExSeg& model, std::int32_t first) {
    std::vector<P3Vector> out;
    for (std::int32_t k = first; k < model.points.Count(); ++k)
        out.push_back(model.points.GetAt(k));
    return out;
}

void ExpectPoints(const std::vector<P3Vector>& points, const std::vector<P3Vector>& expected) {
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectVector(points[k], expected[k]);
    }
}

// The segment contour of profile #number appended to an empty model.
struct SegmentProfile {
    SegmentProfile(FixtureModel& fixture, std::uint32_t number, double lengthFactor = 1.0)
        : model(kSegmentModel) {
        model.lengthUnitFactor = lengthFactor;
        built = model.AppendProfilePolygon(fixture.Get<IFC_AttDrivenProfileDef_Hnd>(number),
                                           LocalTran(), &pointCount, &arcCount, &segment);
    }
    CAttDrExSeg model;
    CADESegment segment;
    std::int32_t pointCount = -1;
    std::int32_t arcCount = -1;
    bool built = false;
};

}  // namespace

TEST(ProfilePolygonsTest, OutlinesStartAfterThePlaceholder) {
    CAttDrExSeg model(kPolygonModel);
    model.points.Append({7, 7, 7});
    const LocalTran identity;
    EXPECT_EQ(model.SetRectangleProfile(identity, 4, 2), 6);
    ExpectPoints(PointsFrom(model, 0),
                 {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 0}});
    ASSERT_EQ(model.contourEnds.Count(), 1);
    EXPECT_EQ(model.contourEnds.GetAt(0), 0);
    EXPECT_EQ(model.arcs.Count(), 0);

    EXPECT_EQ(model.SetTrapeziumProfile(identity, 4, 2, 1, 3), 6);
    ExpectPoints(PointsFrom(model, 1), {{0, 0, 0}, {4, 0, 0}, {3, 3, 0}, {1, 3, 0}, {0, 0, 0}});
}

TEST(ProfilePolygonsTest, AnOutlineCircleRunsCounterClockwiseInQuarterArcs) {
    CAttDrExSeg model(kPolygonModel);
    EXPECT_EQ(model.SetCircleProfile(LocalTran(), 1.0), 6);
    ExpectPoints(PointsFrom(model, 1), {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}});
    ASSERT_EQ(model.arcs.Count(), 4);
    for (std::int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(model.arcs.GetAt(k).first, k + 1);
        EXPECT_EQ(model.arcs.GetAt(k).last, k + 2);
        EXPECT_DOUBLE_EQ(model.arcs.GetAt(k).angleRad, kHalfPi);
    }
}

TEST(ProfilePolygonsTest, TheSegmentCircleTurnsClockwiseAboutItsCentre) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ASSERT_TRUE(fixture.Started());
    SegmentProfile circle(fixture, 11);
    ASSERT_TRUE(circle.built);
    EXPECT_EQ(circle.pointCount, 5);
    EXPECT_EQ(circle.arcCount, 4);
    EXPECT_EQ(circle.segment.profileKind, kProfileCircle);
    EXPECT_EQ(circle.segment.shapeCode, kShapeCircle);
    ExpectPoints(PointsFrom(circle.model, 0),
                 {{0, -1, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}});
    ASSERT_EQ(circle.model.arcs.Count(), 4);
    for (std::int32_t k = 0; k < 4; ++k) {
        const CXPolyArc& arc = circle.model.arcs.GetAt(k);
        EXPECT_EQ(arc.first, k);
        EXPECT_EQ(arc.last, k + 1);
        EXPECT_DOUBLE_EQ(arc.angleRad, -kHalfPi);
        // Every quarter bulges outward: its centre is the circle's.
        P3Vector centre;
        GetArcCenter(circle.model.points.GetAt(arc.first), circle.model.points.GetAt(arc.last),
                     arc.angleRad, &centre);
        ExpectVector(centre, P3Vector::Origin, 1e-9);
    }
}

TEST(ProfilePolygonsTest, SegmentProfilesGiveTheirKindsAndCorners) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    struct Case {
        std::uint32_t profile;
        double lengthFactor;
        std::int32_t profileKind, shapeCode;
        std::vector<P3Vector> points;
    };
    const Case cases[] = {
        {10,
         1.0,
         kProfileRectangle,
         kShapeRectangle,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        // In millimetres with the factor 1000 the same square.
        {120,
         1000.0,
         kProfileRectangle,
         kShapeRectangle,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
        // The Position moves the profile.
        {15,
         1.0,
         kProfileRectangle,
         kShapeRectangle,
         {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}}},
        {12,
         1.0,
         kProfileTrapezium,
         kShapePolygon,
         {{0, 0, 0}, {4, 0, 0}, {3, 3, 0}, {1, 3, 0}, {0, 0, 0}}},
        // A polyline as stored: not closed.
        {44, 1.0, kProfilePolygon, kShapePolygon, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        // Two polylines from the origin: their shared point once, the first point kept.
        {28,
         1.0,
         kProfileComposite,
         kShapePolygon,
         {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        SegmentProfile built(fixture, c.profile, c.lengthFactor);
        ASSERT_TRUE(built.built);
        EXPECT_EQ(built.segment.kind, kSegmentExtruded);
        EXPECT_EQ(built.segment.profileKind, c.profileKind);
        EXPECT_EQ(built.segment.shapeCode, c.shapeCode);
        EXPECT_EQ(built.segment.firstPoint, 0);
        EXPECT_EQ(built.segment.pointCount, static_cast<std::int32_t>(c.points.size()));
        EXPECT_EQ(built.pointCount, built.segment.pointCount);
        EXPECT_EQ(built.arcCount, 0);
        ExpectPoints(PointsFrom(built.model, 0), c.points);
    }
}

TEST(ProfilePolygonsTest, ACompositeKeepsItsFirstPointAfterAContourEndingThere) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    CAttDrExSeg model(kSegmentModel);
    model.points.Append(P3Vector::Origin);
    CADESegment segment;
    std::int32_t pointCount = 0;
    std::int32_t arcCount = 0;
    ASSERT_TRUE(model.AppendProfilePolygon(fixture.Get<IFC_AttDrivenProfileDef_Hnd>(28),
                                           LocalTran(), &pointCount, &arcCount, &segment));
    EXPECT_EQ(segment.firstPoint, 1);
    EXPECT_EQ(pointCount, 5);
    ExpectVector(model.points.GetAt(1), P3Vector::Origin);
}

TEST(ProfilePolygonsTest, ACompositeWithAnArcPlacesItThroughTheTransform) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    CAttDrExSeg model(kSegmentModel);
    const LocalTran raised = FrameTransform({{5, 0, 2}, P3Vector::ZAxis, P3Vector::XAxis});
    CADESegment segment;
    std::int32_t pointCount = 0;
    std::int32_t arcCount = 0;
    ASSERT_TRUE(model.AppendProfilePolygon(fixture.Get<IFC_AttDrivenProfileDef_Hnd>(40), raised,
                                           &pointCount, &arcCount, &segment));
    EXPECT_EQ(segment.profileKind, kProfileComposite);
    ExpectPoints(PointsFrom(model, 0), {{4, 0, 2}, {6, 0, 2}, {4, 0, 2}});
    ASSERT_EQ(arcCount, 1);
    EXPECT_EQ(model.arcs.GetAt(0).first, 1);
    EXPECT_EQ(model.arcs.GetAt(0).last, 2);
    EXPECT_NEAR(model.arcs.GetAt(0).angleRad, std::numbers::pi, 1e-9);
}

TEST(ProfilePolygonsTest, ABrokenCompositeFailsAndLeavesNothing) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    SegmentProfile broken(fixture, 31);
    EXPECT_FALSE(broken.built);
    EXPECT_EQ(broken.model.points.Count(), 0);
    EXPECT_EQ(broken.model.arcs.Count(), 0);
    EXPECT_EQ(broken.pointCount, 0);

    CAttDrExSeg model(kSegmentModel);
    model.points.Append({3, 3, 3});
    EXPECT_FALSE(model.AppendCompositeCurve(fixture.Get<IFC_CompoCurve_Hnd>(30), LocalTran()));
    EXPECT_EQ(model.points.Count(), 1);
}

TEST(ProfilePolygonsTest, AnUnreadableProfileBuildsNothing) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    // No profile, and a polyline where a profile belongs.
    for (std::uint32_t number : {0u, 23u}) {
        SCOPED_TRACE(number);
        SegmentProfile none(fixture, number);
        EXPECT_FALSE(none.built);
        EXPECT_EQ(none.model.points.Count(), 0);
    }
}

TEST(ProfilePolygonsTest, AClosingPolylineRepeatsItsFirstPointOnlyWhenOpen) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    struct Case {
        std::uint32_t polyline;
        std::int32_t count;
    };
    // The open square gets its first point again; the closed one stays as it is.
    const Case cases[] = {{43, 5}, {45, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polyline);
        CAttDrExSeg model(kPolygonModel);
        model.points.Append(P3Vector::Origin);
        model.AppendPolylinePoints(LocalTran(), fixture.Get<IFC_Polyline_Hnd>(c.polyline), true, 1);
        EXPECT_EQ(model.points.Count() - 1, c.count);
        ExpectVector(model.points.GetAt(model.points.Count() - 1), P3Vector::Origin);
    }
}
