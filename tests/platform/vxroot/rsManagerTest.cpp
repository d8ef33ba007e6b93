// Tests of resource modules and string lists, on the lists linked into this test program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/vxroot/rsManager.h"

namespace {

// The program itself is module 0 (a null loader handle).
constexpr rsManager::ModuleId kProgram = 0;

class OpenProgram {
public:
    OpenProgram() { rsManager::OpenModule(nullptr); }
    ~OpenProgram() { rsManager::CloseModule(kProgram); }
};

}  // namespace

TEST(rsManagerTest, ReadsStringsOfAListByOneBasedIndex) {
    OpenProgram open;
    struct Case {
        std::int16_t list;
        std::int16_t index;
        std::int32_t kind;
        bool found;
        std::string text;
    };
    const Case cases[] = {
        {100, 1, rsManager::kLocalised, true, "first"},
        {100, 2, rsManager::kLocalised, true, ""},
        {100, 3, rsManager::kLocalised, true, "caf\xE9 \x80 5"},
        {100, 4, rsManager::kLocalised, true, "tab\there, CR LF\r\n"},
        {100, 5, rsManager::kLocalised, true, "trailing  "},
        {100, 6, rsManager::kLocalised, false, ""},
        {100, 0, rsManager::kLocalised, false, ""},
        {101, 1, rsManager::kFixed, true, "fixed one"},
        {101, 1, rsManager::kLocalised, false, ""},
        {100, 1, rsManager::kFixed, false, ""},
        {102, 1, rsManager::kLocalised, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + "/" + std::to_string(c.index));
        char buffer[rsManager::kStringBufferSize] = "unchanged";
        EXPECT_EQ(rsManager::GetListString(buffer, c.list, c.index, kProgram, c.kind), c.found);
        if (c.found) {
            EXPECT_EQ(std::string(buffer), c.text);
        }
    }
}

TEST(rsManagerTest, CurrentModuleSelectsTheListsOfModuleMinusTwo) {
    char buffer[rsManager::kStringBufferSize];
    const rsManager::ModuleId before = rsManager::SetCurrentModule(kProgram);
    EXPECT_FALSE(rsManager::GetListString(buffer, 100, 1, rsManager::kCurrent, 0))
        << "the module is not open";
    {
        OpenProgram open;
        EXPECT_TRUE(rsManager::GetListString(buffer, 100, 1, rsManager::kCurrent, 0));
        EXPECT_EQ(rsManager::SetCurrentModule(rsManager::kNoModule), kProgram);
        EXPECT_FALSE(rsManager::GetListString(buffer, 100, 1, rsManager::kCurrent, 0));
    }
    rsManager::SetCurrentModule(before);
}

TEST(rsManagerTest, ModulesCountTheirOpeningsAndRefuseUnknownCloses) {
    const std::int32_t open = rsManager::OpenModuleCount();
    rsManager::OpenModule(reinterpret_cast<void*>(0x1000));
    rsManager::OpenModule(reinterpret_cast<void*>(0x1000));
    EXPECT_EQ(rsManager::OpenModuleCount(), open + 1);
    EXPECT_EQ(rsManager::CloseModule(0x1000), rsManager::kNoError);
    EXPECT_TRUE(rsManager::IsModuleOpen(0x1000));
    EXPECT_EQ(rsManager::CloseModule(0x1000), rsManager::kNoError);
    EXPECT_FALSE(rsManager::IsModuleOpen(0x1000));
    EXPECT_EQ(rsManager::CloseModule(0x1000), rsManager::kBadModule);
}
