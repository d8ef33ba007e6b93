// End-to-end runs of `tectora open … --save` on projects whose saved file must give back what was
// opened or edited: a polygonal wall above its storey, a team without roles, and the openings of
// a wall that the open could not make host elements of.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_edits_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

// The line of the written file that holds instance #n; empty when there is none.
std::string WrittenLine(const std::string& text, int n) {
    const std::string key = "\n#" + std::to_string(n) + " = ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

class TectoraSaveEditsTest : public SaveRoundTripTest {
protected:
    TectoraSaveEditsTest() : SaveRoundTripTest("save_edits", "walls/fixtures") {}
};

// The pentagon prism stands 500 above its storey and is 3000 high. Saved into a new file it
// comes back as it was; synchronized with the file it came from it is unchanged, so its IfcWall
// keeps its placement and shape, and it still comes back 3 high.
TEST_F(TectoraSaveEditsTest, APolygonalWallAboveItsStoreyKeepsItsHeight) {
    for (const char* script : {kNoReloading, kReloadOriginal}) {
        SCOPED_TRACE(script);
        const ToolRun run = OpenAndSave("pentagon-wall.ifc", script);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const nlohmann::json dump = OpenedDump("out.ifc");
        ASSERT_EQ(dump.at("elements").at("wall").size(), 1u);
        const nlohmann::json& wall = dump.at("elements").at("wall").at(0);
        EXPECT_NEAR(wall.at("height").get<double>(), 3.0, 1e-9);
        EXPECT_NEAR(wall.at("baseOffset").get<double>(), 0.5, 1e-9);
        EXPECT_EQ(wall.at("userData").at("globalId"), "0PentaWall0000000087");
        if (std::string(script) == kReloadOriginal) {
            EXPECT_EQ(WrittenLine(Written(), 87),
                      "#87 = IFCWALL ('0PentaWall0000000087', #1, (), (), (), #86, #83, $, $, *, "
                      ".SOLIDWALL., #100, $, $);");
        }
    }
}

// The open gives the person, the organisation and the person and organisation of the team
// role 0; the saved file lists them without roles, checks without error and gives role 0 again.
TEST_F(TectoraSaveEditsTest, ATeamWithoutRolesSavesToAValidFile) {
    fixtures_ = std::string(LINTEL_TEST_DIR) + "/exchange/fixtures/";
    const ToolRun run = OpenAndSave("role0-team.ifc", kNoReloading);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string written = Written();
    EXPECT_EQ(written.find("IFCACTORROLE ($"), std::string::npos) << written;
    EXPECT_NE(written.find("IFCORGANIZATION ('Role-less Office', (#"), std::string::npos);
    const ToolRun check = CheckWritten();
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("errors: 0,"), std::string::npos) << check.out;
    const nlohmann::json dump = OpenedDump("out.ifc");
    std::size_t actors = 0;
    for (const nlohmann::json& section : dump.at("addOnData").at("Lintel").at("sections")) {
        if (!section.contains("actors")) continue;
        for (const nlohmann::json& actor : section.at("actors")) {
            EXPECT_EQ(actor.at("role"), 0) << actor;
            ++actors;
        }
    }
    EXPECT_EQ(actors, 3u);
}

// The wall's opening filled by a column is reported by the open and made nothing of; the user
// deletes the hole. Synchronized into the file, the hole's opening is marked deleted, while the
// column's opening stays as it was with its filling, and so do the window and its opening.
TEST_F(TectoraSaveEditsTest, AnOpeningTheOpenCouldNotRepresentIsKept) {
    fs::copy_file(fixtures_ + "skipped-opening.ifc", folder_ / "work.ifc");
    std::ofstream(folder_ / "dialogs.txt", std::ios::binary) << kReloadOriginal;
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd " + folder_.string() + " && " + kTool +
        " open work.ifc --options-folder options --library-folder parts --delete 5:1"
        " --dialogs dialogs.txt --save work.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Unknown filler in wall, not handled (#61)"), std::string::npos)
        << run.out;
    const std::string written = ReadTextWithoutCr(folder_ / "work.ifc");
    // Kept as read: the column's opening, its voids and fills relations and the column.
    for (const int n : {56, 57, 61, 62, 76, 81, 82}) {
        const std::string line = WrittenLine(written, n);
        EXPECT_NE(line.find(", #1, ("), std::string::npos) << line;
    }
    // The deleted hole's opening records its deletion in an owner history of its own.
    const std::string hole = WrittenLine(written, 96);
    EXPECT_EQ(hole.find(", #1, ("), std::string::npos) << hole;
    const nlohmann::json dump = OpenedDump("work.ifc");
    EXPECT_FALSE(dump.at("elements").contains("door")) << dump.at("elements");
    EXPECT_EQ(dump.at("elements").at("window").size(), 1u);
}

}  // namespace

}  // namespace tectora_save_edits_test
