// Tests of the segment model of a product shape: shapes of
// tests/extrusions/fixtures/extrusion-shapes.ifc read under a placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extrusions/CAttDrExSeg.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

constexpr std::uint32_t kIdentityPlacement = 5;
constexpr std::uint32_t kTurnedPlacement = 113;

// The model of product shape #shape under placement #placement.
struct ReadShape {
    ReadShape(FixtureModel& fixture, std::uint32_t shape, std::int32_t wantedType,
              std::uint32_t placement = kIdentityPlacement, double lengthFactor = 1.0)
        : model(fixture.Get<IFC_ProductShape_Hnd>(shape),
                fixture.Get<IFC_LocalPlacement_Hnd>(placement), lengthFactor, 1.0, wantedType) {}
    CAttDrExSeg model;
};

void ExpectFrame(const CXFrame& frame, const P3Vector& origin, const P3Vector& axis,
                 const P3Vector& refDirection) {
    ExpectVector(frame.origin, origin, 1e-9);
    ExpectVector(frame.axis, axis, 1e-9);
    ExpectVector(frame.refDirection, refDirection, 1e-9);
}

}  // namespace

TEST(ProductShapeSegmentsTest, ReadsOneExtrudedSegment) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ASSERT_TRUE(fixture.Started());
    ReadShape read(fixture, 53, kRepresentationStandard);
    const CAttDrExSeg& model = read.model;
    EXPECT_EQ(model.typeCode, kSegmentModel);
    EXPECT_EQ(model.instanceNumber, 53u);
    ASSERT_EQ(model.segments.Count(), 1);
    const CADESegment& s = model.segments.GetAt(0);
    EXPECT_EQ(s.kind, kSegmentExtruded);
    EXPECT_EQ(s.firstPoint, 0);
    EXPECT_EQ(s.pointCount, 5);
    EXPECT_EQ(s.topFirstPoint, 5);
    EXPECT_EQ(s.topPointCount, 5);
    EXPECT_EQ(s.topZ, 1.0);
    ASSERT_EQ(model.points.Count(), 10);
    ExpectVector(model.points.GetAt(7), {1, 1, 1});
    ExpectFrame(model.elementFrame, P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis);
    ExpectFrame(model.segmentFrame, P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis);
    double area = 0.0;
    double volume = 0.0;
    ASSERT_TRUE(model.GetAreaAndVolume(&area, &volume, 1.0, 1.0));
    EXPECT_NEAR(area, 1.0, 1e-12);
    EXPECT_NEAR(volume, 1.0, 1e-12);
    EXPECT_EQ(fixture.NewReportLines(), std::vector<std::string>());
}

TEST(ProductShapeSegmentsTest, StacksSegmentsOnTheTopOfTheOneBelow) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ReadShape read(fixture, 58, kRepresentationStandard);
    ASSERT_EQ(read.model.segments.Count(), 3);
    const double bases[] = {0.0, 1.0, 3.0};
    const double tops[] = {1.0, 3.0, 6.0};
    for (std::int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CADESegment& s = read.model.segments.GetAt(k);
        EXPECT_EQ(s.topZ, tops[k]);
        EXPECT_EQ(read.model.points.GetAt(s.firstPoint).z, bases[k]);
        EXPECT_EQ(read.model.points.GetAt(s.topFirstPoint).z, tops[k]);
        EXPECT_EQ(s.transform.Origin().z, bases[k]);
    }
}

TEST(ProductShapeSegmentsTest, ATaperedSegmentScalesItsEndContour) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ReadShape read(fixture, 63, kRepresentationAdvanced);
    ASSERT_EQ(read.model.segments.Count(), 1);
    const CADESegment& s = read.model.segments.GetAt(0);
    EXPECT_EQ(s.kind, kSegmentTapered);
    EXPECT_EQ(s.endScale, 0.5);
    EXPECT_EQ(s.topZ, 4.0);
    ASSERT_EQ(s.topPointCount, 5);
    const P3Vector end[] = {{-0.5, -0.5, 4}, {0.5, -0.5, 4}, {0.5, 0.5, 4}, {-0.5, 0.5, 4}};
    for (std::int32_t k = 0; k < 4; ++k)
        ExpectVector(read.model.points.GetAt(s.topFirstPoint + k), end[k]);
}

TEST(ProductShapeSegmentsTest, AMorphedSegmentNeedsAnEndProfileOfItsKind) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ReadShape read(fixture, 68, kRepresentationAdvanced);
    // The square into the centred square is kept; the square into a circle on top of it is
    // dropped, its points staying.
    ASSERT_EQ(read.model.segments.Count(), 1);
    const CADESegment& s = read.model.segments.GetAt(0);
    EXPECT_EQ(s.kind, kSegmentMorphed);
    EXPECT_EQ(s.firstPoint, 0);
    EXPECT_EQ(s.topFirstPoint, 5);
    EXPECT_EQ(s.topPointCount, 5);
    EXPECT_EQ(s.topZ, 2.0);
    ExpectVector(read.model.points.GetAt(s.topFirstPoint), {-1, -1, 2});
    EXPECT_EQ(read.model.points.Count(), 20);
    ExpectVector(read.model.points.GetAt(10), {0, 0, 2});
}

TEST(ProductShapeSegmentsTest, ABoxLaysItsLongerSideAlongTheFrame) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    // The box as BOUNDINGBOX, and as the first item of a representation of unset type
    // followed by a solid: only the box is read, and the STANDARD representation is skipped.
    for (std::uint32_t shape : {73u, 74u}) {
        SCOPED_TRACE(shape);
        ReadShape read(fixture, shape, kRepresentationBoundingBox);
        const CAttDrExSeg& model = read.model;
        EXPECT_TRUE(model.planUnrotated);
        ExpectFrame(model.elementFrame, {2, 0, 0}, P3Vector::ZAxis, P3Vector::YAxis);
        ExpectFrame(model.savedFrame, {2, 0, 0}, P3Vector::ZAxis, P3Vector::YAxis);
        ExpectFrame(model.segmentFrame, P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis);
        ASSERT_EQ(model.segments.Count(), 1);
        const CADESegment& s = model.segments.GetAt(0);
        EXPECT_EQ(s.profileKind, kProfileRectangle);
        EXPECT_EQ(s.topZ, 0.0);
        ASSERT_EQ(model.points.Count(), 10);
        ExpectVector(model.points.GetAt(2), {5, 2, 0});
        ExpectVector(model.points.GetAt(7), {5, 2, 3});
    }
}

TEST(ProductShapeSegmentsTest, ABoxUpsideDownKeepsItsPlace) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    // The box occupies x 0 .. 5, y -2 .. 0 and z -3 .. 0.
    ReadShape read(fixture, 144, kRepresentationBoundingBox, 141);
    ExpectFrame(read.model.elementFrame, {0, -2, -3}, P3Vector::ZAxis, P3Vector::XAxis);
    ASSERT_EQ(read.model.segments.Count(), 1);
    ExpectVector(read.model.points.GetAt(7), {5, 2, 3});
}

TEST(ProductShapeSegmentsTest, AShapeWithoutTheWantedTypeGivesAnEmptyModel) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    struct Case {
        std::uint32_t shape;
        std::int32_t wanted;
    };
    // A STANDARD shape read for ADVANCED, and no shape at all.
    const Case cases[] = {{53, kRepresentationAdvanced}, {0, kRepresentationStandard}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ReadShape read(fixture, c.shape, c.wanted);
        EXPECT_EQ(read.model.segments.Count(), 0);
        EXPECT_EQ(read.model.points.Count(), 0);
        EXPECT_FALSE(read.model.GetAreaAndVolume(nullptr, nullptr, 1.0, 1.0));
    }
}

TEST(ProductShapeSegmentsTest, NormalisesTheFramesByTheExtrusionDirection) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    // Downward from (0,0,3): upright frames at the same origin, the segment still running down
    // from there to the floor, its profile seen from below.
    ReadShape down(fixture, 86, kRepresentationStandard);
    ExpectFrame(down.model.elementFrame, {0, 0, 3}, P3Vector::ZAxis, P3Vector::XAxis);
    ExpectFrame(down.model.segmentFrame, P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis);
    ASSERT_EQ(down.model.segments.Count(), 1);
    const CADESegment& s = down.model.segments.GetAt(0);
    EXPECT_EQ(s.topZ, 3.0);
    for (std::int32_t k = 0; k < s.pointCount; ++k) {
        EXPECT_NEAR(down.model.points.GetAt(s.firstPoint + k).z, 0.0, 1e-12);
        EXPECT_NEAR(down.model.points.GetAt(s.topFirstPoint + k).z, -3.0, 1e-12);
    }

    // Along Y: the element's X runs along the extrusion, the segment's axis is the element's X.
    ReadShape along(fixture, 92, kRepresentationStandard);
    ExpectFrame(along.model.elementFrame, P3Vector::Origin, P3Vector::ZAxis, P3Vector::YAxis);
    ExpectFrame(along.model.segmentFrame, P3Vector::Origin, P3Vector::XAxis, {0, -1, 0});

    // The product turned 90 degrees about Z and moved 10 along x.
    ReadShape turned(fixture, 53, kRepresentationStandard, kTurnedPlacement);
    ExpectFrame(turned.model.elementFrame, {10, 0, 0}, P3Vector::ZAxis, P3Vector::YAxis);
}

TEST(ProductShapeSegmentsTest, AClippedSolidKeepsItsHalfSpacesAsCutRecords) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ReadShape read(fixture, 136, kRepresentationStandard);
    EXPECT_EQ(read.model.segments.Count(), 1);
    const CXCutParams& cuts = read.model.cutParams;
    ASSERT_EQ(cuts.Count(), 1);
    EXPECT_TRUE(cuts.IsValid());
    EXPECT_EQ(cuts.Filled(), 1);
}

TEST(ProductShapeSegmentsTest, ReadsMillimetresThroughTheLengthFactor) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ReadShape read(fixture, 124, kRepresentationStandard, kIdentityPlacement, 1000.0);
    ASSERT_EQ(read.model.segments.Count(), 1);
    EXPECT_EQ(read.model.segments.GetAt(0).topZ, 1.0);
    ExpectVector(read.model.points.GetAt(7), {1, 1, 1});
}

TEST(ProductShapeSegmentsTest, ClosesAnOpenContourWithAWarning) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ReadShape read(fixture, 99, kRepresentationStandard);
    ASSERT_EQ(read.model.segments.Count(), 1);
    const CADESegment& s = read.model.segments.GetAt(0);
    EXPECT_EQ(s.pointCount, 5);
    EXPECT_EQ(s.topPointCount, 5);
    ExpectVector(read.model.points.GetAt(4), P3Vector::Origin);
    EXPECT_EQ(fixture.NewReportLines(),
              std::vector<std::string>{"Warning: Polygon first and last points are different."});
}

TEST(ProductShapeSegmentsTest, ASegmentWhoseProfileFailsIsSkipped) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    // Circle, broken composite, circle: the second circle stands on the first, the arcs of
    // each repeated on its end contour.
    ReadShape read(fixture, 103, kRepresentationStandard);
    ASSERT_EQ(read.model.segments.Count(), 2);
    const CADESegment& second = read.model.segments.GetAt(1);
    EXPECT_EQ(second.profileKind, kProfileCircle);
    EXPECT_EQ(second.firstPoint, 10);
    EXPECT_EQ(second.topZ, 2.0);
    ASSERT_EQ(read.model.arcs.Count(), 16);
    EXPECT_EQ(read.model.arcs.GetAt(4).first, 5);
    EXPECT_EQ(read.model.arcs.GetAt(8).first, 10);
    EXPECT_EQ(read.model.arcs.GetAt(15).last, 19);

    // With the broken composite first, nothing stands below the circle: it is dropped too.
    ReadShape first(fixture, 106, kRepresentationStandard);
    EXPECT_EQ(first.model.segments.Count(), 0);
}
