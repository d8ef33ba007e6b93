// End-to-end runs of command lines that write files or print where printing fails: each answers
// its exit code and leaves the folder it ran in as a save does, with the user's files whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/ToolRun.h"

// Named, so that the helpers meet no others' when the tests are compiled together.
namespace tectora_left_behind_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
// The test host: the tool's command line with the test-only fault options, which the runs here
// use.
const std::string kTestHost = std::string(LINTEL_BIN_DIR) + "/tectora-test";
const std::string kHouse = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";
constexpr const char* kUsersFile = "the user's file\n";
constexpr const char* kNote = "user.lintel-note";
constexpr const char* kAccessList = "system.posix_acl_access";

// The mode a new file gets.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteText(const fs::path& path, const std::string& text, mode_t mode = NewFileMode()) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(path, fs::perms(mode));
}

// The file's mode after a blank, where it is not a new file's; else nothing.
std::string ModeText(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    const mode_t mode = status.st_mode & 07777;
    if (mode == NewFileMode()) return "";
    char octal[8];
    std::snprintf(octal, sizeof octal, " %04o", static_cast<unsigned>(mode));
    return octal;
}

// A file of the folder as the table states it: "-> NAME" for a link, "user's" for the user's
// text, "model" for a written IFC file, then its mode where it is not a new file's.
std::string Describe(const fs::path& path) {
    if (fs::is_symlink(path)) return "-> " + fs::read_symlink(path).string();
    const std::string text = ReadFileText(path);
    const std::string kind = text == kUsersFile                    ? "user's"
                             : text.rfind("ISO-10303-21;", 0) == 0 ? "model"
                                                                   : "other: " + text.substr(0, 20);
    return kind + ModeText(path);
}

// The name of a file in a table: the random part of a new file's name ("NAME.XXXXXXXX.tmp") and
// of the run's library folder ("tectora-library-XXXXXX") as '*'.
std::string TableName(const std::string& name) {
    static const std::regex kNewFile(R"((.*)\.[A-Za-z0-9]{8}\.tmp)");
    static const std::regex kRunFolder(R"(tectora-library-[A-Za-z0-9]{6})");
    std::smatch parts;
    if (std::regex_match(name, parts, kNewFile)) return parts[1].str() + ".*.tmp";
    if (std::regex_match(name, kRunFolder)) return "tectora-library-*";
    return name;
}

std::map<std::string, std::string> Folder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[TableName(entry.path().filename().string())] =
            entry.is_directory() ? "folder" : Describe(entry.path());
    }
    return files;
}

// Runs the tool in the folder, with the temporary folder given when there is one; the arguments
// may end in a redirection of standard output.
ToolRun RunIn(const fs::path& folder, const std::string& arguments,
              const fs::path& temporary = {}) {
    const std::string environment = temporary.empty() ? "" : "TMPDIR=" + temporary.string() + " ";
    return RunToolKeepingErrorsApart("cd " + folder.string() + " && " + environment + kTestHost +
                                     " " + arguments);
}

std::optional<std::vector<char>> Attribute(const fs::path& path, const char* name) {
    std::vector<char> value(4096);
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// CI runs on a file system with extended attributes and access control lists (the temporary
// folder of its machine): there a test of them fails where elsewhere it is skipped.
bool InContinuousIntegration() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// An access control list in the file system's form: version 2, then per entry its tag, its
// permissions and its user or group (all little-endian). It grants user 4321 what the owner has
// and keeps the owning group to reading; its mask lets the named user write.
std::vector<char> AccessListGrantingAUser() {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, kNoId},  // the owner: read, write
        {0x02, 6, 4321},   // user 4321: read, write
        {0x04, 4, kNoId},  // the owning group: read
        {0x10, 6, kNoId},  // the mask: read, write
        {0x20, 0, kNoId},  // others: nothing
    };
    std::vector<char> bytes;
    const auto append = [&bytes](std::uint32_t value, int size) {
        for (int k = 0; k < size; ++k) bytes.push_back(static_cast<char>(value >> (8 * k)));
    };
    append(2, 4);
    for (const Entry& entry : entries) {
        append(entry.tag, 2);
        append(entry.permissions, 2);
        append(entry.id, 4);
    }
    return bytes;
}

}  // namespace

// The check's write goes through the save's replacement file and keeps its rules; `--` lets a
// file name begin with '-'; text that cannot be printed fails the command; a request to
// terminate during a write cancels it as an interrupt does, leaving the user's file and no
// temporary beside it.
TEST(TectoraLeftBehindTest, EachCommandLineAnswersItsExitCodeAndLeavesItsFiles) {
    ASSERT_TRUE(fs::exists("/dev/full")) << "the tests need the device that is always full";
    using Files = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> prepare;
        std::string arguments;
        int exitCode;
        Files left;
        const char* error = "";  // a part of standard error
    };
    const auto usersFile = [](const char* name, mode_t mode) {
        return [name, mode](const fs::path& f) { WriteText(f / name, kUsersFile, mode); };
    };
    const auto nothing = [](const fs::path&) {};
    const auto dashedHouse = [](const fs::path& f) { fs::copy_file(kHouse, f / "-x.ifc"); };
    const std::string house = " " + kHouse;
    const Case cases[] = {
        {"check --write: a read-only file is refused", usersFile("out.ifc", 0444),
         "check" + house + " --write out.ifc", 1, Files{{"out.ifc", "user's 0444"}}},
        {"save: a read-only file is refused", usersFile("out.ifc", 0444), "save out.ifc --method 5",
         1, Files{{"out.ifc", "user's 0444"}}},
        {"check --write: a link is written through, its file keeps its mode",
         [](const fs::path& f) {
             WriteText(f / "real.ifc", kUsersFile, 0640);
             fs::create_symlink("real.ifc", f / "out.ifc");
         },
         "check" + house + " --write out.ifc", 0,
         Files{{"out.ifc", "-> real.ifc"}, {"real.ifc", "model 0640"}}},
        {"check --write: the disk fills during the write", usersFile("out.ifc", NewFileMode()),
         "check" + house + " --write out.ifc --write-limit 20000", 1, Files{{"out.ifc", "user's"}}},
        {"check --write: the user's OUT.part stays", usersFile("out.ifc.part", NewFileMode()),
         "check" + house + " --write out.ifc", 0,
         Files{{"out.ifc", "model"}, {"out.ifc.part", "user's"}}},
        {"check: a file name after --", dashedHouse, "check --write=-w.ifc -- -x.ifc", 0,
         Files{{"-x.ifc", "model"}, {"-w.ifc", "model"}}},
        {"open: a file name after --", dashedHouse, "open --save=-s.ifc --method 5 -- -x.ifc", 0,
         Files{{"-x.ifc", "model"}, {"-s.ifc", "model"}}},
        {"save: a file name after --", nothing, "save --method 5 -- -o.ifc", 0,
         Files{{"-o.ifc", "model"}}},
        {"check: output to a full device", nothing, "check" + house + " > /dev/full", 1, Files{},
         "tectora: the output could not be written: "},
        {"check --write: output to a full device", nothing,
         "check" + house + " --write out.ifc > /dev/full", 1, Files{{"out.ifc", "model"}},
         "tectora: the output could not be written: "},
        {"open: output to a full device", nothing, "open" + house + " > /dev/full", 1, Files{},
         "tectora: the output could not be written: "},
        {"save: output to a full device", nothing, "save out.ifc --method 5 > /dev/full", 1,
         Files{{"out.ifc", "model"}}, "tectora: the output could not be written: "},
        {"help: output to a full device", nothing, "--help > /dev/full", 1, Files{},
         "tectora: the output could not be written: "},
        // The poll numbers fall in the writes: the save writes from its first poll on, the open's
        // save after the open's polls, the check's write after its two reads and validation.
        {"save: terminated during the write", usersFile("out.ifc", NewFileMode()),
         "save out.ifc --method 5 --terminate-after-polls 5", 1, Files{{"out.ifc", "user's"}}},
        {"open --save: terminated during the write", usersFile("out.ifc", NewFileMode()),
         "open" + house + " --save out.ifc --method 5 --terminate-after-polls 3000", 1,
         Files{{"out.ifc", "user's"}}},
        {"check --write: terminated during the write", usersFile("out.ifc", NewFileMode()),
         "check" + house + " --write out.ifc --terminate-after-polls 1540", 1,
         Files{{"out.ifc", "user's"}}},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshTestFolder("tectora-left-behind", std::to_string(++row));
        c.prepare(folder);
        const ToolRun run = RunIn(folder, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_EQ(Folder(folder), c.left);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// A write keeps the extended attributes of the file it replaces as it keeps its mode, and with
// them the access control list: a user granted access by the list may still write the file.
TEST(TectoraLeftBehindTest, AWriteKeepsTheExtendedAttributesAndAccessListOfItsFile) {
    const fs::path probe = FreshTestFolder("tectora-left-behind", "probe") / "probe";
    WriteText(probe, kUsersFile);
    if (::setxattr(probe.c_str(), kNote, "x", 1, 0) != 0) {
        if (InContinuousIntegration()) {
            FAIL() << "the test folder's file system keeps no user attributes: "
                   << std::strerror(errno);
        }
        GTEST_SKIP() << "the test folder's file system keeps no user attributes: "
                     << std::strerror(errno);
    }
    const std::vector<char> accessList = AccessListGrantingAUser();
    const bool keepsAccessLists =
        ::setxattr(probe.c_str(), kAccessList, accessList.data(), accessList.size(), 0) == 0;
    ASSERT_TRUE(keepsAccessLists || !InContinuousIntegration())
        << "the test folder's file system keeps no access control lists: " << std::strerror(errno);
    if (!keepsAccessLists) {
        std::printf(
            "[ NOTE     ] no access control lists on the test folder's file system (%s): "
            "only the user attribute is checked\n",
            std::strerror(errno));
    }
    const std::string note = "kept";
    for (const std::string& arguments :
         {"check " + kHouse + " --write out.ifc", std::string("save out.ifc --method 5"),
          "open " + kHouse + " --save out.ifc --method 5"}) {
        SCOPED_TRACE(arguments);
        const fs::path folder = FreshTestFolder("tectora-left-behind", "attributes");
        const fs::path out = folder / "out.ifc";
        WriteText(out, kUsersFile, 0640);
        ASSERT_EQ(::setxattr(out.c_str(), kNote, note.data(), note.size(), 0), 0);
        if (keepsAccessLists) {
            ASSERT_EQ(::setxattr(out.c_str(), kAccessList, accessList.data(), accessList.size(), 0),
                      0);
        }
        const std::string mode = ModeText(out);
        const std::optional<std::vector<char>> listBefore = Attribute(out, kAccessList);

        const ToolRun run = RunIn(folder, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(Folder(folder),
                  (std::map<std::string, std::string>{{"out.ifc", "model" + mode}}));
        EXPECT_EQ(Attribute(out, kNote), std::vector<char>(note.begin(), note.end()));
        EXPECT_EQ(Attribute(out, kAccessList), listBefore);
    }
}

namespace {

// The last line of a text; empty for none.
std::string LastLine(const std::string& text) {
    std::string_view rest(text);
    if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
    const std::size_t newline = rest.rfind('\n');
    return std::string(newline == std::string_view::npos ? rest : rest.substr(newline + 1));
}

// The user's out.ifc of mode 0640 with an access control list that lets user 4321 write it.
void UsersFileWithAccessList(const fs::path& folder) {
    const fs::path out = folder / "out.ifc";
    WriteText(out, kUsersFile, 0640);
    const std::vector<char> list = AccessListGrantingAUser();
    ASSERT_EQ(::setxattr(out.c_str(), kAccessList, list.data(), list.size(), 0), 0)
        << std::strerror(errno);
}

// Whether the folder's file system keeps access control lists; a test of them fails in CI where
// it does not, and is skipped elsewhere.
bool KeepsAccessLists(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    WriteText(probe, kUsersFile);
    const std::vector<char> list = AccessListGrantingAUser();
    const bool keeps = ::setxattr(probe.c_str(), kAccessList, list.data(), list.size(), 0) == 0;
    fs::remove(probe);
    return keeps;
}

}  // namespace

// What the tool leaves when a part of its work fails: the check decides a whole read as the open
// does and says when its folder was not flushed, a new file never has more access than the file
// it replaces and a line says when it has less, a signal cancels the run or (a second one) ends
// it without leaving its new file or its library folder, and a script that cannot be read stops
// the run. Each run has a temporary folder of its own (tmp), which holds the run's library folder.
TEST(TectoraLeftBehindTest, APartOfTheWorkThatFailsLeavesNoFileBehindAndSaysWhat) {
    const fs::path probeFolder = FreshTestFolder("tectora-faults", "probe");
    const bool accessLists = KeepsAccessLists(probeFolder);
    ASSERT_TRUE(accessLists || !InContinuousIntegration())
        << "the test folder's file system keeps no access control lists";
    using Files = std::map<std::string, std::string>;
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> prepare;
        std::string arguments;
        int exitCode;
        std::string lastLine;   // of standard output
        Files left;             // besides tmp: "tmp/NAME" for what the temporary folder holds
        std::string said = "";  // a part of standard output or error
        bool needsAccessLists = false;
    };
    const auto usersFile = [](mode_t mode) {
        return [mode](const fs::path& f) { WriteText(f / "out.ifc", kUsersFile, mode); };
    };
    const auto plain = usersFile(NewFileMode());
    const auto script = [](const fs::path& f) { WriteText(f / "d.txt", "32610 click 7\n"); };
    const std::string check = "check " + kHouse + " --write out.ifc";
    const std::string openSave = "open " + kHouse + " --save out.ifc --method 5";
    const std::string checked = "instances: 612, errors: 0, warnings: 0";
    const std::string narrowed = "could not keep all the access it had";
    const Case cases[] = {
        {"check: a read failing after the end of the file", plain,
         check + " --fail-file-call read:3", 1, "instances: 612, errors: 1, warnings: 0",
         Files{{"out.ifc", "user's"}}, "The file was not read completely!\nNothing was written"},
        {"check --write: the folder not flushed after the move", plain,
         check + " --fail-file-call fsync:2", 0, checked, Files{{"out.ifc", "model"}},
         "Warning: the folder of <out.ifc> could not be flushed to the disk"},
        {"check --write: the move failing, the new file not removed", plain,
         check + " --fail-file-call move:1 --fail-file-call remove:1", 1, checked,
         Files{{"out.ifc", "user's"}, {"out.ifc.*.tmp", "model"}}, "The new file <out.ifc."},
        {"open --save: the move failing, the new file not removed", plain,
         openSave + " --fail-file-call move:1 --fail-file-call remove:1", 1, "save: not written",
         Files{{"out.ifc", "user's"}, {"out.ifc.*.tmp", "model"}},
         "Error:   The new file 'out.ifc."},
        {"check --write: the attributes not listed", &UsersFileWithAccessList,
         check + " --fail-file-call attr:1", 0, checked, Files{{"out.ifc", "model 0600"}},
         "Warning: <out.ifc> " + narrowed, true},
        {"open --save: the attributes not listed", &UsersFileWithAccessList,
         openSave + " --fail-file-call attr:1", 0, "save: written",
         Files{{"out.ifc", "model 0600"}}, "Warning: The file 'out.ifc' " + narrowed, true},
        {"check --write: the mode not set", usersFile(0640), check + " --fail-file-call mode:2", 0,
         checked, Files{{"out.ifc", "model 0600"}}, "Warning: <out.ifc> " + narrowed},
        {"save: the mode not set", usersFile(0640),
         "save out.ifc --method 5 --fail-file-call mode:2", 0, "save: written",
         Files{{"out.ifc", "model 0600"}}, "Warning: The file 'out.ifc' " + narrowed},
        {"save: a hang-up during the write", plain,
         "save out.ifc --method 5 --signal-after-polls HUP:5", 1, "save: not written (cancelled)",
         Files{{"out.ifc", "user's"}}},
        {"save: a quit during the write", plain,
         "save out.ifc --method 5 --signal-after-polls QUIT:5", 1, "save: not written (cancelled)",
         Files{{"out.ifc", "user's"}}},
        {"save: a broken pipe during the write", plain,
         "save out.ifc --method 5 --signal-after-polls PIPE:5", 1, "save: not written (cancelled)",
         Files{{"out.ifc", "user's"}}},
        {"open --save: two requests to terminate during the write", plain,
         openSave + " --signal-twice-after-polls TERM:3000", 128 + SIGTERM, "",
         Files{{"out.ifc", "user's"}}},
        {"check --write: two hang-ups during the write", plain,
         check + " --signal-twice-after-polls HUP:1540", 128 + SIGHUP, "",
         Files{{"out.ifc", "user's"}}},
        {"--dialogs: a folder", plain, "--dialogs . " + openSave, 1,
         "tectora: --dialogs .: cannot be read: Is a directory", Files{{"out.ifc", "user's"}}},
        {"--dialogs: a read failing", script,
         "--dialogs d.txt " + openSave + " --fail-file-call read:1", 1,
         "tectora: --dialogs d.txt: cannot be read: Input/output error",
         Files{{"d.txt", "other: 32610 click 7\n"}}},
        {"--drafting: a folder", plain, "--drafting . save out.ifc --method 5", 1,
         "tectora: --drafting .: the file cannot be read: Is a directory",
         Files{{"out.ifc", "user's"}}},
        {"open: the run's library folder not removed", [](const fs::path&) {},
         "open " + kHouse + " --fail-file-call remove:1", 0, "open: imported",
         Files{{"tmp/tectora-library-*", "folder"}}, "tectora: the run's library folder "},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsAccessLists && !accessLists) continue;
        const fs::path folder = FreshTestFolder("tectora-faults", std::to_string(++row));
        const fs::path temporary = FreshTestFolder("tectora-faults", std::to_string(row) + "-tmp");
        c.prepare(folder);
        const ToolRun run = RunIn(folder, c.arguments, temporary);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_EQ(LastLine(run.out), c.lastLine) << run.out;
        Files left = Folder(folder);
        for (const auto& [name, kind] : Folder(temporary)) left["tmp/" + name] = kind;
        EXPECT_EQ(left, c.left);
        EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << run.out << run.err;
        if (c.needsAccessLists) {
            EXPECT_EQ(Attribute(folder / "out.ifc", kAccessList), std::nullopt);
        }
    }
}

// Every attribute call, owner or mode call, write and look at the target (lstat) of a check's
// write and of a save, failed in turn: the user's file is as it was (mode and attributes too) and
// the run answers 1, or it is the new model with the file's access, or with less and a line that
// says so, never with more, and without a user's attribute only with a line that names it; no
// new file stays beside it. The sweep of a kind ends after two runs in a row that no failure
// changed.
TEST(TectoraLeftBehindTest, EachAttributeModeAndWriteCallFailedInTurnNeverWidensAccess) {
    const fs::path probeFolder = FreshTestFolder("tectora-sweep", "probe");
    const bool accessLists = KeepsAccessLists(probeFolder);
    ASSERT_TRUE(accessLists || !InContinuousIntegration())
        << "the test folder's file system keeps no access control lists";
    const std::string note = "kept";
    const auto prepare = [&](const fs::path& folder) {
        if (accessLists) {
            UsersFileWithAccessList(folder);
        } else {
            WriteText(folder / "out.ifc", kUsersFile, 0640);
        }
        ::setxattr((folder / "out.ifc").c_str(), kNote, note.data(), note.size(), 0);
    };
    const auto modeOf = [](const fs::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 07777;
    };
    const std::string narrowed = "could not keep all the access it had";
    for (const std::string& command : {"check " + kHouse + " --write out.ifc",
                                       "open " + kHouse + " --save out.ifc --method 5"}) {
        for (const char* kind : {"attr", "mode", "write", "stat"}) {
            int failed = 0;
            int unchangedInARow = 0;
            for (int call = 1; call <= 40 && unchangedInARow < 2; ++call) {
                const std::string fault = std::string(kind) + ":" + std::to_string(call);
                SCOPED_TRACE(command + " --fail-file-call " + fault);
                const fs::path folder = FreshTestFolder("tectora-sweep", "run");
                prepare(folder);
                const fs::path out = folder / "out.ifc";
                const mode_t modeBefore = modeOf(out);
                const std::optional<std::vector<char>> listBefore = Attribute(out, kAccessList);
                const ToolRun run = RunIn(folder, command + " --fail-file-call " + fault);
                const std::string said = run.out + run.err;
                const bool warned = said.find(narrowed) != std::string::npos;
                EXPECT_EQ(Folder(folder).size(), 1u) << "no new file stays beside out.ifc";
                const mode_t mode = modeOf(out);
                const std::optional<std::vector<char>> list = Attribute(out, kAccessList);
                if (run.exitCode == 1) {
                    ++failed;
                    unchangedInARow = 0;
                    EXPECT_EQ(ReadFileText(out), kUsersFile);
                    EXPECT_EQ(mode, modeBefore);
                    EXPECT_EQ(list, listBefore);
                    continue;
                }
                ASSERT_EQ(run.exitCode, 0) << said;
                EXPECT_EQ(Describe(out).rfind("model", 0), 0u);
                // A user's attribute the new file could not keep is never dropped without a word.
                const bool noteKept =
                    Attribute(out, kNote) == std::vector<char>(note.begin(), note.end());
                EXPECT_TRUE(noteKept || said.find(kNote) != std::string::npos ||
                            said.find("could not be listed") != std::string::npos)
                    << said;
                // Less access: no bit beyond those the file had, no list other than its own.
                EXPECT_EQ(mode & ~modeBefore, 0u) << std::oct << mode;
                EXPECT_TRUE(!list || list == listBefore);
                if (warned) {
                    ++failed;
                    unchangedInARow = 0;
                    continue;
                }
                EXPECT_EQ(mode, modeBefore) << "the access is whole without a warning";
                EXPECT_EQ(list, listBefore) << "the access is whole without a warning";
                const bool unchanged = noteKept;
                unchangedInARow = unchanged ? unchangedInARow + 1 : 0;
                failed += unchanged ? 0 : 1;
            }
            EXPECT_EQ(unchangedInARow, 2) << command << ": " << kind << " calls past the last";
            EXPECT_GE(failed, 1) << command << ": a failed " << kind << " call shows";
        }
    }
}

// A check whose model does not fit in the memory it may have answers with a line and 1, as an
// open does, and writes nothing, rather than being aborted by the failed allocation.
TEST(TectoraLeftBehindTest, ACheckWithoutMemoryForTheModelAnswersWithALine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
#endif
    const fs::path folder = FreshTestFolder("tectora-left-behind", "memory");
    std::string text = ReadFileText(kHouse);
    const std::size_t end = text.find("ENDSEC;", text.find("DATA;"));
    ASSERT_NE(end, std::string::npos);
    // A text of 48 MB in one record, where the run may have 120 MB of address space in all.
    text.insert(end, "#99999=IFCPROPERTYSINGLEVALUE('x',$,IFCLABEL('" + std::string(48 << 20, 'A') +
                         "'),$);\n");
    std::ofstream(folder / "big.ifc", std::ios::binary) << text;
    text.clear();
    WriteText(folder / "out.ifc", kUsersFile);
    const ToolRun run =
        RunToolKeepingErrorsApart("cd " + folder.string() + " && ulimit -v 120000 && " + kTool +
                                  " check big.ifc --write out.ifc");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("There is not enough memory for the check!\nNothing was written to "
                           "<out.ifc>!\n"),
              std::string::npos)
        << run.out;
    fs::remove(folder / "big.ifc");
    EXPECT_EQ(Folder(folder), (std::map<std::string, std::string>{{"out.ifc", "user's"}}));
}

}  // namespace tectora_left_behind_test
