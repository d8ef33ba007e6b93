// End-to-end saves of projects the export cannot write as they are (values it makes infinite,
// outlines that collapse to a point) and of a product read without a GlobalId, through the save
// that writes every element anew: a save either writes a file no less valid than its source, or
// says "save: not written", exits 1, names the element and leaves the user's file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_unwritable_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
constexpr const char* kUsersFile = "the user's file\n";

class TectoraSaveUnwritableTest : public SaveRoundTripTest {
protected:
    TectoraSaveUnwritableTest() : SaveRoundTripTest("save-unwritable", "tools/fixtures/save") {}

    int CheckErrors(const fs::path& file) {
        const ToolRun run = RunToolKeepingErrorsApart(kTool + " check " + file.string());
        std::smatch match;
        static const std::regex kErrors("errors: ([0-9]+)");
        EXPECT_TRUE(std::regex_search(run.out, match, kErrors)) << run.out;
        return match.empty() ? -1 : std::stoi(match[1].str());
    }
};

TEST_F(TectoraSaveUnwritableTest, ASaveWritesAFileAsValidAsItsSourceOrLeavesTheUsersFile) {
    enum class Outcome {
        kWritten,        // written, as valid as its source
        kRefusedAtOpen,  // the element is not made at the open; the rest is written
        kNotWritten,     // the save refuses, naming the element
    };
    struct Case {
        const char* fixture;
        Outcome outcome;
        // kRefusedAtOpen: the report line of the open; kNotWritten: the start of the host
        // element the refusal names.
        const char* report;
    };
    const Case cases[] = {
        {"space-circle-r1E300.ifc", Outcome::kNotWritten, "made for the host zone "},
        {"wall-length-1E308.ifc", Outcome::kNotWritten, "made for the host wall "},
        {"column-width-1E308.ifc", Outcome::kNotWritten, "made for the host column "},
        {"roofslab-outline-one-point.ifc", Outcome::kNotWritten, "made for the host roof "},
        {"roof-outline-same.ifc", Outcome::kRefusedAtOpen,
         "Not imported: #519 IFCROOFSLAB, no element could be made of its shape"},
        {"wall-without-globalid.ifc", Outcome::kWritten, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path out = folder_ / "out.ifc";
        std::ofstream(out, std::ios::binary | std::ios::trunc) << kUsersFile;
        const ToolRun run = OpenAndSave(c.fixture, kNoReloading);
        if (c.outcome != Outcome::kNotWritten) {
            EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
            EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(c.report), std::string::npos) << run.out;
            EXPECT_LE(CheckErrors(out), CheckErrors(folder_ / c.fixture));
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_NE(run.out.find("\nsave: not written\n"), std::string::npos) << run.out;
        static const std::regex kRefusal(
            "Error     20057: Instance #[0-9]+ \\(IFC[A-Z]+\\) (made for the host [a-z]+ [0-9]+) "
            "\\(GlobalId "
            "'[^']{20}'\\) would be written invalid; the file is not written!");
        std::smatch refusal;
        ASSERT_TRUE(std::regex_search(run.out, refusal, kRefusal)) << run.out;
        EXPECT_EQ(refusal[1].str().rfind(c.report, 0), 0u) << refusal[0];
        EXPECT_EQ(ReadFileText(out), kUsersFile);
        EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
    }
}

// Saved into the file it came from, an element the export cannot write anew keeps its product as
// read.
TEST_F(TectoraSaveUnwritableTest, SavedIntoItsOwnFileAnElementKeepsItsProductAsRead) {
    for (const char* fixture : {"space-circle-r1E300.ifc", "wall-length-1E308.ifc",
                                "column-width-1E308.ifc"}) {
        SCOPED_TRACE(fixture);
        const ToolRun run = OpenAndSave(fixture, kReloadOriginal);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
        EXPECT_EQ(CheckErrors(folder_ / "out.ifc"), 0);
    }
}

// A product read without a GlobalId is written anew under a fresh one, and two such products
// under two.
TEST_F(TectoraSaveUnwritableTest, AProductReadWithoutAGlobalIdIsWrittenUnderAFreshOne) {
    const ToolRun run = OpenAndSave("wall-without-globalid.ifc", kNoReloading);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string written = Written();
    static const std::regex kWall("IFCWALL *\\('([^']*)'");
    std::set<std::string> ids;
    std::size_t walls = 0;
    for (auto it = std::sregex_iterator(written.begin(), written.end(), kWall);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str().size(), 20u) << (*it)[0];
        ids.insert((*it)[1].str());
        ++walls;
    }
    EXPECT_GT(walls, 1u);
    EXPECT_EQ(ids.size(), walls) << "no two walls share a GlobalId";
    EXPECT_EQ(CheckErrors(folder_ / "out.ifc"), 0);
}

}  // namespace

}  // namespace tectora_save_unwritable_test
