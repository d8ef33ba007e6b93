// Doors, windows and empty holes that stand elsewhere in the other file, with the whole wall or
// slid along it, or that the other file lost: saved with "Reload other IFC file" into that file,
// each is written back where the source has it. The opening keeps the shape the source gives it (here one that begins
// before the wall's face and runs deeper than the wall), the leaf its frame in the opening. A leaf
// the file places in the storey or the building, not in its opening, is written where the host
// has it when the other file moved it; one the other file holds as the source does stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_twin_openings_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/twin-openings/";

// The opening of most sources, which begins before the wall's face, 0.1726 deep.
constexpr char kOpening[] = "FZt2rNZn95AXAXHea6Fp";

struct TwinCase {
    const char* source;
    const char* twin;
    // The opening whose own shape is kept, and the depth that shape gives it.
    const char* opening = kOpening;
    const char* depth = "0.1726";
};

const TwinCase kTwins[] = {
    // The wall moved in the twin; its window and the window's opening moved with it.
    {"wall-moved-hole-before-face.ifc", "wall-moved-hole-before-face-twin.ifc"},
    // The window's opening slid 0.5 along the wall, the leaf, placed in the opening's placement,
    // with it.
    {"opening-slid-hole-before-face.ifc", "opening-slid-hole-before-face-twin.ifc"},
    // The same with the leaf placed in the wall.
    {"leaf-in-wall-slid.ifc", "leaf-in-wall-slid-twin.ifc"},
    // An empty hole whose wall moved.
    {"empty-hole-wall-moved.ifc", "empty-hole-wall-moved-twin.ifc"},
    // The opening placed in the wall's placement itself, which moved in the twin: the wall's new
    // placement leaves the opening and its leaf behind unless they are placed anew.
    {"opening-in-wall-placement.ifc", "opening-in-wall-placement-twin.ifc"},
    // The same, the window lost in the twin, its opening left: the window fills it again, and
    // the opening, left behind in the wall's former placement, is carried with its own shape.
    {"opening-in-wall-placement.ifc", "opening-in-wall-placement-window-lost-twin.ifc"},
    // A window and a door that their property sets make narrower than their holes, the door
    // framed from the other face and set in, both lost in the twin: each fills its hole again,
    // in its middle, the leaf framed at the hole's edge, the door's threshold not its reveal.
    {"narrowed-by-set.ifc", "narrowed-by-set-twin.ifc"},
    // The window's opening slid as above, and the wall 1.3 times as thick in the twin, its body
    // shifted across: the slid opening is carried back with its own shape, measured between the
    // faces of the wall as it is written back, not cut anew from the thicker wall's face.
    {"thicker-wall-opening-slid.ifc", "thicker-wall-opening-slid-twin.ifc"},
    // A door whose leaf the source frames in its opening's extrusion (millimetres), lost in the
    // twin, its opening kept: the leaf is framed there again, where the source has it, and the
    // opening keeps its place and its 31.5 deep shape.
    {"door-lost-leaf-in-opening.ifc", "door-lost-leaf-in-opening-twin.ifc",
     "fTr5qkuUjvQBUmZ2TNgf", "31.5"},
    // A door in a curved wall, its opening deeper than the wall, slid with its opening in the
    // twin along the wall's X axis, a chord that takes its leaf out of the wall: along an arc
    // the opening does not slide by a shift in the wall's frame, it is carried with the leaf
    // back to the source's place and reveal.
    {"curved-wall-door-slid.ifc", "curved-wall-door-slid-twin.ifc", "6zOaOaXKPi0RR4EMEgB7",
     "0.465874"},
    // The same with the wall moved as well, its placement written anew: the opening and its
    // leaf are read back on the wall as written.
    {"curved-wall-door-slid.ifc", "curved-wall-door-slid-wall-moved-twin.ifc",
     "6zOaOaXKPi0RR4EMEgB7", "0.465874"},
    // A window in a curved wall 390 m out (millimetres), framed 0.001 mm beyond its opening's
    // edge, its opening slid along the wall in the twin: the opening is carried back with its
    // own axes to where the window reads at the source's place, not to where its leaf would
    // stand at the edge of the host's hole.
    {"curved-window-leaf-beyond-edge.ifc", "curved-window-leaf-beyond-edge-twin.ifc",
     "Q8PppQxgTwqAmQSRkkg8", "171.288"},
};

// Each door and window of an open's dump, by GlobalId.
std::map<std::string, nlohmann::json> Fillings(const std::filesystem::path& dump) {
    std::map<std::string, nlohmann::json> fillings;
    const nlohmann::json json = nlohmann::json::parse(ReadFileText(dump), nullptr, false);
    if (json.is_discarded() || !json.contains("elements")) return fillings;
    for (const char* kind : {"door", "window"}) {
        if (!json["elements"].contains(kind)) continue;
        for (const nlohmann::json& element : json["elements"][kind]) {
            const nlohmann::json id = element.value("userData", nlohmann::json::object());
            if (!id.contains("globalId")) continue;
            fillings[id["globalId"].get<std::string>()] = element;
        }
    }
    return fillings;
}

// The library-part parameters of each door and window of an open's dump, by GlobalId.
std::map<std::string, nlohmann::json> FillingParameters(const std::filesystem::path& dump) {
    std::map<std::string, nlohmann::json> parameters;
    for (const auto& [id, element] : Fillings(dump)) {
        parameters[id] = element.value("parameters", nlohmann::json::object());
    }
    return parameters;
}

std::map<std::string, WorldFrame> OpeningAndLeafFrames(const std::filesystem::path& file) {
    static const std::set<std::string> kEntities = {"IFCOPENINGELEMENT", "IFCDOOR", "IFCWINDOW"};
    return ProductWorldFrames(CanonicalRecords(ReadTextWithoutCr(file)), kEntities);
}


class TwinOpenings : public ::testing::TestWithParam<TwinCase> {};

TEST_P(TwinOpenings, EachOpeningAndLeafComesBackWhereTheSourceHasIt) {
    const TwinCase& c = GetParam();
    const std::string name = std::filesystem::path(c.twin).stem().string();
    const std::filesystem::path folder = FreshTestFolder("twin-openings", name);
    const std::string fault =
        CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + c.twin, folder);
    ASSERT_EQ(fault, "") << c.source;
    const std::map<std::string, WorldFrame> before = OpeningAndLeafFrames(kFixtures + c.source);
    ASSERT_FALSE(before.empty());
    // Written into the other file, and kept by the save into itself that follows.
    EXPECT_EQ(FrameDifference(before, OpeningAndLeafFrames(folder / "out.ifc")), "") << c.source;
    // The parameters of the library parts come back as the source's open gave them: the
    // harness numbers its steps, the source's open first, the save second, the open of the
    // other file written into third.
    const std::map<std::string, nlohmann::json> opened = FillingParameters(folder / "open-1.json");
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(FillingParameters(folder / "open-3.json"), opened) << c.source;
    // Each door and window stands where the source's open has it along its wall (metres), to
    // round-off.
    const std::map<std::string, nlohmann::json> reopened = Fillings(folder / "open-3.json");
    for (const auto& [id, element] : Fillings(folder / "open-1.json")) {
        ASSERT_TRUE(reopened.contains(id)) << c.source << " " << id;
        EXPECT_NEAR(reopened.at(id).value("position", 0.0), element.value("position", 0.0), 1e-9)
            << c.source << " " << id;
    }
    // The opening keeps its own shape (most 0.1726 deep from 0.0289 before the face), not one
    // cut from the face through the wall.
    const std::map<std::string, std::string> written =
        ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc")));
    const auto opening = written.find(c.opening);
    ASSERT_NE(opening, written.end());
    EXPECT_NE(opening->second.find(c.depth), std::string::npos) << opening->second;
}

std::string TwinName(const ::testing::TestParamInfo<TwinCase>& info) {
    return FixtureCaseName(info.param.twin);
}

INSTANTIATE_TEST_SUITE_P(Twins, TwinOpenings, ::testing::ValuesIn(kTwins), TwinName);

// Doors and windows whose leaves the file places in the storey's or the building's frame rather
// than in their openings: an exporter's files in inches, lengths on a raster of 1/64 inch, angles
// in degrees, the site kilometres out. Some leaves stand a raster step or a few beside their
// hole's edge, where the host frames them.
struct LeafTwinCase {
    const char* source;
    const char* twin;
    const char* why;
    // The doors and windows the twin moved, or whose wall it moved (GlobalIds).
    std::set<std::string> moved;
    // The project opened from the source is stored and opened again from its own store before
    // the reload: it keeps the leaves' frames the open saw.
    bool reopened = false;
};

const LeafTwinCase kLeafTwins[] = {
    {"in-wall-moved-20mm.ifc",
     "in-wall-moved-20mm-twin.ifc",
     "a wall moved 19.8 mm across its axis in the twin, its two doors, placed in the storey, "
     "left in place: the wall is written back, the doors stay where they are",
     {"3clYAFTRIZ9iZqm3SThP", "CQd22$GhDdkUL0cjVhW0"}},
    {"in-leaf-along-159mm.ifc",
     "in-leaf-along-159mm-twin.ifc",
     "a window, placed in the building, moved 158.75 mm along its wall in the twin, its opening "
     "left in place: the host holds it as the open made it, and it is written back where the "
     "open read it",
     {}},
    // The source itself as the other file: every leaf stays as the file frames it.
    {"in-wall-moved-20mm.ifc", "in-wall-moved-20mm.ifc", "an unedited twin", {}},
    {"in-leaf-along-159mm.ifc", "in-leaf-along-159mm.ifc", "an unedited twin", {}},
    // The same reloads in the project stored and opened again.
    {"in-wall-moved-20mm.ifc",
     "in-wall-moved-20mm-twin.ifc",
     "a wall moved in the twin, the project opened again",
     {"3clYAFTRIZ9iZqm3SThP", "CQd22$GhDdkUL0cjVhW0"},
     true},
    {"in-wall-moved-20mm.ifc", "in-wall-moved-20mm.ifc", "an unedited twin, the project opened again",
     {}, true},
    {"in-leaf-along-159mm.ifc",
     "in-leaf-along-159mm-twin.ifc",
     "a window moved in the twin, the project opened again: written back where the open read it, "
     "as in the project the open made",
     {},
     true},
};

// The frames of those GlobalIds (in is true) or of the others.
std::map<std::string, WorldFrame> FramesOf(const std::map<std::string, WorldFrame>& frames,
                                           const std::set<std::string>& ids, bool in) {
    std::map<std::string, WorldFrame> chosen;
    for (const auto& [id, frame] : frames) {
        if (ids.contains(id) == in) chosen.emplace(id, frame);
    }
    return chosen;
}

// Opens the source and saves it with the synchronize dialog answered as the script says; the
// frames of the doors and windows of the file written.
std::map<std::string, WorldFrame> SavedLeafFrames(const std::filesystem::path& source,
                                                  const std::filesystem::path& folder,
                                                  const std::string& name,
                                                  const std::string& dialogScript,
                                                  bool reopened = false) {
    const auto quoted = [](const std::filesystem::path& path) { return "'" + path.string() + "'"; };
    const std::filesystem::path dialogs = folder / (name + ".txt");
    const std::filesystem::path written = folder / (name + ".ifc");
    std::ofstream(dialogs) << dialogScript;
    const ToolRun run =
        RunTool(std::string(LINTEL_BIN_DIR) + "/tectora --dialogs " + quoted(dialogs) + " open " +
                quoted(source) + (reopened ? " --reopen" : "") + " --save " + quoted(written) +
                " --method 4 --options-folder " +
                quoted(folder / "options") + " --library-folder " + quoted(folder / "parts"));
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return FillingWorldFrames(CanonicalRecords(ReadTextWithoutCr(written)));
}

class LeafTwins : public ::testing::TestWithParam<LeafTwinCase> {};

TEST_P(LeafTwins, AMovedLeafIsWrittenWhereTheHostHasItAndAnUnmovedOneStays) {
    const LeafTwinCase& c = GetParam();
    const std::filesystem::path folder =
        FreshTestFolder("twin-leaves", std::filesystem::path(c.twin).stem().string() +
                                           (c.reopened ? "-reopened" : ""));
    const std::filesystem::path other = folder / "other.ifc";
    std::filesystem::copy_file(kFixtures + c.twin, other);
    const std::map<std::string, WorldFrame> written =
        SavedLeafFrames(kFixtures + c.source, folder, "reloaded",
                        "32610 click 6\n32610 click 1\nfile " + other.string() + "\n", c.reopened);
    // Where the host has each door and window: where a save writing every element anew from the
    // host ("No Reloading") frames it.
    const std::map<std::string, WorldFrame> host = SavedLeafFrames(
        kFixtures + c.source, folder, "written-anew", "32610 click 7\n32610 click 1\n");
    const std::map<std::string, WorldFrame> source =
        FillingWorldFrames(CanonicalRecords(ReadTextWithoutCr(kFixtures + c.source)));
    ASSERT_FALSE(source.empty());
    ASSERT_EQ(host.size(), source.size());
    // Every door and window the twin moved stands where the host has it, to 1e-6 m; every other
    // one where the file frames it, though the host frames it a raster step or a few beside.
    EXPECT_EQ(FrameDifference(FramesOf(host, c.moved, true), FramesOf(written, c.moved, true)), "")
        << c.why;
    EXPECT_EQ(FrameDifference(FramesOf(source, c.moved, false), FramesOf(written, c.moved, false)),
              "")
        << c.why;
    // The host frames a leaf at its hole's edge, where the source, rounding on its raster,
    // frames some a raster step or a few beside it; none stands farther from the source's.
    constexpr double kSourceRounding = 1.6e-3;  // m, 1/16 inch
    EXPECT_EQ(FrameDifference(source, written, kSourceRounding), "") << c.why;
}

INSTANTIATE_TEST_SUITE_P(Twins, LeafTwins, ::testing::ValuesIn(kLeafTwins),
                         [](const ::testing::TestParamInfo<LeafTwinCase>& info) {
                             return FixtureCaseName(info.param.twin) +
                                    (info.param.reopened ? "Reopened" : "");
                         });

// Doors and windows the host holds as the open made them, whose leaves the file places in the
// storey or the building a raster step inside their hole's jamb (inches on sixteenths, feet on
// 1/64 inch) or in a curved wall, in twins that moved, turned or lengthened their wall or slid
// the leaf: the leaf is written where the open read it, whatever the twin or the wall did, with
// the property sets the file has; what the twin edited comes back where the host has it, by its
// world vertices.
struct OpenedLeafCase {
    const char* source;
    const char* twin;
    const char* why;
    const char* leaf;    // GlobalId of the door or window the host holds as the open made it
    const char* edited;  // GlobalId of the product the twin edited, compared by world vertices
};

const OpenedLeafCase kOpenedLeaves[] = {
    {"door-wall-moved-one-step.ifc", "door-wall-moved-one-step-twin.ifc",
     "the wall moved 1/16 inch across its axis in the twin, the door, placed in the storey, left",
     "Tr40r_yJTZKJigRXGQzm", "yALhlvinr6gLsv_DbEVr"},
    {"door-wall-moved-one-step.ifc", "door-wall-moved-20mm-twin.ifc",
     "the wall moved 20.6 mm across its axis in the twin, the door left", "Tr40r_yJTZKJigRXGQzm",
     "yALhlvinr6gLsv_DbEVr"},
    {"window-slid-one-step.ifc", "window-slid-one-step-twin.ifc",
     "the window, placed in the building, slid 1/64 inch along its wall onto its hole's jamb",
     "wK5Gfkc5uAFaXNmz4DZh", "wK5Gfkc5uAFaXNmz4DZh"},
    {"window-slid-one-step.ifc", "window-wall-turned-twin.ifc",
     "the window's wall turned 1e-4 rad about its start in the twin, its opening with it, the "
     "window, placed in the building, left",
     "wK5Gfkc5uAFaXNmz4DZh", "zvDqXzH$LoQKW82slKyx"},
    {"window-slid-one-step.ifc", "window-opening-widened-twin.ifc",
     "the window's opening widened 1/64 inch in the twin: the opening is written anew, the "
     "window, placed in the building, stays",
     "wK5Gfkc5uAFaXNmz4DZh", "ICAgDPvN2AzOqx7_viOc"},
    // A curved wall's body is swept: its opening, placed in the wall, stands for it.
    {"curved-door-in-storey.ifc", "curved-door-in-storey-wall-moved-twin.ifc",
     "a curved wall moved 20 mm in the twin, its opening with it, the door, placed in the "
     "storey, left",
     "7q475wqsXfQpvHobhJVJ", "6zOaOaXKPi0RR4EMEgB7"},
    {"curved-window-in-wall.ifc", "curved-window-in-wall-slid-twin.ifc",
     "a window, placed in its curved wall (mm), slid 545 mm with its opening along a chord in "
     "the twin: the opening is carried back with its leaf, not written anew, the window set "
     "where the open read it",
     "vpNHpskAKIm4_WaruSLQ", "A9E3_v_EX744xWYxFKe4"},
    {"curved-door-in-storey.ifc", "curved-door-in-storey-wall-longer-twin.ifc",
     "a curved wall swept 0.01 rad further in the twin, the door, placed in the storey, left",
     "7q475wqsXfQpvHobhJVJ", "6zOaOaXKPi0RR4EMEgB7"},
};

// How many records of the entity a resolved product's text holds.
std::size_t CountOf(const std::string& text, const std::string& entity) {
    std::size_t count = 0;
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + entity.size())) {
        ++count;
    }
    return count;
}

class OpenedLeaves : public ::testing::TestWithParam<OpenedLeafCase> {};

TEST_P(OpenedLeaves, TheLeafStaysWhereTheOpenReadItWithTheFilesSets) {
    const OpenedLeafCase& c = GetParam();
    const std::filesystem::path folder =
        FreshTestFolder("twin-opened-leaves", std::filesystem::path(c.twin).stem().string());
    EXPECT_EQ(CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + c.twin, folder,
                                        TwinKeep::kUneditedProducts),
              "")
        << c.why;
    const std::map<int, std::string> source =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + c.source));
    const std::map<int, std::string> twin = CanonicalRecords(ReadTextWithoutCr(kFixtures + c.twin));
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc"));
    // The leaf stands where the source frames it, not at its hole's jamb, where the host would.
    EXPECT_EQ(FrameDifference(FillingWorldFrames(source), FillingWorldFrames(written)), "")
        << c.why;
    // It keeps the twin's property sets: no type definition or occurrence set is added.
    const std::map<std::string, std::string> twinProducts = ResolvedProducts(twin);
    const std::map<std::string, std::string> writtenProducts = ResolvedProducts(written);
    ASSERT_TRUE(twinProducts.contains(c.leaf) && writtenProducts.contains(c.leaf)) << c.why;
    for (const char* entity : {"IFCPROPERTYTYPEDEF", "IFCOCCURRENCEPROPERTYSET"}) {
        EXPECT_EQ(CountOf(writtenProducts.at(c.leaf), entity),
                  CountOf(twinProducts.at(c.leaf), entity))
            << c.why << " " << entity;
    }
    // What the twin edited stands where the source has it.
    const auto before = ProductWorldPoints(source, c.edited);
    const auto after = ProductWorldPoints(written, c.edited);
    ASSERT_TRUE(before.has_value() && after.has_value()) << c.why;
    EXPECT_LE(PointSetDistance(*before, *after), 1e-6) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Twins, OpenedLeaves, ::testing::ValuesIn(kOpenedLeaves),
                         [](const ::testing::TestParamInfo<OpenedLeafCase>& info) {
                             return FixtureCaseName(info.param.twin);
                         });

// One window whose leaf the source places in its opening, its wall, its storey or its building,
// the same frame in the world each time (every placement between them is the identity), and a
// twin that moves the wall along its axis or slides the leaf along it.
struct LeafParentCase {
    const char* name;
    const char* parent;  // the instance the leaf's placement is placed relative to
    const char* twinFrom;
    const char* twinTo;
};

constexpr char kLeafPlacementHead[] = "#150=IFCLOCALPLACEMENT('xBOEWDraOchYj50PcFNG',";
constexpr char kWallOrigin[] = "#77=IFCCARTESIANPOINT((0.,0.,0.));";
constexpr char kWallMoved[] = "#77=IFCCARTESIANPOINT((0.25,0.,0.));";
constexpr char kLeafOrigin[] = "#143=IFCCARTESIANPOINT((0.7686,0.0415,0.7931));";
constexpr char kLeafSlid[] = "#143=IFCCARTESIANPOINT((1.2686,0.0415,0.7931));";

const LeafParentCase kLeafParents[] = {
    // The wall moved: a leaf placed in its opening or its wall moves with it in the twin, one
    // placed in the storey or the building stays; each comes back where the host has it.
    {"InOpeningWallMoved", "#139", kWallOrigin, kWallMoved},
    {"InWallWallMoved", "#111", kWallOrigin, kWallMoved},
    {"InStoreyWallMoved", "#71", kWallOrigin, kWallMoved},
    {"InBuildingWallMoved", "#61", kWallOrigin, kWallMoved},
    // The leaf slid 0.5 along the wall, its opening left in place.
    {"InWallLeafSlid", "#111", kLeafOrigin, kLeafSlid},
    {"InStoreyLeafSlid", "#71", kLeafOrigin, kLeafSlid},
    {"InBuildingLeafSlid", "#61", kLeafOrigin, kLeafSlid},
};

// The text with its one occurrence of from replaced; a test failure when it has none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class LeafParents : public ::testing::TestWithParam<LeafParentCase> {};

TEST_P(LeafParents, TheLeafFollowsItsWallOrStaysWhereTheHostHasIt) {
    const LeafParentCase& c = GetParam();
    const std::filesystem::path folder = FreshTestFolder("twin-leaf-parents", c.name);
    const std::string source = Replaced(ReadTextWithoutCr(kFixtures + "leaf-in-wall-slid.ifc"),
                                        std::string(kLeafPlacementHead) + "#111,",
                                        std::string(kLeafPlacementHead) + c.parent + ",");
    const std::filesystem::path sourceFile = folder / "source.ifc";
    const std::filesystem::path other = folder / "other.ifc";
    std::ofstream(sourceFile) << source;
    std::ofstream(other) << Replaced(source, c.twinFrom, c.twinTo);
    const std::map<std::string, WorldFrame> before = FillingWorldFrames(CanonicalRecords(source));
    ASSERT_EQ(before.size(), 1u);
    const std::map<std::string, WorldFrame> written =
        SavedLeafFrames(sourceFile, folder, "reloaded",
                        "32610 click 6\n32610 click 1\nfile " + other.string() + "\n");
    const std::map<std::string, WorldFrame> host =
        SavedLeafFrames(sourceFile, folder, "written-anew", "32610 click 7\n32610 click 1\n");
    EXPECT_EQ(FrameDifference(host, written), "");
    EXPECT_EQ(FrameDifference(before, written), "");
}

INSTANTIATE_TEST_SUITE_P(Parents, LeafParents, ::testing::ValuesIn(kLeafParents),
                         [](const ::testing::TestParamInfo<LeafParentCase>& info) {
                             return std::string(info.param.name);
                         });

// Elements the reload writes anew, and what stands on their placements: each door, window or
// hole named stands where the source has it and has the source's size, its body measured in the
// world along the leaf's width as written and up (the host writes a leaf's body in its own form,
// a box across the wall, so across the wall it is not compared); each other product named keeps
// its body's points in the world.
struct AnewCase {
    const char* source;
    const char* twin;
    const char* why;
    std::set<std::string> fillings;
    std::set<std::string> products;
    // Objects written anew as faceted faces from extruded segments: measured in the world only.
    ObjectBodies bodies = ObjectBodies::kCompared;
    // Doors and windows written anew as the host has them: each one's body, and its opening,
    // stand where a save writing every element anew from the same source ("No Reloading") puts
    // them, by their world points.
    std::set<std::string> atHost = {};
};

const AnewCase kAnew[] = {
    {"door.ifc", "door-twin-wider.ifc",
     "the door 0.1 m wider in the twin: written anew at the host's width, not with the twin's body",
     {"2bZgPfvdvI2Mqgz4pnTR", "2zUBZvLINCRCyncMYTBH"}, {}},
    {"door-body-in-segment.ifc", "door-body-in-segment-twin-wider.ifc",
     "the door's body placed off its placement in its segment, the door wider in the twin",
     {"QPWhjQBRadvXULF6R6mM", "2zUBZvLINCRCyncMYTBH"}, {}},
    {"door.ifc", "door-wall-moved-1mm-twin.ifc",
     "an unedited door whose wall the twin moved 1 mm", {"2bZgPfvdvI2Mqgz4pnTR"}, {}},
    {"door-body-in-segment.ifc", "door-body-in-segment-wall-moved-1mm-twin.ifc",
     "an unedited door with its body off its placement, its wall moved 1 mm in the twin",
     {"QPWhjQBRadvXULF6R6mM"}, {}},
    {"window-on-wall.ifc", "window-on-wall-slid-twin.ifc",
     "a window placed on its wall, slid 0.3 m with its opening in the twin: its body is the "
     "twin's, carried with its new placement to the host's place",
     {"2bZgPfvdvI2Mqgz4pnTW", "2zUBZvLINCRCyncMYTBH"}, {}},
    {"window-on-wall.ifc", "window-on-wall-twin-wider.ifc",
     "a window placed on its wall, 0.1 m wider in the twin: written anew with the host's body",
     {"2bZgPfvdvI2Mqgz4pnTW", "2zUBZvLINCRCyncMYTBH"}, {}},
    {"curved-wall-window-slid.ifc", "curved-wall-window-slid-twin.ifc",
     "a window placed on its curved wall, without a body of the host's, slid with its opening in "
     "the twin: the twin's faceted body is carried with the new placement to the host's place",
     {"E6$6Gdb0LJ2wqDjzurMj", "vyxDfUX9sRU7LwP7Dv$9"}, {}},
    {"curved-wall-window-slid.ifc", "curved-wall-window-narrowed-twin.ifc",
     "the same window made narrower in the twin: the host's box, written as a solid body, stands "
     "where the source's body is",
     {"E6$6Gdb0LJ2wqDjzurMj"}, {}},
    {"hole-on-wall-placement.ifc", "hole-on-wall-placement-twin-wall-moved.ifc",
     "holes on their wall's own placement (inches), the wall moved 1 m along its axis with them",
     {"h9gULj6HXnPWiNYF2xMX", "$edRaMnEw2pqEQpWX1Zd", "KyI84lOBM0BabXayaxA3"}, {}},
    {"column-on-floor-placement.ifc", "column-on-floor-placement-outline-twin.ifc",
     "a column placed on a floor's placement, the floor's outline made wider in the twin: the "
     "floor is written anew with its frame elsewhere, the unchanged column stays where the host "
     "has it",
     {}, {"1egFWM00000000000012", "1egFWM00000000000031"}},
    {"beam-on-column-placement.ifc", "beam-on-column-placement-column-moved-twin.ifc",
     "a beam placed on a column, the column moved in the twin with the beam on it: the column is "
     "written anew where the host has it and the beam follows it there",
     {}, {"1egFWM00000000000012", "1egFWM00000000000015", "1egFWM00000000000031"}},
    {"furniture-stacked-segments.ifc", "furniture-stacked-segments-deleted-twin.ifc",
     "a leaning desk of two segments and a shelf of three, each segment at the Position where "
     "the one before ends, deleted in the twin: written anew as faceted bodies, no segment is "
     "raised again by the depths below it; the kept table stays",
     {}, {"1egKBW00000000000026", "1egKBW00000000000029", "1egKBW00000000000032"},
     ObjectBodies::kFrameOnly},
    // A door on the placement its wall and opening share, its body set in the opening by its
    // segment's Position: written anew where the host frames it with the host's box, not at the
    // shared frame's origin (the wall's start), both ways.
    {"door-on-wall-placement.ifc", "door-on-wall-placement-twin-moved-wider.ifc",
     "a door on its wall's placement, the wall moved 0.3 m across and the door 0.1 m wider in the "
     "twin",
     {"t0WiUa6g_I1v0$bYudGT", "3bjn9w1DyzWRx3lNK8ew"}, {}, ObjectBodies::kCompared,
     {"t0WiUa6g_I1v0$bYudGT"}},
    {"door-on-wall-placement-twin-moved-wider.ifc", "door-on-wall-placement.ifc",
     "a door on its wall's placement, the wall moved back and the door 0.1 m narrower in the twin",
     {"t0WiUa6g_I1v0$bYudGT", "3bjn9w1DyzWRx3lNK8ew"}, {}, ObjectBodies::kCompared,
     {"t0WiUa6g_I1v0$bYudGT"}},
    // A window on the placement it shares with its opening in the storey (decimetres), both
    // bodies set off it by their segments' Positions, the wall moved 1 mm: the window's opening
    // is written anew, and the window with the host's body where the host frames it, not the
    // twin's body moved with the new placement, both ways.
    {"window-on-storey-body-offset.ifc", "window-on-storey-body-offset-twin-wall-moved.ifc",
     "a window on the storey, its body off its placement, its wall moved 1 mm in the twin",
     {"H_s0lPCJgrE5pfMSKacy", "o2oXQQ80gNr$M9pgL3j2"}, {}, ObjectBodies::kCompared,
     {"H_s0lPCJgrE5pfMSKacy"}},
    {"window-on-storey-body-offset-twin-wall-moved.ifc", "window-on-storey-body-offset.ifc",
     "a window on the storey, its body off its placement, its wall moved back 1 mm in the twin",
     {"H_s0lPCJgrE5pfMSKacy", "o2oXQQ80gNr$M9pgL3j2"}, {}, ObjectBodies::kCompared,
     {"H_s0lPCJgrE5pfMSKacy"}},
    // A wall, its opening and its door on one placement (feet), each body drawn away from it;
    // the twin moves the three bodies 1 m along the wall inside that unchanged placement: the
    // door goes with its carried opening, body and all, and stands where the source has it, not
    // with the twin's body, both ways.
    {"door-on-shared-opening-placement.ifc",
     "door-on-shared-opening-placement-twin-bodies-moved.ifc",
     "a door on the placement its opening and wall share, the bodies moved 1 m in the twin",
     {"yOn$jCO_mMNDcNXTncSm", "yrYebhekDgFKkzAbAhVx"}, {"8G9jRd$AoW5hIIPVGXhg"}},
    {"door-on-shared-opening-placement-twin-bodies-moved.ifc",
     "door-on-shared-opening-placement.ifc",
     "a door on the placement its opening and wall share, the bodies moved back 1 m in the twin",
     {"yOn$jCO_mMNDcNXTncSm", "yrYebhekDgFKkzAbAhVx"}, {"8G9jRd$AoW5hIIPVGXhg"}},
};

class AnewTwins : public ::testing::TestWithParam<AnewCase> {};

TEST_P(AnewTwins, WhatIsWrittenAnewStandsWhereTheSourceHasItWithItsBody) {
    const AnewCase& c = GetParam();
    const std::filesystem::path folder =
        FreshTestFolder("twin-anew", std::filesystem::path(c.twin).stem().string());
    EXPECT_EQ(CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + c.twin, folder,
                                        TwinKeep::kNotChecked, c.bodies),
              "")
        << c.why;
    const std::map<int, std::string> source = CanonicalRecords(ReadTextWithoutCr(kFixtures + c.source));
    const std::map<int, std::string> written = CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc"));
    constexpr double kUp[3] = {0.0, 0.0, 1.0};
    constexpr double kMetre = 1e-6;  // the save's reach: the same value in the world, in metres
    for (const std::string& id : c.fillings) {
        SCOPED_TRACE(id);
        const auto before = ProductWorldPoints(source, id);
        const auto after = ProductWorldPoints(written, id);
        const std::optional<WorldFrame> frame = ProductWorldFrame(written, id);
        ASSERT_TRUE(before.has_value() && after.has_value() && frame.has_value()) << c.why;
        ASSERT_FALSE(after->empty()) << c.why;
        for (const double* direction : {frame->xAxis, kUp}) {
            const auto [from, to] = ExtentAlong(*before, direction);
            const auto [writtenFrom, writtenTo] = ExtentAlong(*after, direction);
            EXPECT_NEAR(writtenFrom, from, kMetre) << c.why;
            EXPECT_NEAR(writtenTo, to, kMetre) << c.why;
        }
    }
    for (const std::string& id : c.products) {
        const auto before = ProductWorldPoints(source, id);
        const auto after = ProductWorldPoints(written, id);
        ASSERT_TRUE(before.has_value() && after.has_value()) << c.why << " " << id;
        EXPECT_LE(PointSetDistance(*before, *after), kMetre) << c.why << " " << id;
    }
    if (c.atHost.empty()) return;
    // Where the host has each such door or window and its opening: where a save writing every
    // element anew from the source puts them.
    const std::filesystem::path anew = folder / "written-anew.ifc";
    std::ofstream(folder / "written-anew.txt") << "32610 click 7\n32610 click 1\n";
    const ToolRun run = RunTool(std::string(LINTEL_BIN_DIR) + "/tectora --dialogs '" +
                                (folder / "written-anew.txt").string() + "' open '" + kFixtures +
                                c.source + "' --save '" + anew.string() + "' --method 5" +
                                " --options-folder '" + (folder / "options").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::map<int, std::string> host = CanonicalRecords(ReadTextWithoutCr(anew));
    for (const std::string& id : c.atHost) {
        SCOPED_TRACE(id);
        const std::string hostOpening = FilledOpening(host, id);
        const std::string writtenOpening = FilledOpening(written, id);
        ASSERT_FALSE(hostOpening.empty() || writtenOpening.empty()) << c.why;
        for (const auto& [hostId, writtenId] :
             {std::pair{id, id}, std::pair{hostOpening, writtenOpening}}) {
            const auto there = ProductWorldPoints(host, hostId);
            const auto here = ProductWorldPoints(written, writtenId);
            ASSERT_TRUE(there.has_value() && here.has_value()) << c.why << " " << writtenId;
            EXPECT_LE(PointSetDistance(*there, *here), kMetre) << c.why << " " << writtenId;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, AnewTwins, ::testing::ValuesIn(kAnew),
                         [](const ::testing::TestParamInfo<AnewCase>& info) {
                             return FixtureCaseName(info.param.twin);
                         });

}  // namespace

}  // namespace tectora_save_twin_openings_test
