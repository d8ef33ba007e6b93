// Tests of the entry frame: the entry table, the guards, CheckEnvironment and the token.
#include <gtest/gtest.h>

#include <cstring>

#include "AddOnTestHost.h"
#include "addon/host/AddOnEntries.h"
#include "addon/host/AddOnRelease.h"
#include "addon/host/AddOnState.h"
#include "addon/host/LintelEntries.h"
#include "addon/ui/CXOptions.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/db02Manager.h"

using namespace tectora;

namespace {

EntryTable FilledOverGarbage() {
    EntryTable table;
    std::memset(&table, 0xA5, sizeof table);
    TestGetExportedFuncAddrs(&table);
    return table;
}

}  // namespace

TEST(AddOnEntriesTest, FillsVersionAndEntriesAndClearsTheReservedTail) {
    AddOnTestHost test;
    const EntryTable table = FilledOverGarbage();
    EXPECT_EQ(table.version, 0x00040003u);
    EXPECT_NE(table.checkEnvironment, nullptr);
    EXPECT_NE(table.registerInterface, nullptr);
    EXPECT_NE(table.installHandlers, nullptr);
    EXPECT_NE(table.releaseResources, nullptr);
    for (void* word : table.reserved) EXPECT_EQ(word, nullptr);
}

TEST(AddOnEntriesTest, EntriesBeforeTheHostTableAnswerWithoutEffect) {
    AddOnTestHost test;
    const EntryTable table = FilledOverGarbage();
    EnvironmentRecord environment{};
    std::memset(environment.name, 'x', sizeof environment.name);
    EXPECT_EQ(table.checkEnvironment(&environment), 0);
    EXPECT_EQ(environment.name[0], 'x');
    EXPECT_EQ(table.registerInterface(), APIERR_TABLENOTSET);
    EXPECT_EQ(table.installHandlers(77), APIERR_TABLENOTSET);
    EXPECT_EQ(AddonToken(), 0u);
    EXPECT_FALSE(IsAddOnInitialised());
    EXPECT_EQ(table.releaseResources(), APIERR_TABLENOTSET);
    EXPECT_TRUE(test.State().calls.Calls().empty());
    EXPECT_TRUE(db02Manager::Written().empty());
}

TEST(AddOnEntriesTest, CheckEnvironmentWritesNameAndDescriptionUnlessAskedWithOne) {
    struct Case {
        std::uint32_t request;
        std::int32_t answer;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {1, 0, "untouched", "untouched"},
        {0, 2, "IFC 1.5.1", "Reads and writes Industry Foundation Classes 1.5.1 format files."},
        {7, 2, "IFC 1.5.1", "Reads and writes Industry Foundation Classes 1.5.1 format files."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        AddOnTestHost test;
        EntryTable table = FilledOverGarbage();
        std::vector<HostFunc> hostTable(kHostSlotCount, nullptr);
        ASSERT_EQ(TestSetImportedFuncAddrs(hostTable.data()), 0);
        EnvironmentRecord environment{};
        environment.request = c.request;
        std::strcpy(environment.name, "untouched");
        std::strcpy(environment.description, "untouched");
        EXPECT_EQ(table.checkEnvironment(&environment), c.answer);
        EXPECT_STREQ(environment.name, c.name);
        EXPECT_STREQ(environment.description, c.description);
        const bool logged = c.request != 1;
        EXPECT_EQ(db02Manager::Written().size(), logged ? 1u : 0u);
        if (logged) {
            EXPECT_EQ(db02Manager::Written()[0], "Lintel::CheckEnvironment()\n");
        }
    }
}

TEST(AddOnEntriesTest, CheckEnvironmentLeavesTheCurrentResourceModuleAsItWas) {
    AddOnTestHost test;
    const rsManager::ModuleId before = rsManager::SetCurrentModule(12345);
    ASSERT_TRUE(test.Start());
    EXPECT_EQ(rsManager::CurrentModule(), 12345);
    rsManager::SetCurrentModule(before);
}

TEST(AddOnEntriesTest, InstallHandlersKeepsTheTokenUntilReleaseResources) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    const HostAddOn& addOn = test.State().addOns[0];
    EXPECT_EQ(AddonToken(), addOn.token);
    EXPECT_TRUE(IsAddOnInitialised());
    EXPECT_EQ(test.Host().ReleaseAddOn(test.AddOn()), 0);
    EXPECT_EQ(AddonToken(), 0u);
    EXPECT_FALSE(IsAddOnInitialised());
}

TEST(AddOnEntriesTest, TokenIsZeroAfterAFailingReleaseResources) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    Vitrine::ResetDialogs();
    SetReleaseStep(ReleaseStep::FreeOptions, [] { throw 1; });
    EXPECT_EQ(test.Host().ReleaseAddOn(test.AddOn()), APIERR_FAILURE);
    SetReleaseStep(ReleaseStep::FreeOptions, &FreeOptions);
    EXPECT_EQ(AddonToken(), 0u);
    // The release failed, so the working state is kept, and the user was told.
    EXPECT_TRUE(IsAddOnInitialised());
    ASSERT_EQ(Vitrine::Alerts().size(), 1u);
    EXPECT_EQ(Vitrine::Alerts()[0].title, "Error!");
    EXPECT_EQ(Vitrine::Alerts()[0].text, "Error:   Could not free up the allocated memory!\r\n");
}

TEST(AddOnEntriesTest, AnExceptionInInstallHandlersIsAlertedAndAnswered) {
    AddOnTestHost test;
    Vitrine::ResetDialogs();
    EntryTable table{};
    TestGetExportedFuncAddrs(&table);
    std::vector<HostFunc> hostTable(kHostSlotCount, nullptr);
    using InstallFunc = SlotFunc<kSlotFileTypeInstallHandler>;
    const InstallFunc throwing = [](std::uint32_t, std::int32_t,
                                    FileTypeHandlerFunc) -> std::int32_t { throw 1; };
    hostTable[kSlotFileTypeInstallHandler] = reinterpret_cast<HostFunc>(throwing);
    ASSERT_EQ(TestSetImportedFuncAddrs(hostTable.data()), 0);
    EXPECT_EQ(table.installHandlers(5), APIERR_FAILURE);
    EXPECT_EQ(AddonToken(), 5u);
    EXPECT_TRUE(IsAddOnInitialised()) << "what was done before the exception stays";
    ASSERT_EQ(Vitrine::Alerts().size(), 1u);
    EXPECT_EQ(Vitrine::Alerts()[0].text, "Error:   Allocation failed, probably memory full !\r\n");
    EXPECT_EQ(table.releaseResources(), 0);
}

TEST(AddOnEntriesTest, SetImportedFuncAddrsCopiesTheTableAndRefusesNull) {
    AddOnTestHost test;
    EXPECT_EQ(TestSetImportedFuncAddrs(nullptr), APIERR_NULLARG);
    EXPECT_FALSE(IsHostTableSet());
    std::vector<HostFunc> hostTable(kHostSlotCount, nullptr);
    hostTable[kHostSlotCount - 1] = reinterpret_cast<HostFunc>(&TestGetExportedFuncAddrs);
    EXPECT_EQ(TestSetImportedFuncAddrs(hostTable.data()), 0);
    EXPECT_TRUE(IsHostTableSet());
    EXPECT_EQ(HostSlot(kHostSlotCount - 1), hostTable.back());
    EXPECT_EQ(HostSlot(kHostSlotCount), nullptr);
}
