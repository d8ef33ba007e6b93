// One wall with one hole whose cut begins before a face, at it or inside the wall, cut from
// either face, filled by a door whose set is as wide as the hole or narrower; leaves framed from
// either face, opening inward or outward; an empty hole that begins inside the wall; a window
// whose opening profile has a position of its own. Saved with every element written anew ("No
// Reloading"), each leaf stays where the file has it, and the open reads each reveal from the
// face the host measures it from.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"

namespace tectora_save_hole_starts_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/hole-starts/";

const char* const kHoleStarts[] = {
    "before-first-set.ifc",
    "before-first-narrow.ifc",
    "before-second-set.ifc",
    "before-second-narrow.ifc",
    "at-first-set.ifc",
    "at-first-narrow.ifc",
    "at-second-set.ifc",
    "at-second-narrow.ifc",
    "inside-first-set.ifc",
    "inside-first-narrow.ifc",
    "inside-second-set.ifc",
    "inside-second-narrow.ifc",
    "turned-first.ifc",
    "turned-second.ifc",
    "window-profile.ifc",
};

constexpr char kNarrowSet[] =
    "the host door takes the set's width about the middle of the hole and does not hold the "
    "hole's own: the opening written anew is the door's, and the leaf moves with its edge by "
    "half the difference";

// Layouts whose leaf a save that writes every element anew does not yet keep, with the reason.
// One that starts to hold fails the test, so that the list only ever shrinks.
const std::map<std::string, std::string>& Pending() {
    static const std::map<std::string, std::string> pending = {
        {"before-first-narrow.ifc", kNarrowSet},
        {"before-second-narrow.ifc", kNarrowSet},
        {"at-first-narrow.ifc", kNarrowSet},
        {"at-second-narrow.ifc", kNarrowSet},
        {"inside-first-narrow.ifc", kNarrowSet},
        {"inside-second-narrow.ifc", kNarrowSet},
    };
    return pending;
}

class TectoraSaveHoleStartsTest : public SaveRoundTripTest {
protected:
    TectoraSaveHoleStartsTest()
        : SaveRoundTripTest("save_hole_starts", "walls/fixtures/hole-starts") {}
};

// Written anew from the host, every door and window keeps its world frame (origin, X and Z
// within 1e-6 m): the opening is written from the face, the leaf at its reveal from it.
TEST_F(TectoraSaveHoleStartsTest, WrittenAnewEveryLeafKeepsItsFrame) {
    for (const std::string fixture : kHoleStarts) {
        SCOPED_TRACE(fixture);
        SetUp();
        const ToolRun run = OpenAndSave(fixture, kNoReloading);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::map<std::string, WorldFrame> before =
            FillingWorldFrames(CanonicalRecords(ReadTextWithoutCr(kFixtures + fixture)));
        ASSERT_EQ(before.size(), 1u);
        const std::string moved =
            FrameDifference(before, FillingWorldFrames(CanonicalRecords(Written())));
        const auto pending = Pending().find(fixture);
        if (pending == Pending().end()) {
            EXPECT_EQ(moved, "");
        } else {
            EXPECT_NE(moved, "") << "now holds: take it off the pending list";
        }
    }
}

// A set that swings the door outward turns its side over. The host's single-swing part does not
// swing outward, so written anew the door is framed from the other jamb, its X axis turned, and
// its leaf keeps its place: the same distance into the wall and the same middle along it, and
// opened again the same reveal and side.
TEST_F(TectoraSaveHoleStartsTest, WrittenAnewAnOutwardLeafKeepsItsPlace) {
    for (const char* fixture : {"outward-first.ifc", "outward-turned-first.ifc",
                                "outward-second.ifc", "outward-turned-second.ifc"}) {
        SCOPED_TRACE(fixture);
        SetUp();
        const ToolRun run = OpenAndSave(fixture, kNoReloading);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::map<std::string, WorldFrame> before =
            FillingWorldFrames(CanonicalRecords(ReadTextWithoutCr(kFixtures + fixture)));
        const std::map<std::string, WorldFrame> after =
            FillingWorldFrames(CanonicalRecords(Written()));
        ASSERT_EQ(before.size(), 1u);
        ASSERT_EQ(after.size(), 1u);
        const WorldFrame& source = before.begin()->second;
        const WorldFrame& written = after.begin()->second;
        // The door is 1 m wide; the wall runs along X.
        EXPECT_NEAR(written.origin[0] + 0.5 * written.xAxis[0],
                    source.origin[0] + 0.5 * source.xAxis[0], 1e-6);
        EXPECT_NEAR(written.origin[1], source.origin[1], 1e-6);
        EXPECT_NEAR(written.origin[2], source.origin[2], 1e-6);
        const nlohmann::json opened = OpenedDump(fixture);
        const nlohmann::json reopened = OpenedDump("out.ifc", "parts-again");
        for (const char* field : {"reveal", "openingSide"}) {
            EXPECT_NEAR(reopened.at("elements").at("door")[0].at(field).get<double>(),
                        opened.at("elements").at("door")[0].at(field).get<double>(), 1e-9)
                << field;
        }
    }
}

// The reveal is the leaf's distance from the first face (the wall's right side) when the
// opening side is 0, from the second face when it is 1: the opening side tells whether the
// leaf's X axis runs against the wall, whichever face the opening is cut from. Each leaf
// stands 0.06 in from the face its opening enters, the window 0.14. A set that swings the
// door outward turns its side over, and its reveal, the leaf staying where it stands, is then
// measured from the other face.
TEST_F(TectoraSaveHoleStartsTest, TheRevealIsMeasuredFromTheFaceTheOpeningSideNames) {
    struct Case {
        const char* fixture;
        double reveal;
        int openingSide;
    };
    const Case cases[] = {
        {"at-first-set.ifc", 0.06, 0},
        {"turned-first.ifc", 0.06, 1},
        {"at-second-set.ifc", 0.06, 1},
        {"turned-second.ifc", 0.06, 0},
        {"outward-first.ifc", 0.24, 1},
        {"outward-turned-first.ifc", 0.24, 0},
        {"outward-second.ifc", 0.24, 0},
        {"outward-turned-second.ifc", 0.24, 1},
        {"before-second-set.ifc", 0.06, 1},
        {"inside-first-set.ifc", 0.06, 0},
        {"inside-second-set.ifc", 0.06, 1},
        {"window-profile.ifc", 0.14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SetUp();
        std::filesystem::copy_file(kFixtures + c.fixture, folder_ / c.fixture);
        const nlohmann::json opened = OpenedDump(c.fixture);
        const nlohmann::json& elements = opened.at("elements");
        const nlohmann::json& fillings =
            elements.contains("door") ? elements.at("door") : elements.at("window");
        ASSERT_EQ(fillings.size(), 1u);
        EXPECT_NEAR(fillings[0].at("reveal").get<double>(), c.reveal, 1e-9);
        EXPECT_EQ(fillings[0].at("openingSide").get<int>(), c.openingSide);
    }
}

}  // namespace

}  // namespace tectora_save_hole_starts_test
