// End-to-end runs of `tectora open … --save` on elements whose shape lies off their placement:
// floors drawn below it, coverings whose segments run along or turn in their own Positions. The
// values read are those the file means, and a save opened again gives them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SaveRoundTrip.h"

namespace tectora_save_segment_frames_test {

namespace {

constexpr double kNear = 1e-6;

// What an object shows: its placement and the numbers of its part's plan and body scripts.
struct ObjectShape {
    double x = 0.0;
    double y = 0.0;
    double level = 0.0;
    double angle = 0.0;
    std::string plan;
    std::string body;
};

std::vector<double> Numbers(const std::string& text) {
    static const std::regex kNumber("-?[0-9]+\\.[0-9]+");
    std::vector<double> numbers;
    for (std::sregex_iterator it(text.begin(), text.end(), kNumber), end; it != end; ++it) {
        numbers.push_back(std::stod(it->str()));
    }
    return numbers;
}

// The objects of a dump by GlobalId.
std::map<std::string, ObjectShape> Objects(const nlohmann::json& dump) {
    std::map<int, std::pair<std::string, std::string>> scripts;
    for (const nlohmann::json& part : dump.at("libraryParts")) {
        for (const nlohmann::json& section : part.at("sections")) {
            auto& texts = scripts[part.at("index")];
            if (section.at("code") == "2DSC") texts.first = section.value("text", "");
            if (section.at("code") == "3DSC") texts.second = section.value("text", "");
        }
    }
    std::map<std::string, ObjectShape> objects;
    for (const nlohmann::json& o : dump.at("elements").value("object", nlohmann::json::array())) {
        const auto& texts = scripts[o.at("libPart")];
        objects[o.at("userData").at("globalId")] = {o.at("x"),  o.at("y"),   o.at("level"),
                                                    o.at("angle"), texts.first, texts.second};
    }
    return objects;
}

// The slabs' levels and thicknesses by GlobalId.
std::map<std::string, std::pair<double, double>> Slabs(const nlohmann::json& dump) {
    std::map<std::string, std::pair<double, double>> slabs;
    for (const nlohmann::json& s : dump.at("elements").value("slab", nlohmann::json::array())) {
        slabs[s.at("userData").at("globalId")] = {s.at("level"), s.at("thickness")};
    }
    return slabs;
}

// A slab as the host holds it: level, thickness and the contours of its outline, each a ring of
// plan points.
struct SlabShape {
    double level = 0.0;
    double thickness = 0.0;
    std::vector<std::vector<std::pair<double, double>>> contours;
};

std::map<std::string, SlabShape> SlabShapes(const nlohmann::json& dump) {
    std::map<std::string, SlabShape> slabs;
    for (const nlohmann::json& s : dump.at("elements").value("slab", nlohmann::json::array())) {
        SlabShape& shape = slabs[s.at("userData").at("globalId")];
        shape.level = s.at("level");
        shape.thickness = s.at("thickness");
        const nlohmann::json& points = s.at("memoData").at("points");
        const nlohmann::json& ends = s.at("memoData").at("ends");
        for (std::size_t k = 1; k < ends.size(); ++k) {
            std::vector<std::pair<double, double>> ring;
            for (int p = ends[k - 1].get<int>() + 1; p <= ends[k].get<int>(); ++p) {
                ring.emplace_back(points[p][0], points[p][1]);
            }
            shape.contours.push_back(ring);
        }
    }
    return slabs;
}

// Whether the ring holds the corners, each once, whatever point it starts from and whichever
// way it runs.
bool RingHasCorners(const std::vector<std::pair<double, double>>& ring,
                    const std::vector<std::pair<double, double>>& corners) {
    if (ring.size() != corners.size() + 1) return false;
    for (const auto& [x, y] : corners) {
        const auto near = [&](const std::pair<double, double>& p) {
            return std::fabs(p.first - x) < kNear && std::fabs(p.second - y) < kNear;
        };
        if (std::count_if(ring.begin(), ring.end() - 1, near) != 1) return false;
    }
    return true;
}

void ExpectNumbersNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(actual[k], expected[k], kNear) << k;
    }
}

void ExpectSameObjects(const std::map<std::string, ObjectShape>& actual,
                       const std::map<std::string, ObjectShape>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [id, shape] : expected) {
        SCOPED_TRACE(id);
        ASSERT_EQ(actual.count(id), 1u);
        const ObjectShape& other = actual.at(id);
        EXPECT_NEAR(other.x, shape.x, kNear);
        EXPECT_NEAR(other.y, shape.y, kNear);
        EXPECT_NEAR(other.level, shape.level, kNear);
        EXPECT_NEAR(other.angle, shape.angle, kNear);
        ExpectNumbersNear(Numbers(other.plan), Numbers(shape.plan));
        ExpectNumbersNear(Numbers(other.body), Numbers(shape.body));
    }
}

// The x and y of the plan statements of one kind ("HOTSPOT2" or the vertices of "POLY2_").
std::vector<std::pair<double, double>> PlanPoints(const std::string& plan, const char* kind) {
    std::vector<std::pair<double, double>> points;
    if (std::string(kind) == "HOTSPOT2") {
        static const std::regex kHotspot("HOTSPOT2  (-?[0-9.]+),(-?[0-9.]+)");
        for (std::sregex_iterator it(plan.begin(), plan.end(), kHotspot), end; it != end; ++it) {
            points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
        }
        return points;
    }
    static const std::regex kVertex(",\n (-?[0-9.]+),(-?[0-9.]+),1");
    for (std::sregex_iterator it(plan.begin(), plan.end(), kVertex), end; it != end; ++it) {
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    }
    return points;
}

class TectoraSaveSegmentFramesTest : public SaveRoundTripTest {
protected:
    TectoraSaveSegmentFramesTest()
        : SaveRoundTripTest("save_segment_frames", "extrusions/fixtures") {}

    // The objects the open of the fixture makes, the fixture saved by the script: the file
    // written opens with the same objects, body and plan. None when the save fails.
    std::map<std::string, ObjectShape> ObjectsThroughSave(const char* fixture,
                                                          const char* script) {
        const ToolRun run = OpenAndSave(fixture, script);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        if (run.exitCode != 0) return {};
        const auto opened = Objects(OpenedDump(fixture, "opened"));
        ExpectSameObjects(Objects(OpenedDump("out.ifc", "reopened")), opened);
        return opened;
    }
};

}  // namespace

// A floor whose segment starts one thickness below its placement, and one whose box corner
// lies there, have their tops at the placement; saved anew or into the file opened, the
// re-opened floors stand at the same levels.
TEST_F(TectoraSaveSegmentFramesTest, AFloorDrawnBelowItsPlacementKeepsItsLevel) {
    for (const char* script : {kNoReloading, kReloadOriginal}) {
        SCOPED_TRACE(script);
        const ToolRun run = OpenAndSave("floor-drawn-down.ifc", script);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const auto opened = Slabs(OpenedDump("floor-drawn-down.ifc", "opened"));
        const std::map<std::string, std::pair<double, double>> expected = {
            {"0FloorDnFloor0000040", {3.0, 0.25}}, {"0FloorDnFloor0000057", {3.0, 0.2}}};
        ASSERT_EQ(opened.size(), expected.size());
        const auto reopened = Slabs(OpenedDump("out.ifc", "reopened"));
        ASSERT_EQ(reopened.size(), expected.size());
        for (const auto& [id, values] : expected) {
            SCOPED_TRACE(id);
            EXPECT_NEAR(opened.at(id).first, values.first, kNear);
            EXPECT_NEAR(opened.at(id).second, values.second, kNear);
            EXPECT_NEAR(reopened.at(id).first, values.first, kNear);
            EXPECT_NEAR(reopened.at(id).second, values.second, kNear);
        }
    }
}

// Floors whose shape points down: a segment along -Z (with a hole of the same kind), a segment
// upright under a placement along -Z, and a box under such a placement. Each hangs below its
// origin and lies in plan where the file draws it, not mirrored; saved anew or into the file
// opened, it reads back the same.
TEST_F(TectoraSaveSegmentFramesTest, AFloorPointingDownComesInWhereTheFileDrawsIt) {
    struct Case {
        const char* id;
        double level;
        double thickness;
        std::vector<std::vector<std::pair<double, double>>> contours;
    };
    const std::vector<Case> cases = {
        {"0FloorPdFloor0000038",
         3.0,
         0.25,
         {{{1, -2}, {6, -2}, {6, 2}, {1, 2}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}}},
        {"0FloorPdFloor0000057", 3.0, 0.25, {{{10, -2}, {15, -2}, {15, 2}, {10, 2}}}},
        {"0FloorPdFloor0000066", 3.0, 0.2, {{{20, 0}, {23, 0}, {23, 2}, {20, 2}}}},
    };
    for (const char* script : {kNoReloading, kReloadOriginal}) {
        SCOPED_TRACE(script);
        const ToolRun run = OpenAndSave("floor-pointing-down.ifc", script);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        for (const auto& [file, parts] :
             {std::pair{"floor-pointing-down.ifc", "opened"}, std::pair{"out.ifc", "reopened"}}) {
            SCOPED_TRACE(file);
            const auto slabs = SlabShapes(OpenedDump(file, parts));
            ASSERT_EQ(slabs.size(), cases.size());
            for (const Case& c : cases) {
                SCOPED_TRACE(c.id);
                ASSERT_EQ(slabs.count(c.id), 1u);
                const SlabShape& slab = slabs.at(c.id);
                EXPECT_NEAR(slab.level, c.level, kNear);
                EXPECT_NEAR(slab.thickness, c.thickness, kNear);
                ASSERT_EQ(slab.contours.size(), c.contours.size());
                for (std::size_t k = 0; k < c.contours.size(); ++k) {
                    EXPECT_TRUE(RingHasCorners(slab.contours[k], c.contours[k])) << k;
                }
            }
        }
    }
}

// Saved into a twin where each of those floors stands 2 further along x, the host wins: the
// floors are placed anew and read back where the file opened first had them, as every save
// after.
TEST_F(TectoraSaveSegmentFramesTest, AFloorPointingDownMovedByTheSaveStaysWhereTheHostHasIt) {
    const std::string fixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/";
    const std::string fault = CheckReloadOtherRoundTrip(
        fixtures + "floor-pointing-down.ifc", fixtures + "floor-pointing-down-twin.ifc",
        FreshTestFolder("save_segment_frames", "pointing-down-twin"));
    EXPECT_EQ(fault, "");
}

// Two segments along X, a brick 2 long and a cylinder 1 long: the plan runs 3 along x, and
// saved anew (every segment written along its own axis) or into the file opened, the body and
// plan read back the same.
TEST_F(TectoraSaveSegmentFramesTest, AHorizontalStackKeepsItsBody) {
    for (const char* script : {kNoReloading, kReloadOriginal}) {
        SCOPED_TRACE(script);
        const auto opened = ObjectsThroughSave("segment-frames.ifc", script);
        ASSERT_EQ(opened.count("0SegFrCovering000041"), 1u);
        const ObjectShape& stack = opened.at("0SegFrCovering000041");
        EXPECT_NEAR(stack.x, 1.0, kNear);
        EXPECT_NEAR(stack.y, 1.0, kNear);
        EXPECT_NEAR(stack.angle, 0.0, kNear);
        double low = 1e9;
        double high = -1e9;
        for (const auto& [x, y] : PlanPoints(stack.plan, "HOTSPOT2")) {
            low = std::min(low, x);
            high = std::max(high, x);
        }
        EXPECT_NEAR(low, 0.0, kNear);
        EXPECT_NEAR(high, 3.0, kNear);
    }
}

// A segment along (0.8, 0.6, 0) turns its object by 36.87 degrees; a segment whose Position is
// moved (0.5, 0.25) and turned 90 degrees moves and turns its object, its filled outline lying
// on its edges' ends. Saved and opened again, both read back the same.
TEST_F(TectoraSaveSegmentFramesTest, ASegmentsOwnFramePlacesItsObject) {
    for (const char* script : {kNoReloading, kReloadOriginal}) {
        SCOPED_TRACE(script);
        const ToolRun run = OpenAndSave("segment-frames.ifc", script);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const auto opened = Objects(OpenedDump("segment-frames.ifc", "opened"));
        struct Case {
            const char* id;
            double x, y, level, angle;
        };
        const Case cases[] = {
            {"0SegFrCovering000059", 3.0, 4.0, 1.0, std::atan2(0.6, 0.8)},
            {"0SegFrCovering000070", 6.5, 1.25, 0.0, std::atan2(1.0, 0.0)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            const ObjectShape& shape = opened.at(c.id);
            EXPECT_NEAR(shape.x, c.x, kNear);
            EXPECT_NEAR(shape.y, c.y, kNear);
            EXPECT_NEAR(shape.level, c.level, kNear);
            EXPECT_NEAR(shape.angle, c.angle, kNear);
        }
        // The turned segment's outline, 0.4 x 0.2 from the object's origin, in both plan
        // statements.
        const std::string& plan = opened.at("0SegFrCovering000070").plan;
        const std::vector<std::pair<double, double>> corners = {
            {0.0, 0.0}, {0.4, 0.0}, {0.4, 0.2}, {0.0, 0.2}, {0.0, 0.0}};
        const auto outline = PlanPoints(plan, "POLY2_");
        ASSERT_EQ(outline.size(), corners.size());
        const auto hotspots = PlanPoints(plan, "HOTSPOT2");
        for (std::size_t k = 0; k < corners.size(); ++k) {
            EXPECT_NEAR(outline[k].first, corners[k].first, kNear) << k;
            EXPECT_NEAR(outline[k].second, corners[k].second, kNear) << k;
            EXPECT_TRUE(std::any_of(hotspots.begin(), hotspots.end(), [&](const auto& h) {
                return std::fabs(h.first - corners[k].first) < kNear &&
                       std::fabs(h.second - corners[k].second) < kNear;
            })) << k;
        }
        ExpectSameObjects(Objects(OpenedDump("out.ifc", "reopened")), opened);
    }
}

// Saved into a twin where the covering of the moved and turned segment stands 2 further along
// x, the host wins: the covering gets a new placement, its product's own, under which its
// segment keeps its Position, and the re-opened covering stands where the host had it.
TEST_F(TectoraSaveSegmentFramesTest, AMovedObjectKeepsItsSegmentsFrameUnderItsNewPlacement) {
    const ToolRun run = OpenAndSave("segment-frames.ifc", kReloadOther, "segment-frames-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string saved = Written();
    EXPECT_NE(saved.find("IFCCARTESIANPOINT ((6., 1., 0.))"), std::string::npos) << saved;
    ExpectSameObjects(Objects(OpenedDump("out.ifc", "reopened")),
                      Objects(OpenedDump("segment-frames.ifc", "opened")));
}

// Two round segments stacked downward from the placement, each along -Z: the first hangs from
// the placement as the second does from its foot, its body turned over (the script's first
// frame turns Z down), not set upright above it; saved anew or into the file opened, the body
// and plan read back the same.
TEST_F(TectoraSaveSegmentFramesTest, AStackHangingDownKeepsItsFirstSegmentBelowThePlacement) {
    for (const char* script : {kNoReloading, kReloadOriginal}) {
        SCOPED_TRACE(script);
        const auto opened = ObjectsThroughSave("downward-segments.ifc", script);
        ASSERT_EQ(opened.count("0SegDnCovering000041"), 1u);
        const ObjectShape& stack = opened.at("0SegDnCovering000041");
        EXPECT_NEAR(stack.level, 2.0, kNear);
        // XFORM's twelve numbers, the third row's third the Z axis's own z.
        const std::vector<double> body = Numbers(stack.body);
        ASSERT_GE(body.size(), 12u);
        EXPECT_NEAR(body[10], -1.0, kNear);
        EXPECT_NEAR(body[11], 0.0, kNear);
    }
}

}  // namespace tectora_save_segment_frames_test
