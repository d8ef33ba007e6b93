// End-to-end runs of command lines that write files or print where printing fails: each answers
// its exit code and leaves the folder it ran in as a save does, with the user's files whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/tools/ToolRun.h"

// Named, so that the helpers meet no others' when the tests are compiled together.
namespace tectora_left_behind_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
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

std::map<std::string, std::string> Folder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = Describe(entry.path());
    }
    return files;
}

// Runs the tool in the folder; the arguments may end in a redirection of standard output.
ToolRun RunIn(const fs::path& folder, const std::string& arguments) {
    return RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTool + " " + arguments);
}

std::optional<std::vector<char>> Attribute(const fs::path& path, const char* name) {
    std::vector<char> value(4096);
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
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
        GTEST_SKIP() << "the test folder's file system keeps no user attributes: "
                     << std::strerror(errno);
    }
    const std::vector<char> accessList = AccessListGrantingAUser();
    const bool keepsAccessLists =
        ::setxattr(probe.c_str(), kAccessList, accessList.data(), accessList.size(), 0) == 0;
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

}  // namespace tectora_left_behind_test
