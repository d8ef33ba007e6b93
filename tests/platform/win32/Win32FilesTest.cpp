// Tests of moving and deleting files by path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/Win32.h"

namespace fs = std::filesystem;

namespace {

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(Win32FilesTest, AMoveReplacesAnExistingTargetOnlyWhenAsked) {
    const fs::path folder = fs::path(testing::TempDir()) / "win32_files";
    fs::create_directories(folder);
    const fs::path from = folder / "new.tmp";
    const fs::path to = folder / "target.ifc";
    struct Case {
        DWORD flags;
        BOOL moved;
        const char* target;  // the target's text afterwards
    };
    const Case cases[] = {{0, 0, "old"}, {MOVEFILE_REPLACE_EXISTING, 1, "new"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::ofstream(from) << "new";
        std::ofstream(to) << "old";
        EXPECT_EQ(MoveFileExA(from.c_str(), to.c_str(), c.flags), c.moved);
        EXPECT_EQ(Text(to), c.target);
        EXPECT_EQ(fs::exists(from), c.moved == 0);
    }
    EXPECT_EQ(MoveFileExA((folder / "missing").c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING), 0);
    EXPECT_EQ(MoveFileExA(nullptr, to.c_str(), 0), 0);
    EXPECT_EQ(DeleteFileA(to.c_str()), 1);
    EXPECT_FALSE(fs::exists(to));
    EXPECT_EQ(DeleteFileA(to.c_str()), 0) << "nothing left to delete";
    fs::remove_all(folder);
}

// A file marked read-only is never replaced, also when the superuser asks; the mark is the
// owner's write permission. A link of the new name is replaced itself, whatever it names.
TEST(Win32FilesTest, AMoveNeverReplacesAFileMarkedReadOnly) {
    const fs::path folder = fs::path(testing::TempDir()) / "win32_files_read_only";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path from = folder / "new.tmp";
    const fs::path to = folder / "target.ifc";
    const fs::path named = folder / "named.ifc";
    struct Case {
        const char* name;
        fs::perms mode;  // of the target, or of the file the link names
        bool link;       // the target is a link to a file of that mode
        BOOL moved;
    };
    const Case cases[] = {
        {"read-only for all", fs::perms(0444), false, 0},
        {"read-only for its owner alone", fs::perms(0466), false, 0},
        {"no permission at all", fs::perms(0000), false, 0},
        {"writable by its owner alone", fs::perms(0200), false, 1},
        {"a link to a read-only file", fs::perms(0444), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(from) << "new";
        std::ofstream(c.link ? named : to) << "old";
        fs::permissions(c.link ? named : to, c.mode);
        if (c.link) fs::create_symlink(named, to);
        const fs::perms moving = fs::status(from).permissions();
        EXPECT_EQ(MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING), c.moved);
        EXPECT_EQ(fs::exists(from), c.moved == 0);
        EXPECT_FALSE(fs::is_symlink(to) && c.moved != 0) << "the link itself is replaced";
        EXPECT_EQ(fs::status(to).permissions(), c.moved != 0 ? moving : c.mode)
            << "a refused move changes nothing";
        if (c.link) {
            fs::permissions(named, fs::perms(0644));
            EXPECT_EQ(Text(named), "old");
            fs::remove(named);
        }
        fs::permissions(to, fs::perms(0644));
        if (c.moved == 0) {
            EXPECT_EQ(Text(to), "old");
        }
        fs::remove(to);
        fs::remove(from);
    }
    fs::remove_all(folder);
}
