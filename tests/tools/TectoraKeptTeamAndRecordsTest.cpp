// End-to-end runs of what a project and its file keep through a store and an open of the project,
// and through the saves and checks of files whose records the read kept as text: the team the file
// had, every record the file had (a number given twice, two unknown records in a row, a damaged
// record last in its section, a list with an empty element), and a save that writes the project
// anew ("No Reloading"), before and after the project is stored and opened, names each record it
// leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/ToolRun.h"

namespace tectora_kept_team_and_records_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const fs::path kFixtures = fs::path(LINTEL_SOURCE_DIR) / "tests" / "tools" / "fixtures" / "reread";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) {
        trimmed.pop_back();
    }
    const std::size_t at = trimmed.rfind('\n');
    return at == std::string::npos ? trimmed : trimmed.substr(at + 1);
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The team of team-reopened.ifc as a save writes it, and the default actor a project without a
// team gets.
const std::vector<std::string> kFileTeam = {"= IFCPERSON ('Stra\\X2\\00DF\\X0\\e 1'",
                                            "= IFCORGANIZATION ('B\\X2\\00FC\\X0\\ro Office'",
                                            "= IFCPROJECTTEAMREGISTRY ((#"};
const std::string kDefaultActor = "'Buiding Designer Office'";

}  // namespace

// Each row: the file (copied as a.ifc into a folder of its own, with the dialog answers d.txt
// where the run takes any), the command run there, its exit code and last line, a line of the
// report, the files left in the folder, the file looked into afterwards with what it must and
// must not hold, and whether a.ifc is byte for byte as it was.
TEST(TectoraKeptTeamAndRecordsTest, TheTeamAndEveryRecordOfTheFileAreKept) {
    struct Case {
        const char* name;
        const char* fixture;
        const char* dialogs;  // the contents of d.txt; null: none
        const char* command;
        int exitCode;
        const char* lastLine;
        const char* reportLine;
        std::vector<std::string> files;
        const char* result;  // the file looked into
        std::vector<std::string> holds;
        std::vector<std::string> lacks;
        bool unchanged;
    };
    const Case cases[] = {
        {"the team after the project is stored and opened, into a new file",
         "team-reopened.ifc",
         nullptr,
         "open a.ifc --reopen --save n.ifc --method 5",
         0,
         "save: written",
         "",
         {"a.ifc", "n.ifc"},
         "n.ifc",
         kFileTeam,
         {kDefaultActor},
         true},
        {"the team after the project is stored and opened, written anew",
         "team-reopened.ifc",
         "32610 click 7\n32610 click 1\n",
         "--dialogs d.txt open a.ifc --reopen --save n.ifc",
         0,
         "save: written",
         "dialog: IFC 1.51 Synchronize Option (32610): item 1",
         {"a.ifc", "d.txt", "n.ifc"},
         "n.ifc",
         kFileTeam,
         {kDefaultActor},
         true},
        {"the team after the project is stored and opened, into its file",
         "team-reopened.ifc",
         nullptr,
         "open a.ifc --reopen --save a.ifc --method 5",
         0,
         "save: written",
         "",
         {"a.ifc"},
         "a.ifc",
         kFileTeam,
         {kDefaultActor},
         false},
        {"a number given twice, held save",
         "duplicate-name.ifc",
         nullptr,
         "open a.ifc --save a.ifc --method 5",
         1,
         "save: not written",
         "Error     20059: The record #1, which the file gives more than once, would be lost (a "
         "later record of its number took its place); the file is not written!",
         {"a.ifc"},
         "a.ifc",
         {"#1=IFCPERSON('Builder','Ann',"},
         {},
         true},
        {"a number given twice, into a new file",
         "duplicate-name.ifc",
         nullptr,
         "open a.ifc --save n.ifc",
         0,
         "save: written",
         "Warning   10061: The record #1 is given more than once in the file read; only its last "
         "record is in the written file!",
         {"a.ifc", "n.ifc"},
         "n.ifc",
         {},
         {"IFCPERSON ('Builder', 'Ann'"},
         true},
        {"a number given twice, No Reloading",
         "duplicate-name.ifc",
         "32610 click 7\n32610 click 1\n",
         "--dialogs d.txt open a.ifc --save n.ifc",
         0,
         "save: written",
         "Warning   10061: The record #1 is given more than once in the file opened; its earlier "
         "records are not in the written file!",
         {"a.ifc", "d.txt", "n.ifc"},
         "n.ifc",
         {},
         {"IFCPERSON ('Builder', 'Ann'"},
         true},
        {"a number given twice, No Reloading after the project is stored and opened",
         "duplicate-name.ifc",
         "32610 click 7\n32610 click 1\n",
         "--dialogs d.txt open a.ifc --reopen --save n.ifc",
         0,
         "save: written",
         "Warning   10061: The record #1 is given more than once in the file opened; its earlier "
         "records are not in the written file!",
         {"a.ifc", "d.txt", "n.ifc"},
         "n.ifc",
         {},
         {"IFCPERSON ('Builder', 'Ann'"},
         true},
        {"two unknown records in a row, No Reloading",
         "two-unknown.ifc",
         "32610 click 7\n32610 click 1\n",
         "--dialogs d.txt open a.ifc --save n.ifc",
         0,
         "save: written",
         "Warning   10061: The record #9002 of the file opened could not be read and is not in the "
         "written file!",
         {"a.ifc", "d.txt", "n.ifc"},
         "n.ifc",
         {},
         {"IFCFOOBAR"},
         true},
        {"two unknown records in a row, No Reloading after the project is stored and opened",
         "two-unknown.ifc",
         "32610 click 7\n32610 click 1\n",
         "--dialogs d.txt open a.ifc --reopen --save n.ifc",
         0,
         "save: written",
         "Warning   10061: The record #9001 of the file opened could not be read and is not in the "
         "written file!",
         {"a.ifc", "d.txt", "n.ifc"},
         "n.ifc",
         {},
         {"IFCFOOBAR"},
         true},
        {"two unknown records in a row, checked and written",
         "two-unknown.ifc",
         nullptr,
         "check a.ifc --write out.ifc",
         2,
         "instances: 39, errors: 2, warnings: 0",
         "",
         {"a.ifc", "out.ifc"},
         "out.ifc",
         {"\n#9001=IFCFOOBAR('x');\n#9002=IFCFOOBAR2('y');\nENDSEC;\n"},
         {},
         true},
        {"two unknown records in a row, held save",
         "two-unknown.ifc",
         nullptr,
         "open a.ifc --save a.ifc --method 5",
         0,
         "save: written",
         "Warning   10060: The record #9002, which the read could not read, is written as the "
         "file has it!",
         {"a.ifc"},
         "a.ifc",
         {"\n#9001=IFCFOOBAR('x');\n#9002=IFCFOOBAR2('y');\nENDSEC;\n"},
         {},
         false},
        {"a damaged record last in the section, held save",
         "damaged-last-record.ifc",
         nullptr,
         "open a.ifc --save a.ifc --method 5",
         0,
         "save: written",
         "Warning   10060: The record #9001, which the read could not read, is written as the "
         "file has it!",
         {"a.ifc"},
         "a.ifc",
         {"\n#9001=IFCCARTESIANPOINT((1.,2.,3.);\nENDSEC;\n"},
         {},
         false},
        {"a damaged record last in the section, checked",
         "damaged-last-record.ifc",
         nullptr,
         "check a.ifc --write out.ifc",
         2,
         "instances: 39, errors: 1, warnings: 0",
         "Error     20038: <a.ifc>, line 47, column 35:",
         {"a.ifc", "out.ifc"},
         "out.ifc",
         {"\n#9001=IFCCARTESIANPOINT((1.,2.,3.);\nENDSEC;\n"},
         {},
         true},
        {"a list with an empty element, checked",
         "empty-list-element.ifc",
         nullptr,
         "check a.ifc --write out.ifc",
         2,
         "instances: 39, errors: 1, warnings: 1",
         "Error     20038: <a.ifc>, line 28, column 32: Expecting a list element; found the "
         "token <comma>!",
         {"a.ifc", "out.ifc"},
         "out.ifc",
         {"\n#9001=IFCCARTESIANPOINT((1.,2.,,3.));\n"},
         {"(1.,2.,3.)"},
         true},
        {"a list with an empty element, held save",
         "empty-list-element.ifc",
         nullptr,
         "open a.ifc --save a.ifc --method 5",
         0,
         "save: written",
         "Warning   10060: The record #9001, which the read could not read, is written as the "
         "file has it!",
         {"a.ifc"},
         "a.ifc",
         {"\n#9001=IFCCARTESIANPOINT((1.,2.,,3.));\n"},
         {"(1., 2., 3.)"},
         false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = ReadFileText(kFixtures / c.fixture);
        const fs::path folder = FreshTestFolder("tectora-kept", "row" + std::to_string(++row));
        std::ofstream(folder / "a.ifc", std::ios::binary) << source;
        if (c.dialogs != nullptr) std::ofstream(folder / "d.txt") << c.dialogs;
        const ToolRun run =
            RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTool + " " + c.command);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_EQ(LastLine(run.out), c.lastLine) << run.out;
        EXPECT_TRUE(Contains(run.out, c.reportLine)) << run.out;
        EXPECT_EQ(FilesIn(folder), c.files);
        // A save writes its lines with a carriage return before each line feed.
        std::string result = ReadFileText(folder / c.result);
        result.erase(std::remove(result.begin(), result.end(), '\r'), result.end());
        for (const std::string& part : c.holds) EXPECT_TRUE(Contains(result, part)) << part;
        for (const std::string& part : c.lacks) EXPECT_FALSE(Contains(result, part)) << part;
        if (c.unchanged) {
            EXPECT_EQ(ReadFileText(folder / "a.ifc"), source) << "byte-identical";
        }
    }
}

}  // namespace tectora_kept_team_and_records_test
