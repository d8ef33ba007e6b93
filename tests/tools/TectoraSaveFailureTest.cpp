// End-to-end runs of saves that cannot complete: the report says the file could not be written,
// the exit code is 1 and the user's file stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_save_failure_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
// The test host: the tool's command line with the test-only fault options.
const std::string kTestHost = std::string(LINTEL_BIN_DIR) + "/tectora-test";
const std::string kHouse = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";
constexpr const char* kUsersFile = "the user's file\n";

// Makes the folder refuse new files, also to the superuser where the file system allows it;
// false when the folder still takes them.
bool MakeReadOnly(const fs::path& folder) {
    ::chmod(folder.c_str(), 0555);
    if (::geteuid() == 0) {
        std::system(("chattr +i '" + folder.string() + "' 2>/dev/null").c_str());
    }
    const fs::path probe = folder / "probe";
    if (std::ofstream(probe)) {
        fs::remove(probe);
        return false;
    }
    return true;
}

// The names in the folder, links not followed.
std::set<std::string> FolderNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void MakeWritable(const fs::path& folder) {
    if (::geteuid() == 0) {
        std::system(("chattr -i '" + folder.string() + "' 2>/dev/null").c_str());
    }
    ::chmod(folder.c_str(), 0755);
}

}  // namespace

TEST(TectoraSaveFailureTest, ASaveThatCannotCompleteLeavesTheUsersFileAsItWas) {
    struct Case {
        const char* name;
        const char* command;  // "save" a new project, or "open" the house and save it
        const char* extra;    // further options
        // Prepares the target in the case's folder; false skips the case.
        std::function<bool(const fs::path& folder, const fs::path& target)> prepare;
    };
    const auto usersFile = [](const fs::path&, const fs::path& target) {
        std::ofstream(target, std::ios::binary) << kUsersFile;
        return true;
    };
    const Case cases[] = {
        {"a read-only folder", "save", "",
         [&usersFile](const fs::path& folder, const fs::path& target) {
             return usersFile(folder, target) && MakeReadOnly(folder);
         }},
        {"a target that is a folder", "save", "",
         [](const fs::path&, const fs::path& target) { return fs::create_directory(target); }},
        {"a channel that fails at once", "save", " --write-limit 0", usersFile},
        {"a channel that fails after 1000 bytes", "save", " --write-limit 1000", usersFile},
        {"an imported house whose channel fails after 20000 bytes", "open",
         " --write-limit 20000", usersFile},
    };
    for (const char* method : {"4", "5"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", method " + method);
            const fs::path folder = FreshTestFolder("tectora-save-failure", "case");
            const fs::path target = folder / "model.ifc";
            if (!c.prepare(folder, target)) {
                MakeWritable(folder);
                std::cout << "skipped: " << c.name << " cannot be made here\n";
                continue;
            }
            const std::string save = std::string(c.command) == "open"
                                         ? "open " + kHouse + " --save " + target.string()
                                         : "save " + target.string();
            const ToolRun run = RunToolKeepingErrorsApart(kTestHost + " " + save + " --method " +
                                                          method + c.extra);
            MakeWritable(folder);
            EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
            EXPECT_NE(run.out.find("Error:   Unable to write the file:  '" + target.string() +
                                   "' !"),
                      std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("\nsave: not written\n"), std::string::npos) << run.out;
            if (fs::is_directory(target)) {
                EXPECT_TRUE(fs::is_empty(target));
            } else {
                EXPECT_EQ(ReadFileText(target), kUsersFile);
            }
            EXPECT_FALSE(fs::exists(target.string() + ".tmp")) << "no partial file is left";
            EXPECT_EQ(FolderNames(folder), std::set<std::string>{"model.ifc"}) << "nor any other";
        }
    }
}

// A save of the opened file into itself, as the user's file stands: one marked read-only is not
// written, whoever saves it; one that is written keeps its mode and owner, a link stays a link
// to the file it names, which is written, and no file of the user's beside it is touched.
TEST(TectoraSaveFailureTest, ASaveReplacesOnlyAFileTheUserMayWriteKeepingWhatItIs) {
    struct Case {
        const char* name;
        // Prepares the folder holding the house as model.ifc; false skips the case.
        std::function<bool(const fs::path& folder)> prepare;
        const char* saved;    // the name saved
        const char* written;  // the file written, null for none
        mode_t mode;          // the mode of model.ifc afterwards
        std::set<std::string> names;  // the folder afterwards
        uid_t owner = 0;  // the owner of model.ifc afterwards when not 0
    };
    const auto mode = [](mode_t m) {
        return [m](const fs::path& folder) { return ::chmod((folder / "model.ifc").c_str(), m) == 0; };
    };
    const Case cases[] = {
        {"a file marked read-only", mode(0444), "model.ifc", nullptr, 0444, {"model.ifc"}},
        {"a file its owner alone may read", mode(0400), "model.ifc", nullptr, 0400, {"model.ifc"}},
        {"a private file", mode(0600), "model.ifc", "model.ifc", 0600, {"model.ifc"}},
        {"a file others may write", mode(0666), "model.ifc", "model.ifc", 0666, {"model.ifc"}},
        {"a link to the file",
         [](const fs::path& folder) {
             fs::create_symlink("model.ifc", folder / "link.ifc");
             return ::chmod((folder / "model.ifc").c_str(), 0640) == 0;
         },
         "link.ifc", "model.ifc", 0640, {"link.ifc", "model.ifc"}},
        {"a link to a file marked read-only",
         [](const fs::path& folder) {
             fs::create_symlink("model.ifc", folder / "link.ifc");
             return ::chmod((folder / "model.ifc").c_str(), 0444) == 0;
         },
         "link.ifc", nullptr, 0444, {"link.ifc", "model.ifc"}},
        {"the user's own file of the temporary file's name",
         [](const fs::path& folder) {
             std::ofstream(folder / "model.ifc.tmp", std::ios::binary) << kUsersFile;
             return true;
         },
         "model.ifc", "model.ifc", 0644, {"model.ifc", "model.ifc.tmp"}},
        {"another user's file saved by the superuser",
         [](const fs::path& folder) {
             return ::geteuid() == 0 && ::chown((folder / "model.ifc").c_str(), 4321, 4321) == 0;
         },
         "model.ifc", "model.ifc", 0644, {"model.ifc"}, 4321},
    };
    const std::string house = ReadFileText(kHouse);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = FreshTestFolder("tectora-save-replace", "case");
        const fs::path model = folder / "model.ifc";
        std::ofstream(model, std::ios::binary) << house;
        ::chmod(model.c_str(), 0644);
        if (!c.prepare(folder)) {
            std::cout << "skipped: " << c.name << " cannot be made here\n";
            continue;
        }
        const fs::path saved = folder / c.saved;
        std::ofstream(folder / "dialogs.txt") << "32610 click 7\n32610 click 1\n";
        const ToolRun run = RunToolKeepingErrorsApart(
            kTool + " --dialogs " + (folder / "dialogs.txt").string() + " open " +
            saved.string() + " --save " + saved.string());
        fs::remove(folder / "dialogs.txt");
        EXPECT_EQ(run.exitCode, c.written != nullptr ? 0 : 1) << run.out << run.err;
        EXPECT_NE(run.out.find(c.written != nullptr ? "\nsave: written\n" : "\nsave: not written\n"),
                  std::string::npos)
            << run.out;
        struct stat status {};
        ASSERT_EQ(::lstat(model.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        if (c.owner != 0) {
            EXPECT_EQ(status.st_uid, c.owner);
        }
        if (c.written != nullptr) {
            const std::string text = ReadFileText(folder / c.written);
            EXPECT_NE(text, house);
            EXPECT_NE(text.find("IFCPROJECT"), std::string::npos);
        } else {
            EXPECT_NE(run.out.find("Error:   Unable to write the file:  '" + saved.string() +
                                   "' !"),
                      std::string::npos)
                << run.out;
            EXPECT_EQ(ReadFileText(model), house) << "byte-identical";
        }
        if (saved != model) {
            EXPECT_TRUE(fs::is_symlink(saved));
            EXPECT_EQ(fs::read_symlink(saved), "model.ifc");
        }
        if (fs::exists(folder / "model.ifc.tmp")) {
            EXPECT_EQ(ReadFileText(folder / "model.ifc.tmp"), kUsersFile);
        }
        EXPECT_EQ(FolderNames(folder), c.names);
    }
}

}  // namespace tectora_save_failure_test
