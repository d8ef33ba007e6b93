// Tests of the path arithmetic of the factory's locations and folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "platform/portway/PathText.h"

namespace {

TEST(PathTextTest, JoinsANameInsideAFolderAsTheFileSystemLibraryDoes) {
    struct Case {
        std::string_view folder;
        std::string_view name;
        std::string_view path;
    };
    const Case cases[] = {
        {"/lib", "Door 90", "/lib/Door 90"},
        {"/lib/", "a", "/lib/a"},
        {"/lib//", "a", "/lib//a"},
        {"/", "a", "/a"},
        {"", "a", "a"},
        {"lib/.", "a", "lib/./a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(Portway::JoinPathName(c.folder, c.name), c.path);
        EXPECT_EQ((std::filesystem::path(c.folder) / c.name).string(), c.path);
    }
}

TEST(PathTextTest, AppendsANameAfterTheTrimmedPath) {
    struct Case {
        std::string_view path;
        std::string_view name;
        std::string_view appended;
    };
    const Case cases[] = {
        {"/lib", "a", "/lib/a"}, {"/lib//", "a", "/lib/a"}, {"/", "a", "/a"}, {"//", "a", "/a"},
        {"", "a", "a"},          {"lib", "a", "lib/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Portway::AppendPathName(c.path, c.name), c.appended);
    }
}

}  // namespace
