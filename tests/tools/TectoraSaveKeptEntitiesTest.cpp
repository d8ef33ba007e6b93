// End-to-end saves of projects opened from a file whose elements the export writes as another
// entity than the file gave them (an IfcWall or IfcBuiltIn become objects, the site's shape, a
// free-form space), and of storeys kept in their own buildings: no save adds an element, and
// no GlobalId is written twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_kept_entities_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kTests = std::string(LINTEL_TEST_DIR);

// The lines from "elements:" up to "library parts:" of an open's output: the element counts.
std::string ElementCounts(const std::string& out) {
    const std::size_t from = out.find("\nelements: ");
    const std::size_t to = out.find("\nlibrary parts: ", from);
    return from == std::string::npos ? "<none>" : out.substr(from, to - from);
}

// Runs the tool in the folder; generated library parts go to a folder of each run.
ToolRun RunIn(const std::filesystem::path& folder, const std::string& arguments) {
    static int run = 0;
    const std::string parts = "parts" + std::to_string(++run);
    std::filesystem::create_directories(folder / parts);
    return RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTool +
                                     " --library-folder " + parts + " " + arguments);
}

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// Each save into the held file (and one into a new file) keeps the element counts and the
// entities of the file: the faceted wall, the built-in element and the ramp-shaped wall stay
// as they came, the site's shape stays the site's, the free-form space stays a space.
TEST(TectoraSaveKeptEntitiesTest, SavesAddNoElementWhateverEntityTheExportWouldWrite) {
    struct Case {
        const char* name;
        const char* fixture;
        const char* entity;  // an entity the export would not write for such an element
    };
    const Case cases[] = {
        {"walls", "walls/fixtures/walls.ifc", "IFCWALL "},
        {"objects", "extrusions/fixtures/objects.ifc", "IFCBUILTIN "},
        {"site-brep", "exchange/fixtures/site-brep.ifc", "IFCSITE "},
        {"site-mesh", "exchange/fixtures/site-mesh.ifc", "IFCSITE "},
        {"space-brep", "exchange/fixtures/space-brep.ifc", "IFCSPACE "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = FreshTestFolder("tectora-kept-entities", c.name);
        std::filesystem::copy_file(kTests + "/" + c.fixture, folder / "held.ifc");
        const ToolRun first = RunIn(folder, "open held.ifc");
        ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
        const std::string counts = ElementCounts(first.out);
        // The hand-written fixtures put no blank before the parenthesis, the writer does.
        const std::size_t proxies =
            Count(ReadTextWithoutCr(folder / "held.ifc"), "=IFCPROXY(");

        const ToolRun copy = RunIn(folder, "open held.ifc --save new.ifc --method 5");
        ASSERT_EQ(copy.exitCode, 0) << copy.out << copy.err;
        EXPECT_EQ(ElementCounts(RunIn(folder, "open new.ifc").out), counts) << "a new file";
        const std::string newText = ReadTextWithoutCr(folder / "new.ifc");
        EXPECT_TRUE(GlobalIdsWrittenTwice(newText).empty()) << newText;
        EXPECT_EQ(Count(newText, "IFCPROXY "), proxies) << newText;

        for (int save = 1; save <= 3; ++save) {
            SCOPED_TRACE(save);
            const ToolRun saved = RunIn(folder, "open held.ifc --save held.ifc --method 5");
            ASSERT_EQ(saved.exitCode, 0) << saved.out << saved.err;
            const ToolRun reopened = RunIn(folder, "open held.ifc");
            EXPECT_EQ(ElementCounts(reopened.out), counts) << reopened.out;
            const std::string text = ReadTextWithoutCr(folder / "held.ifc");
            EXPECT_TRUE(GlobalIdsWrittenTwice(text).empty()) << text;
            EXPECT_EQ(Count(text, "IFCPROXY "), proxies) << "no proxy beside the kept instance";
            EXPECT_GE(Count(text, c.entity), 1u) << text;
        }
    }
}

// A storey of the second building that the host still has is exported in that building, once;
// none of it is copied into the first building's containment.
TEST(TectoraSaveKeptEntitiesTest, EachStoreyIsWrittenOnceInItsOwnBuilding) {
    const std::filesystem::path folder = FreshTestFolder("tectora-kept-entities", "buildings");
    std::filesystem::copy_file(kTests + "/exchange/fixtures/two-buildings.ifc",
                               folder / "held.ifc");
    for (const char* target : {"new.ifc", "held.ifc"}) {
        SCOPED_TRACE(target);
        const ToolRun run =
            RunIn(folder, std::string("open held.ifc --save ") + target + " --method 5");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string text = ReadTextWithoutCr(folder / target);
        EXPECT_TRUE(GlobalIdsWrittenTwice(text).empty()) << text;
        EXPECT_EQ(Count(text, "IFCBUILDINGSTOREY "), 2u) << text;
        EXPECT_NE(text.find(".F., #18, (#20), .BUILDINGCONTAINER."), std::string::npos) << text;
        EXPECT_NE(text.find(".F., #22, (#26), .BUILDINGCONTAINER."), std::string::npos) << text;
        const ToolRun reopened = RunIn(folder, std::string("open ") + target);
        EXPECT_NE(reopened.out.find("\nstoreys: 2\n  0: 0.000000 \"Ifc_Storey{#20}\"\n"
                                    "  1: 3.000000 \"Ifc_Storey{#26}\"\n"),
                  std::string::npos)
            << reopened.out;
    }
}

// A storey whose placement chain loops keeps its instance and its Elevation: it stays the host's
// storey at that level, and the save writes no second storey beside it.
TEST(TectoraSaveKeptEntitiesTest, ANewStoreyNeverTakesTheGlobalIdOfAKeptOne) {
    const std::filesystem::path folder = FreshTestFolder("tectora-kept-entities", "cycle");
    std::filesystem::copy_file(kTests + "/geometry/fixtures/placement-cycle.ifc",
                               folder / "held.ifc");
    const ToolRun run = RunIn(folder, "open held.ifc --save new.ifc --method 5");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = ReadTextWithoutCr(folder / "new.ifc");
    EXPECT_TRUE(GlobalIdsWrittenTwice(text).empty()) << text;
    EXPECT_EQ(Count(text, "'3hCycleTest000000007'"), 1u) << text;
    EXPECT_EQ(Count(text, "IFCBUILDINGSTOREY "), 1u) << text;
}

}  // namespace tectora_save_kept_entities_test
