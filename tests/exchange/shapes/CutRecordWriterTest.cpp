// Tests of the cut records written as half-space solids and read back.
#include <gtest/gtest.h>

#include "exchange/shapes/CutRecordWriter.h"
#include "geometry/HalfSpaceReader.h"
#include "geometry/IfcPointReaders.h"
#include "tests/exchange/ExportModelSupport.h"

namespace cut_record_writer_test {

namespace {

CXCutRecord Plane(double a, double b, double c, double d) {
    CXCutRecord record;
    record.planeA = a;
    record.planeB = b;
    record.planeC = c;
    record.planeD = d;
    return record;
}

bool Fill(CXCutParams& params, std::initializer_list<CXCutRecord> records) {
    if (!params.Reserve(static_cast<std::int32_t>(records.size()))) return false;
    for (const CXCutRecord& r : records) params.Append(r);
    return true;
}

// Writes through a builder over the started host's exchange file.
class CutRecordWriterTest : public ExportModelTest {
protected:
    // The half space read back from the written file as a cut record.
    CXCutRecord ReadBackRecord(const IFC_HalfSpaceSolid_Hnd& halfSpace) {
        IFC_File& reread = ReadBack(Data());
        const xL<IFC_HalfSpaceSolid_Hnd> readList{
            InstanceNumbered<IFC_HalfSpaceSolid_Hnd>(reread, halfSpace.GetNumber())};
        CXCutParams back;
        EXPECT_TRUE(ReadHalfSpacesToCutRecords(back, readList, 1000.0, 0.0));
        return back.Count() > 0 ? back.Record(0) : CXCutRecord();
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

}  // namespace

TEST_F(CutRecordWriterTest, WritesPlanesThroughTheirNearestPointWithAReferenceDirection) {
    CXCutParams params;
    // The builder's origin and axis directions are shared between the planes.
    ASSERT_TRUE(Fill(params, {Plane(0, 0, 2, 6), Plane(0, 0, -1, 0), Plane(0.6, 0.8, 0, 0)}));
    xL<IFC_HalfSpaceSolid_Hnd> list;
    list.MakeEmpty();
    ASSERT_TRUE(WriteCutRecordsAsHalfSpaces(params, builder_, 1000.0, list));
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((0.,0.,3000.));\n"
              "#2=IFCDIRECTION((0.,0.,1.));\n"
              "#3=IFCDIRECTION((0.,1.,0.));\n"
              "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n"
              "#5=IFCPLANE(#4);\n"
              "#6=IFCHALFSPACESOLID(#5,.F.);\n"
              "#7=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#8=IFCDIRECTION((0.,0.,-1.));\n"
              "#9=IFCAXIS2PLACEMENT3D(#7,#8,#3);\n"
              "#10=IFCPLANE(#9);\n"
              "#11=IFCHALFSPACESOLID(#10,.F.);\n"
              "#12=IFCDIRECTION((0.6,0.8,0.));\n"
              "#13=IFCDIRECTION((0.8,-0.5999999999999999,0.));\n"
              "#14=IFCAXIS2PLACEMENT3D(#7,#12,#13);\n"
              "#15=IFCPLANE(#14);\n"
              "#16=IFCHALFSPACESOLID(#15,.F.);\n");

    struct Case {
        CXCutRecord record;
        P3Vector reference;
    };
    const Case cases[] = {
        {Plane(1, 0, 0, 2), {0, 1, 0}},
        {Plane(0.6, 0.8, 0, 0), {0.8, -0.6, 0}},  // (1, -0.75, 0) normalised
        {Plane(0, 0, -1, 3), {0, 1, 0}},
    };
    for (const Case& c : cases) {
        CXCutParams one;
        ASSERT_TRUE(Fill(one, {c.record}));
        xL<IFC_HalfSpaceSolid_Hnd> written;
        written.MakeEmpty();
        ASSERT_TRUE(WriteCutRecordsAsHalfSpaces(one, builder_, 1000.0, written));
        IFC_HalfSpaceSolid_Hnd halfSpace;
        written.GetAt(halfSpace, 0);
        const IFC_Axis2Placement3D_Hnd position =
            IFC_Plane_Hnd(halfSpace.GetBaseSurface().Instance()).GetPosition();
        P3Vector reference;
        ASSERT_EQ(GetDirection(position.GetRefDirection(), &reference), kReadComplete);
        EXPECT_NEAR(reference.x, c.reference.x, 1e-12);
        EXPECT_NEAR(reference.y, c.reference.y, 1e-12);
        EXPECT_NEAR(reference.z, c.reference.z, 1e-12);

        // Read back: the same normal and offset.
        CXCutParams back;
        ASSERT_TRUE(ReadHalfSpacesToCutRecords(back, written, 1000.0, 0.0));
        const CXCutRecord& r = back.Record(0);
        EXPECT_NEAR(r.planeA, c.record.planeA, 1e-12);
        EXPECT_NEAR(r.planeB, c.record.planeB, 1e-12);
        EXPECT_NEAR(r.planeC, c.record.planeC, 1e-12);
        EXPECT_NEAR(r.planeD, c.record.planeD, 1e-12);
        EXPECT_TRUE(r.IsUnlimited());
    }
}

TEST_F(CutRecordWriterTest, AnUnlimitedCutKeepsTheStretchItWasReadOverInABox) {
    struct Case {
        const char* what;
        double xBegin, xEnd, bandLow, bandHigh, height;
        bool boxed;
    };
    const Case cases[] = {
        {"stretch, band and height", 0.0, 5.0, -0.15, 0.15, 3.0, true},
        {"no stretch", 0.0, 0.0, -0.15, 0.15, 3.0, false},
        {"no band", 0.0, 5.0, 0.0, 0.0, 3.0, false},
        {"no height", 0.0, 5.0, -0.15, 0.15, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXCutRecord record = Plane(0, 0.6, 0.8, 2);
        record.xBegin = c.xBegin;
        record.xEnd = c.xEnd;
        record.bandLow = c.bandLow;
        record.bandHigh = c.bandHigh;
        record.further[1] = c.height;
        CXCutParams params;
        ASSERT_TRUE(Fill(params, {record}));
        xL<IFC_HalfSpaceSolid_Hnd> written;
        written.MakeEmpty();
        ASSERT_TRUE(WriteCutRecordsAsHalfSpaces(params, builder_, 1000.0, written));
        IFC_HalfSpaceSolid_Hnd halfSpace;
        written.GetAt(halfSpace, 0);
        EXPECT_EQ(halfSpace.IsKindOf(kIfcBoxedHalfSpace), c.boxed);
        EXPECT_TRUE(halfSpace.GetBaseSurface().IsKindOf(kIfcPlane));
        EXPECT_EQ(halfSpace.GetAgreementFlag(), IFC_Bool::kFalse);

        const CXCutRecord r = ReadBackRecord(halfSpace);
        EXPECT_NEAR(r.planeD, 2.0, 1e-12);
        EXPECT_NEAR(r.xBegin, c.boxed ? c.xBegin : 0.0, 1e-12);
        EXPECT_NEAR(r.xEnd, c.boxed ? c.xEnd : 0.0, 1e-12);
    }
}

TEST_F(CutRecordWriterTest, BoundsALimitedCutByItsCornersAndReadsItsStripBack) {
    CXCutRecord limited = Plane(0, 0, 1, 3);
    limited.nx = 1.0;
    limited.xBegin = 1.0;
    limited.xEnd = 2.0;
    ASSERT_TRUE(limited.CalculateCorners(0.3, 0.0));
    CXCutParams params;
    ASSERT_TRUE(Fill(params, {limited}));
    xL<IFC_HalfSpaceSolid_Hnd> list;
    list.MakeEmpty();
    ASSERT_TRUE(WriteCutRecordsAsHalfSpaces(params, builder_, 1000.0, list));
    IFC_HalfSpaceSolid_Hnd halfSpace;
    list.GetAt(halfSpace, 0);
    EXPECT_TRUE(halfSpace.GetBaseSurface().IsKindOf(kIfcCurveBoundedPlane));
    EXPECT_EQ(halfSpace.GetAgreementFlag(), IFC_Bool::kFalse);

    const CXCutRecord r = ReadBackRecord(halfSpace);
    EXPECT_NEAR(r.planeC, 1.0, 1e-12);
    EXPECT_NEAR(r.planeD, 3.0, 1e-12);
    EXPECT_NEAR(r.nx, 1.0, 1e-12);
    EXPECT_NEAR(r.ny, 0.0, 1e-12);
    EXPECT_NEAR(r.xBegin, 1.0, 1e-12);
    EXPECT_NEAR(r.xEnd, 2.0, 1e-12);
}

TEST_F(CutRecordWriterTest, WritesNothingForRecordsStillBeingFilled) {
    CXCutParams params;
    ASSERT_TRUE(params.Reserve(2));
    params.Append(Plane(0, 0, 1, 0));
    xL<IFC_HalfSpaceSolid_Hnd> list;
    list.MakeEmpty();
    EXPECT_FALSE(WriteCutRecordsAsHalfSpaces(params, builder_, 1000.0, list));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(file_.Count(), 0u);

    // A record without a normal is written as the default plane, never as NaN.
    CXCutParams nullNormal;
    ASSERT_TRUE(Fill(nullNormal, {Plane(0, 0, 0, 5)}));
    ASSERT_TRUE(WriteCutRecordsAsHalfSpaces(nullNormal, builder_, 1000.0, list));
    const std::string data = Data();
    EXPECT_EQ(data.find("NAN"), std::string::npos) << data;
    EXPECT_NE(data.find("#2=IFCDIRECTION((1.,0.,0.));"), std::string::npos) << data;
}

}  // namespace cut_record_writer_test
