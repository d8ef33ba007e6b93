// Tests of making a segment model a host column, beam or zone, and of placing the element.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "addon/elements/ElementMemo.h"
#include "addon/text/CXReportLog.h"
#include "extrusions/CAttDrExSeg.h"
#include "tests/addon/elements/BuilderTestFixture.h"
#include "tests/extrusions/ExtrusionTestModels.h"

namespace host_elements_from_model_test {

namespace {

constexpr double kPi = std::numbers::pi;

// The host fields of the elements written here: the record's named fields, the beam's line,
// the zone's four measures, its counts and its stamp positions.
using namespace ElementField;
constexpr std::size_t kBeamLine = kBeamBeginX;
constexpr std::size_t kZoneMeasures = kZoneLevel;
constexpr std::size_t kZoneWords = 448;
constexpr std::size_t kZonePositions = 464;

P3Vector Turned(double angleRad) { return {std::cos(angleRad), std::sin(angleRad), 0.0}; }

class HostElementsFromModelTest : public ElementBuildersTest {
protected:
    // A column record whose outer layer of thickness t is kept.
    void ColumnRecord(double t) {
        KeptView<ColumnView>(ColumnTypeId()).veneerThickness = t;
    }
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const HostReportLine& line : host_.Host().State().reportWindow) {
            lines.push_back(line.text);
        }
        return lines;
    }
    // The beam's reference line: begin x, begin y, end x, end y.
    std::vector<double> BeamLine() {
        std::vector<double> line;
        for (int k = 0; k < 4; ++k) line.push_back(Field<double>(kBeamLine + 8 * k));
        return line;
    }

    CAttDrExSeg model_{kSegmentModel};
};

}  // namespace

TEST_F(HostElementsFromModelTest, MakesColumnsOfTheSectionsOwnSizesAndAngle) {
    // A 0.3 by 0.5 section 3 high, turned 30 degrees by the element's placement or by the
    // profile's own placement inside the segment; an outer layer that leaves no core counts as
    // none.
    struct Case {
        const char* what;
        bool turnedByProfile;
        double t;
        double coreX, coreY;
    };
    const Case cases[] = {
        {"placement, no outer layer", false, 0.0, 0.3, 0.5},
        {"placement, outer layer 0.05", false, 0.05, 0.2, 0.4},
        {"placement, outer layer 0.2 on 0.3", false, 0.2, 0.3, 0.5},
        {"profile placement", true, 0.05, 0.2, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        SetUprightFrames(model);
        model.elementFrame.origin.Set(2.0, 1.0, 4.0);
        if (c.turnedByProfile) {
            AddSegment(model, 1, 1, Rectangle(0.3, 0.5, -0.1, 0.0, kPi / 6), 3.0);
        } else {
            model.elementFrame.refDirection = Turned(kPi / 6);
            AddSegment(model, 1, 1, Rectangle(0.3, 0.5, -0.1, 0.0), 3.0);
        }
        ASSERT_TRUE(model.FitsHostColumn());
        EXPECT_FALSE(model.PrepareColumn());
        ColumnRecord(c.t);
        ASSERT_TRUE(model.CreateHostColumn(records_, 0, "Col{#1}"));
        EXPECT_EQ(GetRecordType(records_, 0), ColumnTypeId());
        EXPECT_EQ(Host()[85], 0);
        EXPECT_NEAR(Field<double>(kColumnCoreDepth), c.coreX, 1e-12);
        EXPECT_NEAR(Field<double>(kColumnCoreWidth), c.coreY, 1e-12);
        EXPECT_NEAR(Field<double>(kColumnHeight), 3.0, 1e-12);
        EXPECT_NEAR(Field<double>(kColumnBaseOffset), 4.0 - kStoreyLevel, 1e-12);
        EXPECT_NEAR(Field<double>(kColumnAngle), kPi / 6, 1e-12);
        // The centre: the middle of opposite corners.
        const P3Vector middle = c.turnedByProfile
                                    ? P3Vector(-0.1, 0, 0) + (Turned(kPi / 6) * 0.3 +
                                                              Turned(kPi * 2 / 3) * 0.5) * 0.5
                                    : P3Vector(0.05, 0.25, 0);
        const P3Vector centre =
            c.turnedByProfile ? middle
                              : Turned(kPi / 6) * middle.x + Turned(kPi * 2 / 3) * middle.y;
        EXPECT_NEAR(Field<double>(kColumnCentreX), 2.0 + centre.x, 1e-12);
        EXPECT_NEAR(Field<double>(kColumnCentreY), 1.0 + centre.y, 1e-12);
    }
}

TEST_F(HostElementsFromModelTest, MakesRoundColumnsAndTurnsTheirCutsBackWithTheElement) {
    SetUprightFrames(model_);
    model_.elementFrame.refDirection = Turned(kPi / 2);
    AddSegment(model_, 1, 2, Circle(0.2, 1.0, 0.0), 3.0);
    ASSERT_TRUE(model_.cutParams.Reserve(1));
    CXCutRecord cut;
    cut.planeA = 2.0;  // x of the element, which is y of the project
    cut.planeD = 0.5;
    ASSERT_TRUE(model_.cutParams.Append(cut));

    ASSERT_TRUE(model_.FitsHostColumn());
    ASSERT_TRUE(model_.PrepareColumn());
    EXPECT_EQ(model_.elementFrame.refDirection.x, 1.0);
    EXPECT_NEAR(model_.cutParams.Record(0).planeA, 0.0, 1e-12);
    EXPECT_NEAR(model_.cutParams.Record(0).planeB, 1.0, 1e-12);
    EXPECT_EQ(model_.cutParams.Record(0).planeD, 0.5);
    ColumnRecord(0.05);
    ASSERT_TRUE(model_.CreateHostColumn(records_, 0, ""));
    EXPECT_EQ(Host()[85], 1);
    EXPECT_NEAR(Field<double>(kColumnCoreDepth), 0.3, 1e-12);
    EXPECT_NEAR(Field<double>(kColumnCoreWidth), 0.3, 1e-12);
    // The column stays where the turned element had it.
    EXPECT_NEAR(Field<double>(kColumnCentreX), 0.0, 1e-12);
    EXPECT_NEAR(Field<double>(kColumnCentreY), 1.0, 1e-12);
}

TEST_F(HostElementsFromModelTest, FitsOnlyPlainStraightSolids) {
    struct Case {
        const char* what;
        std::int32_t kind, profileKind;
        Ring ring;
        P3Vector segmentAxis, segmentReference;
        bool column, beam, zone;
    };
    const P3Vector leaning(std::sin(kPi / 18), 0.0, std::cos(kPi / 18));
    const Case cases[] = {
        {"upright rectangle", 1, 1, Rectangle(0.3, 0.5), P3Vector::ZAxis, P3Vector::XAxis, true,
         false, true},
        {"upright circle", 1, 2, Circle(0.2), P3Vector::ZAxis, P3Vector::XAxis, true, false, true},
        {"leaning 10 degrees", 1, 1, Rectangle(0.3, 0.5), leaning, P3Vector::XAxis, false, false,
         true},
        {"tapered", 3, 1, Rectangle(0.3, 0.5), P3Vector::ZAxis, P3Vector::XAxis, false, false,
         true},
        {"square polygon", 1, 4, Rectangle(0.3, 0.5), P3Vector::ZAxis, P3Vector::XAxis, true,
         false, true},
        {"trapezium", 1, 3, {{0, 0, 0}, {4, 0, 0}, {3, 3, 0}, {1, 3, 0}, {0, 0, 0}},
         P3Vector::ZAxis, P3Vector::XAxis, false, false, true},
        {"level beam", 1, 1, Rectangle(0.3, 0.5), P3Vector::XAxis, P3Vector::YAxis, false, true,
         true},
        {"beam turned 45 degrees about its axis", 1, 1, Rectangle(0.3, 0.5), P3Vector::XAxis,
         P3Vector(0, std::sqrt(0.5), std::sqrt(0.5)), false, false, true},
        {"round beam", 1, 2, Circle(0.2), P3Vector::XAxis, P3Vector::YAxis, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        SetUprightFrames(model);
        model.segmentFrame = Frame({0, 0, 0}, c.segmentAxis, c.segmentReference);
        AddSegment(model, c.kind, c.profileKind, c.ring, 3.0);
        EXPECT_EQ(model.FitsHostColumn(), c.column);
        EXPECT_EQ(model.FitsHostBeam(), c.beam);
        EXPECT_EQ(model.FitsHostZone(), c.zone);
        AddSegment(model, 1, 1, Rectangle(0.3, 0.5), 3.0);
        EXPECT_FALSE(model.FitsHostColumn() || model.FitsHostBeam() || model.FitsHostZone());
    }
}

TEST_F(HostElementsFromModelTest, MakesABoxBeamAlongItsShorterSide) {
    // The box 4 by 0.3 by 0.5 at the origin as the box reader leaves it.
    AddSegment(model_, 1, 1, Rectangle(4.0, 0.3), 0.5);
    SetUprightFrames(model_);
    ASSERT_TRUE(model_.PrepareBoxBeam());
    ASSERT_TRUE(model_.FitsHostBeam());
    ASSERT_TRUE(model_.PrepareBeam());
    SetRecordType(records_, 0, BeamTypeId());
    ASSERT_TRUE(model_.CreateHostBeam(records_, 0, "Beam{#3}"));
    EXPECT_EQ(GetRecordType(records_, 0), BeamTypeId());
    const std::vector<double> line = BeamLine();
    const std::vector<double> expected = {4.0, 0.0, 4.0, 0.3};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(line[k], expected[k], 1e-12) << k;
    EXPECT_NEAR(Field<double>(kBeamWidth), 4.0, 1e-12);
    EXPECT_NEAR(Field<double>(kBeamOffset), 2.0, 1e-12);
    EXPECT_NEAR(Field<double>(kBeamHeight), 0.5, 1e-12);
    EXPECT_NEAR(Field<double>(kBeamLevel), 0.5 - kStoreyLevel, 1e-12);
}

TEST_F(HostElementsFromModelTest, KeepsTheSideOfABeamOffItsLine) {
    // A beam 4 long along x at level 3, its 0.3 by 0.5 section hanging below the level with its
    // centre 0.05 to the left or to the right of the element's origin.
    for (double side : {0.05, -0.05}) {
        SCOPED_TRACE(side);
        CAttDrExSeg model(kSegmentModel);
        model.elementFrame = Frame({1, 2, 3}, P3Vector::ZAxis, P3Vector::XAxis);
        model.segmentFrame = Frame({0, 0, 0}, P3Vector::XAxis, P3Vector::YAxis);
        AddSegment(model, 1, 1, Rectangle(0.3, 0.5, side - 0.15, -0.5), 4.0);
        ASSERT_TRUE(model.FitsHostBeam());
        ASSERT_TRUE(model.PrepareBeam());
        SetRecordType(records_, 0, BeamTypeId());
        ASSERT_TRUE(model.CreateHostBeam(records_, 0, ""));
        const std::vector<double> line = BeamLine();
        const std::vector<double> expected = {1.0, 2.0, 5.0, 2.0};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(line[k], expected[k], 1e-12) << k;
        EXPECT_NEAR(Field<double>(kBeamOffset), side, 1e-12);
        EXPECT_NEAR(Field<double>(kBeamWidth), 0.3, 1e-12);
        EXPECT_NEAR(Field<double>(kBeamHeight), 0.5, 1e-12);
        EXPECT_NEAR(Field<double>(kBeamLevel), 3.0 - kStoreyLevel, 1e-12);
    }
}

TEST_F(HostElementsFromModelTest, ReportsABeamThatDoesNotFit) {
    model_.elementFrame = Frame({0, 0, 0}, P3Vector::ZAxis, P3Vector::XAxis);
    model_.segmentFrame = Frame({0, 0, 0}, P3Vector::XAxis, P3Vector(0, 1, 1));
    model_.instanceNumber = 42;
    AddSegment(model_, 1, 1, Rectangle(0.3, 0.5), 4.0);
    const std::size_t before = ReportLines().size();
    EXPECT_FALSE(model_.CreateHostBeam(records_, 0, ""));
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), "Error: Cannot create beam. InstNum:42");
}

TEST_F(HostElementsFromModelTest, TurnsAClockwiseZoneCounterClockwise) {
    // A circle of radius 1 about (2, 3), clockwise from its lowest point with quarter arcs of
    // -pi/2, raised by 2.5.
    SetUprightFrames(model_);
    AddSegment(model_, 1, 2, Circle(1.0, 2.0, 3.0), 2.5);
    for (std::int32_t k = 0; k < 4; ++k) model_.arcs.Append({k, k + 1, -kPi / 2});
    for (std::int32_t k = 5; k < 9; ++k) model_.arcs.Append({k, k + 1, -kPi / 2});
    SetRecordType(records_, 0, ZoneTypeId());
    ZoneView& view = *reinterpret_cast<ZoneView*>(GetRecordPtr(records_, 0)->view);
    view.measures[3] = 7.0;
    std::snprintf(view.stampName, sizeof view.stampName, "%s", "Zone_Stamp_01");

    ASSERT_TRUE(model_.FitsHostZone());
    ASSERT_TRUE(model_.CreateHostZone(records_, 0, "Space{#9}"));
    EXPECT_EQ(GetRecordType(records_, 0), ZoneTypeId());
    const P3Vector expected[] = {{2, 2, 0}, {3, 3, 0}, {2, 4, 0}, {1, 3, 0}, {2, 2, 0}};
    for (std::int32_t k = 0; k < 5; ++k) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(GetMemoPoint(records_, 0, k, &x, &y));
        EXPECT_NEAR(x, expected[k].x, 1e-12) << k;
        EXPECT_NEAR(y, expected[k].y, 1e-12) << k;
    }
    for (std::int32_t k = 0; k < 4; ++k) {
        std::int32_t first = 0;
        std::int32_t last = 0;
        double angle = 0.0;
        ASSERT_TRUE(GetMemoArc(records_, 0, k, &first, &last, &angle));
        EXPECT_EQ(first, k + 1);
        EXPECT_EQ(last, k + 2);
        EXPECT_NEAR(angle, kPi / 2, 1e-12);
    }
    std::int32_t first = 0;
    std::int32_t last = 0;
    double angle = 0.0;
    EXPECT_FALSE(GetMemoArc(records_, 0, 4, &first, &last, &angle));
    // Level, height, third and fourth value (outside 0.5 to 5 it becomes 2); point count, flag
    // and arc count; the stamp positions kept at (0, 0).
    EXPECT_EQ(Field<double>(kZoneMeasures), -kStoreyLevel);
    EXPECT_EQ(Field<double>(kZoneMeasures + 8), 2.5);
    EXPECT_EQ(Field<double>(kZoneMeasures + 24), 2.0);
    EXPECT_EQ(Field<std::int32_t>(kZoneWords), 5);
    EXPECT_EQ(Field<std::int32_t>(kZoneWords + 4), 1);
    EXPECT_EQ(Field<std::int32_t>(kZoneWords + 8), 4);
    EXPECT_EQ(Field<double>(kZonePositions), 0.0);
    EXPECT_EQ(GetZoneViewFlags(records_, 0)[1], 1);
}

TEST_F(HostElementsFromModelTest, PutsTheZoneStampAtTheOutlinesCentreWhenAsked) {
    struct Case {
        double fourth;
        bool centre;
        double level, x, y, written;
    };
    const Case cases[] = {
        {5.0, false, -kStoreyLevel, 0.0, 0.0, 5.0},
        {0.5, true, 4.0 - kStoreyLevel, 2.0, 1.0, 0.5},
        {0.4, true, 4.0 - kStoreyLevel, 2.0, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fourth);
        CAttDrExSeg model(kSegmentModel);
        SetUprightFrames(model);
        model.elementFrame.origin.Set(0.0, 0.0, 4.0);
        AddSegment(model, 1, 4, Rectangle(4.0, 2.0), 3.0);
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, ZoneTypeId());
        reinterpret_cast<ZoneView*>(GetRecordPtr(records_, 0)->view)->measures[3] = c.fourth;
        GetZoneViewFlags(records_, 0)[0] = c.centre ? 1 : 0;
        ASSERT_TRUE(model.CreateHostZone(records_, 0, ""));
        EXPECT_NEAR(Field<double>(kZoneMeasures), c.level, 1e-12);
        EXPECT_EQ(Field<double>(kZoneMeasures + 24), c.written);
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(Field<double>(kZonePositions + 16 * k), c.x, 1e-12);
            EXPECT_NEAR(Field<double>(kZonePositions + 16 * k + 8), c.y, 1e-12);
        }
        FreeRecordMemo(records_, 0);
    }
}

TEST_F(HostElementsFromModelTest, RefusesZonesItCannotOutline) {
    struct Case {
        const char* what;
        Ring ring;
    };
    const Case cases[] = {
        {"open contour", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"no area", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        SetUprightFrames(model);
        AddSegment(model, 1, 4, c.ring, 3.0);
        SetRecordType(records_, 0, ZoneTypeId());
        EXPECT_FALSE(model.CreateHostZone(records_, 0, ""));
        EXPECT_EQ(*GetMemoCoordsSlot(records_, 0), nullptr);
    }
}

TEST_F(HostElementsFromModelTest, PlacesObjectsByTheUprightElementFrame) {
    // The element frame carries the segment's own offset and turn; the product's frame, saved
    // before the segment was read, is not what the part is drawn in.
    struct Case {
        const char* what;
        CXFrame element;
        double x, y, level, angle;
    };
    const Case cases[] = {
        {"upright", Frame({1, 2, 5}, P3Vector::ZAxis, P3Vector::YAxis), 1, 2, 5 - kStoreyLevel,
         kPi / 2},
        {"tilted", Frame({1, 2, 5}, P3Vector::XAxis, P3Vector::YAxis), 1, 2, 5 - kStoreyLevel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model_.savedFrame = Frame({7, 8, 9}, P3Vector::ZAxis, P3Vector::XAxis);
        model_.elementFrame = c.element;
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, ObjectTypeId());
        ASSERT_TRUE(model_.SetHostPlacement(records_, 0));
        EXPECT_NEAR(Field<double>(ElementField::kObjectX), c.x, 1e-12);
        EXPECT_NEAR(Field<double>(ElementField::kObjectY), c.y, 1e-12);
        EXPECT_NEAR(Field<double>(ElementField::kObjectLevel), c.level, 1e-12);
        EXPECT_NEAR(Field<double>(ElementField::kObjectAngle), c.angle, 1e-12);
    }
}

TEST_F(HostElementsFromModelTest, TurnsAPrismSweptDownUpwardFromItsFoot) {
    // A 0.4 by 0.3 section swept 3 down from (2, 1, 4), or up, or along the plan: only the one
    // swept straight down is re-expressed, and then stands on its foot at 1.
    struct Case {
        const char* what;
        std::int32_t profileKind;
        Ring ring;
        double depth;
        P3Vector segmentAxis;
        bool turned;
    };
    const Case cases[] = {
        {"rectangle down", 1, Rectangle(0.4, 0.3), -3.0, P3Vector::ZAxis, true},
        {"circle down", 2, Circle(0.2), -3.0, P3Vector::ZAxis, true},
        {"rectangle up", 1, Rectangle(0.4, 0.3), 3.0, P3Vector::ZAxis, false},
        {"along the plan", 1, Rectangle(0.4, 0.3), -3.0, P3Vector::XAxis, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttDrExSeg model(kSegmentModel);
        SetUprightFrames(model);
        model.segmentFrame.axis = c.segmentAxis;
        model.elementFrame.origin.Set(2.0, 1.0, 4.0);
        AddSegment(model, 1, c.profileKind, c.ring, c.depth);
        std::vector<P3Vector> before;
        for (std::int32_t k = 0; k < model.points.Count(); ++k) {
            before.push_back(model.points.GetAt(k));
        }
        EXPECT_EQ(model.TurnExtrusionUpward(), c.turned);
        const CADESegment& segment = model.segments.GetAt(0);
        const std::size_t n = static_cast<std::size_t>(segment.pointCount);
        for (std::size_t k = 0; k < before.size(); ++k) {
            // The same points, the two contours exchanged when turned.
            const std::size_t from = c.turned ? (k + n) % (2 * n) : k;
            EXPECT_NEAR((model.points.GetAt(static_cast<std::int32_t>(k)) - before[from]).Length(),
                        0.0, 1e-12);
        }
        if (!c.turned) continue;
        EXPECT_LT(model.points.GetAt(segment.firstPoint).z,
                  model.points.GetAt(segment.topFirstPoint).z);
        ASSERT_TRUE(model.FitsHostColumn());
        model.PrepareColumn();
        ColumnRecord(0.0);
        ASSERT_TRUE(model.CreateHostColumn(records_, 0, "Col{#1}"));
        EXPECT_NEAR(Field<double>(kColumnBaseOffset), 1.0 - kStoreyLevel, 1e-12);
        EXPECT_NEAR(Field<double>(kColumnHeight), 3.0, 1e-12);
    }
}

}  // namespace host_elements_from_model_test
