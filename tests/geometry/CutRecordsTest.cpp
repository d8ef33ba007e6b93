// Tests of the cut records: half spaces read, strips adjusted, corners placed, memo storage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "geometry/CXCutParams.h"
#include "geometry/HalfSpaceReader.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// The first eight doubles of a record: plane, offset, strip ends, strip normal.
struct CutValues {
    double a, b, c, d, xBegin, xEnd, nx, ny;
};

void ExpectCut(const CXCutRecord& r, const CutValues& v) {
    const double read[8] = {r.planeA, r.planeB, r.planeC, r.planeD, r.xBegin, r.xEnd, r.nx, r.ny};
    const double expected[8] = {v.a, v.b, v.c, v.d, v.xBegin, v.xEnd, v.nx, v.ny};
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(read[k], expected[k], 1e-12) << "double " << k;
}

CXCutRecord StripRecord(double nx, double ny, double xBegin, double xEnd) {
    CXCutRecord record;
    record.planeC = 1.0;
    record.nx = nx;
    record.ny = ny;
    record.xBegin = xBegin;
    record.xEnd = xEnd;
    return record;
}

}  // namespace

TEST(CutRecordsTest, ReadsHalfSpacesIntoPlanesAndStrips) {
    FixtureModel model("half-spaces.ifc");
    ASSERT_TRUE(model.Started());
    const double r = std::sqrt(0.5);
    struct Case {
        std::uint32_t halfSpace;
        double w;
        CutValues cut;
    };
    const Case cases[] = {
        {6, 0, {0, 0, 1, 3, 0, 0, 0, 0}},
        {7, 0, {0, 0, -1, -3, 0, 0, 0, 0}},      // AgreementFlag TRUE turns the normal
        {10, 0, {0, 0, 1, 3, 0.5, 1.5, 1, 0}},   // the box's x extent
        {11, 0, {1, 0, 0, 0, 0, 0, 0, 0}},       // no base surface
        {13, 0, {1, 0, 0, 0, 0, 0, 0, 0}},       // no position
        {38, 0, {0, 0, 1, 0, r, 2 * r, r, -r}},  // slanted strip
        {48, 0, {0, 0, 1, 0, -3, -1, 1, 0}},     // at negative x
        {56, 0.3, {0, 0, 1, 0, 0, 0.3, 0, 1}},   // the edge pair nearer to (0, w)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfSpace);
        CXCutParams params;
        const xL<IFC_HalfSpaceSolid_Hnd> list{model.Get<IFC_HalfSpaceSolid_Hnd>(c.halfSpace)};
        ASSERT_TRUE(ReadHalfSpacesToCutRecords(params, list, 1000.0, c.w));
        ASSERT_EQ(params.Count(), 1);
        EXPECT_EQ(params.Filled(), 1);
        EXPECT_TRUE(params.IsValid());
        ExpectCut(params.Record(0), c.cut);
    }
    EXPECT_TRUE(model.NewReportLines().empty());

    // An empty list: false, and the previous records are gone.
    CXCutParams params;
    const xL<IFC_HalfSpaceSolid_Hnd> two{model.Get<IFC_HalfSpaceSolid_Hnd>(6),
                                         model.Get<IFC_HalfSpaceSolid_Hnd>(7)};
    ASSERT_TRUE(ReadHalfSpacesToCutRecords(params, two, 1000.0, 0.0));
    EXPECT_EQ(params.Count(), 2);
    EXPECT_FALSE(ReadHalfSpacesToCutRecords(params, xL<IFC_HalfSpaceSolid_Hnd>{}, 1000.0, 0.0));
    EXPECT_EQ(params.Count(), 0);
    EXPECT_TRUE(params.IsValid());
}

TEST(CutRecordsTest, ExtendsStripsThatEndAtTheElementsEnds) {
    struct Case {
        CXCutRecord strip;
        double nx, ny, xBegin, xEnd;
    };
    const Case cases[] = {
        {StripRecord(1, 0, 0, 5), 0, 0, 0, 5},  // the whole element: unlimited
        {StripRecord(1, 0, 0, 3), 1, 0, -1, 3}, {StripRecord(1, 0, 2, 5), 1, 0, 2, 6},
        {StripRecord(1, 0, 2, 3), 1, 0, 2, 3},  {StripRecord(0.6, 0.8, 0, 5), 0.6, 0.8, 0, 5},
    };
    CXCutParams params;
    ASSERT_TRUE(params.Reserve(5));
    for (const Case& c : cases) EXPECT_TRUE(params.Append(c.strip));
    EXPECT_TRUE(params.IsValid());
    EXPECT_TRUE(ExtendCutStrips(params, 5.0));
    for (std::int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CXCutRecord& r = params.Record(i);
        EXPECT_EQ(r.nx, cases[i].nx);
        EXPECT_EQ(r.ny, cases[i].ny);
        EXPECT_EQ(r.xBegin, cases[i].xBegin);
        EXPECT_EQ(r.xEnd, cases[i].xEnd);
    }
    ClearCutStrips(params);
    for (std::int32_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(params.Record(i).IsUnlimited());
        EXPECT_EQ(params.Record(i).xEnd, cases[i].xEnd);
    }
}

TEST(CutRecordsTest, PlacesTheCornersOfACutFaceOnAWall) {
    CXCutRecord record = StripRecord(1, 0, 1, 2);
    record.planeD = 3.0;
    ASSERT_TRUE(record.CalculateCorners(0.3, 0.0));
    EXPECT_DOUBLE_EQ(record.bandLow, -0.15);
    EXPECT_DOUBLE_EQ(record.bandHigh, 0.15);
    const P3Vector corners[4] = {{1, -0.15, 3}, {1, 0.15, 3}, {2, 0.15, 3}, {2, -0.15, 3}};
    for (int k = 0; k < 4; ++k) ExpectVector(record.corners[k], corners[k]);

    // A sloping plane lifts the corners to its height over each.
    CXCutRecord sloped = StripRecord(1, 0, 1, 2);
    sloped.planeA = 0.6;
    sloped.planeC = 0.8;
    ASSERT_TRUE(sloped.CalculateCorners(0.3, 0.0));
    EXPECT_NEAR(sloped.corners[2].z, -0.75 * 2, 1e-12);

    // Boundary lines along the wall's axis, and a vertical plane: the strip goes.
    CXCutRecord along = StripRecord(0, 1, 1, 2);
    CXCutRecord vertical = StripRecord(1, 0, 1, 2);
    vertical.planeA = 1.0;
    vertical.planeC = 0.0;
    for (CXCutRecord* r : {&along, &vertical}) {
        EXPECT_FALSE(r->CalculateCorners(0.3, 0.0));
        EXPECT_TRUE(r->IsUnlimited());
        EXPECT_EQ(r->xBegin, 0.0);
        EXPECT_EQ(r->xEnd, 0.0);
        for (const P3Vector& c : r->corners) EXPECT_FALSE(std::isnan(c.z));
    }
    // An unlimited cut is left alone.
    CXCutRecord unlimited = StripRecord(0, 0, 1, 2);
    EXPECT_TRUE(unlimited.CalculateCorners(0.3, 0.0));
    EXPECT_EQ(unlimited.xBegin, 1.0);
}

TEST(CutRecordsTest, StoresRecordsAsGablesByMeaning) {
    AddOnTestHost host;
    ASSERT_TRUE(host.Start());
    ElemRecords records = AllocRecords(1);
    CXCutParams params;
    EXPECT_FALSE(StoreCutRecordsInMemo(params, records, 0));  // empty
    ASSERT_TRUE(params.Reserve(2));
    CXCutRecord first = StripRecord(0.6, 0.8, 4.5, 7.5);
    first.planeA = 0.1;
    first.planeB = 0.2;
    first.planeC = 0.3;
    first.planeD = 0.4;
    params.Append(first);
    EXPECT_FALSE(StoreCutRecordsInMemo(params, records, 0));  // not filled yet
    params.Append(StripRecord(0, 0, 0, 0));
    ASSERT_TRUE(StoreCutRecordsInMemo(params, records, 0));
    ASSERT_EQ(GetGableCount(records, 0), 2);
    GableValues gable{};
    ASSERT_TRUE(GetGable(records, 0, 0, &gable));
    EXPECT_EQ(gable.a, 0.1);
    EXPECT_EQ(gable.b, 0.2);
    EXPECT_EQ(gable.c, 0.3);
    EXPECT_EQ(gable.d, 0.4);
    EXPECT_EQ(gable.nx, 0.6);
    EXPECT_EQ(gable.ny, 0.8);
    EXPECT_EQ(gable.xb, 4.5);
    EXPECT_EQ(gable.xe, 7.5);
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}
