// Tests of the segment models of host columns, beams, zones and library-part objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "exchange/elements/CXStoreyWalls.h"
#include "extrusions/CAttDrExSeg.h"
#include "tests/addon/elements/BuilderTestFixture.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/extrusions/ExtrusionTestModels.h"

namespace models_from_host_test {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNear = 1e-9;

void ExpectPoint(const P3Vector& actual, const P3Vector& expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

void ExpectPoints(const CAttDrExSeg& model, std::int32_t first, const Ring& expected) {
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectPoint(model.points.GetAt(first + static_cast<std::int32_t>(k)), expected[k]);
    }
}

Ring Raised(const Ring& ring, double dz) {
    Ring raised;
    for (const P3Vector& p : ring) raised.push_back(p + P3Vector(0.0, 0.0, dz));
    return raised;
}

struct ZoneArc {
    std::int32_t first, last;
    double angleRad;
};

class ModelsFromHostTest : public ElementBuildersTest {
protected:
    CAttDrExSeg ModelOf(std::int32_t index = 0) {
        return CAttDrExSeg(records_, index, 1.0, 1.0, P3Vector::Origin, P3Vector::ZAxis,
                           P3Vector::XAxis);
    }
    // A zone record: its view's level, height and storey, and a memo of the coordinates (from
    // entry 1), the sub-polygon ends and the arcs.
    void ZoneRecord(const std::vector<std::pair<double, double>>& coordinates,
                    const std::vector<std::int32_t>& ends, const std::vector<ZoneArc>& arcs,
                    double level = 0.0, double height = 2.5, std::int16_t storey = 0) {
        SetRecordType(records_, 0, ZoneTypeId());
        ZoneView& view = *reinterpret_cast<ZoneView*>(GetRecordPtr(records_, 0)->view);
        view.header.storey = storey;
        view.measures[0] = level;
        view.measures[1] = height;
        view.words[2] = static_cast<std::int32_t>(arcs.size());
        const auto count = static_cast<std::int32_t>(coordinates.size());
        AllocMemoPolygon(records_, 0, count + 1, static_cast<std::int32_t>(ends.size()),
                         static_cast<std::int32_t>(arcs.size()));
        for (std::int32_t k = 0; k < count; ++k) {
            SetMemoCoord(*GetMemoCoordsSlot(records_, 0), k + 1, coordinates[k].first,
                         coordinates[k].second);
        }
        for (std::size_t k = 0; k < ends.size(); ++k) {
            SetMemoPend(records_, 0, static_cast<std::int32_t>(k), ends[k]);
        }
        for (std::size_t k = 0; k < arcs.size(); ++k) {
            SetMemoArc(*GetMemoArcsSlot(records_, 0), static_cast<std::int32_t>(k), arcs[k].first,
                       arcs[k].last, arcs[k].angleRad);
        }
    }
    // A wall of the host from begin to end, standing on the right of its line.
    std::uint16_t CreateWall(double x1, double y1, double x2, double y2, double baseOffset,
                             double height) {
        ElemRecords wall = AllocRecords(1);
        GetElementDefaults(wall, 0, WallTypeId(), false);
        std::uint8_t* element = GetRecordPtr(wall, 0)->element;
        const double line[4] = {x1, y1, x2, y2};
        std::memcpy(element + ElementField::kWallBeginX, line, sizeof line);
        WriteRecordField<double>(element, ElementField::kWallBaseOffset, baseOffset);
        WriteRecordField<double>(element, ElementField::kWallHeight, height);
        WriteRecordField<double>(element, ElementField::kWallThickness, 0.3);
        WriteRecordField<std::int32_t>(element, ElementField::kWallReferenceCode, 2);
        EXPECT_EQ(CreateRecordElement(wall, 0), 0);
        FreeRecords(&wall);
        std::uint16_t storey = 0;
        std::int32_t count = 0;
        GetElementCount(WallTypeId(), &count);
        GetElementStorey(WallTypeId(), count, &storey);
        return storey;
    }
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const HostReportLine& line : host_.Host().State().reportWindow) {
            lines.push_back(line.text);
        }
        return lines;
    }
};

const std::vector<std::pair<double, double>> kRoom = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};

}  // namespace

TEST_F(ModelsFromHostTest, CentresARectangularColumnOnItsOrigin) {
    BuildColumn(records_, 0, "", 0, 5.0, 2.0, 0.4, 0.3, 1.0, 3.0, 0, 0);
    ASSERT_NE(GetColumnRecord(records_, 0, 1.0), nullptr);
    const CAttDrExSeg model = ModelOf();
    ASSERT_EQ(model.segments.Count(), 1);
    const CADESegment& segment = model.segments.GetAt(0);
    EXPECT_EQ(segment.kind, kSegmentExtruded);
    EXPECT_EQ(segment.profileKind, kProfileRectangle);
    EXPECT_EQ(segment.topFirstPoint, 5);
    EXPECT_DOUBLE_EQ(segment.topZ, 3.0);
    const Ring bottom = {
        {-0.2, -0.15, 0}, {0.2, -0.15, 0}, {0.2, 0.15, 0}, {-0.2, 0.15, 0}, {-0.2, -0.15, 0}};
    ExpectPoints(model, 0, bottom);
    ExpectPoints(model, 5, Raised(bottom, 3.0));
    ExpectPoint(model.elementFrame.origin, {5, 2, 1});
    ExpectPoint(model.elementFrame.refDirection, {1, 0, 0});
    ExpectPoint(model.boxMin, {-0.2, -0.15, 0});
    ExpectPoint(model.boxMax, {0.4, 0.3, 3});
    EXPECT_DOUBLE_EQ(model.thickness, 3.0);
    EXPECT_EQ(model.arcs.Count(), 0);
}

TEST_F(ModelsFromHostTest, GivesARoundColumnQuarterArcsAndItsAngle) {
    const double angleRad = kPi / 6;
    std::int32_t words[2];
    std::memcpy(words, &angleRad, sizeof words);
    BuildColumn(records_, 0, "", 1, 0.0, 0.0, 0.5, 0.5, 0.0, 2.0, words[0], words[1]);
    ASSERT_NE(GetColumnRecord(records_, 0, 1.0), nullptr);
    const CAttDrExSeg model = ModelOf();
    ASSERT_EQ(model.segments.Count(), 1);
    EXPECT_EQ(model.segments.GetAt(0).profileKind, kProfileCircle);
    ExpectPoints(model, 0, Circle(0.25));
    ASSERT_EQ(model.arcs.Count(), 8);
    for (std::int32_t k = 0; k < 8; ++k) {
        const std::int32_t first = k < 4 ? k : k + 1;
        EXPECT_EQ(model.arcs.GetAt(k).first, first);
        EXPECT_EQ(model.arcs.GetAt(k).last, first + 1);
        EXPECT_DOUBLE_EQ(model.arcs.GetAt(k).angleRad, kPi / 2);
    }
    ExpectPoint(model.elementFrame.refDirection, {std::cos(angleRad), std::sin(angleRad), 0});
}

TEST_F(ModelsFromHostTest, HangsABeamBelowItsLevelAlongItsLine) {
    const double line[4] = {0.0, 0.0, 4.0, 0.0};
    std::int32_t words[8];
    std::memcpy(words, line, sizeof words);
    const double measures[4] = {0.2, 0.0, 3.0, 0.5};  // width, offset, level, height
    BuildBeam(records_, 0, "", words, measures);
    ASSERT_NE(GetBeamRecord(records_, 0, 1.0), nullptr);
    const CAttDrExSeg model = ModelOf();
    ASSERT_EQ(model.segments.Count(), 1);
    ExpectPoint(model.elementFrame.origin, {0, 0, 3});
    ExpectPoint(model.elementFrame.refDirection, {1, 0, 0});
    EXPECT_DOUBLE_EQ(model.thickness, 4.0);
    EXPECT_DOUBLE_EQ(model.segments.GetAt(0).topZ, 4.0);
    const Ring section = {
        {0, 0.1, -0.5}, {0, 0.1, 0}, {0, -0.1, 0}, {0, -0.1, -0.5}, {0, 0.1, -0.5}};
    ExpectPoints(model, 0, section);
    Ring far;
    for (const P3Vector& p : section) far.push_back(p + P3Vector(4.0, 0.0, 0.0));
    ExpectPoints(model, 5, far);
}

TEST_F(ModelsFromHostTest, ReadsAZoneInTheFrameOfItsFirstEdge) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> coordinates;
        std::vector<std::int32_t> ends;
        std::vector<ZoneArc> arcs;
        Ring bottom;
        std::int32_t arcCount;
    };
    const Case cases[] = {
        {"first edge along y",
         {{1, 1}, {1, 4}, {-2, 4}, {-2, 1}, {1, 1}},
         {0, 5},
         {},
         {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {0, 0, 0}},
         0},
        {"holes left out",
         {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 1}},
         {0, 5, 9},
         {{2, 3, 0.5}, {6, 7, 0.5}},
         {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}},
         2},
        // The memo's first contour runs past its coordinates, and arcs name points before the
        // first and behind the contour: the coordinates bound the contour, the arcs are dropped.
        {"bad memo",
         kRoom,
         {0, 1000},
         {{0, 1, 0.5}, {-3, 2, 0.5}, {4, 9, 0.5}},
         {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneRecord(c.coordinates, c.ends, c.arcs);
        const CAttDrExSeg model = ModelOf();
        ASSERT_EQ(model.segments.Count(), 1);
        const CADESegment& segment = model.segments.GetAt(0);
        EXPECT_EQ(segment.profileKind, kProfilePolygon);
        EXPECT_EQ(segment.shapeCode, kShapePolygon);
        EXPECT_EQ(segment.pointCount, 5);
        EXPECT_EQ(segment.topFirstPoint, 5);
        EXPECT_EQ(model.points.Count(), 10);
        ExpectPoints(model, 0, c.bottom);
        ExpectPoints(model, 5, Raised(c.bottom, 2.5));
        EXPECT_EQ(model.arcs.Count(), c.arcCount);
        FreeRecordMemo(records_, 0);
    }
}

TEST_F(ModelsFromHostTest, NotesAWallAlongTheZoneAndKeepsTheOutlineAsRead) {
    // The wall runs along the zone's first edge from outside and ends at x = 2 inside it: the
    // overlap goes to the boundary lists, and the edge gains no corner at the wall's end.
    const std::uint16_t storey = CreateWall(-1, 0, 2, 0, 0.0, 3.0);
    ZoneRecord(kRoom, {0, 5}, {{3, 4, 0.5}}, 0.0, 2.5, static_cast<std::int16_t>(storey));
    const CAttDrExSeg model = ModelOf();
    ASSERT_EQ(model.segments.Count(), 1);
    const CADESegment& segment = model.segments.GetAt(0);
    EXPECT_EQ(segment.pointCount, 5);
    EXPECT_EQ(segment.topPointCount, 5);
    EXPECT_EQ(segment.topFirstPoint, 5);
    const Ring bottom = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    ExpectPoints(model, 0, bottom);
    ExpectPoints(model, 5, Raised(bottom, 2.5));
    ASSERT_EQ(model.arcs.Count(), 2);
    EXPECT_EQ(model.arcs.GetAt(0).first, 2);
    EXPECT_EQ(model.arcs.GetAt(0).last, 3);
    EXPECT_EQ(model.arcs.GetAt(1).first, 7);
    EXPECT_EQ(model.arcs.GetAt(1).last, 8);
    ASSERT_EQ(model.boundaryPoints.Count(), 2);
    ExpectPoint(model.boundaryPoints.GetAt(0), {0, 0, 0});
    ExpectPoint(model.boundaryPoints.GetAt(1), {2, 0, 0});
    ASSERT_EQ(model.boundaryWalls.Count(), 1);
    EXPECT_EQ(model.boundaryWalls.GetAt(0), 1);
}

TEST_F(ModelsFromHostTest, IgnoresWallsAboveOrBelowTheZone) {
    struct Case {
        const char* what;
        double baseOffset, height;
    };
    const Case cases[] = {{"above the zone", 2.5, 3.0}, {"ending at its bottom", -3.0, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint16_t storey = CreateWall(-1, 0, 2, 0, c.baseOffset, c.height);
        ZoneRecord(kRoom, {0, 5}, {}, 0.0, 2.5, static_cast<std::int16_t>(storey));
        const CAttDrExSeg model = ModelOf();
        EXPECT_EQ(model.points.Count(), 10);
        EXPECT_EQ(model.boundaryPoints.Count(), 0);
        FreeRecordMemo(records_, 0);
    }
}

TEST_F(ModelsFromHostTest, FindsTheSameBoundariesWithTheStoreyWallsOfASave) {
    // A room turned by 30 degrees; walls along two of its sides (one from outside, one inside
    // it), one a hair off a side, one far away and one touching a corner only.
    const double c = std::cos(kPi / 6);
    const double s = std::sin(kPi / 6);
    auto turned = [&](double x, double y) { return std::make_pair(x * c - y * s, x * s + y * c); };
    std::vector<std::pair<double, double>> room;
    for (const auto& [x, y] : kRoom) room.push_back(turned(x, y));
    const std::pair<double, double> lines[][2] = {
        {turned(-1, 0), turned(2, 0)},    {turned(4, 0.5), turned(4, 2.5)},
        {turned(1, -0.01), turned(3, -0.01)}, {turned(20, 20), turned(25, 20)},
        {turned(4, 3), turned(6, 5)}};
    std::uint16_t storey = 0;
    for (const auto& line : lines) {
        storey = CreateWall(line[0].first, line[0].second, line[1].first, line[1].second, 0.0, 3.0);
    }
    ZoneRecord(room, {0, 5}, {}, 0.0, 2.5, static_cast<std::int16_t>(storey));
    const CAttDrExSeg alone = ModelOf();
    ASSERT_EQ(alone.boundaryWalls.Count(), 2);
    EXPECT_EQ(alone.boundaryWalls.GetAt(0), 1);
    EXPECT_EQ(alone.boundaryWalls.GetAt(1), 2);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first zone of the save" : "walls read before");
        const CXStoreyWallsScope scope;
        const CAttDrExSeg saved = ModelOf();
        ASSERT_EQ(saved.points.Count(), alone.points.Count());
        for (std::int32_t k = 0; k < alone.points.Count(); ++k) {
            ExpectPoint(saved.points.GetAt(k), alone.points.GetAt(k));
        }
        ASSERT_EQ(saved.boundaryPoints.Count(), alone.boundaryPoints.Count());
        for (std::int32_t k = 0; k < alone.boundaryPoints.Count(); ++k) {
            ExpectPoint(saved.boundaryPoints.GetAt(k), alone.boundaryPoints.GetAt(k));
        }
        ASSERT_EQ(saved.boundaryWalls.Count(), alone.boundaryWalls.Count());
        for (std::int32_t k = 0; k < alone.boundaryWalls.Count(); ++k) {
            EXPECT_EQ(saved.boundaryWalls.GetAt(k), alone.boundaryWalls.GetAt(k));
        }
    }
    FreeRecordMemo(records_, 0);
}

TEST(StoreyWallsTest, TellsWhetherAWallsBoxComesNearABox) {
    struct Case {
        const char* what;
        double low[2], high[2];
        bool near;
    };
    const double low[2] = {0.0, 0.0};
    const double high[2] = {4.0, 3.0};
    const Case cases[] = {
        {"inside", {1, 1}, {2, 1}, true},
        {"within the margin", {4.05, 1}, {6, 1}, true},
        {"beyond the margin", {4.2, 1}, {6, 1}, false},
        {"below", {1, -0.5}, {2, -0.2}, false},
        {"without points", {INFINITY, INFINITY}, {-INFINITY, -INFINITY}, false},
        {"with a point not finite", {-INFINITY, -INFINITY}, {INFINITY, INFINITY}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXWallOutline wall;
        std::copy(c.low, c.low + 2, wall.low);
        std::copy(c.high, c.high + 2, wall.high);
        EXPECT_EQ(wall.IsNearBox(low, high, 0.1), c.near);
    }
    EXPECT_FALSE(CXWallOutline{}.IsNearBox(low, high, 0.1));
}

TEST_F(ModelsFromHostTest, TurnsGablesIntoCutRecords) {
    BuildColumn(records_, 0, "", 0, 0.0, 0.0, 0.4, 0.3, 0.0, 3.0, 0, 0);
    ASSERT_NE(GetColumnRecord(records_, 0, 1.0), nullptr);
    ASSERT_TRUE(AllocGables(records_, 0, 2));
    SetGable(records_, 0, 0, {0, 0, 1, 2.5, 0, 0, 0, 0});
    SetGable(records_, 0, 1, {1, 0, 0, 0.1, 0.6, 0.8, -1, 1});
    const CAttDrExSeg model = ModelOf();
    ASSERT_EQ(model.cutParams.Count(), 2);
    EXPECT_TRUE(model.cutParams.IsValid());
    const CXCutRecord& second = model.cutParams.Record(1);
    EXPECT_EQ(model.cutParams.Record(0).planeD, 2.5);
    const double values[8] = {second.planeA, second.planeB, second.planeC, second.planeD,
                              second.nx,     second.ny,     second.xBegin, second.xEnd};
    const double expected[8] = {1, 0, 0, 0.1, 0.6, 0.8, -1, 1};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(values[k], expected[k]) << k;
}

TEST_F(ModelsFromHostTest, CompletesTheCutsOfABeamForItsSection) {
    const double line[4] = {0.0, 0.0, 4.0, 0.0};
    std::int32_t words[8];
    std::memcpy(words, line, sizeof words);
    const double measures[4] = {0.2, 0.05, 3.0, 0.5};
    BuildBeam(records_, 0, "", words, measures);
    ASSERT_NE(GetBeamRecord(records_, 0, 1.0), nullptr);
    ASSERT_TRUE(AllocGables(records_, 0, 1));
    SetGable(records_, 0, 0, {0.6, 0, 0.8, 1, 1, 0, 0, 4});
    const CAttDrExSeg model = ModelOf();
    ASSERT_EQ(model.cutParams.Count(), 1);
    EXPECT_DOUBLE_EQ(model.cutParams.Record(0).bandLow, -0.05 - 0.1);
    EXPECT_DOUBLE_EQ(model.cutParams.Record(0).bandHigh, -0.05 + 0.1);
}

TEST_F(ModelsFromHostTest, LeavesOtherElementsAndMissingRecordsEmpty) {
    for (const std::int32_t type : {WallTypeId(), LampTypeId(), SlabTypeId(), ObjectTypeId()}) {
        SCOPED_TRACE(type);
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, type);
        const CAttDrExSeg model = ModelOf();
        EXPECT_EQ(model.segments.Count(), 0);
        EXPECT_EQ(model.points.Count(), 0);
        EXPECT_EQ(model.cutParams.Count(), 0);
    }
    EXPECT_TRUE(ReportLines().empty());
    CAttDrExSeg model(kSegmentModel);
    EXPECT_FALSE(model.ReadHostElement(records_, 7, ColumnTypeId()));
    EXPECT_EQ(model.points.Count(), 0);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Error:   Unknown column type !"), std::string::npos) << lines[0];
}

TEST_F(ModelsFromHostTest, ReadsBackTheSegmentsOfAWrittenLibraryPart) {
    struct Case {
        const char* what;
        std::int32_t kind, profileKind;
        Ring bottom, top;
        std::vector<CXPolyArc> arcs;
        double endScale;
        std::int32_t readKind, readProfileKind;
    };
    const Ring triangle = {{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 0, 0}};
    const Ring quarter = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}};
    const Case cases[] = {
        {"brick",
         1,
         1,
         Rectangle(1, 2, 0.5, 0.5),
         Raised(Rectangle(1, 2, 0.5, 0.5), 3),
         {},
         1.0,
         1,
         1},
        {"cylinder", 1, 2, Circle(0.5, 1, 1), Raised(Circle(0.5, 1, 1), 2), {}, 1.0, 1, 2},
        {"extrusion",
         1,
         4,
         quarter,
         Raised(quarter, 2),
         {{1, 2, kPi / 2}, {5, 6, kPi / 2}},
         1.0,
         1,
         4},
        {"ruled", 2, 1, Rectangle(1, 1), Raised(Rectangle(2, 2), 2), {}, 1.0, 2, 3},
        {"cone", 3, 2, Circle(1), Raised(Circle(0.5), 2), {}, 0.5, 3, 2},
        {"sweep", 3, 4, triangle, {{1, 0, 3}, {2, 0, 3}, {2, 1, 3}, {1, 0, 3}}, {}, 0.5, 3, 4},
    };
    LibPartFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, ObjectTypeId());
        CAttDrExSeg written(kSegmentModel);
        SetUprightFrames(written);
        AddSegment(written, c.kind, c.profileKind, c.bottom, 0.0, c.top).endScale = c.endScale;
        for (const CXPolyArc& arc : c.arcs) written.arcs.Append(arc);
        ASSERT_TRUE(
            written.WriteLibraryPart(records_, 0, ObjectTypeId(), "IFCBUILDINGELEMENTPROXY", "PX"));
        const CAttDrExSeg read = ModelOf();
        ASSERT_EQ(read.segments.Count(), 1);
        const CADESegment& segment = read.segments.GetAt(0);
        EXPECT_EQ(segment.kind, c.readKind);
        EXPECT_EQ(segment.profileKind, c.readProfileKind);
        EXPECT_EQ(segment.pointCount, static_cast<std::int32_t>(c.bottom.size()));
        EXPECT_EQ(segment.topPointCount, static_cast<std::int32_t>(c.top.size()));
        ExpectPoints(read, segment.firstPoint, c.bottom);
        ExpectPoints(read, segment.topFirstPoint, c.top);
        if (c.kind == 3) {
            EXPECT_DOUBLE_EQ(segment.endScale, c.endScale);
        }
        if (!c.arcs.empty()) {
            ASSERT_EQ(read.arcs.Count(), 2);
            EXPECT_EQ(read.arcs.GetAt(1).first, 5);
            EXPECT_NEAR(read.arcs.GetAt(1).angleRad, kPi / 2, kNear);
        }
        FreeRecordMemo(records_, 0);
    }
}

}  // namespace models_from_host_test
