// Tests of the faceted B-rep writers: solids, bounding box and placement as written text, and
// the warning for an element without a B-rep.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/drivers/FacetedBrepWriter.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/brep/BrepTestSupport.h"
#include "tests/exchange/ExportModelSupport.h"

namespace faceted_brep_writer_test {

namespace {

// The unit cube's points, loops, bounds, faces, shell and solid at scale 1000, after the
// builder's origin #1.
const char* const kCubeTopology =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCCARTESIANPOINT((1000.,0.,0.));\n"
    "#3=IFCCARTESIANPOINT((1000.,1000.,0.));\n"
    "#4=IFCCARTESIANPOINT((0.,1000.,0.));\n"
    "#5=IFCCARTESIANPOINT((0.,0.,1000.));\n"
    "#6=IFCCARTESIANPOINT((1000.,0.,1000.));\n"
    "#7=IFCCARTESIANPOINT((1000.,1000.,1000.));\n"
    "#8=IFCCARTESIANPOINT((0.,1000.,1000.));\n"
    "#9=IFCPOLYLOOP((#1,#4,#3,#2));\n"
    "#10=IFCFACEOUTERBOUND(#9,.T.);\n"
    "#11=IFCFACE((#10));\n"
    "#12=IFCPOLYLOOP((#5,#6,#7,#8));\n"
    "#13=IFCFACEOUTERBOUND(#12,.T.);\n"
    "#14=IFCFACE((#13));\n"
    "#15=IFCPOLYLOOP((#1,#2,#6,#5));\n"
    "#16=IFCFACEOUTERBOUND(#15,.T.);\n"
    "#17=IFCFACE((#16));\n"
    "#18=IFCPOLYLOOP((#2,#3,#7,#6));\n"
    "#19=IFCFACEOUTERBOUND(#18,.T.);\n"
    "#20=IFCFACE((#19));\n"
    "#21=IFCPOLYLOOP((#3,#4,#8,#7));\n"
    "#22=IFCFACEOUTERBOUND(#21,.T.);\n"
    "#23=IFCFACE((#22));\n"
    "#24=IFCPOLYLOOP((#4,#1,#5,#8));\n"
    "#25=IFCFACEOUTERBOUND(#24,.T.);\n"
    "#26=IFCFACE((#25));\n"
    "#27=IFCCLOSEDSHELL((#11,#14,#17,#20,#23,#26));\n"
    "#28=IFCFACETEDBREP(#27);\n";

// Writes through a builder over the started host's exchange file.
class FacetedBrepWriterTest : public ExportModelTest {
protected:
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const HostReportLine& line : host_.State().reportWindow) lines.push_back(line.text);
        host_.State().reportWindow.clear();
        return lines;
    }
    // The DATA lines whose text holds the part.
    std::vector<std::string> LinesWith(const std::string& part) {
        std::vector<std::string> found;
        const std::string data = Data();
        std::size_t start = 0;
        while (start < data.size()) {
            const std::size_t end = data.find('\n', start);
            const std::string line = data.substr(start, end - start);
            if (line.find(part) != std::string::npos) found.push_back(line);
            start = end == std::string::npos ? data.size() : end + 1;
        }
        return found;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

}  // namespace

TEST_F(FacetedBrepWriterTest, WritesTheUnitCubeAsOneFacetedBrep) {
    CManSolBRep cube(1000.0);
    FillUnitCube(cube);
    cube.UpdateBoundingBox();
    IFC_ShapeRep_Hnd shape;
    ASSERT_TRUE(WriteFacetedBrep(cube, builder_, shape));
    xL<IFC_ShapeRep_Hnd> shapes{shape};
    EXPECT_TRUE(WriteBoundingBox(cube, builder_, shapes, "WALL"));
    EXPECT_EQ(shapes.Count(), 2u);
    EXPECT_EQ(Data(),
              std::string(kCubeTopology) +
                  "#29=IFCREPRESENTATIONCONTEXT('00001000000000000000',.DESIGN.,.PLAN.,1);\n"
                  "#30=IFCSHAPEREPRESENTATION((#28),#29,.ARBITRARY.,'ExpGeom-Arbitrary');\n"
                  "#31=IFCBOUNDINGBOX(#1,1000.,1000.,1000.);\n"
                  "#32=IFCREPRESENTATIONCONTEXT('00002000000000000000',.DESIGN.,.PLAN.,1);\n"
                  "#33=IFCSHAPEREPRESENTATION((#31),#32,.BOUNDINGBOX.,'WALL');\n");
    EXPECT_EQ(ReportLines(), std::vector<std::string>{});
}

TEST_F(FacetedBrepWriterTest, BoundingBoxCarriesTheUsageTextAndTheScaledBox) {
    CManSolBRep brep(1000.0);
    FillBrep(brep, {{1, 2, 0}, {1.5, 2.25, 3}}, {});
    brep.UpdateBoundingBox();
    xL<IFC_ShapeRep_Hnd> shapes;
    shapes.MakeEmpty();
    for (const char* usage : {"SITE", "OBJECT"}) WriteBoundingBox(brep, builder_, shapes, usage);
    EXPECT_EQ(shapes.Count(), 2u);
    EXPECT_EQ(
        LinesWith("BOUNDINGBOX"),
        (std::vector<std::string>{"#2=IFCBOUNDINGBOX(#1,500.,250.,3000.);",
                                  "#4=IFCSHAPEREPRESENTATION((#2),#3,.BOUNDINGBOX.,'SITE');",
                                  "#6=IFCBOUNDINGBOX(#5,500.,250.,3000.);",
                                  "#8=IFCSHAPEREPRESENTATION((#6),#7,.BOUNDINGBOX.,'OBJECT');"}));
    EXPECT_EQ(LinesWith("#1=")[0], "#1=IFCCARTESIANPOINT((1000.,2000.,0.));");
}

TEST_F(FacetedBrepWriterTest, WritesHolesAfterTheOuterBoundAndSolidsAsItems) {
    // Face 0 is a square with a triangular hole; faces 1 and 2 are two solids of one triangle
    // each, the second one ending its last loop with -1 as the wall builder does.
    CManSolBRep brep(1.0);
    FillBrep(brep, {{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4, 1}, {1, 1, 1}, {2, 1, 1}, {1, 2, 1}},
             {0, 1, 2, 3, -1, 4, 6, 5, -2, -3, 0, 1, 2, -1, -2, -3});
    IFC_ShapeRep_Hnd shape;
    ASSERT_TRUE(WriteFacetedBrep(brep, builder_, shape));
    EXPECT_EQ(
        LinesWith("IFCFACE"),
        (std::vector<std::string>{"#9=IFCFACEOUTERBOUND(#8,.T.);", "#11=IFCFACEBOUND(#10,.T.);",
                                  "#12=IFCFACE((#9,#11));", "#14=IFCFACETEDBREP(#13);",
                                  "#16=IFCFACEOUTERBOUND(#15,.T.);", "#17=IFCFACE((#16));",
                                  "#19=IFCFACETEDBREP(#18);"}));
    EXPECT_EQ(LinesWith("SHELL"), (std::vector<std::string>{"#13=IFCCLOSEDSHELL((#12));",
                                                            "#18=IFCCLOSEDSHELL((#17));"}));
    EXPECT_EQ(LinesWith("SHAPEREP"),
              std::vector<std::string>{
                  "#21=IFCSHAPEREPRESENTATION((#14,#19),#20,.ARBITRARY.,'ExpGeom-Arbitrary');"});
}

TEST_F(FacetedBrepWriterTest, LeavesOutTheSkippedSolid) {
    CManSolBRep brep(1.0);
    FillBrep(brep, {{0, 0, 1}, {4, 0, 1}, {4, 4, 1}},
             {0, 1, 2, -2, -3, 2, 1, 0, -2, -3, 0, 2, 1, -2, -3});
    brep.skipSolid = 5;
    IFC_ShapeRep_Hnd shape;
    ASSERT_TRUE(WriteFacetedBrep(brep, builder_, shape));
    EXPECT_EQ(LinesWith("POLYLOOP"), (std::vector<std::string>{"#4=IFCPOLYLOOP((#1,#2,#3));",
                                                               "#9=IFCPOLYLOOP((#1,#3,#2));"}));
    EXPECT_EQ(LinesWith("FACETEDBREP").size(), 2u);
}

TEST_F(FacetedBrepWriterTest, WritesNoEmptyFaceOrShellAndFailsWithoutASolid) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> stream;
    };
    // Face ends after no loop and a solid end after no face; a stream without a solid end; an
    // empty stream; loops of vertices that do not exist.
    const Case cases[] = {{"empty ends", {-2, -2, -3}},
                          {"no solid end", {0, 1, 2, -2}},
                          {"empty", {}},
                          {"no vertices", {7, 8, 9, -2, -3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep brep(1.0);
        FillBrep(brep, {{0, 0, 1}, {4, 0, 1}, {4, 4, 1}}, c.stream);
        IFC_ShapeRep_Hnd shape;
        EXPECT_FALSE(WriteFacetedBrep(brep, builder_, shape));
        EXPECT_EQ(shape.Instance(), nullptr);
        // The leading line end completes an empty line, which the log does not write.
        EXPECT_EQ(ReportLines(), std::vector<std::string>{"ERROR: No Geom Rep Item"});
    }
    EXPECT_EQ(LinesWith("IFCFACE(").size(), 1u);  // from the stream without a solid end
    EXPECT_EQ(LinesWith("SHELL").size(), 0u);
    EXPECT_EQ(LinesWith("CONTEXT").size(), 0u);

    // An empty face between two faces is passed over; the solid is written.
    CManSolBRep brep(1.0);
    FillBrep(brep, {{0, 0, 1}, {4, 0, 1}, {4, 4, 1}}, {0, 1, 2, -2, -1, -2, 2, 1, 0, -2, -3});
    IFC_ShapeRep_Hnd shape;
    ASSERT_TRUE(WriteFacetedBrep(brep, builder_, shape));
    EXPECT_EQ(LinesWith("SHELL"), std::vector<std::string>{"#25=IFCCLOSEDSHELL((#21,#24));"});
}

TEST_F(FacetedBrepWriterTest, WritingTwiceMakesTwoContextsWithTheirOwnGlobalIds) {
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    IFC_ShapeRep_Hnd first;
    IFC_ShapeRep_Hnd second;
    ASSERT_TRUE(WriteFacetedBrep(cube, builder_, first));
    ASSERT_TRUE(WriteFacetedBrep(cube, builder_, second));
    EXPECT_NE(first.Instance(), second.Instance());
    EXPECT_EQ(LinesWith("CONTEXT"),
              (std::vector<std::string>{
                  "#29=IFCREPRESENTATIONCONTEXT('00001000000000000000',.DESIGN.,.PLAN.,1);",
                  "#58=IFCREPRESENTATIONCONTEXT('00002000000000000000',.DESIGN.,.PLAN.,1);"}));
    EXPECT_EQ(LinesWith("IFCFACETEDBREP").size(), 2u);
    // The second set shares only the builder's origin with the first.
    EXPECT_EQ(LinesWith("IFCCARTESIANPOINT").size(), 15u);
}

TEST_F(FacetedBrepWriterTest, AWrittenBrepReadsBackWithTheSameVertices) {
    CManSolBRep written(1000.0);
    FillBrep(written,
             {{0, 0, 0},
              {2, 0, 0},
              {2, 1, 0},
              {1, 1, 0},
              {1, 2, 0},
              {0, 2, 0},
              {0, 0, 0.5},
              {2, 0, 0.5},
              {2, 1, 0.5},
              {1, 1, 0.5},
              {1, 2, 0.5},
              {0, 2, 0.5}},
             {5,  4, 3, 2, 1, 0,  -2, 6, 7,  8, 9,  10, 11, -2, 0,  1,  7, 6, -2, 1,  2,  8, 7,
              -2, 2, 3, 9, 8, -2, 3,  4, 10, 9, -2, 4,  5,  11, 10, -2, 5, 0, 6,  11, -2, -3});
    IFC_ShapeRep_Hnd shape;
    ASSERT_TRUE(WriteFacetedBrep(written, builder_, shape));
    const std::uint32_t number = shape.Instance()->number_;
    IFC_File& model = ReadBack(Data());
    const auto readShape = InstanceNumbered<IFC_ShapeRep_Hnd>(model, number);
    ASSERT_TRUE(readShape.IsLive());
    CManSolBRep read(readShape.GetItems(), LocalTran(), 1000.0, 1);
    ASSERT_TRUE(read.valid);
    // The builder numbers the points in the order its loops meet them.
    ASSERT_EQ(read.vertices.Count(), written.vertices.Count());
    for (std::int32_t i = 0; i < written.vertices.Count(); ++i) {
        bool found = false;
        for (std::int32_t k = 0; k < read.vertices.Count() && !found; ++k) {
            found = ArePointsEqual(read.vertices.GetAt(k), written.vertices.GetAt(i));
        }
        EXPECT_TRUE(found) << i;
    }
    EXPECT_EQ(read.faceStarts.Count(), written.faceStarts.Count());
    EXPECT_EQ(read.solidEnds.Count(), 1);
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_TRUE(written.IsEqual(read));
}

TEST_F(FacetedBrepWriterTest, WritesThePlacementScaledAndAfterAMove) {
    CManSolBRep brep(1000.0);
    brep.origin = {1, 2, 0.5};
    brep.axis = P3Vector::ZAxis;
    brep.refDirection = {0, 1, 0};
    IFC_LocalPlacement_Hnd placement;
    const IFC_LocalPlacement_Hnd& answered =
        WriteLocalPlacement(brep, placement, builder_, IFC_ObjectWithPlacementSelect());
    EXPECT_EQ(&answered, &placement);
    EXPECT_EQ(Data(),
              "#1=IFCDIRECTION((0.,1.,0.));\n"
              "#2=IFCDIRECTION((0.,0.,1.));\n"
              "#3=IFCCARTESIANPOINT((1000.,2000.,500.));\n"
              "#4=IFCAXIS2PLACEMENT3D(#3,#2,#1);\n"
              "#5=IFCLOCALPLACEMENT('00001000000000000000',$,#4);\n");

    // The imported cube, moved by (3, 1, 0) and turned a quarter about Z in the host, gets
    // the placement that carries the move.
    CManSolBRep imported(1000.0);
    FillUnitCube(imported);
    imported.axis = P3Vector::ZAxis;
    imported.refDirection = P3Vector::XAxis;
    CManSolBRep host(1000.0);
    FillUnitCube(host);
    host.axis = P3Vector::ZAxis;
    host.refDirection = P3Vector::XAxis;
    for (std::int32_t i = 0; i < host.vertices.Count(); ++i) {
        P3Vector& p = host.vertices.GetAt(i);
        p = {3 - p.y, 1 + p.x, p.z};
    }
    ASSERT_FALSE(imported.IsEqual(host));
    ASSERT_TRUE(imported.MatchPlacement(host));
    ASSERT_TRUE(imported.IsEqual(host));
    WriteLocalPlacement(imported, placement, builder_, IFC_ObjectWithPlacementSelect(placement));
    const std::string data = Data();
    EXPECT_EQ(data.substr(data.find("#6=")),
              "#6=IFCCARTESIANPOINT((3000.,1000.,0.));\n"
              "#7=IFCAXIS2PLACEMENT3D(#6,#2,#1);\n"
              "#8=IFCLOCALPLACEMENT('00002000000000000000',#5,#7);\n");
}

TEST_F(FacetedBrepWriterTest, ReportsTheElementThatGaveNoBrep) {
    HostState& state = host_.Host().State();
    const std::string kMissing(9, '?');  // no ID text or part name
    const std::int32_t chair = AddHostPart(state, 4, "Chair 01");
    struct Case {
        std::int32_t type;
        const char* idText;  // written at the wall's ID text field; null: none
        std::int32_t libPart;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {WallTypeId(), "W-01", 0, {"Warning: Cannot create BREP type:1 Info: 'W-01' "}},
        {WallTypeId(),
         nullptr,
         0,
         {"Warning: Cannot create BREP type:1 Info: '" + kMissing + "' "}},
        {BeamTypeId(),
         nullptr,
         0,
         {"Warning: Cannot create BREP type:3 Info: '" + kMissing + "' "}},
        {ObjectTypeId(), nullptr, chair, {"Warning: Invalid Library object\t: 'Chair 01' "}},
        {ObjectTypeId(), nullptr, 9, {"Warning: Invalid Library object\t: '" + kMissing + "' "}},
    };
    ElemRecords records = AllocRecords(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report[0]);
        ClearRecord(records, 0);
        SetRecordType(records, 0, c.type);
        std::uint8_t* element = GetRecordPtr(records, 0)->element;
        if (c.idText != nullptr) std::memcpy(element + 160, c.idText, std::strlen(c.idText) + 1);
        if (c.libPart != 0)
            WriteRecordField<std::int32_t>(element, ElementField::kLibPart, c.libPart);
        ReportBrepFailure(records, 0);
        EXPECT_EQ(ReportLines(), c.report);
    }
    FreeRecords(&records);
}

}  // namespace faceted_brep_writer_test
