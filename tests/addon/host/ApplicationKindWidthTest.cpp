// Registration reads the whole 32-bit application kind; the other services read its low half.
#include <gtest/gtest.h>

#include <vector>

#include "AddOnTestHost.h"
#include "addon/host/HostRequests.h"
#include "platform/host/HostSlotRegistry.h"

using namespace tectora;

TEST(ApplicationKindWidthTest, AKindWithHighBitsRegistersNothingThoughItsLowHalfIsTheFullApplication) {
    AddOnTestHost test;
    test.Host().SetApplication(0x10000u, 4, 1);
    EntryTable table{};
    TestGetExportedFuncAddrs(&table);
    const auto hostTable = BuildHostTable(test.State());
    TestSetImportedFuncAddrs(hostTable.data());
    test.State().activeAddOn = test.AddOn();
    EXPECT_EQ(table.registerInterface(), 0);
    EXPECT_EQ(test.State().calls.Slots(), std::vector<int>{71});
    EXPECT_TRUE(test.State().fileTypes.empty());
    EXPECT_TRUE(test.State().menus.empty());
    EXPECT_EQ(GetApplicationKind(nullptr, nullptr), 0);
    EXPECT_TRUE(IsMainHost());
}
