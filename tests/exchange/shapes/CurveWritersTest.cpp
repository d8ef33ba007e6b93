// Tests of the curve writers: polylines and composite curves over a shared point pool.
#include <gtest/gtest.h>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/shapes/CurveWriters.h"
#include "geometry/PolygonArcs.h"
#include "tests/exchange/ExportModelSupport.h"

namespace curve_writers_test {

namespace {

// A contour in metres, written with the factor 1000.
void Fill(CurveEvaluator& curve, std::initializer_list<P3Vector> points,
          std::initializer_list<CXPolyArc> arcs = {}) {
    for (const P3Vector& p : points) curve.Points().Append(p);
    for (const CXPolyArc& a : arcs) curve.Arcs().Append(a);
}

// Writes through a builder over the started host's exchange file, its angles in degrees whatever
// units a test run before left behind.
class CurveWritersTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        savedAngleFactor_ = AngleUnitFactor;
        AngleUnitFactor = 180.0 / kArcPi;
    }
    void TearDown() override {
        AngleUnitFactor = savedAngleFactor_;
        ExportModelTest::TearDown();
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
    double savedAngleFactor_ = 0.0;
};

}  // namespace

TEST_F(CurveWritersTest, WritesAContourWithoutArcsAsAPolyline) {
    CurveEvaluator curve(1, 1000.0);
    Fill(curve, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}});
    CurveEvaluator empty(1, 1000.0);
    CurvePointPool pool;
    IFC_BoundedCurve_Hnd written;
    EXPECT_TRUE(WriteIfcCurve(curve, builder_, pool, &written));
    EXPECT_TRUE(written.IsKindOf(kIfcPolyline));
    EXPECT_TRUE(WriteIfcCurve(empty, builder_, pool, &written));
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((0.,0.));\n"
              "#2=IFCCARTESIANPOINT((1000.,0.));\n"
              "#3=IFCCARTESIANPOINT((1000.,1000.));\n"
              "#4=IFCPOLYLINE((#1,#2,#3,#1));\n"
              "#5=IFCPOLYLINE(());\n");
}

TEST_F(CurveWritersTest, WritesOneSegmentPerEdgeOnceAnArcIsThere) {
    CurveEvaluator curve(1, 1000.0);
    // An open contour: no segment runs back to the start.
    Fill(curve, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{1, 2, -kArcPi / 2}});
    CurvePointPool pool;
    IFC_BoundedCurve_Hnd written;
    EXPECT_TRUE(WriteIfcCurve(curve, builder_, pool, &written));
    EXPECT_TRUE(written.IsKindOf(kIfcCompositeCurve));
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((0.,0.));\n"
              "#2=IFCCARTESIANPOINT((1000.,0.));\n"
              "#3=IFCCARTESIANPOINT((1000.,1000.));\n"
              "#4=IFCDIRECTION((1.,0.));\n"
              "#5=IFCVECTOR(#4,1.);\n"
              "#6=IFCLINE(#1,#5);\n"
              "#7=IFCTRIMMEDCURVE(#6,(IFCPARAMETERVALUE(0.),#1),(IFCPARAMETERVALUE(1000.),#2),"
              ".T.,.CARTESIAN.);\n"
              "#8=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#7);\n"
              "#9=IFCCARTESIANPOINT((1500.,500.));\n"
              "#10=IFCDIRECTION((-0.7071067811865476,-0.7071067811865476));\n"
              "#11=IFCAXIS2PLACEMENT2D(#9,#10);\n"
              "#12=IFCCIRCLE(#11,707.1067811865476);\n"
              "#13=IFCTRIMMEDCURVE(#12,(#2,IFCPARAMETERVALUE(0.)),(#3,IFCPARAMETERVALUE(90.)),"
              ".F.,.CARTESIAN.);\n"
              "#14=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#13);\n"
              "#15=IFCCOMPOSITECURVE((#8,#14),.F.);\n");

    // Read back, the clockwise arc is the same arc.
    IFC_File& reread = ReadBack(Data());
    CurveEvaluator back(1, 1000.0);
    back.EvaluateBoundedCurve(InstanceNumbered<IFC_Hnd>(reread, 15), 0);
    ASSERT_EQ(back.Points().Count(), 3);
    ASSERT_EQ(back.Arcs().Count(), 1);
    EXPECT_EQ(back.Arcs().GetAt(0).first, 1);
    EXPECT_EQ(back.Arcs().GetAt(0).last, 2);
    EXPECT_NEAR(back.Arcs().GetAt(0).angleRad, -kArcPi / 2, 1e-12);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(ArePointsEqual(back.Points().GetAt(i), curve.Points().GetAt(i))) << i;
    }
}

TEST_F(CurveWritersTest, SharesIdenticalPointsBetweenCurvesOfOnePool) {
    CurveEvaluator first(1, 1000.0);
    CurveEvaluator second(1, 1000.0);
    Fill(first, {{0, 0, 0}, {1, 0, 0}});
    // (1, 0) again, and a point that differs from (0, 0) in its last bit only.
    Fill(second, {{1, 0, 0}, {2, 0, 0}, {0, 5e-324, 0}});
    CurvePointPool pool;
    IFC_Polyline_Hnd written;
    WriteIfcPolyline(first, builder_, pool, &written);
    WriteIfcPolyline(second, builder_, pool, &written);
    EXPECT_EQ(Data(),
              "#1=IFCCARTESIANPOINT((0.,0.));\n"
              "#2=IFCCARTESIANPOINT((1000.,0.));\n"
              "#3=IFCPOLYLINE((#1,#2));\n"
              "#4=IFCCARTESIANPOINT((2000.,0.));\n"
              "#5=IFCCARTESIANPOINT((0.,4.940656458412465E-321));\n"
              "#6=IFCPOLYLINE((#2,#4,#5));\n");
    EXPECT_EQ(pool.points.Count(), 4);
}

TEST_F(CurveWritersTest, WritesAnArcTooSmallToBeOneAsALineSegment) {
    CurveEvaluator curve(1, 1000.0);
    Fill(curve, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 0.5e-5}, {1, 2, 1e-5}});
    IFC_CompoCurve2D_Hnd written;
    EXPECT_TRUE(Write2DCompositeCurve(curve, builder_, &written));
    xL<IFC_CompoCurveSegment_Hnd> segments = written.GetSegments();
    ASSERT_EQ(segments.Count(), 2u);
    IFC_CompoCurveSegment_Hnd segment;
    segments.GetAt(segment, 0);
    ASSERT_TRUE(segment.IsLive());
    EXPECT_TRUE(IFC_TrimmedCurve_Hnd(segment.GetParentCurve().Instance())
                    .GetBasisCurve()
                    .IsKindOf(kIfcLine));
    segments.GetAt(segment, 1);
    EXPECT_TRUE(IFC_TrimmedCurve_Hnd(segment.GetParentCurve().Instance())
                    .GetBasisCurve()
                    .IsKindOf(kIfcCircle));
    // The segment factory itself answers null below the threshold.
    EXPECT_FALSE(NewArcSegment(builder_, {0, 0, 0}, {1, 0, 0}, 0.99e-5, IFC_CartesianPoint_Hnd(),
                               IFC_CartesianPoint_Hnd())
                     .IsSet());
}

}  // namespace curve_writers_test
