// Tests of SpecialFolderPath: the folder of generated library parts as a bounded path text.
#include <gtest/gtest.h>

#include <cstring>

#include "addon/text/SpecialFolderPath.h"
#include "platform/portway/PortwayControl.h"

TEST(SpecialFolderPathTest, PathMustFitTheBufferWithItsTerminator) {
    char path[1024] = "unchanged";
    Portway::SetSpecialFolder(2, "");
    EXPECT_FALSE(GetSpecialFolderPath(path, sizeof path));
    EXPECT_STREQ(path, "unchanged");

    Portway::SetSpecialFolder(2, "/tmp/library parts/IFC_LIB_OBJ");
    ASSERT_TRUE(GetSpecialFolderPath(path, sizeof path));
    EXPECT_STREQ(path, "/tmp/library parts/IFC_LIB_OBJ");
    const std::size_t length = std::strlen(path);
    char exact[1024];
    std::strcpy(exact, "unchanged");
    EXPECT_FALSE(GetSpecialFolderPath(exact, static_cast<std::uint32_t>(length)));
    EXPECT_STREQ(exact, "unchanged");
    EXPECT_TRUE(GetSpecialFolderPath(exact, static_cast<std::uint32_t>(length + 1)));
    EXPECT_STREQ(exact, path);
    EXPECT_FALSE(GetSpecialFolderPath(nullptr, 1024));
    Portway::SetSpecialFolder(2, "");
}
