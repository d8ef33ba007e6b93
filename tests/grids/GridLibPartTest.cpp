// Tests of the grid library part: coordinate keys, the scripts written for a grid, the part
// made on the host, and the grid read back from the placed part's script and values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "addon/libparts/LibObjectFromScript.h"
#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/properties/ElementParams.h"
#include "grids/CXGrid.h"
#include "grids/GridLibPart.h"
#include "platform/host/HostLibrary.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/VectorExpect.h"

namespace grid_lib_part_test {

namespace {

constexpr double kPi = std::numbers::pi;

struct AxisShape {
    std::vector<P3Vector> vertices;
    double sweep;  // of the first segment; 0 for straight axes
};

// A grid of one level (or `levels` copies of it) with the given axes, standing at z = 0.
void FillGrid(CXGrid& grid, const std::vector<AxisShape>& axes, std::int32_t levels = 1) {
    grid.elevationKnown = 1;
    grid.lowestElevation = 0.0;
    grid.valid = 1;
    for (std::int32_t l = 0; l < levels; ++l) {
        CXGridLevel& level = grid.AppendLevel();
        level.height = 2.5 * l;
        for (const AxisShape& shape : axes) {
            CXGridAxis& axis = CXGrid::AppendAxis(level);
            for (const P3Vector& v : shape.vertices) axis.curve.Points().Append(v);
            if (shape.sweep != 0.0) axis.curve.Arcs().Append({0, 1, shape.sweep});
        }
    }
}

struct Scripts {
    bool written;
    std::string text2D;
    std::string text3D;
    std::int32_t params;
};

Scripts WriteScripts(const CXGrid& grid) {
    CXString text2D;
    CXString text3D;
    Scripts scripts{};
    scripts.written = WriteGridScripts(grid, text2D, text3D, &scripts.params);
    scripts.text2D = text2D.CStr();
    scripts.text3D = text3D.CStr();
    return scripts;
}

// A grid read from a file of no particular content; only its constructor's start matters.
class EmptyGrid : public CXGrid {
public:
    EmptyGrid() : CXGrid(IFC_DesignGrid_Hnd(), 1.0) {}
};

}  // namespace

TEST(GridLibPartTest, CoordinatesShareAKeyOnTheRaster) {
    struct Case {
        double v;
        bool fits;
        std::int32_t key;
    };
    const Case cases[] = {
        {1.0, true, 10000},          {1.00004, true, 10000},
        {1.00009, true, 10001},      {2.0 - 1e-8, true, 20000},
        {-1.0, true, -10000},        {0.0, true, 0},
        {214748.3647, true, 2147483647}, {214748.3648, false, 0},
        {-214748.3649, false, 0},    {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        std::int32_t key = 0;
        ASSERT_EQ(GetCoordKey(c.v, &key), c.fits);
        if (c.fits) {
            EXPECT_EQ(key, c.key);
        }
    }
    PagedArray<CoordKey> keys;
    for (const double v : {2.0, -1.0, 1.0, 1.00004, 3.0}) InsertCoordKey(keys, v);
    ASSERT_EQ(keys.Count(), 4);
    EXPECT_FALSE(InsertCoordKey(keys, 2.00001));
    EXPECT_EQ(FindCoordKey(keys, 1.00004), 1);
    EXPECT_EQ(FindCoordKey(keys, 1.5), -1);
    EXPECT_EQ(FindLowerCoordKey(keys, 1.5), 1);
    EXPECT_EQ(FindLowerCoordKey(keys, 3.0), 3);
    EXPECT_EQ(FindLowerCoordKey(keys, -7.0), 0);
}

TEST(GridLibPartTest, IntervalsAreFreeUnlessObliqueLinesOrArcsFixThem) {
    struct Case {
        const char* name;
        std::vector<AxisShape> axes;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"straight axes",
         {{{{0, 0, 0}, {0, 3, 0}}, 0.0}, {{{1, 0, 0}, {1, 3, 0}}, 0.0}},
         {"\nPX1=0.000000000000000\nPX2=PX1+V1PX[1]", "\nPY2=PY1+V1PY[1]"},
         {}},
        {"oblique from key 0 to key 2",
         {{{{0, 0, 0}, {2, 0, 0}}, 0.0}, {{{1, 0, 0}, {1, 1, 0}}, 0.0},
          {{{0, 0, 0}, {2, 1, 0}}, 0.0}},
         {"\nPX2=PX1+1.000000000000000\nPX3=PX2+1.000000000000000",
          "\nPY2=PY1+1.000000000000000"},
         {"V1PX", "V1PY"}},
        // The part writes the coordinates the grid holds, not their keys' raster of 0.1 mm.
        {"coordinates finer than their keys",
         {{{{0, 0, 0}, {14.654999, 12.470703125, 0}}, 0.0}},
         {"\nPX2=PX1+14.654999000000000", "\nPY2=PY1+12.470703125000000"},
         {"V1PX", "V1PY"}},
        // Clockwise from (0, 1) to (1, 0) about the origin: drawn from its end, counterclockwise.
        {"arc of a negative sweep",
         {{{{0, 1, 0}, {1, 0, 0}}, -kPi / 2}},
         {"\nADDX (PX2-(1.000000000000000))\nADDY (PY1-(0.000000000000000))\n"
          "ARC 1.000000000000000,0.0000000000000",
          ",90.000000000000000\nDEL 2\n",
          "\n 0.000000000000000,-90.000000000000000,4001"},
         {"V1PX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyGrid grid;
        FillGrid(grid, c.axes);
        const Scripts scripts = WriteScripts(grid);
        ASSERT_TRUE(scripts.written);
        const std::string both = scripts.text2D + scripts.text3D;
        for (const std::string& text : c.present) EXPECT_NE(both.find(text), std::string::npos) << text << both;
        for (const std::string& text : c.absent) EXPECT_EQ(both.find(text), std::string::npos) << text;
    }
}

TEST(GridLibPartTest, TextsEnterTheScriptSafeAndCut) {
    EmptyGrid grid;
    FillGrid(grid, {{{{0, 0, 0}, {1, 0, 0}}, 0.0}});
    grid.purpose = (std::string("a \"b\"\nc") + std::string(120, 'x')).c_str();
    const Scripts scripts = WriteScripts(grid);
    ASSERT_TRUE(scripts.written);
    const std::string purpose = "\npurpose = \"a 'b' c" + std::string(92, 'x') + "\"";
    EXPECT_NE(scripts.text2D.find(purpose), std::string::npos) << scripts.text2D;
    EXPECT_NE(scripts.text2D.find("\nlevelName = \"\""), std::string::npos);
    EXPECT_EQ(scripts.text2D.find("\n\n184:\nsText = axisName\nntr1 = Ntr()"),
              scripts.text2D.find("\nEnd\n") + 5);
    EXPECT_EQ(scripts.text2D.substr(scripts.text2D.size() - 36),
              "\nntr2 = Ntr()\nDel ntr2-ntr1\n\nReturn\n");
    EXPECT_EQ(scripts.text3D.substr(0, 26), "\n!3D Script\n\nMODEL WIRE\n\nP");
}

class GridPartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model_.Started());
        records_ = AllocRecords(1);
        ASSERT_NE(records_, nullptr);
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
    }
    std::size_t PartCount() { return model_.Host().State().Part<HostLibrary>().parts.size(); }
    // Places a part of the given 2D script with the values a one-level grid part holds.
    bool PlaceScript(const std::string& text2D) {
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, ObjectTypeId());
        SetupImportElement(records_, 0, ObjectTypeId());
        const double lengths[] = {2.0};
        const double senses[] = {1.0};
        const char names[] = "A";
        SetRecordParams(records_, 0,
                        {MakeArrayParam("V1PX", 2, 1, lengths, sizeof lengths),
                         MakeArrayParam("V1AxisName", 12, 1, names, sizeof names),
                         MakeArrayParam("V1BT", 13, 1, senses, sizeof senses),
                         MakeNumberParam("RL1Z", 4, 2.5)});
        ScriptTextBuffer script2D;
        ScriptTextBuffer script3D;
        AppendScriptLine(script2D, CXString(text2D.c_str()));
        AppendScriptLine(script3D, CXString("\n"));
        return Do_LibObjectFromCStr(records_, 0, ObjectTypeId(), "IFC151DG", script2D, script3D,
                                    "IFCDESIGNGRID", false) == 0 &&
               CreateRecordElement(records_, 0) == 0;
    }

    FixtureModel model_{"grid.ifc", "grids"};
    LibPartFolder folder_;
    ElemRecords records_ = nullptr;
};

// The script holds a level's name cut and made safe; the name comes back whole from its value.
TEST_F(GridPartTest, AGridComesBackFromItsPart) {
    struct Case {
        std::string name;
        const char* value;  // SL1NAME; null: the name itself
    };
    const Case cases[] = {
        {"Ground", nullptr},
        {"Ground \"main\"\nfloor", nullptr},
        {std::string(150, 'x') + "\"", nullptr},
        {"", "Noname"},
    };
    LengthUnitFactor = 1000.0;
    CXGrid grid(model_.Get<IFC_DesignGrid_Hnd>(43), 1000.0);
    LengthUnitFactor = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.levels.At(0).name = c.name.c_str();
        const std::size_t parts = PartCount();
        ASSERT_TRUE(WriteGridLibPart(grid, records_, 0));
        EXPECT_EQ(PartCount(), parts + 1);
        ASSERT_EQ(CreateRecordElement(records_, 0), 0);
        char text[256] = {};
        ASSERT_TRUE(GetLibPartParamText(records_, 0, "SL1NAME", -1, text, 255));
        EXPECT_EQ(text, std::string(c.value != nullptr ? c.value : c.name.c_str()));
        const CXGrid back(records_, 0, 1.0, grid.origin, grid.zDirection, grid.xDirection);
        EXPECT_EQ(back.valid, 1);
        EXPECT_EQ(back.levels.GetAt(0).name.CStr(), c.name);
        EXPECT_TRUE(back.IsEqual(grid));
        EXPECT_TRUE(back.IsSamePlacement(grid));
        FreeRecordMemo(records_, 0);
    }
}

// An axis without a curve takes no statement of the part, which the reader would refuse: the
// part comes back with the axes that have one.
TEST_F(GridPartTest, AnAxisWithoutACurveDrawsNothing) {
    LengthUnitFactor = 1000.0;
    const CXGrid read(model_.Get<IFC_DesignGrid_Hnd>(43), 1000.0);
    CXGrid grid(model_.Get<IFC_DesignGrid_Hnd>(43), 1000.0);
    LengthUnitFactor = 1.0;
    CXGrid::AppendAxis(grid.levels.At(0)).name = "C0";
    ASSERT_TRUE(WriteGridLibPart(grid, records_, 0));
    ASSERT_EQ(CreateRecordElement(records_, 0), 0);
    const CXGrid back(records_, 0, 1.0, grid.origin, grid.zDirection, grid.xDirection);
    EXPECT_EQ(back.valid, 1);
    EXPECT_TRUE(back.IsEqual(read));
}

TEST_F(GridPartTest, GridsThePartCannotHoldMakeNoPart) {
    struct Case {
        const char* name;
        std::vector<AxisShape> axes;
        std::int32_t levels;
        const char* reportLine;
    };
    const Case cases[] = {
        {"a coordinate beyond the keys", {{{{0, 0, 0}, {1e12, 0, 0}}, 0.0}}, 1, nullptr},
        {"ten levels", {{{{0, 0, 0}, {0, 1, 0}}, 0.0}, {{{1, 0, 0}, {1, 1, 0}}, 0.0}}, 10,
         "Error:   Design grid  needs 70 parameters, more than a grid library part holds (64)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyGrid grid;
        FillGrid(grid, c.axes, c.levels);
        const std::size_t parts = PartCount();
        model_.NewReportLines();
        EXPECT_FALSE(WriteGridLibPart(grid, records_, 0));
        EXPECT_EQ(PartCount(), parts);
        gReportLog.Append("\n");
        const std::vector<std::string> lines = model_.NewReportLines();
        if (c.reportLine != nullptr) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), c.reportLine);
        }
    }
    // Nine such levels need 63 parameters and make a part.
    EmptyGrid nine;
    FillGrid(nine, {{{{0, 0, 0}, {0, 1, 0}}, 0.0}, {{{1, 0, 0}, {1, 1, 0}}, 0.0}}, 9);
    EXPECT_TRUE(WriteGridLibPart(nine, records_, 0));
}

TEST_F(GridPartTest, TheReaderTakesTheStatementsTheWriterMakes) {
    const std::string level =
        "\n if BL1VISIBLE then\nPX1=0.5\nPX2=PX1+V1PX[1]\nPY1=0\nPY2=PY1+1"
        "\nlevelHeight = RL1Z\nlevelName = \"L\"";
    const std::string axis =
        "\nPOLY2_  2,1,\n PX1,PY1,1,\n PX2,PY2,1\nsameSense = V1BT[1]"
        "\naxisName = V1AxisName[1]\nx1 = PX1\ny1 = PY1\nx2 = PX2\ny2 = PY2"
        "\nalfa1 = 0\nalfa2 = 0\nGOSUB 184\n";
    const std::string purpose = "\n!2D Script\n\npurpose = \"p\"";
    struct Case {
        const char* name;
        std::string text;
        std::uint8_t valid;
        std::int32_t levels;
        std::int32_t points;
        bool axisRead = true;
    };
    const Case cases[] = {
        {"purpose only", purpose + "\n", 1, 0, 0},
        {"another first statement", "\nx = 1" + purpose + "\nEnd\n", 0, 0, 0},
        {"a level with a hot spot", purpose + level + axis + "\nHOTSPOT2 PX2+(0.25),PY1\nendif\nEnd\n", 1, 1, 1},
        {"a level without hot spots", purpose + level + axis + "\nendif\nEnd\n", 1, 1, 0},
        {"two levels, the first without hot spots",
         purpose + level + axis + "\nendif" + level + axis + "\nEnd\n", 1, 2, 0},
        {"an axis after a hot spot",
         purpose + level + axis + "\nHOTSPOT2 PX1,PY1" + axis + "\nEnd\n", 0, 1, 1},
        {"a reference to PX0", purpose + level + axis + "\nHOTSPOT2 PX0,PY1\nEnd\n", 0, 1, 0},
        {"a height without a name", purpose + "\n if BL1VISIBLE then\nlevelHeight = RL1Z\nEnd\n", 0, 1, 0,
         false},
        {"no End", purpose + level + axis + "\nHOTSPOT2 PX1,PY1\n", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PlaceScript(c.text));
        const CXGrid grid(records_, 0, 1.0, P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis);
        EXPECT_EQ(grid.valid, c.valid);
        EXPECT_STREQ(grid.purpose.CStr(), c.valid != 0 || c.levels > 0 ? "p" : "");
        ASSERT_EQ(grid.levels.Count(), c.levels);
        if (c.levels == 0) continue;
        const CXGridLevel& first = grid.levels.GetAt(0);
        EXPECT_EQ(first.height, 2.5);
        if (!c.axisRead) continue;
        EXPECT_STREQ(first.name.CStr(), "L");
        ASSERT_GE(first.axes.Count(), 1);
        EXPECT_STREQ(first.axes.GetAt(0).name.CStr(), "A");
        EXPECT_EQ(first.axes.GetAt(0).sameSense, 1);
        ExpectVector(first.axes.GetAt(0).curve.Points().GetAt(1), {2.5, 1.0, 0.0});
        ASSERT_EQ(first.points.Count(), c.points);
        if (c.points > 0 && c.valid != 0) {
            ExpectVector(first.points.GetAt(0), {2.75, 0.0, 0.0});
        }
    }
}

}  // namespace grid_lib_part_test
