// Tests of the space boundaries of an exported zone: virtual faces, walls, arcs and bad models.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/SpaceBoundaries.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A zone model filled by hand: one segment whose bottom ring lies at z 0 and top ring at the
// height, after `skipped` unrelated points.
struct ZoneFixture {
    ZoneFixture(std::initializer_list<P3Vector> ring, double height, std::int32_t skipped = 0) {
        for (std::int32_t i = 0; i < skipped; ++i) points.Append(P3Vector(-9.0, -9.0, -9.0));
        for (const P3Vector& p : ring) points.Append(P3Vector(p.x, p.y, 0.0));
        for (const P3Vector& p : ring) points.Append(P3Vector(p.x, p.y, height));
        model.segmentCount = 1;
        model.firstPoint = skipped;
        model.pointCount = static_cast<std::int32_t>(ring.size());
        model.points = &points;
        model.arcs = &arcs;
        model.wallPoints = &wallPoints;
        model.wallIndices = &wallIndices;
    }
    // The edge from ring point first to first + 1 in both rings.
    void AddArc(std::int32_t first, double angleRad) {
        arcs.Append(CXPolyArc{first, first + 1, angleRad});
    }
    void AddTopArc(std::int32_t first, double angleRad) {
        AddArc(model.pointCount + first, angleRad);
    }
    void AddWallSide(const P3Vector& a, const P3Vector& b, std::int32_t wallIndex) {
        wallPoints.Append(a);
        wallPoints.Append(b);
        wallIndices.Append(wallIndex);
    }

    PagedArray<P3Vector> points;
    PagedArray<CXPolyArc> arcs;
    PagedArray<P3Vector> wallPoints;
    PagedArray<std::int32_t> wallIndices;
    CXZoneBoundaryModel model;
};

const std::initializer_list<P3Vector> kRectangle = {
    {0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, {4.0, 3.0, 0.0}, {0.0, 3.0, 0.0}, {0.0, 0.0, 0.0}};

std::size_t Occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

class SpaceBoundariesTest : public ExportModelTest {
protected:
    // The registry's links name instances of this test's model only.
    void TearDown() override {
        ClearElementRegistry();
        ExportModelTest::TearDown();
    }

    // A host wall whose registered instance is an IfcWall (or, with asColumn, an IfcColumn);
    // answers its host index.
    std::int32_t ExportedWall(bool asColumn = false) {
        ElemRecords records = AllocRecords(1);
        GetElementDefaults(records, 0, WallTypeId(), false);
        EXPECT_EQ(CreateRecordElement(records, 0), 0);
        const std::int32_t index = GetRecordIndex(records, 0);
        const xL<xPT> types;
        const xL<xOP> occurrences;
        const xL<xP> extended;
        IFC_Root_Hnd handle;
        if (asColumn) {
            handle = NewColumn(file_, IFC_String("column"), IFC_OwnerHistory_Hnd(), types,
                               occurrences, extended, IFC_LocalPlacement_Hnd(),
                               IFC_ProductShape_Hnd(), IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                               IFC_MaterialSelect(), 0, 0.0, 0.0);
        } else {
            handle =
                NewWall(file_, IFC_String("wall"), IFC_OwnerHistory_Hnd(), types, occurrences,
                        extended, IFC_LocalPlacement_Hnd(), IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
                        IFC_ClassificationList_Hnd(), 0, IFC_MaterialLayerSetUsage_Hnd(), 0.0, 0.0);
        }
        RegisterElement(records, 0, handle);
        FreeRecords(&records);
        return index;
    }

    // The boundaries of the list in order: 'P' for a physical one (no shape), 'V' for a virtual.
    static std::string Kinds(const xL<IFC_SpaceBoundary_Hnd>& boundaries) {
        std::string kinds;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(boundaries.Count()); ++i) {
            IFC_SpaceBoundary_Hnd boundary;
            boundaries.GetAt(boundary, i);
            kinds += boundary.GetProductShape().IsSet() ? 'V' : 'P';
        }
        return kinds;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
    IFC_LocalPlacement_Hnd placement_;
};

TEST_F(SpaceBoundariesTest, ARectangleWithoutWallsHasFourSidesAFloorAndACeiling) {
    ZoneFixture zone(kRectangle, 2.5);
    zone.model.lengthFactor = 2.0;
    xL<IFC_SpaceBoundary_Hnd> out;
    ASSERT_TRUE(WriteZoneSpaceBoundaries(zone.model, builder_, placement_, out));
    EXPECT_EQ(Kinds(out), "VVVVVV");
    const std::string data = Data();
    EXPECT_EQ(Occurrences(data, "IFCPOLYLOOP((#"), 6u);
    EXPECT_EQ(Occurrences(data, "IFCREPRESENTATIONCONTEXT("), 6u);
    // The points in file units (each ring closes on its first point, written once), then the
    // first side face: bottom, next bottom, next top, top.
    EXPECT_EQ(data.substr(0, data.find("#12=")),
              "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
              "#2=IFCCARTESIANPOINT((8.,0.,0.));\n"
              "#3=IFCCARTESIANPOINT((8.,6.,0.));\n"
              "#4=IFCCARTESIANPOINT((0.,6.,0.));\n"
              "#5=IFCCARTESIANPOINT((0.,0.,5.));\n"
              "#6=IFCCARTESIANPOINT((8.,0.,5.));\n"
              "#7=IFCCARTESIANPOINT((8.,6.,5.));\n"
              "#8=IFCCARTESIANPOINT((0.,6.,5.));\n"
              "#9=IFCPOLYLOOP((#1,#2,#6,#5));\n"
              "#10=IFCREPRESENTATIONCONTEXT('00001000000000000000',.DESIGN.,.PLAN.,1);\n"
              "#11=IFCSHAPEREPRESENTATION((#9),#10,.STANDARD.,'Space Boundary');\n");
    EXPECT_NE(data.find("#12=IFCPRODUCTSHAPE('00002000000000000000',(#11),'SpaceBoundary');\n"),
              std::string::npos);
    EXPECT_NE(data.find("#13=IFCSPACEBOUNDARY('00003000000000000000',$,(),(),(),$,#12,$,$,.F.,$);"),
              std::string::npos);
    // Floor against the ceiling's order; the ring's closing point is left out.
    EXPECT_NE(data.find("IFCPOLYLOOP((#1,#4,#3,#2));"), std::string::npos);
    EXPECT_NE(data.find("IFCPOLYLOOP((#5,#6,#7,#8));"), std::string::npos);
    EXPECT_NE(data.find("IFCPOLYLOOP((#4,#1,#5,#8));"), std::string::npos);
}

TEST_F(SpaceBoundariesTest, TheFirstSideAlongAWallIsPhysicalAndLaterOnesAlongItAreLeftOut) {
    const std::int32_t wallA = ExportedWall();
    const std::int32_t wallB = ExportedWall();
    const std::int32_t column = ExportedWall(true);
    // The segment starts after five unrelated points: the wall search reads the segment's own.
    ZoneFixture zone(kRectangle, 2.5, 5);
    zone.AddWallSide({9.0, 9.0, 0.0}, {4.0, 3.0, 0.0}, wallB);
    zone.AddWallSide({4.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, wallA);
    zone.AddWallSide({4.0, 0.0, 0.0}, {4.0, 3.0, 0.0}, wallA);
    zone.AddWallSide({0.0, 3.0, 0.0}, {0.0, 0.0, 0.0}, column);
    zone.AddWallSide({4.0, 3.0, 0.0}, {0.0, 3.0, 0.0}, wallB);
    xL<IFC_SpaceBoundary_Hnd> out;
    ASSERT_TRUE(WriteZoneSpaceBoundaries(zone.model, builder_, placement_, out));
    // Edge 0 along A, edge 1 along A again, edge 2 along B, edge 3 along a column: virtual.
    EXPECT_EQ(Kinds(out), "PPVVV");

    // A second zone along wall A joins the relation A already has.
    ZoneFixture second({{4.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {2.0, -2.0, 0.0}, {4.0, 0.0, 0.0}}, 2.5);
    second.AddWallSide({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, wallA);
    xL<IFC_SpaceBoundary_Hnd> more;
    ASSERT_TRUE(WriteZoneSpaceBoundaries(second.model, builder_, placement_, more));
    EXPECT_EQ(Kinds(more), "PVVVV");

    const std::string data = Data();
    EXPECT_EQ(Occurrences(data, "IFCRELSEPARATESSPACES("), 2u);
    IFC_SpaceBoundary_Hnd first;
    IFC_SpaceBoundary_Hnd alongB;
    IFC_SpaceBoundary_Hnd secondFirst;
    out.GetAt(first, 0);
    out.GetAt(alongB, 1);
    more.GetAt(secondFirst, 0);
    const std::string a = "#" + std::to_string(first.GetNumber());
    const std::string b = "#" + std::to_string(alongB.GetNumber());
    const std::string c = "#" + std::to_string(secondFirst.GetNumber());
    EXPECT_NE(data.find(",$,(),.F.,.F.,#1,(" + a + "," + c + "));"), std::string::npos) << data;
    EXPECT_NE(data.find(",$,(),.F.,.F.,#2,(" + b + "));"), std::string::npos) << data;
    EXPECT_NE(data.find(a + "=IFCSPACEBOUNDARY('"), std::string::npos);
    EXPECT_NE(data.find("',$,(),(),(),$,$,$,$,.T.,$);"), std::string::npos);
}

TEST_F(SpaceBoundariesTest, AnArcEdgeHasOneSideFacePerSubdivision) {
    struct Case {
        const char* label;
        std::initializer_list<P3Vector> ring;
        double angleRad;
        std::size_t sideFaces;  // of the arc edge
        std::size_t otherSides;
    };
    const Case cases[] = {
        {"quarter circle",
         {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.0}},
         kPi / 2,
         3,
         2},
        {"half circle", {{1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}}, kPi, 6, 1},
        {"clockwise half", {{1.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}}, -kPi, 6, 1},
        {"three quarters", {{1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, {1.0, 0.0, 0.0}}, 1.5 * kPi, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZoneFixture zone(c.ring, 3.0);
        const std::int32_t arcEdge = c.otherSides == 2 ? 1 : 0;
        zone.AddArc(arcEdge, c.angleRad);
        zone.AddTopArc(arcEdge, c.angleRad);
        xL<IFC_SpaceBoundary_Hnd> out;
        ASSERT_TRUE(WriteZoneSpaceBoundaries(zone.model, builder_, placement_, out));
        EXPECT_EQ(out.Count(), c.sideFaces + c.otherSides + 2);
    }
    // The arc points lie on the circle, counterclockwise for a positive angle: the quarter
    // circle's first inner point at 30 degrees.
    const std::string data = Data();
    EXPECT_NE(data.find("#3=IFCCARTESIANPOINT((0.8660254037844386,0.4999999999999999,0.));"),
              std::string::npos)
        << data.substr(0, 400);
}

TEST_F(SpaceBoundariesTest, ModelsThatCannotBeWrittenAnswerFalseAndLeaveTheListAlone) {
    xL<IFC_SpaceBoundary_Hnd> out;
    ZoneFixture twoSegments(kRectangle, 2.5);
    twoSegments.model.segmentCount = 2;
    EXPECT_FALSE(WriteZoneSpaceBoundaries(twoSegments.model, builder_, placement_, out));
    ZoneFixture short_(kRectangle, 2.5);
    short_.model.pointCount = 6;
    EXPECT_FALSE(WriteZoneSpaceBoundaries(short_.model, builder_, placement_, out));
    EXPECT_EQ(Data(), "");
    // Only the bottom ring's edge is an arc: the rings differ, the points stay in the file.
    ZoneFixture oneRing(kRectangle, 2.5);
    oneRing.AddArc(0, kPi / 2);
    EXPECT_FALSE(WriteZoneSpaceBoundaries(oneRing.model, builder_, placement_, out));
    EXPECT_EQ(out.Count(), 0u);
    EXPECT_EQ(Occurrences(Data(), "IFCSPACEBOUNDARY("), 0u);
}

TEST_F(SpaceBoundariesTest, ALoopOfFewerThanThreeDistinctPointsIsNotWritten) {
    struct Case {
        const char* label;
        std::initializer_list<P3Vector> ring;
        double height;
        std::size_t boundaries;
    };
    const Case cases[] = {
        // Two sides of four points; floor and ceiling would have two.
        {"two-point ring", {{0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}, 2.5, 2},
        // Every side face has two distinct points; floor and ceiling are written.
        {"no height", kRectangle, 0.0, 2},
        // A repeated point: its side face is degenerate, the floor keeps 4 distinct points.
        {"repeated point",
         {{0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, {4.0, 3.0, 0.0}, {0.0, 0.0, 0.0}},
         2.5,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZoneFixture zone(c.ring, c.height);
        xL<IFC_SpaceBoundary_Hnd> out;
        ASSERT_TRUE(WriteZoneSpaceBoundaries(zone.model, builder_, placement_, out));
        EXPECT_EQ(out.Count(), c.boundaries);
    }
    EXPECT_EQ(Occurrences(Data(), "IFCPOLYLOOP(("), 9u);
}

}  // namespace
