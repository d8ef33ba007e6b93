// End-to-end runs of an open and a save into the held file, whose reads of the file or of the
// grids' library parts can fail: nothing is imported or written from a read that did not take in
// the whole file, no grid is written from a part that could not be read back, no step runs after
// an open that imported nothing, and a save whose file replaced the user's is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_save_reread_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
// The test host: the tool's command line with the test-only fault options.
const std::string kTestHost = std::string(LINTEL_BIN_DIR) + "/tectora-test";
const fs::path kFixtures = fs::path(LINTEL_SOURCE_DIR) / "tests" / "tools" / "fixtures" / "reread";
const fs::path kHouse = fs::path(LINTEL_SOURCE_DIR) / "examples" / "house.ifc";
// Larger than the reader's first block: a whole read of it takes three reads of the disk.
const fs::path kColumns = kFixtures / "columns-past-first-block.ifc";
const std::string kSources = " --clock 2020-01-01T00:00:00 --guid-seed 1000";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The house with its FILE_SCHEMA naming another schema.
std::string HouseOfSchema(const std::string& schema) {
    std::string text = ReadFileText(kHouse);
    const std::string own = "FILE_SCHEMA(('IFC151'));";
    const std::size_t at = text.find(own);
    if (at != std::string::npos) text.replace(at, own.size(), "FILE_SCHEMA(('" + schema + "'));");
    return text;
}

// Writes the bytes as h.ifc into a fresh folder of the case and answers its path.
fs::path UsersFile(const std::string& name, const std::string& bytes) {
    const fs::path file = FreshTestFolder("tectora-save-reread", name) / "h.ifc";
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// Opens the file and saves it into itself without dialogs, with the further options.
ToolRun OpenAndSaveInPlace(const fs::path& file, const std::string& options) {
    return RunToolKeepingErrorsApart(kTestHost + kSources + " open " + file.string() + " --save " +
                                     file.string() + " --method 5" + options);
}

}  // namespace

// A read of the disk that fails at any read of the run (the dispatcher's look at the file, the
// open's header and whole read, the save's read of the held file again, block by block) leaves
// the user's file byte for byte as it was: the open imports nothing and says that the file could
// not be read, or the save writes nothing and its alert says so, with the toolkit's message, and
// the run answers 1. Past the last read of the run the save is written.
TEST(TectoraSaveRereadTest, AReadOfTheDiskThatFailsAnywhereLeavesTheUsersFile) {
    const std::string columns = ReadFileText(kColumns);
    ASSERT_GT(columns.size(), 256u * 1024u);
    int openFailures = 0;
    int rereadFailures = 0;
    bool written = false;
    for (int read = 1; read <= 40 && !written; ++read) {
        SCOPED_TRACE("read " + std::to_string(read) + " fails");
        const fs::path file = UsersFile("read-" + std::to_string(read), columns);
        const ToolRun run =
            OpenAndSaveInPlace(file, " --fail-file-call read:" + std::to_string(read));
        written = Contains(run.out, "\nsave: written\n");
        if (written) {
            EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
            EXPECT_TRUE(Contains(run.out, "\nopen: imported\n")) << run.out;
            break;
        }
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_EQ(ReadFileText(file), columns) << "byte-identical";
        if (Contains(run.out, "\nopen: imported\n")) {
            ++rereadFailures;
            EXPECT_TRUE(Contains(run.out, "\nsave: not written\n")) << run.out;
            EXPECT_TRUE(Contains(run.out, "Couldn't read the file") ||
                        Contains(run.out, "Couldn't open the file"))
                << run.out;
            EXPECT_TRUE(Contains(run.out, "alert: Error!: The IFC file could not be read.\n"))
                << run.out;
            EXPECT_FALSE(Contains(run.out, "doesn't fit")) << run.out;
        } else {
            EXPECT_TRUE(Contains(run.out, "\nelements: 0\n")) << run.out;
            EXPECT_TRUE(Contains(run.out, "tectora: the file was not imported; not run: --save\n"))
                << run.out;
            EXPECT_TRUE(Contains(run.out, "Error     20058: ")) << run.out;
            if (Contains(run.out, "\nopen: not imported (the file could not be read)\n")) {
                ++openFailures;
            }
        }
    }
    EXPECT_TRUE(written) << "a read past the last one of the run fails nothing";
    EXPECT_GE(openFailures, 3) << "the open's header read and each read of its whole read";
    EXPECT_GE(rereadFailures, 4) << "the save's header read and each read of its whole read";
}

// A read of a grid's library part that fails at any read of the run (each part's sections are
// read back from its file when its grid is exported) never writes a grid without its levels
// and axes: on each road the save either leaves the user's file byte for byte as it was and
// makes no new file, or writes what it writes without the fault, the grid kept as the file
// reloaded for the save has it. Past the last read of the run nothing fails.
TEST(TectoraSaveRereadTest, AReadOfAGridPartThatFailsAnywhereNeverWritesTheGridEmpty) {
    const std::string house = ReadFileText(kHouse);
    const std::string lines =
        (fs::path(LINTEL_SOURCE_DIR) / "tests" / "grids" / "fixtures" / "lines.txt").string();
    struct Road {
        const char* name;
        const char* dialogs;
        std::string steps;   // between the opened file and the save
        const char* target;  // the file saved, beside the user's h.ifc
        int notWritten;      // runs whose save is refused
        int kept;            // runs that keep a grid as the reloaded file has it
    };
    const Road roads[] = {
        {"No Reloading into the opened file", "32610 click 7\n32610 click 1\n", "", "h.ifc", 2,
         0},
        {"the held save of a grid the menu made", "",
         " --drafting " + lines + " --select '39:1 39:2 43:1 45:1' --menu 3 --method 5", "h.ifc",
         1, 0},
        {"another file reloaded into a new file", "32610 click 6\n32610 click 1\nfile ", "",
         "new.ifc", 0, 2},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The road's run in the folder of a fresh user's file, beside it a twin of it.
        const auto runRoad = [&](const fs::path& folder, const std::string& options) {
            std::ofstream(folder / "twin.ifc", std::ios::binary) << house;
            std::string dialogs = road.dialogs;
            if (dialogs.ends_with("file ")) dialogs += (folder / "twin.ifc").string() + "\n";
            std::ofstream(folder / "dialogs.txt", std::ios::binary) << dialogs;
            return RunToolKeepingErrorsApart(
                "cd " + folder.string() + " && " + kTestHost + kSources +
                " --dialogs dialogs.txt open h.ifc" + road.steps + " --save " + road.target +
                options);
        };
        const fs::path soundFolder = UsersFile("part-sound", house).parent_path();
        const ToolRun sound = runRoad(soundFolder, "");
        ASSERT_EQ(sound.exitCode, 0) << sound.out << sound.err;
        const std::string soundText = ReadFileText(soundFolder / road.target);
        const std::size_t soundData = soundText.find("\nDATA;");
        ASSERT_NE(soundData, std::string::npos);
        int notWritten = 0;
        int kept = 0;
        bool failed = true;
        for (int read = 1; read <= 8 && failed; ++read) {
            SCOPED_TRACE("part read " + std::to_string(read) + " fails");
            const fs::path folder = UsersFile("part-" + std::to_string(read), house).parent_path();
            const ToolRun run = runRoad(folder, " --fail-file-call part:" + std::to_string(read));
            failed = Contains(run.out, " could not be read back from its library part ");
            std::set<std::string> left;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                left.insert(entry.path().filename().string());
            }
            std::set<std::string> expected = {"h.ifc", "twin.ifc", "dialogs.txt"};
            if (Contains(run.out, "\nsave: not written\n")) {
                ++notWritten;
                EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
                EXPECT_EQ(ReadFileText(folder / "h.ifc"), house) << "byte-identical";
                EXPECT_EQ(left, expected);
                continue;
            }
            EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
            EXPECT_TRUE(Contains(run.out, "\nsave: written\n")) << run.out;
            if (Contains(run.out, "the file keeps it as it held it!")) ++kept;
            expected.insert(road.target);
            EXPECT_EQ(left, expected);
            const std::string text = ReadFileText(folder / road.target);
            const std::size_t data = text.find("\nDATA;");
            EXPECT_EQ(data == std::string::npos ? "" : text.substr(data),
                      soundText.substr(soundData))
                << "as written without the fault";
        }
        EXPECT_FALSE(failed) << "a read past the last one of the run fails nothing";
        EXPECT_EQ(notWritten, road.notWritten);
        EXPECT_EQ(kept, road.kept);
    }
}

// The held file cut short by another program between the open and the save (at 40 % and 90 %
// of its bytes) is read again in part only: the save writes nothing, into the held file or a new
// one, says that the file could not be read and leaves the cut file as it is.
TEST(TectoraSaveRereadTest, AHeldFileCutBeforeTheSaveIsNotWrittenFrom) {
    const std::string columns = ReadFileText(kColumns);
    for (const int percent : {40, 90}) {
        for (const bool intoItself : {true, false}) {
            SCOPED_TRACE(std::to_string(percent) + " %, " +
                         (intoItself ? "into itself" : "into a new file"));
            const fs::path file = UsersFile("cut-" + std::to_string(percent), columns);
            const fs::path target = intoItself ? file : file.parent_path() / "new.ifc";
            const ToolRun run = RunToolKeepingErrorsApart(
                kTestHost + kSources + " open " + file.string() + " --save " + target.string() +
                " --method 5 --cut-before-save " + std::to_string(percent));
            EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
            EXPECT_TRUE(Contains(run.out, "\nopen: imported\nsave: not written\n")) << run.out;
            EXPECT_TRUE(Contains(run.out, "alert: Error!: The IFC file could not be read.\n"))
                << run.out;
            EXPECT_EQ(ReadFileText(file), columns.substr(0, columns.size() * percent / 100));
            EXPECT_EQ(fs::exists(target), intoItself) << "no new file is made";
        }
    }
}

// After an open that imported nothing (a file of another schema, one cut short in its header, an
// open or read of the disk that failed, which the open names with the toolkit's message) no
// further step runs: a line says so and the user's file stays byte for byte as it was.
TEST(TectoraSaveRereadTest, NoStepRunsAfterAnOpenThatImportedNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* options;
        const char* outcome;
        const char* message;  // the toolkit's message of a file that could not be read
    };
    const std::string house = ReadFileText(kHouse);
    const Case cases[] = {
        {"another schema", HouseOfSchema("IFC2X3"), "", "no add-on for this file", ""},
        {"the schema in lower case", HouseOfSchema("ifc151"), "", "import failed", ""},
        {"a header only", ReadFileText(kFixtures / "header-only.ifc"), "",
         "no add-on for this file", ""},
        {"the dispatcher's open failing", house, " --fail-file-call open:1",
         "the file could not be read", "Error     20029: <"},
        {"the dispatcher's read failing", house, " --fail-file-call read:1",
         "the file could not be read", "Error     20058: <"},
        {"the open of the header read failing", house, " --fail-file-call open:2",
         "the file could not be read", "Error     20029: <"},
        {"the open of the whole read failing", house, " --fail-file-call open:3",
         "the file could not be read", "Error     20029: <"},
        {"the header read failing", house, " --fail-file-call read:2", "the file could not be read",
         "Error     20058: <"},
        {"the whole read failing", house, " --fail-file-call read:3", "the file could not be read",
         "Error     20058: <"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = UsersFile("not-imported", c.bytes);
        const ToolRun run =
            OpenAndSaveInPlace(file, std::string(" --delete storey:0 --menu 2") + c.options);
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        EXPECT_TRUE(Contains(run.out, std::string("\nopen: not imported (") + c.outcome +
                                          ")\nsave: not written\ntectora: the file was not "
                                          "imported; not run: --delete, --menu, --save\n"))
            << run.out;
        EXPECT_FALSE(Contains(run.out, "dialog: ")) << "no menu command ran\n" << run.out;
        if (c.message[0] != '\0') {
            EXPECT_TRUE(Contains(run.out, c.message)) << run.out;
            EXPECT_TRUE(Contains(run.out, file.string() + ">")) << "names the file\n" << run.out;
        }
        EXPECT_EQ(ReadFileText(file), c.bytes) << "byte-identical";
    }
}

// A folder that cannot be flushed after the new file has replaced the user's (its open or its
// flush failing) leaves the save written, with a warning line; the file is the new one whole.
TEST(TectoraSaveRereadTest, AFolderNotFlushedAfterTheMoveLeavesTheSaveWritten) {
    const std::string house = ReadFileText(kHouse);
    for (const char* call : {"fsync:2", "open:6"}) {
        SCOPED_TRACE(call);
        const fs::path file = UsersFile("folder-flush", house);
        const ToolRun run = OpenAndSaveInPlace(file, std::string(" --fail-file-call ") + call);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_TRUE(Contains(run.out, "Warning: The folder of the file '" + file.string() +
                                          "' could not be flushed to the disk"))
            << run.out;
        EXPECT_TRUE(Contains(run.out, "\nopen: imported\nsave: written\n")) << run.out;
        const ToolRun check = RunTool(kTool + " check " + file.string());
        EXPECT_EQ(check.exitCode, 0) << check.out;
        EXPECT_TRUE(ReadFileText(file) != house) << "the file is the new one";
    }
}

}  // namespace tectora_save_reread_test
