// Tests of the body statements and the 2D view that a B-rep's library part is written with.
#include <gtest/gtest.h>

#include <string>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "brep/BrepBodyWriter.h"
#include "brep/BrepLibraryPart.h"
#include "platform/host/HostLibrary.h"
#include "tests/addon/elements/ElementsTestHost.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/addon/libparts/ScriptTestText.h"
#include "tests/brep/BrepTestSupport.h"

namespace brep_library_part_test {

namespace {

// The cube's body as the library part writer hands it over: without its -3, and its vertices
// numbered in the order of their first use.
void CubeBody(PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
              PagedArray<std::int32_t>& starts) {
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    std::int32_t bodyIndex[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    for (std::int32_t i = 0; i + 1 < cube.faceStream.Count(); ++i) {
        std::int32_t entry = cube.faceStream.GetAt(i);
        if (entry >= 0) {
            if (bodyIndex[entry] < 0) {
                bodyIndex[entry] = vertices.Count();
                vertices.Append(cube.vertices.GetAt(entry));
            }
            entry = bodyIndex[entry];
        }
        stream.Append(entry);
    }
    starts = cube.faceStarts;
}

// A started host with a library folder and one record of the given type, into which B-reps are
// written as library parts.
class BrepPartLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        records_ = AllocRecords(1);
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, ObjectTypeId());
    }
    void TearDown() override {
        SetWallHoleBlockWriter(nullptr);
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }
    std::vector<HostLibPart>& Parts() { return host_.Host().State().Part<HostLibrary>().parts; }
    static std::string Section(const HostLibPart& part, std::uint32_t code, std::uint16_t sub) {
        const HostLibSection* section = part.Section(code, sub);
        return section == nullptr ? "<none>"
                                  : std::string(section->data.begin(), section->data.end());
    }
    bool Write(const CManSolBRep& brep, const PagedArray<P3Vector>* holePoints = nullptr) const {
        return brep.WriteLibraryPart(records_, 0, ObjectTypeId(), "IFCPROXY_ARBITRARY", "PR",
                                     holePoints, nullptr);
    }

    ElementsTestHost host_;
    LibPartFolder folder_;
    ElemRecords records_ = nullptr;
};

const std::string kZero = "0.000000000000000";
const std::string kOne = "1.000000000000000";

}  // namespace

TEST(BrepLibraryPartTest, WritesTheUnitCubeAsOneBody) {
    PagedArray<P3Vector> vertices;
    PagedArray<std::int32_t> stream, starts;
    CubeBody(vertices, stream, starts);
    ScriptTextBuffer script2D, script3D;
    WriteBrepBodyScripts(vertices, stream, starts, script2D, script3D, 6);
    const std::string plan = ScriptText(script2D);
    const std::string body = ScriptText(script3D);
    const std::string zero = "0.000000000000000", one = "1.000000000000000";
    EXPECT_EQ(plan.substr(0, 4 * 45), "HOTSPOT2 " + zero + "," + zero + "\nHOTSPOT2 " + one + "," +
                                          zero + "\nHOTSPOT2 " + one + "," + one + "\nHOTSPOT2 " +
                                          zero + "," + one + "\n");
    EXPECT_EQ(plan.find("LINE2 " + zero + ", " + zero + ", " + zero + ", " + one + "!#0\n"),
              std::size_t{4 * 45});
    EXPECT_EQ(Occurrences(plan, "LINE2 "), 24u);
    EXPECT_EQ(Occurrences(plan, "!#5\n"), 4u);
    EXPECT_TRUE(plan.ends_with("\nDEL TOP\n"));
    for (const char* line :
         {"VERT 0.000000000000000, 0.000000000000000, 0.000000000000000    !#1\n",
          "VECT 0.000000000000000, 0.000000000000000, -1.000000000000000    !#1\n",
          "EDGE 1, 2, 1, 6, 0    !#1\n", "EDGE 4, 1, 1, 3, 0    !#4\n",
          "EDGE 2, 8, 5, 6, 0    !#12\n", "PGON 4, 1, -1, 1, 2, 3, 4    !#1\n",
          "PGON 4, 3, -1, -4, 9, -5, 10    !#3\n", "PGON 4, 6, -1, -1, -10, -8, -12    !#6\n",
          "BODY 1    !#1\n\nDEL TOP\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(body.find(line), std::string::npos);
    }
    EXPECT_EQ(Occurrences(body, "VERT "), 8u);
    EXPECT_EQ(Occurrences(body, "EDGE "), 12u);
    EXPECT_EQ(Occurrences(body, "PGON "), 6u);
}

// The edge list's walk answers the shell's class where it pairs edges as the classification
// does; where it does not (faces out of order, a face meeting its own reverse, an edge from a
// vertex to itself, a last entry that is a vertex), the class is still the classification's.
TEST(BrepLibraryPartTest, GivesTheClassificationsStatusForEveryFaceLayout) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> stream;
        std::initializer_list<std::int32_t> starts;
        const char* body;
    };
    const Case cases[] = {
        {"two triangles back to back", {0, 1, 2, -2, 2, 1, 0, -2}, {0, 4}, "BODY 1"},
        {"a face with a hole and its closing faces",
         {0, 1, 2, -1, 3, 4, 5, -2, 2, 1, 0, -2, 5, 4, 3, -2},
         {0, 8, 12},
         "BODY 1"},
        {"faces listed back to front", {0, 1, 2, -2, 2, 1, 0, -2}, {4, 0}, "BODY 1"},
        {"a face that runs back over its own edge", {0, 1, 2, 1, -2}, {0}, "BODY 1"},
        {"an edge again after its face met its reverse",
         {0, 1, 2, 1, -2, 1, 2, 3, -2},
         {0, 5},
         "BODY 0"},
        {"an edge from a vertex to itself", {0, 0, 1, -2, 1, 0, -2}, {0, 4}, "BODY 0"},
        {"a last face without its terminator", {0, 1, 2, -2, 2, 1, 0}, {0, 4}, "BODY 0"},
        {"a triangle and a lone edge", {0, 1, 2, -2, 1, 0, -2}, {0, 4}, "BODY 0"},
        {"a twin of an open edge", {0, 1, 2, -2, 0, 1, 3, -2}, {0, 4}, "BODY -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep cube(1.0);
        FillUnitCube(cube);
        const PagedArray<std::int32_t> stream = Stream(c.stream);
        const PagedArray<std::int32_t> starts = Stream(c.starts);
        ScriptTextBuffer script;
        WriteBrepBody(cube.vertices, stream, starts, script);
        const std::string body = ScriptText(script);
        const std::int32_t shellClass = ClassifyShellEdges(stream);
        const std::string expected =
            shellClass == 3 ? "BODY 1" : shellClass == 2 ? "BODY 0" : "BODY -1";
        EXPECT_NE(body.find(expected + "    !#1\n"), std::string::npos) << body;
        EXPECT_EQ(expected, c.body);
    }
}

TEST(BrepLibraryPartTest, ClassifiesShellsByTheirEdges) {
    struct Case {
        const char* name;
        std::initializer_list<std::int32_t> stream;
        const char* body;
        const char* edge;
    };
    const Case cases[] = {
        {"open box",
         {0, 1, 5, 4, -2, 1, 2, 6, 5, -2, 2, 3, 7, 6, -2, 3, 0, 4, 7, -2, 4, 5, 6, 7, -2},
         "BODY 0",
         "EDGE 1, 2, 1, -1, 0    !#1\n"},
        {"one directed edge twice",
         {0, 1, 2, -2, 0, 1, 3, -2},
         "BODY -1",
         "EDGE 1, 2, -1, -1, 0    !#1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep cube(1.0);
        FillUnitCube(cube);
        PagedArray<std::int32_t> stream = Stream(c.stream);
        PagedArray<std::int32_t> starts;
        for (std::int32_t i = 0; i < stream.Count(); ++i) {
            if (i == 0 || stream.GetAt(i - 1) == -2) starts.Append(i);
        }
        ScriptTextBuffer script;
        WriteBrepBody(cube.vertices, stream, starts, script);
        const std::string body = ScriptText(script);
        EXPECT_NE(body.find(c.body), std::string::npos);
        EXPECT_NE(body.find(c.edge), std::string::npos);
    }
}

TEST(BrepLibraryPartTest, BreaksLongPolygonsAndHoles) {
    PagedArray<P3Vector> vertices;
    for (int k = 0; k < 12; ++k) vertices.Append({std::cos(k * 0.5236), std::sin(k * 0.5236), 0});
    for (int k = 0; k < 3; ++k) vertices.Append({0.1 * k, 0.1 * (k % 2), 0});
    PagedArray<std::int32_t> stream =
        Stream({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 14, 13, 12, -2});
    PagedArray<std::int32_t> starts = Stream({0});
    ScriptTextBuffer script;
    WriteBrepBody(vertices, stream, starts, script);
    const std::string body = ScriptText(script);
    // The references start at the largest fan triangle (offset 4); the hole follows on a line
    // of its own after a 0.
    EXPECT_NE(body.find("PGON 16, 1, -1, 5, 6, 7, 8, 9,\n            10, 11, 12, 1, 2, 3,\n"
                        "            4,\n            0, 13, 14, 15    !#1\n"),
              std::string::npos)
        << body;
}

TEST(BrepLibraryPartTest, DrawsDoorsInTheirOwnPlane) {
    PagedArray<P3Vector> vertices;
    PagedArray<std::int32_t> stream, starts;
    CubeBody(vertices, stream, starts);
    ScriptTextBuffer plan;
    WriteLibraryPart2D(vertices, stream, starts, plan, kDoorElementType);
    const std::string text = ScriptText(plan);
    EXPECT_EQ(text.find("HOTSPOT2"), std::string::npos);
    // The top face (1) runs at z = 1, drawn at -1.
    EXPECT_NE(text.find("LINE2 0.000000000000000, -1.000000000000000, 1.000000000000000, "
                        "-1.000000000000000!#1\n"),
              std::string::npos);
}

TEST(BrepLibraryPartTest, MakesNoPartOfAnEmptyStream) {
    CManSolBRep empty(1.0);
    EXPECT_FALSE(
        empty.WriteLibraryPart(nullptr, 0, 6, "IFCPROXY_ARBITRARY", "PR", nullptr, nullptr));
    empty.faceStream.Append(-3);
    empty.faceStream.Append(-3);
    EXPECT_FALSE(
        empty.WriteLibraryPart(nullptr, 0, 6, "IFCPROXY_ARBITRARY", "PR", nullptr, nullptr));
}

TEST_F(BrepPartLibraryTest, CreatesThePartOfAUnitCubeAndPlacesIt) {
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    ASSERT_TRUE(Write(cube));
    ASSERT_EQ(Parts().size(), 1u);
    const HostLibPart& part = Parts()[0];
    EXPECT_EQ(part.name.rfind("IFC151PR", 0), 0u) << part.name;
    EXPECT_NE(part.savedPath.find("IFC_LIB_OBJ"), std::string::npos) << part.savedPath;
    EXPECT_EQ(GetRecordLibIndex(records_, 0), 1);
    EXPECT_EQ(Section(part, tectora::FourCc("IFCS"), 0xFFFF), "IFCPROXY_ARBITRARY");

    const std::string plan = Section(part, tectora::FourCc("2DSC"), 0);
    const std::string body = Section(part, tectora::FourCc("3DSC"), 0);
    const std::string begin = "\n!\n! Begin (Body:1)\n!\n";
    EXPECT_EQ(plan.rfind("\n!\n! 2D SCRIPT (Generated by Tectora Lintel extension)\n"
                         "! DocName:IFCPROXY_ARBITRARY\n\n!" +
                             begin + "HOTSPOT2 " + kZero + "," + kZero + "\nHOTSPOT2 " + kOne +
                             "," + kZero + "\nHOTSPOT2 " + kOne + "," + kOne + "\nHOTSPOT2 " +
                             kZero + "," + kOne + "\nLINE2 " + kZero + ", " + kZero + ", " + kZero +
                             ", " + kOne + "!#0\n",
                         0),
              0u)
        << plan;
    EXPECT_EQ(body.rfind("\n!\n! 3D SCRIPT (Generated by Tectora Lintel extension)\n"
                         "! DocName:IFCPROXY_ARBITRARY\n\n!" +
                             begin + "VERT " + kZero + ", " + kZero + ", " + kZero + "    !#1\n",
                         0),
              0u)
        << body;
    const std::string end = "\nDEL TOP\n\n!\n! End (Body:1)\n!\n";
    EXPECT_TRUE(plan.ends_with(end)) << plan;
    EXPECT_TRUE(body.ends_with("BODY 1    !#1\n" + end)) << body;
    EXPECT_EQ(Occurrences(plan, "LINE2 "), 24u);
}

TEST_F(BrepPartLibraryTest, WritesEachSolidAsABodyOfItsOwn) {
    // Both solids use the same eight points.
    CManSolBRep cubes(1.0);
    FillUnitCube(cubes);
    FillUnitCube(cubes);
    ASSERT_TRUE(Write(cubes));
    ASSERT_EQ(Parts().size(), 1u);
    const std::string plan = Section(Parts()[0], tectora::FourCc("2DSC"), 0);
    const std::string body = Section(Parts()[0], tectora::FourCc("3DSC"), 0);
    for (const std::string* script : {&plan, &body}) {
        for (const char* comment : {"\n! Begin (Body:1)\n", "\n! End (Body:1)\n",
                                    "\n! Begin (Body:2)\n", "\n! End (Body:2)\n"}) {
            EXPECT_EQ(Occurrences(*script, comment), 1u) << comment;
        }
        EXPECT_LT(script->find("(Body:1)"), script->find("(Body:2)"));
    }
    // The vertex numbers start again at 1 in the second body; each body has its own hotspots
    // and its own face numbers from 0.
    const std::string second = body.substr(body.find("Begin (Body:2)"));
    EXPECT_EQ(second.find("VERT " + kZero + ", " + kZero + ", " + kZero + "    !#1\n"),
              second.find("VERT "));
    EXPECT_EQ(Occurrences(body, "VERT "), 16u);
    EXPECT_EQ(Occurrences(body, "    !#8\nVECT "), 2u);  // each body's last vertex is 8
    EXPECT_EQ(Occurrences(plan, "HOTSPOT2 "), 8u);
    EXPECT_EQ(Occurrences(plan, "!#0\n"), 8u);
    EXPECT_EQ(Occurrences(body, "BODY 1    !#1\n"), 2u);
}

TEST_F(BrepPartLibraryTest, ListsEachPointOnceInEveryBodyThatUsesIt) {
    // Index 4 repeats the point of index 0; the second solid uses indices of the first.
    CManSolBRep brep(1.0);
    FillBrep(brep, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
             {0, 1, 2, 3, -1, -2, 4, 3, 2, 1, -1, -2, -3, 4, 1, 2, -1, -2, 2, 1, 0, -1, -2, -3});
    ASSERT_TRUE(Write(brep));
    ASSERT_EQ(Parts().size(), 1u);
    const std::string body = Section(Parts()[0], tectora::FourCc("3DSC"), 0);
    const std::size_t second = body.find("Begin (Body:2)");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(Occurrences(body.substr(0, second), "VERT "), 4u);
    EXPECT_EQ(Occurrences(body.substr(second), "VERT "), 3u);
    EXPECT_EQ(body.find("VERT " + kZero + ", " + kZero + ", " + kZero + "    !#1\n", second),
              body.find("VERT ", second));
    EXPECT_EQ(Occurrences(body, "EDGE "), 4u + 3u);
}

TEST_F(BrepPartLibraryTest, WritesTheWallHoleBlockOnlyWithABody) {
    SetWallHoleBlockWriter([](const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>*,
                              ScriptTextBuffer& script) {
        CXString line("\n! HOLE ");
        line.AppendInt(points.Count());
        AppendScriptLine(script, line);
    });
    PagedArray<P3Vector> hole;
    hole.Append({0, 0, 0});
    hole.Append({1, 0, 0});
    CManSolBRep empty(1.0);
    EXPECT_FALSE(Write(empty, &hole));
    EXPECT_TRUE(Parts().empty());

    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    ASSERT_TRUE(Write(cube, &hole));
    const std::string body = Section(Parts()[0], tectora::FourCc("3DSC"), 0);
    EXPECT_NE(body.find("DocName:IFCPROXY_ARBITRARY\n\n!\n! HOLE 2\n!\n! Begin (Body:1)"),
              std::string::npos)
        << body;
}

TEST_F(BrepPartLibraryTest, AnswersFalseWhenThePartCannotBePlaced) {
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    SetRecordType(records_, 0, WallTypeId());
    EXPECT_FALSE(Write(cube));
    EXPECT_TRUE(Parts().empty());
}

}  // namespace brep_library_part_test
