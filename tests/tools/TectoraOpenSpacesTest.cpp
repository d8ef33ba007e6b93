// End-to-end runs of `tectora open` on files holding spaces: the elements, parts and JSON made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_open_spaces_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Opens the fixture with a fresh folder of generated parts and the JSON dump; answers the dump.
nlohmann::json OpenSpaceFixture(const std::string& name, ToolRun& run) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    const std::filesystem::path folder = temp / ("open_" + name + "_parts");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string json = (temp / ("open_" + name + ".json")).string();
    run = RunToolKeepingErrorsApart(kTool + " open --library-folder " + folder.string() +
                                    " --json " + json + " " + std::string(LINTEL_TEST_DIR) +
                                    "/exchange/fixtures/" + name + ".ifc");
    std::filesystem::remove_all(folder);
    return nlohmann::json::parse(ReadText(json));
}

// The text of the part's section of that code, or "<none>".
std::string SectionText(const nlohmann::json& part, const std::string& code) {
    for (const nlohmann::json& section : part.at("sections")) {
        if (section.at("code") == code) return section.value("text", "");
    }
    return "<none>";
}

}  // namespace

TEST(TectoraOpenSpacesTest, ABrepSpaceBecomesAnObjectOfAGeneratedSpacePart) {
    ToolRun run;
    const nlohmann::json dump = OpenSpaceFixture("space-brep", run);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\nelements: 1\n  object (6): 1\nlibrary parts: 1\n"), std::string::npos)
        << run.out;

    ASSERT_EQ(dump.at("libraryParts").size(), 1u);
    const nlohmann::json& part = dump.at("libraryParts").at(0);
    EXPECT_EQ(part.at("name").get<std::string>().rfind("IFC151SP", 0), 0u) << part.at("name");
    EXPECT_EQ(SectionText(part, "IFCS"), "IFCSPACE_ARBITRARY");

    ASSERT_EQ(dump.at("elements").at("object").size(), 1u);
    const nlohmann::json& object = dump.at("elements").at("object").at(0);
    EXPECT_EQ(object.at("userData").at("globalId"), "2sSpaceBrep000000018");
    EXPECT_EQ(object.at("userData").at("instance"), 80);
    EXPECT_EQ(object.at("x"), 1.0);
    EXPECT_EQ(object.at("y"), 2.0);
}

TEST(TectoraOpenSpacesTest, TheSpaceObjectLiesOnTheObjectLayer) {
    ToolRun run;
    const nlohmann::json dump = OpenSpaceFixture("space-brep", run);
    const nlohmann::json& object = dump.at("elements").at("object").at(0);
    std::string layerName;
    for (const nlohmann::json& layer : dump.at("attributes").at("layers")) {
        if (layer.at("index") == object.at("layer")) layerName = layer.at("name");
    }
    EXPECT_EQ(layerName, "OBJECT LAYER");
}

TEST(TectoraOpenSpacesTest, AnExtrudedSpaceBecomesAZoneOnItsStorey) {
    ToolRun run;
    const nlohmann::json dump = OpenSpaceFixture("space-extruded", run);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("\nelements: 1\n  zone (17): 1\nlibrary parts: 0\nopen: imported\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Creation of Space element failed"), std::string::npos) << run.out;

    ASSERT_EQ(dump.at("elements").at("zone").size(), 1u);
    const nlohmann::json& zone = dump.at("elements").at("zone").at(0);
    EXPECT_EQ(zone.at("name"), "Living");
    EXPECT_EQ(zone.at("number"), "0.01");
    EXPECT_EQ(zone.at("level"), 0.0);
    EXPECT_EQ(zone.at("height"), 2.5);
    EXPECT_EQ(zone.at("userData").at("globalId"), "2sSpaceExtr000000018");
}

}  // namespace tectora_open_spaces_test
