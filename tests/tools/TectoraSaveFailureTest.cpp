// End-to-end runs of saves that cannot complete: the report says the file could not be written,
// the exit code is 1 and the user's file stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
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
            const ToolRun run = RunToolKeepingErrorsApart(kTool + " " + save + " --method " +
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
        }
    }
}
