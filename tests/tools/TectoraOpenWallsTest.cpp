// End-to-end runs of `tectora open` on storeys of walls: the elements made and their dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_open_walls_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The storeys and elements of the dump, with the running number of each generated part's name
// masked (it changes from run to run).
nlohmann::ordered_json ComparedPart(const nlohmann::ordered_json& dump) {
    nlohmann::ordered_json part;
    part["storeys"] = dump.at("storeys");
    part["elements"] = dump.at("elements");
    const std::string masked =
        std::regex_replace(part.dump(), std::regex("(IFC151[A-Z]{2})[0-9]+"), "$1#");
    return nlohmann::ordered_json::parse(masked);
}

}  // namespace

TEST(TectoraOpenWallsTest, AStoreyOfWallsBecomesHostWallsTheirDoorsWindowsAndHoles) {
    struct Case {
        const char* fixture;
        const char* golden;
        const char* counts;
    };
    const Case cases[] = {
        {"walls.ifc", "walls.json",
         "\nelements: 11\n  wall (1): 6\n  window (4): 2\n  door (5): 2\n  object (6): 1\n"
         "library parts: 2\nopen: imported\n"},
        // Doors and windows by their sets' parts, one by its B-rep leaf, two as simple parts.
        {"doors-windows.ifc", "doors-windows.json",
         "\nelements: 7\n  wall (1): 1\n  window (4): 2\n  door (5): 4\nlibrary parts: 1\n"
         "open: imported\n"},
        // Two walls that almost meet, joined by their path connection: both ends at (4, 0).
        {"connections.ifc", "connections.json",
         "\nelements: 2\n  wall (1): 2\nlibrary parts: 0\nopen: imported\n"},
    };
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    const std::string fixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::filesystem::path folder = temp / "open_walls_parts";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string json = (temp / "open_walls.json").string();
        const ToolRun run =
            RunToolKeepingErrorsApart(kTool + " open --library-folder " + folder.string() +
                                      " --json " + json + " " + fixtures + c.fixture);
        std::filesystem::remove_all(folder);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find(c.counts), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\n  Toolbox Error:     0\n"), std::string::npos) << run.out;

        const nlohmann::ordered_json dump = nlohmann::ordered_json::parse(ReadText(json));
        const nlohmann::ordered_json expected =
            nlohmann::ordered_json::parse(ReadText(fixtures + c.golden));
        EXPECT_EQ(ComparedPart(dump), expected) << ComparedPart(dump).dump(2);
    }
}

// The shipped house: on each storey four upright walls 2.8 high and 0.3 thick whose reference
// lines run clockwise round the 10 x 8 outline, so that their thickness lies inside.
TEST(TectoraOpenWallsTest, TheExampleHousesWallsRunRoundItsOutlineOnBothStoreys) {
    const std::string json =
        (std::filesystem::temp_directory_path() / "open_house_walls.json").string();
    const ToolRun run =
        RunToolKeepingErrorsApart(kTool + " open --json " + json + " " +
                                  std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("\n  Warning: "), std::string::npos) << run.out;

    struct Case {
        const char* globalId;
        int storey;
        double beginX, beginY, endX, endY;
    };
    const Case cases[] = {
        {"3hExampleHouse000017", 0, 10.0, 0.0, 0.0, 0.0},
        {"3hExampleHouse000021", 0, 10.0, 8.0, 10.0, 0.0},
        {"3hExampleHouse000025", 0, 0.0, 8.0, 10.0, 8.0},
        {"3hExampleHouse000029", 0, 0.0, 0.0, 0.0, 8.0},
        {"3hExampleHouse000085", 1, 10.0, 0.0, 0.0, 0.0},
        {"3hExampleHouse000089", 1, 10.0, 8.0, 10.0, 0.0},
        {"3hExampleHouse000093", 1, 0.0, 8.0, 10.0, 8.0},
        {"3hExampleHouse000097", 1, 0.0, 0.0, 0.0, 8.0},
    };
    const nlohmann::json walls = nlohmann::json::parse(ReadText(json)).at("elements").at("wall");
    ASSERT_EQ(walls.size(), std::size(cases));
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Case& c = cases[i];
        const nlohmann::json& wall = walls[i];
        SCOPED_TRACE(c.globalId);
        EXPECT_EQ(wall.at("userData").at("globalId"), c.globalId);
        EXPECT_EQ(wall.at("storey"), c.storey);
        EXPECT_NEAR(wall.at("beginX").get<double>(), c.beginX, 1e-9);
        EXPECT_NEAR(wall.at("beginY").get<double>(), c.beginY, 1e-9);
        EXPECT_NEAR(wall.at("endX").get<double>(), c.endX, 1e-9);
        EXPECT_NEAR(wall.at("endY").get<double>(), c.endY, 1e-9);
        EXPECT_NEAR(wall.at("height").get<double>(), 2.8, 1e-9);
        EXPECT_NEAR(wall.at("thickness").get<double>(), 0.3, 1e-9);
        EXPECT_NEAR(wall.at("baseOffset").get<double>(), 0.0, 1e-9);
    }
}

// Two walls joined end to start on a storey placed at (-3.58, 9.288), their reference lines
// 0.25 beside their bodies, so that the host's lines lie 0.25 across from the file's. Where the
// file's lines meet, neither wall changes; where they fall short, the ends move onto the
// crossing of the host's lines, which then meet.
TEST(TectoraOpenWallsTest, JoinedWallsMeetWhereTheirFileLinesMeet) {
    struct Line {
        double beginX, beginY, endX, endY;
    };
    struct Case {
        const char* fixture;
        Line first;
        Line second;
    };
    const Case cases[] = {
        {"joined-off-centre.ifc", {-3.58, 9.038, 0.42, 9.038}, {0.67, 9.288, 0.67, 12.288}},
        {"joined-off-centre-gap.ifc", {-3.58, 9.038, 0.67, 9.038}, {0.67, 9.038, 0.67, 12.788}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::filesystem::path folder = FreshTestFolder("tectora-open-walls", c.fixture);
        std::filesystem::create_directories(folder / "parts");
        const std::string json = (folder / "project.json").string();
        const ToolRun run = RunToolKeepingErrorsApart(
            kTool + " open --library-folder " + (folder / "parts").string() + " --json " + json +
            " " + LINTEL_TEST_DIR + "/walls/fixtures/" + c.fixture);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const nlohmann::json walls =
            nlohmann::json::parse(ReadText(json)).at("elements").at("wall");
        ASSERT_EQ(walls.size(), 2u);
        const Line* lines[] = {&c.first, &c.second};
        for (std::size_t i = 0; i < 2; ++i) {
            const nlohmann::json& wall = walls[i];
            EXPECT_NEAR(wall.at("beginX").get<double>(), lines[i]->beginX, 1e-9) << i;
            EXPECT_NEAR(wall.at("beginY").get<double>(), lines[i]->beginY, 1e-9) << i;
            EXPECT_NEAR(wall.at("endX").get<double>(), lines[i]->endX, 1e-9) << i;
            EXPECT_NEAR(wall.at("endY").get<double>(), lines[i]->endY, 1e-9) << i;
        }
    }
}

// Four faceted walls of one sloped solid, which is no prism: only a "WALL" set that holds the
// wall (its height, its counted points and gables) rebuilds a host wall from it. A set of a pen
// alone, or of points and gables without the counts that announce them, leaves the solid whole
// as an object of a generated part, the same part as that of the wall without any set.
TEST(TectoraOpenWallsTest, OnlyAWallSetThatHoldsTheWallTurnsASlopedSolidIntoAHostWall) {
    const std::filesystem::path folder = FreshTestFolder("tectora-open-walls", "bare-sets");
    std::filesystem::create_directories(folder / "parts");
    const std::string json = (folder / "project.json").string();
    const ToolRun run = RunToolKeepingErrorsApart(
        kTool + " open --library-folder " + (folder / "parts").string() + " --json " + json +
        " " + LINTEL_TEST_DIR + "/walls/fixtures/walls-bare-sets.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nelements: 4\n  wall (1): 1\n  object (6): 3\nlibrary parts: 3\n"
                           "open: imported\n"),
              std::string::npos)
        << run.out;

    const nlohmann::json dump = nlohmann::json::parse(ReadText(json));
    const nlohmann::json& walls = dump.at("elements").at("wall");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].at("userData").at("instance"), 234) << "W7, whose set holds the wall";
    EXPECT_EQ(walls[0].at("height"), 4.0);
    EXPECT_EQ(walls[0].at("memoData").at("gables").size(), 1u);

    // The 3D script of each object's part, by the wall it came from.
    std::map<int, std::string> solids;
    for (const nlohmann::json& object : dump.at("elements").at("object")) {
        for (const nlohmann::json& part : dump.at("libraryParts")) {
            if (part.at("index") != object.at("libPart")) continue;
            for (const nlohmann::json& section : part.at("sections")) {
                if (section.at("code") != "3DSC") continue;
                solids[object.at("userData").at("instance").get<int>()] =
                    section.at("text").get<std::string>();
            }
        }
    }
    ASSERT_EQ(solids.size(), 3u);
    ASSERT_EQ(solids.count(201), 1u) << "W6, without a set";
    EXPECT_FALSE(solids[201].empty());
    for (const int wall : {256, 265}) {
        SCOPED_TRACE(wall);
        EXPECT_EQ(solids[wall], solids[201]);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace tectora_open_walls_test
