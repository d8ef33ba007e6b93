// Tests of the export round trip of extrusions: extents, placements and solids written, imported
// and current models compared, and imported segments found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "exchange/export/CXExportBuilder.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/PlanMotion.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/extrusions/ExtrusionTestModels.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace export_round_trip_test {

namespace {

constexpr double kPi = 3.141592653589793;

// A floor outline in the host convention: the placeholder, then the closed ring at height z.
void SetOutline(CAttDrExSeg& model, const Ring& ring) {
    model.points.Clear();
    model.contourEnds.Clear();
    model.points.Append(P3Vector::Origin);
    for (const P3Vector& p : ring) model.points.Append(p);
    model.contourEnds.Append(0);
    model.contourEnds.Append(model.points.Count() - 1);
}

// An upright floor of the ring with the thickness.
struct Floor {
    explicit Floor(const Ring& ring, double thickness = 0.3) {
        SetOutline(model, ring);
        model.thickness = thickness;
        SetUprightFrames(model);
    }
    CAttDrExSeg model{kPolygonModel};
};

// An upright segment model of one rectangle segment.
struct Column {
    explicit Column(const Ring& ring) {
        AddSegment(model, kSegmentExtruded, kProfileRectangle, ring, 3.0);
        SetUprightFrames(model);
    }
    CAttDrExSeg model{kSegmentModel};
};

// The 4 by 2 rectangle from the origin, and the same moved by (5, 0) and turned by 90 degrees
// about its first corner.
Ring Slab() { return Rectangle(4.0, 2.0); }
Ring MovedSlab() { return Rectangle(4.0, 2.0, 5.0, 0.0, kPi / 2); }

class ExportRoundTripTest : public ExportModelTest {
protected:
    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

}  // namespace

TEST(ExportRoundTripExtentTest, MeasuresThePlanAlongTheReferenceDirectionWithItsArcs) {
    struct Case {
        const char* name;
        P3Vector refDirection;
        bool bulge;  // the edge (4,0) -> (4,2) a half circle outward
        P3Vector origin;
        P3Vector size;
    };
    const Case cases[] = {
        {"along x", {1, 0, 0}, false, {0, 0, 1}, {4, 2, 0.3}},
        {"along y", {0, 1, 0}, false, {0, -4, 1}, {2, 4, 0.3}},
        {"along x with a bulge", {1, 0, 0}, true, {0, 0, 1}, {5, 2, 0.3}},
        {"along y with a bulge", {0, 1, 0}, true, {0, -5, 1}, {2, 5, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor floor(Rectangle(4.0, 2.0, 0.0, 0.0, 0.0, 1.0));
        if (c.bulge) floor.model.arcs.Append({2, 3, kPi});
        P3Vector origin;
        P3Vector size;
        ASSERT_TRUE(floor.model.ComputeExtent(&origin, &size, c.refDirection));
        ExpectVector(origin, c.origin, 1e-12);
        ExpectVector(size, c.size, 1e-12);
        ExpectVector(floor.model.boxMin, c.origin, 1e-12);
        ExpectVector(floor.model.boxMax, c.size, 1e-12);
    }
}

TEST_F(ExportRoundTripTest, WritesTheElementFrameAsALocalPlacementInFileUnits) {
    Column column(Rectangle(0.4, 0.3));
    column.model.lengthUnitFactor = 1000.0;
    column.model.elementFrame = Frame({5, 2, 1}, P3Vector::ZAxis, P3Vector::YAxis);
    IFC_LocalPlacement_Hnd placement;
    ASSERT_TRUE(column.model.WritePlacement(builder_, IFC_ObjectWithPlacementSelect(), &placement));
    EXPECT_EQ(Data(),
              "#1=IFCDIRECTION((0.,1.,0.));\n"
              "#2=IFCDIRECTION((0.,0.,1.));\n"
              "#3=IFCCARTESIANPOINT((5000.,2000.,1000.));\n"
              "#4=IFCAXIS2PLACEMENT3D(#3,#2,#1);\n"
              "#5=IFCLOCALPLACEMENT('00001000000000000000',$,#4);\n");
    EXPECT_EQ(placement.GetNumber(), 5u);
}

TEST_F(ExportRoundTripTest, ClipsTheSolidOnlyByACompleteCutList) {
    CXCutRecord cut;
    cut.planeC = 1.0;
    cut.planeD = -2.0;
    struct Case {
        const char* name;
        std::int32_t reserved;
        std::int32_t appended;
        const char* entity;
        std::uint32_t representationType;
    };
    const Case cases[] = {
        {"no cuts", 0, 0, "IFCATTDRIVENEXTRUDEDSOLID", kRepresentationStandard},
        {"one cut", 1, 1, "IFCATTDRIVENCLIPPEDEXTRUDEDSOLID", kRepresentationAdvanced},
        {"cuts being filled", 2, 1, "IFCATTDRIVENEXTRUDEDSOLID", kRepresentationStandard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Column column(Rectangle(0.4, 0.3));
        if (c.reserved > 0) column.model.cutParams.Reserve(c.reserved);
        for (std::int32_t k = 0; k < c.appended; ++k) column.model.cutParams.Append(cut);
        xL<IFC_AttDrivenExtrudedSegment_Hnd> list;
        list.MakeEmpty();
        ASSERT_TRUE(column.model.WriteSegments(builder_, list));
        std::uint32_t type = kRepresentationStandard;
        IFC_AttDrivenExtrudedSolid_Hnd solid;
        const IFC_AttDrivenExtrudedSolid_Hnd answered =
            column.model.WriteSolid(&solid, builder_, list, &type);
        EXPECT_EQ(answered.GetNumber(), solid.GetNumber());
        const std::string record = Record(Data(), solid.GetNumber());
        EXPECT_EQ(record.substr(0, record.find('(')), c.entity);
        EXPECT_EQ(type, c.representationType);
    }
}

TEST(ExportRoundTripCompareTest, AFloorMovedAndTurnedInPlanKeepsItsShapeUnderANewPlacement) {
    Floor imported(Slab());
    Floor current(MovedSlab());
    const CAttDrExSeg& a = imported.model;
    EXPECT_FALSE(a.ArePointsUnchanged(current.model));
    EXPECT_TRUE(a.MatchOutline(current.model, 1, a.points.Count()));
    EXPECT_TRUE(a.IsSameSlabOutline(current.model));
    EXPECT_TRUE(a.IsSameSlabFrame(current.model));

    bool unchanged = true;
    ASSERT_TRUE(imported.model.AdoptPlacement(current.model, &unchanged));
    EXPECT_FALSE(unchanged);
    // Under the adopted placement the imported outline lies on the current one.
    const LocalTran placed = FrameTransform(imported.model.elementFrame);
    for (std::int32_t i = 1; i < a.points.Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectVector(placed.TransformPoint(a.points.GetAt(i)), current.model.points.GetAt(i), 1e-9);
    }

    // Adopted once more, the placement stays.
    ASSERT_TRUE(imported.model.AdoptPlacement(current.model, &unchanged));
    EXPECT_TRUE(unchanged);
}

TEST(ExportRoundTripCompareTest, AFrameTurnTheOpenTookForNoneIsNoChange) {
    // The file's frame turned a rounding below a whole turn opens as a library part at angle 0;
    // the host's frame at that angle is the file's as opened. A turn the open kept, however
    // small, or a real turn, is a change.
    struct Case {
        const char* name;
        double fileTurn;
        double hostTurn;
        bool unchanged;
    };
    const Case cases[] = {
        {"a rounding below a whole turn, held as none", -1e-16, 0.0, true},
        {"a hair below a whole turn, held as read", -9e-10, -9e-10, true},
        {"a hair below a whole turn, held as none", -9e-10, 0.0, false},
        {"a hair past none, held as none", 1e-9, 0.0, false},
        {"a hair below a whole turn, then turned", -9e-10, 1e-4, false},
    };
    const auto turnedFrame = [](double turn) {
        return Frame({27.873, 0.124, 0.0}, P3Vector::ZAxis,
                     P3Vector(std::cos(turn), std::sin(turn), 0.0));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Column imported(Rectangle(0.71, 0.77, -0.2, -0.2));
        Column host(Rectangle(0.71, 0.77, -0.2, -0.2));
        imported.model.elementFrame = turnedFrame(c.fileTurn);
        host.model.elementFrame = turnedFrame(c.hostTurn);
        ASSERT_TRUE(imported.model.IsSameProductOutline(host.model));
        bool unchanged = !c.unchanged;
        ASSERT_TRUE(imported.model.AdoptPlacement(host.model, &unchanged));
        EXPECT_EQ(unchanged, c.unchanged);
    }
}

TEST(ExportRoundTripCompareTest, TellsChangedOutlinesFromMovedOnes) {
    const auto movedCorner = [](Ring ring, std::int32_t k, const P3Vector& by) {
        ring[static_cast<std::size_t>(k)] = ring[static_cast<std::size_t>(k)] + by;
        return ring;
    };
    struct Case {
        const char* name;
        Ring imported;
        Ring current;
        bool match;
    };
    const Case cases[] = {
        {"unchanged", Slab(), Slab(), true},
        {"moved and turned", Slab(), MovedSlab(), true},
        // Points 1 to 3 agree, and so must every point after them.
        {"fourth point moved", Slab(), movedCorner(Slab(), 3, {0, 1, 0}), false},
        {"third point moved", Slab(), movedCorner(Slab(), 2, {0, 1, 0}), false},
        {"moved and one corner changed", Slab(), movedCorner(MovedSlab(), 3, {1, 0, 0}), false},
        {"first edge too short",
         {{0, 0, 0}, {1e-6, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
         {{5, 0, 0}, {5 + 1e-6, 0, 0}, {6, 1, 0}, {5, 1, 0}, {5, 0, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor imported(c.imported);
        Floor current(c.current);
        EXPECT_EQ(imported.model.MatchOutline(current.model, 1, imported.model.points.Count()),
                  c.match);
    }
}

TEST(ExportRoundTripCompareTest, ASlabOutlineIsTheSameOnlyWithItsArcsTiltAndLevel) {
    struct Case {
        const char* name;
        double angleChange;  // of the current model's one arc
        P3Vector currentAxis;
        double slope;  // rise of the current outline's third point
        bool same;
    };
    const Case cases[] = {
        {"moved", 0.0, P3Vector::ZAxis, 0.0, true},
        {"arc changed a little", 5e-6, P3Vector::ZAxis, 0.0, true},
        {"arc changed", 2e-5, P3Vector::ZAxis, 0.0, false},
        {"tilted", 0.0, {0, 0.1, 1}, 0.0, false},
        // A sloped outline never counts as moved.
        {"sloped", 0.0, P3Vector::ZAxis, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor imported(Slab());
        imported.model.points.GetAt(3).z = c.slope;
        imported.model.arcs.Append({2, 3, kPi});
        Floor current(MovedSlab());
        current.model.points.GetAt(3).z = c.slope;
        current.model.arcs.Append({2, 3, kPi + c.angleChange});
        current.model.elementFrame.axis = c.currentAxis;
        EXPECT_EQ(imported.model.IsSameSlabOutline(current.model), c.same);
    }
    Floor sloped(Slab());
    sloped.model.points.GetAt(3).z = 0.5;
    EXPECT_TRUE(sloped.model.ArePointsUnchanged(sloped.model));
    EXPECT_FALSE(sloped.model.IsSameFlatOutline(sloped.model));
}

TEST(ExportRoundTripCompareTest, ASlabFrameChangesWithItsThickness) {
    Floor imported(Slab(), 0.3);
    Floor thicker(Slab(), 0.4);
    Floor column(Slab());
    column.model.typeCode = kSegmentModel;
    EXPECT_TRUE(imported.model.IsSameSlabFrame(imported.model));
    EXPECT_FALSE(imported.model.IsSameSlabFrame(thicker.model));
    EXPECT_TRUE(imported.model.IsSameSlabOutline(thicker.model));
    EXPECT_FALSE(column.model.IsSameSlabFrame(column.model));
}

TEST(ExportRoundTripCompareTest, AProductOutlineMatchesWhenOnlyMovedInPlan) {
    Column imported(Rectangle(0.4, 0.3));
    Column moved(Rectangle(0.4, 0.3, 2.0, 1.0, kPi / 3));
    Column longer(Rectangle(0.5, 0.3));
    Column stacked(Rectangle(0.4, 0.3));
    AddSegment(stacked.model, kSegmentExtruded, kProfileRectangle, Rectangle(0.4, 0.3), 1.0);
    Floor floor(Rectangle(0.4, 0.3));
    EXPECT_TRUE(imported.model.IsSameProductOutline(imported.model));
    EXPECT_TRUE(imported.model.IsSameProductOutline(moved.model));
    EXPECT_FALSE(imported.model.IsSameProductOutline(longer.model));
    EXPECT_FALSE(imported.model.IsSameProductOutline(stacked.model));
    EXPECT_FALSE(floor.model.IsSameProductOutline(floor.model));

    bool unchanged = true;
    ASSERT_TRUE(imported.model.AdoptPlacement(moved.model, &unchanged));
    EXPECT_FALSE(unchanged);
    ExpectVector(imported.model.elementFrame.origin, {2, 1, 0}, 1e-9);
    ExpectVector(imported.model.elementFrame.refDirection, {0.5, std::sqrt(3.0) / 2, 0}, 1e-9);
    CAttDrExSeg empty(kSegmentModel);
    EXPECT_FALSE(imported.model.AdoptPlacement(empty, &unchanged));
    EXPECT_FALSE(unchanged);
}

// A round segment tapered to half its radius above a round one of radius 0.4, with an arc
// record for each quarter of every ring, or with the two half turns a script's cone gives its
// rings.
struct RoundStack {
    explicit RoundStack(bool halfTurns) {
        AddSegment(model, kSegmentExtruded, kProfileCircle, Circle(0.4), 0.5);
        Ring upper = Circle(0.3);
        for (P3Vector& p : upper) p.z = 0.5;
        Ring top = Circle(0.15);
        for (P3Vector& p : top) p.z = 1.3;
        AddSegment(model, kSegmentTapered, kProfileCircle, upper, 0.0, top);
        for (std::int32_t ring = 0; ring < 4; ++ring) {
            const std::int32_t first = ring * 5;
            const bool cone = halfTurns && ring >= 2;
            for (std::int32_t k = 0; k < (cone ? 2 : 4); ++k) {
                model.arcs.Append(CXPolyArc(first + k, first + k + 1, cone ? kPi : -kPi / 2));
            }
        }
        SetUprightFrames(model);
    }
    CAttDrExSeg model{kSegmentModel};
};

TEST(ExportRoundTripCompareTest, RoundSegmentsMatchHoweverTheirArcsAreDrawn) {
    RoundStack quarters(false);
    RoundStack halves(true);
    EXPECT_TRUE(quarters.model.IsSameProductOutline(halves.model));
    EXPECT_TRUE(halves.model.IsSameProductOutline(quarters.model));

    // A ring of the round segment without its arcs is a square standing on its corner.
    RoundStack square(false);
    CXPolyArc dropped;
    while (square.model.arcs.Count() > 12) square.model.arcs.Pop(&dropped);
    EXPECT_FALSE(quarters.model.IsSameProductOutline(square.model));
    EXPECT_FALSE(halves.model.IsSameProductOutline(square.model));

    // Off the round segments every arc counts.
    Column plain(Rectangle(0.4, 0.3));
    Column bowed(Rectangle(0.4, 0.3));
    bowed.model.arcs.Append(CXPolyArc(1, 2, kPi / 2));
    EXPECT_FALSE(plain.model.IsSameProductOutline(bowed.model));
}

TEST(ExportRoundTripFindTest, FindsTheNthSegmentOfAProductShapesSolid) {
    FixtureModel fixture("extrusion-shapes.ifc", "extrusions");
    ASSERT_TRUE(fixture.Started());
    struct Case {
        std::uint32_t shape;
        std::int32_t n;
        std::uint32_t segment;  // 0: none
    };
    const Case cases[] = {
        {58, 1, 50},
        {58, 3, 55},
        {58, 4, 0},
        {53, 2, 0},
        // The body after a box representation, its solid behind the box.
        {74, 1, 50},
        // A bounding box only.
        {73, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " " << c.n);
        IFC_AttDrivenExtrudedSegment_Hnd found;
        EXPECT_EQ(FindImportedSegment(fixture.Get<IFC_ProductShape_Hnd>(c.shape), c.n, &found),
                  c.segment != 0);
        EXPECT_EQ(found.GetNumber(), c.segment);
    }
}

TEST(PlanMotionTest, FindsTheMoveInPlanThatCarriesOnePointSetOntoAnother) {
    // A section 0.2 wide and 0.4 high standing in the YZ plane, as a beam reader gives it.
    const std::vector<P3Vector> section = {
        {0, -0.05, 0}, {0, 0.15, 0}, {0, 0.15, 0.4}, {0, -0.05, 0.4}, {0, -0.05, 0}};
    const auto moved = [&](double angleRad, const P3Vector& shift, std::size_t startAt) {
        const double c = std::cos(angleRad);
        const double s = std::sin(angleRad);
        std::vector<P3Vector> points;
        for (std::size_t k = 0; k + 1 < section.size(); ++k) {
            const P3Vector& p = section[(k + startAt) % (section.size() - 1)];
            points.emplace_back(c * p.x - s * p.y + shift.x, s * p.x + c * p.y + shift.y,
                                p.z + shift.z);
        }
        points.push_back(points.front());
        return points;
    };
    struct Case {
        const char* name;
        std::vector<P3Vector> other;
        bool found;
        double angleRad;
    };
    const Case cases[] = {
        {"the same", section, true, 0.0},
        {"the same from another corner", moved(0.0, {0, 0, 0}, 2), true, 0.0},
        {"moved 1 along Y", moved(0.0, {0, 1, 0}, 0), true, 0.0},
        {"turned a quarter and moved", moved(kPi / 2, {3, 1, 0}, 1), true, kPi / 2},
        {"raised", moved(0.0, {0, 0, 0.5}, 0), false, 0.0},
        {"one point fewer", {section.begin(), section.end() - 1}, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanMotion motion;
        ASSERT_EQ(FindPlanMotion(section, c.other, 1e-5, &motion), c.found);
        if (!c.found) continue;
        EXPECT_NEAR(std::remainder(motion.angleRad - c.angleRad, 2 * kPi), 0.0, 1e-9);
        for (const P3Vector& p : section) {
            const P3Vector q = motion.ApplyToPoint(p);
            double nearest = 1.0;
            for (const P3Vector& o : c.other) nearest = std::fmin(nearest, (q - o).Length());
            EXPECT_LT(nearest, 1e-9);
        }
    }
}

TEST(PlanMotionTest, ASymmetricOutlineIsCarriedOverKeepingItsFirstPoint) {
    // A square is carried onto itself by four turns: asked to keep the first point, the motion
    // found is the one that brings its first corner onto the other's first, also where the
    // other lists its corners the other way round (as the host lists a zone's circle).
    const std::vector<P3Vector> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    const auto turned = [&](double angleRad, const P3Vector& shift, bool clockwise) {
        std::vector<P3Vector> points;
        for (const P3Vector& p : square) {
            points.emplace_back(std::cos(angleRad) * p.x - std::sin(angleRad) * p.y + shift.x,
                                std::sin(angleRad) * p.x + std::cos(angleRad) * p.y + shift.y,
                                p.z);
        }
        if (clockwise) std::reverse(points.begin(), points.end());
        return points;
    };
    const struct {
        const char* name;
        double angleRad;
        P3Vector shift;
        bool clockwise;
    } cases[] = {
        {"moved", 0.0, {-1.26, 2.03, 0}, false},
        {"moved, listed clockwise", 0.0, {-1.26, 2.03, 0}, true},
        {"turned a little, listed clockwise", 0.3, {2, 1, 0}, true},
        {"turned nearly a quarter, listed clockwise", 1.41691, {-3, 0.5, 0}, true},
        {"turned a half", kPi, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<P3Vector> other = turned(c.angleRad, c.shift, c.clockwise);
        PlanMotion motion;
        ASSERT_TRUE(FindPlanMotion(square, other, 1e-5, &motion, FirstPoint::Kept));
        EXPECT_NEAR(std::remainder(motion.angleRad - c.angleRad, 2 * kPi), 0.0, 1e-9);
        EXPECT_LT((motion.ApplyToPoint(square.front()) - other.front()).Length(), 1e-9);
    }
}

TEST(ExportRoundTripCompareTest, AnImportedBeamMatchesItsHostModelThroughItsSegmentFrame) {
    // The imported beam keeps its points in its segment frame, whose axis runs along the
    // element's X; the host beam's model has the same box in element coordinates, its ring
    // starting at another corner, one storey of 3 higher.
    Column imported(Rectangle(0.2, 0.4, -0.05, 0.0));
    imported.model.pointsInSegmentFrame = true;
    imported.model.segmentFrame = Frame({0, 0, 0}, P3Vector::XAxis, P3Vector::YAxis);
    imported.model.elementFrame = Frame({0, 5, 5.5}, P3Vector::ZAxis, P3Vector::XAxis);
    CAttDrExSeg current(kSegmentModel);
    const Ring end = {
        {0, 0.15, -0.4}, {0, 0.15, 0}, {0, -0.05, 0}, {0, -0.05, -0.4}, {0, 0.15, -0.4}};
    Ring start;
    for (const P3Vector& p : end) start.push_back(p);
    Ring top;
    for (const P3Vector& p : end) top.push_back(p + P3Vector(3.0, 0, 0));
    AddSegment(current, kSegmentExtruded, kProfileRectangle, start, 0.0, top);
    current.elementFrame = Frame({0, 5, 2.9}, P3Vector::ZAxis, P3Vector::XAxis);
    current.segmentFrame = Frame({0, 0, 0}, P3Vector::XAxis, P3Vector::YAxis);

    imported.model.LowerToStorey(3.0);
    EXPECT_TRUE(imported.model.IsSameProductOutline(current));
    bool unchanged = false;
    ASSERT_TRUE(imported.model.AdoptPlacement(current, &unchanged));
    EXPECT_TRUE(unchanged);

    current.elementFrame.origin.y = 6.0;
    EXPECT_TRUE(imported.model.IsSameProductOutline(current));
    ASSERT_TRUE(imported.model.AdoptPlacement(current, &unchanged));
    EXPECT_FALSE(unchanged);
    ExpectVector(imported.model.elementFrame.origin, {0, 6, 2.5}, 1e-9);
}

}  // namespace export_round_trip_test
