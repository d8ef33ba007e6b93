// Tests of loading modules: the built add-on attaches and detaches, missing libraries load nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/vxroot/rsManager.h"
#include "platform/win32/Win32.h"

TEST(Win32ModulesTest, LoadingTheAddOnOpensItsResourceModuleAndFreeingClosesIt) {
    const std::string path = std::string(LINTEL_BIN_DIR) + "/libLintel.so";
    const std::int32_t open = rsManager::OpenModuleCount();
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(rsManager::IsModuleOpen(reinterpret_cast<rsManager::ModuleId>(module)));
    EXPECT_NE(GetProcAddress(module, "GetExportedFuncAddrs"), nullptr);
    EXPECT_NE(GetProcAddress(module, "SetImportedFuncAddrs"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    char file[512];
    ASSERT_GT(GetModuleFileNameA(module, file, sizeof file), 0u);
    EXPECT_NE(std::string(file).find("libLintel.so"), std::string::npos);
    char name[256];
    EXPECT_TRUE(rsManager::GetListString(
        name, 32000, 1, reinterpret_cast<rsManager::ModuleId>(module), rsManager::kLocalised));
    EXPECT_STREQ(name, "IFC 1.5.1");
    EXPECT_EQ(FreeLibrary(module), 1);
    EXPECT_EQ(rsManager::OpenModuleCount(), open);
}

TEST(Win32ModulesTest, MissingLibrariesAndNullHandlesGiveNothing) {
    EXPECT_EQ(LoadLibraryA("NoSuchLibrary"), nullptr);
    EXPECT_EQ(LoadLibraryA("/no/such/libFolder.so"), nullptr);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(FreeLibrary(nullptr), 0);
    EXPECT_EQ(GetProcAddress(nullptr, "DllMain"), nullptr);
    char buffer[4] = "abc";
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 3u) << "cut to the buffer";
    EXPECT_EQ(buffer[3], '\0');
}
