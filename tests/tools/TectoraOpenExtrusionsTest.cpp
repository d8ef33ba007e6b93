// End-to-end run of `tectora open` on a storey of columns, beams, coverings, furniture, proxies
// and spaces: the elements and parts made, their dump and the report, in millimetres and metres.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_open_extrusions_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/";

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The storeys, elements and library parts of the dump, with the running number of each
// generated part's name masked (it changes from run to run), and the warning and error lines
// of the printed report.
nlohmann::ordered_json ComparedPart(const nlohmann::ordered_json& dump, const std::string& out) {
    nlohmann::ordered_json part;
    part["storeys"] = dump.at("storeys");
    part["elements"] = dump.at("elements");
    part["libraryParts"] = dump.at("libraryParts");
    const std::string masked =
        std::regex_replace(part.dump(), std::regex("(IFC151[A-Z]{2})[0-9]+"), "$1#");
    part = nlohmann::ordered_json::parse(masked);
    nlohmann::ordered_json& lines = part["reportLines"] = nlohmann::ordered_json::array();
    std::istringstream printed(out);
    for (std::string line; std::getline(printed, line);) {
        const std::size_t text = line.find_first_not_of(' ');
        if (text != std::string::npos &&
            (line.compare(text, 8, "Warning:") == 0 || line.compare(text, 6, "Error:") == 0)) {
            lines.push_back(line.substr(text));
        }
    }
    return part;
}

// Opens the fixture with a fresh folder of generated parts; answers the run and its dump.
nlohmann::ordered_json OpenFixture(const std::string& name, ToolRun& run) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    const std::filesystem::path folder = temp / ("open_" + name + "_parts");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string json = (temp / ("open_" + name + ".json")).string();
    run = RunToolKeepingErrorsApart(kTool + " open --library-folder " + folder.string() +
                                    " --json " + json + " " + kFixtures + name + ".ifc");
    std::filesystem::remove_all(folder);
    return nlohmann::ordered_json::parse(ReadText(json));
}

}  // namespace

TEST(TectoraOpenExtrusionsTest, AStoreyOfExtrusionsBecomesColumnsBeamsZonesAndParts) {
    const nlohmann::ordered_json expected =
        nlohmann::ordered_json::parse(ReadText(kFixtures + "extrusions.json"));
    for (const char* name : {"extrusions", "extrusions-metres"}) {
        SCOPED_TRACE(name);
        ToolRun run;
        const nlohmann::ordered_json dump = OpenFixture(name, run);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("\nelements: 11\n  column (2): 2\n  beam (3): 2\n  object (6): 5\n"
                               "  zone (17): 2\nlibrary parts: 5\nopen: imported\n"),
                  std::string::npos)
            << run.out;
        const nlohmann::ordered_json compared = ComparedPart(dump, run.out);
        EXPECT_EQ(compared, expected) << compared.dump(2);
    }
}

TEST(TectoraOpenExtrusionsTest, FloorsAndRoofSlabsBecomeSlabsRoofsAndAPart) {
    const nlohmann::ordered_json expected =
        nlohmann::ordered_json::parse(ReadText(kFixtures + "slabs-roofs.json"));
    for (const char* name : {"slabs-roofs", "slabs-roofs-metres"}) {
        SCOPED_TRACE(name);
        ToolRun run;
        const nlohmann::ordered_json dump = OpenFixture(name, run);
        ASSERT_EQ(run.exitCode, 0) << run.out;
        for (const char* count : {"  object (6): 1\n", "  slab (8): 4\n", "  roof (9): 2\n",
                                  "library parts: 1\n"}) {
            EXPECT_NE(run.out.find(count), std::string::npos) << count << run.out;
        }
        const nlohmann::ordered_json compared = ComparedPart(dump, run.out);
        EXPECT_EQ(compared, expected) << compared.dump(2);
    }
}

}  // namespace tectora_open_extrusions_test
