// End-to-end runs of saves of a file whose read dropped a record (a syntax error, an entity the
// schema does not know): the held save writes the record as the file has it, or writes nothing and
// names it; a save that writes the project anew names it in a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/ToolRun.h"

namespace tectora_save_skipped_records_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const fs::path kFixtures = fs::path(LINTEL_SOURCE_DIR) / "tests" / "tools" / "fixtures" / "reread";
const std::string kSources = " --clock 2020-01-01T00:00:00 --guid-seed 1000";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The line of the text that begins with `start`, without its line break; empty when none does.
std::string LineStarting(const std::string& text, const std::string& start) {
    const std::size_t at = ("\n" + text).find("\n" + start);
    if (at == std::string::npos) return "";
    const std::size_t end = text.find_first_of("\r\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

// Each row: the file (the example with one record damaged, or of an entity the schema does not
// know), the save, the exit code, the last line, the report line, and the file left behind: the
// held file with the damaged record's text as it stood, or byte for byte as it was; a new file
// without it.
TEST(TectoraSaveSkippedRecordsTest, ARecordTheReadDroppedIsKeptOrNamed) {
    enum class Target { Itself, ReloadedIntoNew, NewWithoutReloading };
    struct Case {
        const char* name;
        const char* fixture;
        Target target;
        int exitCode;
        const char* lastLine;
        const char* reportLine;
        const char* damaged;  // the damaged record's line as the file has it
        bool recordInResult;  // the written file holds that line
    };
    const Case cases[] = {
        {"a column missing its parenthesis, held save", "column-record-damaged.ifc", Target::Itself,
         0, "save: written",
         "Warning   10060: The record #264, which the read could not read, is written as the file "
         "has it!",
         "#264=IFCCOLUMN('3hExampleHouse000067',", true},
        {"a property missing its parenthesis, held save", "property-record-damaged.ifc",
         Target::Itself, 0, "save: written",
         "Warning   10060: The record #64, which the read could not read, is written as the file "
         "has it!",
         "#64=IFCSIMPLEPROPERTY('Name',IFCSTRING('Ground south');", true},
        {"a column, reloaded and saved into a new file", "column-record-damaged.ifc",
         Target::ReloadedIntoNew, 0, "save: written", "Warning   10060: The record #264,",
         "#264=IFCCOLUMN('3hExampleHouse000067',", true},
        {"a column, No Reloading", "column-record-damaged.ifc", Target::NewWithoutReloading, 0,
         "save: written",
         "Warning   10061: The record #264 of the file opened could not be read and is not in the "
         "written file!",
         "#264=IFCCOLUMN('3hExampleHouse000067',", false},
        {"a column of an entity the schema does not know, held save", "column-entity-unknown.ifc",
         Target::Itself, 0, "save: written",
         "Warning   10060: The record #264, which the read could not read, is written as the file "
         "has it!",
         "#264=IFCCOLUMNTWIN('3hExampleHouse000067',", true},
        {"a column of an entity the schema does not know, No Reloading",
         "column-entity-unknown.ifc", Target::NewWithoutReloading, 0, "save: written",
         "Warning   10061: The record #264 of the file opened could not be read and is not in the "
         "written file!",
         "#264=IFCCOLUMNTWIN('3hExampleHouse000067',", false},
        {"a property without its instance name, held save", "property-name-damaged.ifc",
         Target::Itself, 1, "save: not written",
         "Error     20059: The text of line 71, which the read could not read, would be lost (its "
         "text could not be kept); the file is not written!",
         "64=IFCSIMPLEPROPERTY('Name',IFCSTRING('Ground south'));", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = ReadFileText(kFixtures / c.fixture);
        const fs::path folder = FreshTestFolder("tectora-save-skipped", c.fixture);
        const fs::path file = folder / "h.ifc";
        std::ofstream(file, std::ios::binary) << source;
        const fs::path written = c.target == Target::Itself ? file : folder / "new.ifc";
        std::string options = " --save " + written.string() + " --method 5";
        if (c.target == Target::NewWithoutReloading) {
            const fs::path dialogs = folder / "dialogs.txt";
            std::ofstream(dialogs) << "32610 click 7\n32610 click 1\n";
            options =
                " --dialogs " + dialogs.string() + " --save " + written.string() + " --method 4";
        }
        const ToolRun run =
            RunToolKeepingErrorsApart(kTool + kSources + " open " + file.string() + options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_TRUE(Contains(run.out, "\nopen: imported\n" + std::string(c.lastLine) + "\n"))
            << run.out;
        EXPECT_TRUE(Contains(run.out, c.reportLine)) << run.out;
        const std::string result = ReadFileText(written);
        if (c.exitCode != 0) {
            EXPECT_EQ(result, source) << "byte-identical";
            continue;
        }
        if (c.target != Target::Itself) {
            EXPECT_EQ(ReadFileText(file), source) << "byte-identical";
        }
        const std::string damaged = LineStarting(source, c.damaged);
        ASSERT_FALSE(damaged.empty());
        EXPECT_EQ(LineStarting(result, c.damaged), c.recordInResult ? damaged : "");
        if (!c.recordInResult) {
            EXPECT_FALSE(Contains(result, "'3hExampleHouse000067'")) << "the column is not in it";
            continue;
        }
        // Read again, the written file drops the same record and no other, and a held save of it
        // keeps it once more.
        const ToolRun again =
            RunToolKeepingErrorsApart(kTool + kSources + " open " + written.string() + " --save " +
                                      written.string() + " --method 5");
        EXPECT_EQ(again.exitCode, 0) << again.out;
        EXPECT_TRUE(Contains(again.out, c.reportLine)) << again.out;
        EXPECT_EQ(LineStarting(ReadFileText(written), c.damaged), damaged);
    }
}

// The number of the last reference of a record's line ("...,#349);" gives 349); 0 for none.
std::uint32_t LastReference(const std::string& line) {
    const std::size_t hash = line.rfind('#');
    return hash == std::string::npos
               ? 0
               : static_cast<std::uint32_t>(std::stoul(line.substr(hash + 1)));
}

// Each row: a file with records of entities the schema does not know, saved into itself or
// reloaded into its twin (the same building, a column moved) and written into a new file. The
// kept records are written as the file has them, but for their references to instances the save
// numbered anew, which name the same instances under their new numbers; no written instance takes
// a number a kept record holds, its own or one it names that the file never defined.
TEST(TectoraSaveSkippedRecordsTest, AKeptRecordKeepsItsNumbersAndWhatItNames) {
    struct Case {
        const char* name;
        const char* fixture;
        const char* twin;               // the file reloaded into; null: the held save
        std::vector<std::string> kept;  // the kept records' lines as the file has them
        // A kept record's line (its start) whose reference must name the instance of this
        // GlobalId in the written file; empty for none.
        std::string referrer;
        std::string referredId;
        std::vector<std::string> untaken;  // "#N " starts no written record
    };
    const Case cases[] = {
        {"references renumbered, held save",
         "skipped-record-renumbered.ifc",
         nullptr,
         {},
         "#9000=IFCNOTE('note on the column',#",
         "'3hExampleHouse000067'",
         {"#4294967295 ", "#9000 "}},
        {"references renumbered, reloaded into its twin",
         "skipped-record-renumbered.ifc",
         "skipped-record-renumbered-twin.ifc",
         {},
         "#9000=IFCNOTE('note on the column',#",
         "'3hExampleHouse000067'",
         {"#4294967295 ", "#9000 "}},
        {"numbers wanted by new instances, reloaded into its twin",
         "skipped-record-number-taken.ifc",
         "skipped-record-number-taken-twin.ifc",
         {"#95=IFCNOTEB('x');", "#99=IFCNOTE('kept note',#95);"},
         "",
         "",
         {"#95 ", "#99 "}},
        {"numbers wanted by new instances, held save",
         "skipped-record-number-taken.ifc",
         nullptr,
         {"#95=IFCNOTEB('x');", "#99=IFCNOTE('kept note',#95);"},
         "",
         "",
         {"#95 ", "#99 "}},
        {"a reference to a number never defined, held save",
         "skipped-record-undefined-reference.ifc",
         nullptr,
         {"#99=IFCNOTE('kept note',#97);"},
         "",
         "",
         {"#97 ", "#99 "}},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = ReadFileText(kFixtures / c.fixture);
        const fs::path folder = FreshTestFolder("tectora-save-kept", "row" + std::to_string(++row));
        const fs::path file = folder / "a.ifc";
        std::ofstream(file, std::ios::binary) << source;
        fs::path written = file;
        std::string command = kTool + kSources;
        std::string twin;
        if (c.twin != nullptr) {
            twin = ReadFileText(kFixtures / c.twin);
            std::ofstream(folder / "other.ifc", std::ios::binary) << twin;
            std::ofstream(folder / "dialogs.txt")
                << "32610 click 6\n32610 click 1\nfile " << (folder / "other.ifc").string() << "\n";
            written = folder / "w.ifc";
            command += " --dialogs " + (folder / "dialogs.txt").string() + " open " +
                       file.string() + " --save " + written.string() + " --method 4";
        } else {
            command += " open " + file.string() + " --save " + file.string() + " --method 5";
        }
        const ToolRun run = RunToolKeepingErrorsApart(command);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_TRUE(Contains(run.out, "\nopen: imported\nsave: written\n")) << run.out;
        EXPECT_FALSE(Contains(run.out, "20059")) << run.out;
        const std::string result = ReadFileText(written);
        if (c.twin != nullptr) {
            EXPECT_EQ(ReadFileText(file), source) << "byte-identical";
            EXPECT_EQ(ReadFileText(folder / "other.ifc"), twin) << "byte-identical";
        }
        for (const std::string& line : c.kept) {
            EXPECT_EQ(LineStarting(result, line), line) << result;
        }
        if (!c.referrer.empty()) {
            const std::string line = LineStarting(result, c.referrer);
            ASSERT_FALSE(line.empty()) << result;
            const std::string named =
                LineStarting(result, "#" + std::to_string(LastReference(line)) + " ");
            EXPECT_TRUE(Contains(named, "= IFCCOLUMN (" + c.referredId)) << line << "\n" << named;
        }
        for (const std::string& number : c.untaken) {
            EXPECT_EQ(LineStarting(result, number), "") << result;
        }
    }
}

}  // namespace tectora_save_skipped_records_test
