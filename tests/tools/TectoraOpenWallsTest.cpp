// End-to-end runs of `tectora open` on storeys of walls: the elements made and their dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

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
