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
