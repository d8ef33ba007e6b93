// Tests of the polygon models of floors, roof slabs and their openings, and of the slab memo
// written from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/text/CXReportLog.h"
#include "extrusions/CAttDrExSeg.h"
#include "tests/exchange/ImportModelTest.h"
#include "tests/extrusions/ExtrusionTestModels.h"

namespace slab_polygons_test {

namespace {

// The shared head of the hand-written models: owner history #1, the origin #2, Z #3, the
// identity placement #4, its IfcLocalPlacement #5 and the context #7.
const char kHead[] =
    "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n#2=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#3=IFCDIRECTION((0.,0.,1.));\n#4=IFCAXIS2PLACEMENT3D(#2,#3,$);\n"
    "#5=IFCLOCALPLACEMENT('2sSlabPoly0000000005',$,#4);\n"
    "#7=IFCREPRESENTATIONCONTEXT('2sSlabPoly0000000007',.DESIGN.,.PLAN.,3);\n";

std::string Id(int number) {
    std::string digits = std::to_string(number);
    return "'2sSlabPoly" + std::string(10 - digits.size(), '0') + digits + "'";
}

// #n a local placement at (x, y, z) millimetres, using #n-2 and #n-1.
std::string PlacementAt(int n, double x, double y, double z) {
    return "#" + std::to_string(n - 2) + "=IFCCARTESIANPOINT((" + std::to_string(x) + "," +
           std::to_string(y) + "," + std::to_string(z) + "));\n#" + std::to_string(n - 1) +
           "=IFCAXIS2PLACEMENT3D(#" + std::to_string(n - 2) + ",#3,$);\n#" + std::to_string(n) +
           "=IFCLOCALPLACEMENT(" + Id(n) + ",$,#" + std::to_string(n - 1) + ");\n";
}

// #n a segment of Depth depth over the profile #profile at the identity position.
std::string Segment(int n, int profile, double depth) {
    return "#" + std::to_string(n) + "=IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + std::to_string(depth) +
           ",#4,#" + std::to_string(profile) + ");\n";
}

// #n an opening placed by #placement whose shape is one solid of the listed segments,
// #n+1 .. #n+3 its solid, representation and shape, #n+4 its voids relation to #element.
std::string Opening(int n, int placement, const std::string& segments, int element) {
    const std::string s = std::to_string(n);
    const auto at = [&](int k) { return "#" + std::to_string(n + k); };
    return at(1) + "=IFCATTDRIVENEXTRUDEDSOLID((" + segments + "));\n" + at(2) +
           "=IFCSHAPEREPRESENTATION((" + at(1) + "),#7,.STANDARD.,$);\n" + at(3) +
           "=IFCPRODUCTSHAPE(" + Id(n + 3) + ",(" + at(2) + "),$);\n#" + s + "=IFCOPENINGELEMENT(" +
           Id(n) + ",$,(),(),(),#" + std::to_string(placement) + "," + at(3) +
           ",$,$,.OPENING.,$);\n" + at(4) + "=IFCRELVOIDSELEMENT(" + Id(n + 4) +
           ",#1,(),.T.,.F.,#" + std::to_string(element) + ",#" + s + ");\n";
}

// #50 a floor placed by #placement whose shape is one standard representation of the solid
// #42 of segment #41.
std::string Floor(int placement) {
    return "#42=IFCATTDRIVENEXTRUDEDSOLID((#41));\n"
           "#43=IFCSHAPEREPRESENTATION((#42),#7,.STANDARD.,$);\n"
           "#44=IFCPRODUCTSHAPE(" +
           Id(44) +
           ",(#43),$);\n"
           "#50=IFCFLOOR(" +
           Id(50) + ",#1,(),(),(),#" + std::to_string(placement) +
           ",#44,$,$,*,.SOLIDFLOOR.,$,$,$);\n";
}

std::vector<P3Vector> Points(const CAttDrExSeg& model) {
    std::vector<P3Vector> points;
    for (std::int32_t k = 0; k < model.points.Count(); ++k) points.push_back(model.points.GetAt(k));
    return points;
}

std::vector<std::int32_t> Ends(const CAttDrExSeg& model) {
    std::vector<std::int32_t> ends;
    for (std::int32_t k = 0; k < model.contourEnds.Count(); ++k) {
        ends.push_back(model.contourEnds.GetAt(k));
    }
    return ends;
}

void ExpectPoints(const std::vector<P3Vector>& actual, const std::vector<P3Vector>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(actual[k].x, expected[k].x, 1e-9) << "point " << k;
        EXPECT_NEAR(actual[k].y, expected[k].y, 1e-9) << "point " << k;
        EXPECT_NEAR(actual[k].z, expected[k].z, 1e-9) << "point " << k;
    }
}

class SlabPolygonTest : public ImportModelTest {
protected:
    std::string ReportText() {
        // The lines as written, each with its line end back, then the pending line.
        std::string text;
        for (const std::string& line : ReportLines()) text += line + "\n";
        return text + gReportLog.PendingLine();
    }
};

}  // namespace

TEST_F(SlabPolygonTest, ASegmentGivesTheOutlineInProjectOrElementCoordinates) {
    struct Case {
        const char* name;
        double factor;
        bool inElementFrame;
        std::vector<P3Vector> outline;
    };
    const std::vector<P3Vector> placed = {{0, 0, 0},  {10, 0, 3}, {15, 0, 3},
                                          {15, 4, 3}, {10, 4, 3}, {10, 0, 3}};
    const std::vector<P3Vector> local = {{0, 0, 0}, {0, 0, 0}, {5, 0, 0},
                                         {5, 4, 0}, {0, 4, 0}, {0, 0, 0}};
    // clang-format off
    const Case cases[] = {
        {"metres, project coordinates", 1.0, true, placed},
        {"millimetres, project coordinates", 1000.0, true, placed},
        {"metres, element frame", 1.0, false, local},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double f = c.factor;
        ReadData(std::string(kHead) + PlacementAt(32, 10 * f, 0, 3 * f) +
                     "#40=IFCRECTANGLEPROFILEDEF($,.AREA.," + std::to_string(5 * f) + "," +
                     std::to_string(4 * f) + ");\n" + Segment(41, 40, 0.25 * f) + Floor(32),
                 false);
        const CAttDrExSeg model(Number<IFC_AttDrivenExtrudedSegment_Hnd>(41),
                                Number<IFC_LocalPlacement_Hnd>(32), f, 1.0, c.inElementFrame);
        EXPECT_EQ(model.typeCode, kPolygonModel);
        EXPECT_EQ(model.instanceNumber, 41u);
        ExpectPoints(Points(model), c.outline);
        EXPECT_EQ(Ends(model), (std::vector<std::int32_t>{0, 5}));
        EXPECT_EQ(model.arcs.Count(), 0);
        EXPECT_NEAR(model.thickness, 0.25, 1e-12);
        EXPECT_TRUE(model.HasSlabOutline());
    }
}

TEST_F(SlabPolygonTest, AProfileThatCannotBeReadLeavesNoOutline) {
    ReadData(std::string(kHead) + "#40=IFCARBITRARYPROFILEDEF(*,.AREA.,$);\n" +
                 Segment(41, 40, 250.) + Floor(5),
             false);
    const CAttDrExSeg model(Number<IFC_AttDrivenExtrudedSegment_Hnd>(41),
                            Number<IFC_LocalPlacement_Hnd>(5), 1000.0, 1.0, true);
    EXPECT_EQ(model.points.Count(), 0);
    EXPECT_EQ(Ends(model), (std::vector<std::int32_t>{0, -1}));
    EXPECT_FALSE(model.HasSlabOutline());
}

TEST_F(SlabPolygonTest, ABoundingBoxGivesItsBaseRectangle) {
    ReadData(std::string(kHead) +
                 "#30=IFCCARTESIANPOINT((1000.,1000.,0.));\n"
                 "#31=IFCBOUNDINGBOX(#30,2000.,3000.,500.);\n",
             false);
    const CAttDrExSeg model(Number<IFC_BoundingBox_Hnd>(31), Number<IFC_LocalPlacement_Hnd>(5),
                            1000.0, 1.0);
    ExpectPoints(Points(model), {{0, 0, 0}, {1, 1, 0}, {3, 1, 0}, {3, 4, 0}, {1, 4, 0}, {1, 1, 0}});
    EXPECT_EQ(Ends(model), (std::vector<std::int32_t>{0, 5}));
    EXPECT_TRUE(model.planUnrotated);
    EXPECT_EQ(model.thickness, 0.0);
    EXPECT_EQ(model.instanceNumber, 31u);
}

TEST_F(SlabPolygonTest, OpeningsAddTheirContoursAndABrokenOneIsReported) {
    // A 10 x 8 m floor: one opening's solid has two segments, the other is a circle of radius
    // 0.5 about (6, 4).
    ReadData(std::string(kHead) + PlacementAt(72, 6000., 4000., 0.) +
                 "#40=IFCRECTANGLEPROFILEDEF($,.AREA.,10000.,8000.);\n" + Segment(41, 40, 250.) +
                 "#45=IFCRECTANGLEPROFILEDEF($,.AREA.,1000.,1000.);\n" + Segment(46, 45, 250.) +
                 Segment(47, 45, 250.) + "#48=IFCCIRCLEPROFILEDEF($,.AREA.,500.);\n" +
                 Segment(49, 48, 250.) + Floor(5) + Opening(80, 72, "#46,#47", 50) +
                 Opening(100, 72, "#49", 50),
             false);
    CAttDrExSeg model(Number<IFC_AttDrivenExtrudedSegment_Hnd>(41),
                      Number<IFC_LocalPlacement_Hnd>(5), 1000.0, 1.0, true);
    EXPECT_TRUE(model.AddOpeningHoles(Number<IFC_BuildingElement_Hnd>(50),
                                      Number<IFC_LocalPlacement_Hnd>(5)));
    EXPECT_NE(ReportText().find("More than one AttDrivenExtrudedSegment:2"), std::string::npos)
        << ReportText();
    EXPECT_EQ(Ends(model), (std::vector<std::int32_t>{0, 5, 10}));
    const std::vector<P3Vector> points = Points(model);
    ExpectPoints({points.begin() + 6, points.end()},
                 {{6.5, 4, 0}, {6, 4.5, 0}, {5.5, 4, 0}, {6, 3.5, 0}, {6.5, 4, 0}});
    ASSERT_EQ(model.arcs.Count(), 4);
    for (std::int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(model.arcs.GetAt(k).first, 6 + k);
        EXPECT_EQ(model.arcs.GetAt(k).last, 7 + k);
    }
}

TEST_F(SlabPolygonTest, AnOpeningWithoutSegmentsIsGivenUp) {
    ReadData(std::string(kHead) + "#40=IFCRECTANGLEPROFILEDEF($,.AREA.,1000.,1000.);\n" +
                 Segment(41, 40, 250.) + Floor(5) + Opening(80, 5, "", 50),
             false);
    CAttDrExSeg model(Number<IFC_AttDrivenExtrudedSegment_Hnd>(41),
                      Number<IFC_LocalPlacement_Hnd>(5), 1000.0, 1.0, true);
    EXPECT_FALSE(model.AddOpeningHole(Number<IFC_OpeningElement_Hnd>(80),
                                      Number<IFC_LocalPlacement_Hnd>(5)));
    EXPECT_NE(ReportText().find("Empty AttDrivenExtrudedSolid:"), std::string::npos);
    EXPECT_EQ(Ends(model), (std::vector<std::int32_t>{0, 5}));
}

TEST(SlabContourTest, OnlyASingleContourIsAppended) {
    CAttDrExSeg target(kPolygonModel);
    target.points.Append(P3Vector::Origin);
    for (const P3Vector& p : Rectangle(4, 3)) target.points.Append(p);
    target.contourEnds.Append(0);
    target.contourEnds.Append(5);
    CAttDrExSeg hole(kPolygonModel);
    EXPECT_FALSE(hole.AppendContourTo(target.points, target.contourEnds, target.arcs));
    hole.contourEnds.Append(0);
    hole.contourEnds.Append(-1);
    EXPECT_FALSE(hole.AppendContourTo(target.points, target.contourEnds, target.arcs));
    hole.SetCircleProfile(LocalTran(), 1.0);
    hole.contourEnds.Append(5);
    EXPECT_TRUE(hole.AppendContourTo(target.points, target.contourEnds, target.arcs));
    EXPECT_EQ(target.points.Count(), 11);
    EXPECT_EQ(Ends(target), (std::vector<std::int32_t>{0, 5, 10}));
    ASSERT_EQ(target.arcs.Count(), 4);
    EXPECT_EQ(target.arcs.GetAt(0).first, 6);
    EXPECT_EQ(target.arcs.GetAt(3).last, 10);
}

TEST_F(SlabPolygonTest, TheSlabMemoTakesOnlyAWellFormedPolygon) {
    struct Case {
        const char* name;
        std::int32_t type;
        Ring ring;
        std::vector<std::int32_t> ends;
        std::vector<CXPolyArc> arcs;
        bool written;
    };
    // clang-format off
    const Case cases[] = {
        {"rectangle", kPolygonModel, Rectangle(4, 3), {0, 5}, {}, true},
        {"with an arc", kPolygonModel, Rectangle(4, 3), {0, 5}, {{2, 3, 0.5}}, true},
        {"segment model", kSegmentModel, Rectangle(4, 3), {0, 5}, {}, false},
        {"too few points", kPolygonModel, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 3}, {}, false},
        {"ends that fall", kPolygonModel, Rectangle(4, 3), {0, 5, 3}, {}, false},
        {"end beyond the points", kPolygonModel, Rectangle(4, 3), {0, 7}, {}, false},
        {"arc outside the points", kPolygonModel, Rectangle(4, 3), {0, 5}, {{5, 6, 0.5}}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAttDrExSeg model(c.type);
        model.points.Append(P3Vector::Origin);
        for (const P3Vector& p : c.ring) model.points.Append(p);
        for (std::int32_t end : c.ends) model.contourEnds.Append(end);
        for (const CXPolyArc& arc : c.arcs) model.arcs.Append(arc);
        ElemRecords records = AllocRecords(1);
        std::int32_t coordinates = -1;
        std::int32_t ends = -1;
        std::int32_t arcs = -1;
        EXPECT_EQ(model.FillSlabPolygon(records, 0, &coordinates, &ends, &arcs), c.written);
        EXPECT_EQ(GetMemoPointCount(records, 0), c.written ? 5 : 0);
        if (c.written) {
            EXPECT_EQ(coordinates, 5);
            EXPECT_EQ(ends, 1);
            EXPECT_EQ(arcs, static_cast<std::int32_t>(c.arcs.size()));
            double x = 0.0;
            double y = 0.0;
            ASSERT_TRUE(GetMemoPoint(records, 0, 2, &x, &y));
            EXPECT_EQ(x, 4.0);
            EXPECT_EQ(y, 3.0);
            std::int32_t end = 0;
            ASSERT_TRUE(GetMemoPend(records, 0, 1, &end));
            EXPECT_EQ(end, 5);
        }
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
    }
}

}  // namespace slab_polygons_test
