// End-to-end runs of `tectora open` on files whose site has a faceted B-rep: the host element it
// becomes, and the site that a save of the host model writes from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_site_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fresh folder of this run with the library and options folders the add-on writes into.
std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("tectora-site-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "library");
    std::filesystem::create_directories(folder / "options");
    return folder;
}

// Opens the fixture of tests/exchange/fixtures from the folder, with the JSON dump, and the
// further arguments.
ToolRun OpenSite(const std::filesystem::path& folder, const std::string& fixture,
                 const std::string& more = "") {
    return RunToolKeepingErrorsApart(
        "cd " + folder.string() + " && " + kTool + " open " + std::string(LINTEL_TEST_DIR) +
        "/exchange/fixtures/" + fixture +
        " --library-folder library --options-folder options --json project.json" + more);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The record #n of an IFC text, from its "=" to its ";".
std::string Record(const std::string& text, const std::string& reference) {
    const std::size_t at = text.find("\n" + reference + " = ");
    if (at == std::string::npos) return "";
    const std::size_t start = text.find('=', at) + 2;
    return text.substr(start, text.find(";\n", start) - start);
}

}  // namespace

TEST(TectoraSiteTest, ASiteBrepOpensAsAnObjectOfAGeneratedPartCarryingTheSitesIdentity) {
    const std::filesystem::path folder = Folder("brep");
    const ToolRun run = OpenSite(folder, "site-brep.ifc");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "\nelements: 1\n  object (6): 1\nlibrary parts: 1\n")) << run.out;
    const nlohmann::json dump = nlohmann::json::parse(ReadText((folder / "project.json").string()));
    const nlohmann::json& object = dump.at("elements").at("object").at(0);
    EXPECT_EQ(object.at("userData").at("globalId"), "2sSiteBrep0000000007");
    EXPECT_EQ(object.at("userData").at("instance"), 53);
}

TEST(TectoraSiteTest, TheSiteObjectIsOnTheObjectLayer) {
    const std::filesystem::path folder = Folder("layer");
    const ToolRun run = OpenSite(folder, "site-brep.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const nlohmann::json dump = nlohmann::json::parse(ReadText((folder / "project.json").string()));
    const int layer = dump.at("elements").at("object").at(0).at("layer");
    std::string name;
    for (const nlohmann::json& entry : dump.at("attributes").at("layers")) {
        if (entry.at("index") == layer) name = entry.at("name");
    }
    EXPECT_EQ(name, "OBJECT LAYER");
}

TEST(TectoraSiteTest, ASiteWithTheMeshParameterSetOpensAsAHostMesh) {
    const std::filesystem::path folder = Folder("mesh");
    const ToolRun run = OpenSite(folder, "site-mesh.ifc");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "\nelements: 1\n  mesh (10): 1\nlibrary parts: 0\n")) << run.out;
}

// Without reloading, the save writes a new model whose new site takes the first mesh.
TEST(TectoraSiteTest, SavingWithTheFirstMeshAsSiteWritesItsShapeAndParameterSet) {
    const std::filesystem::path folder = Folder("save");
    std::ofstream(folder / "dialogs.txt")
        << "32610 value 7 1\n32610 click 1\n32560 value 2 2\n32580 click 1\n";
    const ToolRun run = OpenSite(folder, "site-mesh.ifc", " --dialogs dialogs.txt --save out.ifc");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "\nopen: imported\nsave: written\n")) << run.out;
    std::string written = ReadText((folder / "out.ifc").string());
    std::erase(written, '\r');

    std::smatch match;
    const std::regex site(
        R"(\n#\d+ = IFCSITE \('[^']+', #\d+, \(\), \(\), \((#\d+)\), #\d+, (#\d+),)");
    ASSERT_TRUE(std::regex_search(written, match, site)) << written;
    const std::string properties = match[1].str();
    const std::string shape = Record(written, match[2].str());
    ASSERT_TRUE(std::regex_match(
        shape, match, std::regex(R"(IFCPRODUCTSHAPE \('[^']+', \((#\d+), (#\d+)\), 'Site'\))")))
        << shape;
    EXPECT_TRUE(Contains(Record(written, match[1].str()), ".ARBITRARY., 'ExpGeom-Arbitrary')"))
        << Record(written, match[1].str());
    EXPECT_TRUE(Contains(Record(written, match[2].str()), ".BOUNDINGBOX., 'SITE')"))
        << Record(written, match[2].str());
    const std::string outer = Record(written, properties);
    ASSERT_TRUE(std::regex_match(
        outer, match, std::regex(R"(IFCPROPERTYSET \('[^']+', 'Orvane TC80', \((#\d+)\)\))")))
        << outer;
    EXPECT_TRUE(Contains(Record(written, match[1].str()), "'MESH'"))
        << Record(written, match[1].str());
}

}  // namespace tectora_site_test
