// End-to-end saves of elements whose writer fails part-way: a column of one morphed segment of no
// depth, a column whose second segment (morphed, of no depth) fails after the first was written,
// and a curved wall of no height with its door and window. Written anew, such an element is left
// out with a report line naming it and nothing of the attempt stays in the file; saved into a
// file that holds it, the file keeps its own records of the element.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"
#include "tests/tools/UnreferencedInstances.h"

// Named, so that the file's names stay its own in the tests' batches.
namespace writer_failure {

namespace fs = std::filesystem;

struct WriterFailureCase {
    const char* fixture;  // below the tests
    const char* twin;     // below the sources: the file that holds the element as it should be
    const char* kind;     // the host element type the report names
    const char* globalId;
    const char* entity;  // the twin's record of the element
};

const WriterFailureCase kCases[] = {
    {"tools/fixtures/save/column-morphed-depth-0.ifc", "examples/house.ifc", "object",
     "3hExampleHouse000067", "IFCCOLUMN"},
    {"tools/fixtures/save/column-second-segment-fails.ifc", "examples/house.ifc", "object",
     "3hExampleHouse000067", "IFCCOLUMN"},
    {"tools/fixtures/save/curved-wall-height-0.ifc", "tests/walls/fixtures/curved-clockwise.ifc",
     "wall", "0LayoutWall000000102", "IFCWALL"},
};

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Opens the source and saves it to out with the synchronize dialog answered by script.
ToolRun SaveWithDialogs(const fs::path& source, const fs::path& out, const fs::path& folder,
                        const std::string& script, const char* name) {
    const fs::path dialogs = folder / (std::string(name) + ".txt");
    std::ofstream(dialogs, std::ios::binary) << script;
    return RunTool(kTool + " open " + Quoted(source) + " --dialogs " + Quoted(dialogs) +
                   " --save " + Quoted(out) + " --method 4 --options-folder " +
                   Quoted(folder / "options") + " --library-folder " + Quoted(folder / "parts"));
}

std::string ReportLine(const WriterFailureCase& c, const char* end) {
    return std::string("The host ") + c.kind + " 1 (GlobalId '" + c.globalId +
           "') could not be written" + end;
}

bool HoldsRecordOf(const std::string& text, const WriterFailureCase& c) {
    for (const auto& [number, record] : CanonicalRecords(text)) {
        if (record.find(std::string(c.entity) + "('" + c.globalId + "'") != std::string::npos) {
            return true;
        }
    }
    return false;
}

class TectoraSaveWriterFailure : public ::testing::TestWithParam<WriterFailureCase> {};

TEST_P(TectoraSaveWriterFailure, AFailedWriterLeavesNothingOfItsAttemptAndSaysSo) {
    const WriterFailureCase& c = GetParam();
    const fs::path source = fs::path(LINTEL_TEST_DIR) / c.fixture;
    const fs::path folder = FreshTestFolder("save-writer-failure", FixtureCaseName(c.fixture));
    fs::create_directories(folder / "parts");
    const std::string sourceText = ReadTextWithoutCr(source);

    // "No Reloading": every element is written anew, the failed one is left out and named.
    const fs::path fresh = folder / "fresh.ifc";
    const ToolRun anew =
        SaveWithDialogs(source, fresh, folder, "32610 click 7\n32610 click 1\n", "anew");
    EXPECT_EQ(anew.exitCode, 0) << anew.out;
    EXPECT_NE(anew.out.find("save: written"), std::string::npos) << anew.out;
    EXPECT_NE(anew.out.find(ReportLine(c, " and is left out of the file!")), std::string::npos)
        << anew.out;
    const std::string freshText = ReadTextWithoutCr(fresh);
    EXPECT_FALSE(HoldsRecordOf(freshText, c));
    EXPECT_EQ(UnreferencedNewInstances(sourceText, freshText), std::vector<std::string>());

    // "Reload other IFC file" into a file that holds the element: it keeps its records.
    const fs::path twin = fs::path(LINTEL_SOURCE_DIR) / c.twin;
    const fs::path other = folder / "other.ifc";
    fs::copy_file(twin, other);
    const fs::path out = folder / "out.ifc";
    const ToolRun kept = SaveWithDialogs(
        source, out, folder, "32610 click 6\n32610 click 1\nfile " + other.string() + "\n", "kept");
    EXPECT_EQ(kept.exitCode, 0) << kept.out;
    EXPECT_NE(kept.out.find(ReportLine(c, " anew; the file keeps it as it held it!")),
              std::string::npos)
        << kept.out;
    const std::string outText = ReadTextWithoutCr(out);
    EXPECT_TRUE(HoldsRecordOf(outText, c));
    EXPECT_EQ(UnreferencedNewInstances({sourceText, ReadTextWithoutCr(twin)}, outText),
              std::vector<std::string>());
}

std::string CaseName(const ::testing::TestParamInfo<WriterFailureCase>& info) {
    return FixtureCaseName(info.param.fixture);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TectoraSaveWriterFailure, ::testing::ValuesIn(kCases),
                         CaseName);

}  // namespace writer_failure
