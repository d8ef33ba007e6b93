// Tests of the design grid written back to IFC: where a crossing lies on an axis, the instances
// of a new grid, the choice between keeping, moving, rewriting and refusing a grid read from the
// file, and a grid whose library part cannot be read back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPointReaders.h"
#include "grids/CXGrid.h"
#include "grids/DesignGridExport.h"
#include "grids/GridLibPart.h"
#include "platform/vxroot/SystemFiles.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/exchange/ExportModelSupport.h"

namespace grid_export_test {

namespace {

constexpr double kPi = std::numbers::pi;

// A grid made by hand, not read from anything.
class HandGrid : public CXGrid {
public:
    HandGrid() : CXGrid(IFC_DesignGrid_Hnd(), 1000.0) {
        valid = 1;
        purpose = "Test";
    }
};

struct AxisShape {
    std::vector<P3Vector> vertices;
    double sweep;  // of the first segment; 0 for straight axes
};

void AddAxes(CXGridLevel& level, const std::vector<AxisShape>& axes) {
    char name[2] = {'A', '\0'};
    for (const AxisShape& shape : axes) {
        CXGridAxis& axis = CXGrid::AppendAxis(level);
        axis.name = name;
        ++name[0];
        for (const P3Vector& v : shape.vertices) axis.curve.Points().Append(v);
        if (shape.sweep != 0.0) axis.curve.Arcs().Append({0, 1, shape.sweep});
    }
}

std::int32_t CountOf(const std::string& data, const std::string& what) {
    std::int32_t count = 0;
    for (std::size_t at = data.find(what); at != std::string::npos; at = data.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The instances of a model of the given kind, in instance order.
template <class Handle>
std::vector<Handle> InstancesOf(IFC_File& model, std::uint32_t entity) {
    std::vector<Handle> found;
    for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (Handle(i).IsKindOf(entity)) found.emplace_back(i);
    }
    return found;
}

class GridWriteTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        LengthUnitFactor = 1000.0;
    }
    void TearDown() override {
        LengthUnitFactor = 1.0;
        ExportModelTest::TearDown();
    }
    std::string Write(const CXGrid& grid) {
        IFC_DesignGrid_Hnd written;
        EXPECT_TRUE(grid.WriteDesignGrid(builder_, IFC_ObjectWithPlacementSelect(), &written));
        EXPECT_TRUE(written.IsLive());
        return Data();
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

}  // namespace

TEST(GridExportGeometryTest, PointsOnSegmentsAndAxes) {
    struct Case {
        const char* name;
        P3Vector p, a, b;
        double sweep;
        bool on;
    };
    const double r = std::sqrt(0.5);
    const Case cases[] = {
        {"inside a straight segment", {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0.0, true},
        {"past its end", {2.1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0.0, false},
        {"beside it", {1, 1e-3, 0}, {0, 0, 0}, {2, 0, 0}, 0.0, false},
        // The start of a segment running along -X normalises to +X, yet is still its end.
        {"at the start of a segment along -X", {2, 0, 0}, {2, 0, 0}, {0, 0, 0}, 0.0, true},
        {"within 1e-5 of its end", {0, 2 + 5e-6, 0}, {0, 0, 0}, {0, 2, 0}, 0.0, true},
        {"on a quarter arc", {r, r, 0}, {1, 0, 0}, {0, 1, 0}, kPi / 2, true},
        {"on the circle, outside the sweep", {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, kPi / 2, false},
        {"on the clockwise three quarters", {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, -3 * kPi / 2, true},
        {"off the radius", {0.5, 0.5, 0}, {1, 0, 0}, {0, 1, 0}, kPi / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPointOnAxisSegment(c.p, c.a, c.b, c.sweep), c.on);
    }
    // An axis of a straight piece and an arc: the arc's sweep is used on its own segment only.
    CXGridAxis axis;
    for (const P3Vector& v : {P3Vector{0, 0, 0}, P3Vector{1, 0, 0}, P3Vector{0, 1, 0}}) {
        axis.curve.Points().Append(v);
    }
    axis.curve.Arcs().Append({1, 2, kPi / 2});
    EXPECT_TRUE(IsPointOnAxis({0.5, 0, 0}, axis));
    EXPECT_TRUE(IsPointOnAxis({r, r, 0}, axis));
    EXPECT_FALSE(IsPointOnAxis({0.5, 0.5, 0}, axis));
    CXGridAxis lone;
    lone.curve.Points().Append({0, 0, 0});
    EXPECT_FALSE(IsPointOnAxis({0, 0, 0}, lone));
}

TEST_F(GridWriteTest, CrossingsBecomeIntersectionsOfTheirFirstThreeAxes) {
    struct Case {
        const char* name;
        std::vector<AxisShape> axes;
        P3Vector point;
        std::int32_t aligned;  // axes of the one intersection; 0 for none
        bool vertexPoint;      // the intersection takes the point of an axis vertex
    };
    const Case cases[] = {
        {"four axes through one point",
         {{{{-1, 0, 0}, {1, 0, 0}}, 0.0},
          {{{0, -1, 0}, {0, 1, 0}}, 0.0},
          {{{-1, -1, 0}, {1, 1, 0}}, 0.0},
          {{{-1, 1, 0}, {1, -1, 0}}, 0.0}},
         {0, 0, 0},
         3,
         false},
        {"one axis",
         {{{{0, 0, 0}, {2, 0, 0}}, 0.0}, {{{0, 1, 0}, {2, 1, 0}}, 0.0}},
         {1, 0, 0},
         0,
         false},
        {"an axis ending on another",
         {{{{0, 0, 0}, {4, 0, 0}}, 0.0}, {{{2, 3, 0}, {2, 0, 0}}, 0.0}},
         {2, 0, 0},
         2,
         true},
        {"an arc ending on a line",
         {{{{-2, 0, 0}, {2, 0, 0}}, 0.0}, {{{1, 0, 0}, {-1, 0, 0}}, kPi}},
         {1, 0, 0},
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string vertexPoint =
            "IFCCARTESIANPOINT((" + std::to_string(static_cast<int>(c.point.x * 1000)) + ".,0.";
        const std::int32_t pointsBefore = CountOf(Data(), vertexPoint);
        const std::int32_t before = static_cast<std::int32_t>(
            InstancesOf<IFC_GridIntersection_Hnd>(file_, kIfcGridIntersection).size());
        HandGrid grid;
        CXGridLevel& level = grid.AppendLevel();
        AddAxes(level, c.axes);
        level.points.Append(c.point);
        IFC_DesignGrid_Hnd written;
        ASSERT_TRUE(grid.WriteDesignGrid(builder_, IFC_ObjectWithPlacementSelect(), &written));
        const auto axes = InstancesOf<IFC_GridAxis_Hnd>(file_, kIfcGridAxis);
        const auto crossings = InstancesOf<IFC_GridIntersection_Hnd>(file_, kIfcGridIntersection);
        const auto relations =
            InstancesOf<IFC_ConstraintRelIntersection_Hnd>(file_, kIfcConstraintRelIntersection);
        ASSERT_GE(axes.size(), c.axes.size());
        // The axes are made last first: axis k of the grid is the k-th newest.
        const auto axisAt = [&](std::int32_t k) { return axes[axes.size() - 1 - k]; };
        if (c.aligned == 0) {
            // No crossing, and no point that nothing would refer to.
            EXPECT_EQ(static_cast<std::int32_t>(crossings.size()), before);
            EXPECT_EQ(CountOf(Data(), "IFCCARTESIANPOINT((1000.,0.,0.))"), 0);
            continue;
        }
        ASSERT_EQ(static_cast<std::int32_t>(crossings.size()), before + 1);
        ASSERT_EQ(relations.size(), crossings.size());
        const IFC_GridIntersection_Hnd& crossing = crossings.back();
        const IFC_ConstraintRelIntersection_Hnd& relation = relations.back();
        EXPECT_EQ(relation.GetRefPointAt().Reference().Instance(), crossing.Instance());
        const IFC_Set<IFC_GridAxis_Hnd> aligned = crossing.GetAlignedWithAxes();
        ASSERT_EQ(static_cast<std::int32_t>(aligned.Count()), c.aligned);
        std::string axesText;
        std::string distancesText;
        for (std::int32_t k = 0; k < c.aligned; ++k) {
            IFC_GridAxis_Hnd axis;
            aligned.GetAt(axis, k);
            EXPECT_EQ(axis.Instance(), axisAt(k).Instance());
            axesText += (k == 0 ? "#" : ",#") + std::to_string(axisAt(k).GetNumber());
            distancesText += k == 0 ? "0." : ",0.";
        }
        const std::string record = Record(Data(), relation.GetNumber());
        EXPECT_EQ(record.substr(record.find(",#")), ",#" + std::to_string(crossing.GetNumber()) +
                                                        ",(" + axesText + "),(" + distancesText +
                                                        "))");
        const IFC_CartesianPoint_Hnd point = crossing.GetIntersectionPoint();
        const P3Vector at = GetCartesianPoint(point);
        EXPECT_EQ(at.x, c.point.x * 1000.0);
        EXPECT_EQ(at.y, c.point.y * 1000.0);
        if (c.vertexPoint) {
            // One instance for the vertex and the crossing.
            EXPECT_EQ(CountOf(Data(), vertexPoint), pointsBefore + 1);
        }
    }
}

TEST_F(GridWriteTest, EachLevelWritesItsOwnPoints) {
    HandGrid grid;
    for (std::int32_t l = 0; l < 2; ++l) {
        CXGridLevel& level = grid.AppendLevel();
        level.height = 3.0 * l;
        AddAxes(level, {{{{0, 0, 0}, {0, 5, 0}}, 0.0}, {{{-1, 2, 0}, {4, 2, 0}}, 0.0}});
        level.points.Append({0, 2, 0});
    }
    const std::string data = Write(grid);
    EXPECT_EQ(CountOf(data, "IFCCARTESIANPOINT((0.,5000.))"), 2);
    EXPECT_EQ(CountOf(data, "IFCCARTESIANPOINT((0.,2000.,0.))"), 2);
    EXPECT_EQ(CountOf(data, "IFCGRIDINTERSECTION("), 2);
    EXPECT_EQ(CountOf(data, "IFCGRIDLEVEL("), 2);
    EXPECT_NE(data.find(",3000.,'');"), std::string::npos);
}

namespace {

// grid.ifc read into the exchange file, and a grid object placed from a grid made of it.
class GridExportTest : public GridWriteTest {
protected:
    void SetUp() override {
        GridWriteTest::SetUp();
        const std::string path = std::string(LINTEL_TEST_DIR) + "/grids/fixtures/grid.ifc";
        ASSERT_TRUE(ReadInto(DataSection(ReadFileBytes(path.c_str()))));
        records_ = AllocRecords(1);
        ASSERT_NE(records_, nullptr);
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
        ClearElementRegistry();
        GridWriteTest::TearDown();
    }
    // Gives the level a name the part's script holds as it is.
    void RenameLevel() {
        IFC_ISet<IFC_GridLevel_Hnd> levels(Existing().GetHasGridLevels());
        IFC_GridLevel_Hnd level;
        levels.Current(level);
        level.SetGridLevelName(IFC_String(std::string_view("Ground")));
    }
    IFC_DesignGrid_Hnd Existing() { return InstanceNumbered<IFC_DesignGrid_Hnd>(file_, 43); }
    // Places the part of the grid, linked to the file's grid when registered.
    bool Place(const CXGrid& grid, bool registered) {
        ClearRecord(records_, 0);
        if (!WriteGridLibPart(grid, records_, 0) || CreateRecordElement(records_, 0) != 0) {
            return false;
        }
        if (registered) RegisterElement(records_, 0, Existing());
        return true;
    }
    std::vector<std::string> ReportLines() {
        gReportLog.Append("\n");
        std::vector<std::string> lines;
        for (const auto& line : host_.State().reportWindow) lines.push_back(line.text);
        return lines;
    }

    LibPartFolder folder_;
    ElemRecords records_ = nullptr;
};

// Every intersection of the model lies on each axis it is aligned with.
void ExpectCrossingsOnTheirAxes(IFC_File& model) {
    for (const IFC_GridIntersection_Hnd& crossing :
         InstancesOf<IFC_GridIntersection_Hnd>(model, kIfcGridIntersection)) {
        const P3Vector p = GetCartesianPoint(crossing.GetIntersectionPoint()) / 1000.0;
        const IFC_Set<IFC_GridAxis_Hnd> aligned = crossing.GetAlignedWithAxes();
        for (std::uint32_t k = 0; k < aligned.Count(); ++k) {
            IFC_GridAxis_Hnd source;
            aligned.GetAt(source, static_cast<std::int32_t>(k));
            CXGridAxis axis;
            CurveEvaluator curve(CurveEvaluator::kAppendMode, 1000.0);
            curve.EvaluateBoundedCurve(source.GetAxisCurve(), 0);
            axis.curve = curve;
            EXPECT_TRUE(IsPointOnAxis(p, axis))
                << "#" << crossing.GetNumber() << " off #" << source.GetNumber();
        }
    }
}

}  // namespace

TEST_F(GridExportTest, TheGridReadIsKeptMovedRewrittenOrReplaced) {
    enum Outcome { kKept, kMoved, kRewritten, kReplaced };
    struct Case {
        const char* change;
        void (*apply)(CXGrid&);
        Outcome outcome;
    };
    const Case cases[] = {
        {"none", [](CXGrid&) {}, kKept},
        {"moved", [](CXGrid& g) { g.origin.x += 0.5; }, kMoved},
        {"B1 one metre up",
         [](CXGrid& g) {
             CXGridLevel& level = g.levels.At(0);
             for (std::int32_t k = 0; k < 2; ++k) level.axes.At(2).curve.Points().At(k).y = 2.0;
             for (std::int32_t k = 0; k < level.points.Count(); ++k) {
                 if (level.points.GetAt(k).y == 1.0) level.points.At(k).y = 2.0;
             }
         },
         kRewritten},
        {"level renamed", [](CXGrid& g) { g.levels.At(0).name = "First"; }, kRewritten},
        {"one axis more",
         [](CXGrid& g) {
             CXGridAxis& axis = CXGrid::AppendAxis(g.levels.At(0));
             axis = g.levels.GetAt(0).axes.GetAt(0);
             axis.name = "A3";
             for (std::int32_t k = 0; k < 2; ++k) axis.curve.Points().At(k).x = 3.0;
         },
         kReplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(ReadInto(DataSection(
            ReadFileBytes((std::string(LINTEL_TEST_DIR) + "/grids/fixtures/grid.ifc").c_str()))));
        ClearElementRegistry();
        RenameLevel();
        CXGrid grid(Existing(), 1000.0);
        c.apply(grid);
        ASSERT_TRUE(Place(grid, true));
        const std::string before = Data();
        const std::size_t reportLines = ReportLines().size();
        // A builder of its own: the shared points and directions belong to the file read.
        CXExportBuilder builder(&file_, nullptr, nullptr);
        ASSERT_EQ(ExportDesignGrid(builder, records_, 0, IFC_ObjectWithPlacementSelect()), 0);
        const std::string after = Data();
        const std::vector<std::string> lines = ReportLines();
        EXPECT_EQ(FindLinkHandle(ObjectTypeId(), GetRecordElemId(records_, 0)).Instance(),
                  Existing().Instance());
        if (c.outcome == kKept) {
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(lines.size(), reportLines);
        const std::string grid43 = Record(after, 43);
        EXPECT_EQ(grid43.substr(0, 55), "IFCDESIGNGRID('0GridDesign000000043','Structural grid',");
        // A grid of another shape standing where it stood keeps its placement.
        EXPECT_EQ(grid43 == Record(before, 43), c.outcome == kReplaced);
        if (c.outcome == kMoved) {
            EXPECT_NE(after.find("IFCCARTESIANPOINT((1500.,2000.,0.))"), std::string::npos);
            for (std::uint32_t n : {44u, 57u, 63u, 67u, 73u, 81u, 83u, 85u, 87u}) {
                EXPECT_EQ(Record(after, n), Record(before, n)) << "#" << n;
            }
            continue;
        }
        if (c.outcome == kReplaced) {
            // Another shape: the grid keeps its instance, its parts are the host's, made anew.
            for (std::uint32_t n : {44u, 57u, 63u, 67u, 73u, 81u, 83u, 85u, 87u}) {
                EXPECT_EQ(Record(after, n), "") << "#" << n;
            }
            EXPECT_EQ(CountOf(after, "IFCGRIDAXIS("), 5);
            const CXGrid back(Existing(), 1000.0);
            EXPECT_TRUE(back.IsEqual(grid));
            ExpectCrossingsOnTheirAxes(file_);
            continue;
        }
        // Rewritten in place: the GlobalIds stay, the grid reads back as placed.
        for (std::uint32_t n : {44u, 57u, 63u, 67u, 73u, 81u, 83u, 85u, 87u}) {
            const std::string record = Record(before, n);
            EXPECT_EQ(Record(after, n).substr(0, record.find("',")),
                      record.substr(0, record.find("',")))
                << "#" << n;
        }
        EXPECT_EQ(CountOf(after, "IFCGRIDAXIS("), 4);
        EXPECT_EQ(CountOf(after, "IFCGRIDINTERSECTION("), 4);
        const CXGrid back(Existing(), 1000.0);
        EXPECT_TRUE(back.IsEqual(grid));
        ExpectCrossingsOnTheirAxes(file_);
    }
}

TEST_F(GridExportTest, AnObjectWithoutAGridReadWritesANewOne) {
    RenameLevel();
    CXGrid grid(Existing(), 1000.0);
    ASSERT_TRUE(Place(grid, false));
    const std::size_t grids = InstancesOf<IFC_DesignGrid_Hnd>(file_, kIfcDesignGrid).size();
    ASSERT_EQ(ExportDesignGrid(builder_, records_, 0, IFC_ObjectWithPlacementSelect()), 0);
    const auto written = InstancesOf<IFC_DesignGrid_Hnd>(file_, kIfcDesignGrid);
    ASSERT_EQ(written.size(), grids + 1);
    const IFC_Root_Hnd registered = FindLinkHandle(ObjectTypeId(), GetRecordElemId(records_, 0));
    EXPECT_EQ(registered.Instance(), written.back().Instance());
    const CXGrid back(written.back(), 1000.0);
    EXPECT_TRUE(back.IsEqual(grid));
    EXPECT_TRUE(back.IsSamePlacement(grid));
    EXPECT_NE(std::string(back.globalId.CStr()), std::string(grid.globalId.CStr()));
    ExpectCrossingsOnTheirAxes(file_);
}

// A part whose file cannot be read back writes nothing: the file's grid stays as it was read, the
// element not written anew, or, with no grid of the file to keep, the builder refuses the save
// rather than write the grid without its levels and axes; a report line names the part.
TEST_F(GridExportTest, AGridWhosePartCannotBeReadKeepsTheFilesGridOrRefusesTheSave) {
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered ? "the file's grid registered" : "no grid of the file");
        ClearElementRegistry();
        RenameLevel();
        const CXGrid grid(Existing(), 1000.0);
        ASSERT_TRUE(Place(grid, registered));
        const std::string before = Data();
        const std::size_t reportLines = ReportLines().size();
        CXExportBuilder builder(&file_, nullptr, nullptr);
        SystemFiles::FailCallNumber(SystemFiles::FileCallKind::PartRead, 1);
        const std::int16_t answer =
            ExportDesignGrid(builder, records_, 0, IFC_ObjectWithPlacementSelect());
        SystemFiles::FailCallNumber(SystemFiles::FileCallKind::PartRead, 0);
        EXPECT_EQ(answer, registered ? -1 : 0);
        EXPECT_EQ(builder.refusesSave, !registered);
        EXPECT_EQ(Data(), before);
        const IFC_Root_Hnd linked = FindLinkHandle(ObjectTypeId(), GetRecordElemId(records_, 0));
        EXPECT_EQ(linked.IsLive(), registered);
        const std::vector<std::string> lines = ReportLines();
        ASSERT_EQ(lines.size(), reportLines + 1);
        EXPECT_NE(lines.back().find(" could not be read back from its library part 'IFC151DG"),
                  std::string::npos)
            << lines.back();
        EXPECT_EQ(lines.back().find("the file is not written") != std::string::npos,
                  !registered)
            << lines.back();
    }
    // Read once more, the same part gives its grid back, as nothing failed for good.
    CXExportBuilder builder(&file_, nullptr, nullptr);
    ASSERT_EQ(ExportDesignGrid(builder, records_, 0, IFC_ObjectWithPlacementSelect()), 0);
    EXPECT_FALSE(builder.refusesSave);
    const auto written = InstancesOf<IFC_DesignGrid_Hnd>(file_, kIfcDesignGrid);
    EXPECT_TRUE(CXGrid(written.back(), 1000.0).IsEqual(CXGrid(Existing(), 1000.0)));
}

TEST_F(GridWriteTest, AGridWrittenReadsBackAndIsRewrittenCrossingByCrossing) {
    // B meets A's first crossing again before its own: each crossing pairs with its point once.
    HandGrid grid;
    CXGridLevel& level = grid.AppendLevel();
    level.name = "L";
    AddAxes(level, {{{{0, -1, 0}, {0, 5, 0}}, 0.0},
                    {{{-1, 1, 0}, {7, 1, 0}}, 0.0},
                    {{{6, -1, 0}, {6, 5, 0}}, 0.0},
                    {{{-1, 4, 0}, {7, 4, 0}}, 0.0}});
    for (const P3Vector& p :
         {P3Vector{0, 1, 0}, P3Vector{0, 4, 0}, P3Vector{6, 1, 0}, P3Vector{6, 4, 0}}) {
        level.points.Append(p);
    }
    IFC_DesignGrid_Hnd written;
    ASSERT_TRUE(grid.WriteDesignGrid(builder_, IFC_ObjectWithPlacementSelect(), &written));
    EXPECT_TRUE(CXGrid(written, 1000.0).IsEqual(grid));

    CXGridAxis& b = grid.levels.At(0).axes.At(1);
    for (std::int32_t k = 0; k < 2; ++k) b.curve.Points().At(k).y = 2.0;
    grid.levels.At(0).points.At(0).y = 2.0;
    grid.levels.At(0).points.At(2).y = 2.0;
    grid.levels.At(0).height = 2.5;
    ASSERT_TRUE(grid.UpdateDesignGrid(builder_, IFC_ObjectWithPlacementSelect(), written));
    const CXGrid back(written, 1000.0);
    EXPECT_TRUE(back.IsEqual(grid));
    ExpectCrossingsOnTheirAxes(file_);
    EXPECT_NE(Data().find(",2500.,'L');"), std::string::npos);
}

}  // namespace grid_export_test
