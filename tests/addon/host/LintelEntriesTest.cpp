// Tests of Lintel's entry bodies: registration by application kind, handlers, the 'APPL' answer.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "AddOnTestHost.h"
#include "addon/host/AddOnState.h"
#include "addon/host/FpuState.h"
#include "addon/host/LintelEntries.h"
#include "platform/host/HostSlotRegistry.h"

namespace lintel_entries_test {

using namespace tectora;

namespace {

std::string Text(std::uint32_t code) { return std::to_string(code); }

std::int32_t CallFileTypeHandler(const HostState& state) {
    const FileTypeParams params{};
    return state.fileTypeHandlers.at(0).handler(&params);
}

}  // namespace

TEST(LintelEntriesTest, RegisterInterfaceRegistersByApplicationKind) {
    struct Case {
        std::uint32_t kind;
        std::vector<int> slots;  // the slots RegisterInterface calls, in order
        std::vector<std::uint16_t> methodMasks;
        std::size_t menus;
        std::size_t moduleCommands;
    };
    const Case cases[] = {
        {0, {71, 11, 10, 17, 0}, {8}, 1, 1},
        {2, {71, 11}, {16}, 0, 0},
        {5, {71}, {}, 0, 0},
        // Registration reads the whole 32-bit kind, though its low half reads as kind 0.
        {0x10000, {71}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        AddOnTestHost test;
        test.Host().SetApplication(c.kind, 4, 1);
        EntryTable table{};
        TestGetExportedFuncAddrs(&table);
        const auto hostTable = BuildHostTable(test.State());
        TestSetImportedFuncAddrs(hostTable.data());
        test.State().activeAddOn = test.AddOn();
        EXPECT_EQ(table.registerInterface(), 0);
        EXPECT_EQ(test.State().calls.Slots(), c.slots);
        const HostCall& appl = test.State().calls.Calls()[0];
        EXPECT_EQ(appl.args, (std::vector<std::string>{"0", Text(FourCc("APPL")), "ptr", "null"}));
        ASSERT_EQ(test.State().fileTypes.size(), c.methodMasks.size());
        for (std::size_t i = 0; i < c.methodMasks.size(); ++i) {
            const FileTypeRegistration& r = test.State().fileTypes[i].record;
            EXPECT_EQ(r.typeIndex, 1u);
            EXPECT_EQ(r.fileType, FourCc("TEXT"));
            EXPECT_EQ(r.creator, FourCc("?!?!"));
            EXPECT_STREQ(r.extension, "ifc");
            EXPECT_EQ(r.nameList, 32500);
            EXPECT_EQ(r.icon, 32500);
            EXPECT_EQ(r.third, 1);
            EXPECT_EQ(r.methodMask, c.methodMasks[i]);
        }
        ASSERT_EQ(test.State().menus.size(), c.menus);
        if (c.menus == 1) {
            const MenuRegistration& m = test.State().menus[0].record;
            EXPECT_EQ(m.menuList, 32501);
            EXPECT_EQ(m.promptList, 32501);
            EXPECT_EQ(m.position, 5u);
            EXPECT_EQ(m.flags, 0u);
        }
        ASSERT_EQ(test.State().moduleCommands.size(), c.moduleCommands);
        if (c.moduleCommands == 1) {
            EXPECT_EQ(test.State().moduleCommands[0].command, FourCc("IFCI"));
            EXPECT_EQ(test.State().moduleCommands[0].version, 1);
        }
    }
}

TEST(LintelEntriesTest, RegisterInterfaceStopsAtTheFirstFailingRegistration) {
    struct Case {
        int failingSlot;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {11, {71, 11}},
        {10, {71, 11, 10}},
        {17, {71, 11, 10, 17}},
        {0, {71, 11, 10, 17, 0}},
    };
    const std::int32_t failure = static_cast<std::int32_t>(0x81060099u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingSlot);
        AddOnTestHost test;
        test.Host().FailSlot(c.failingSlot, failure);
        ASSERT_TRUE(test.Start());
        EXPECT_EQ(test.State().addOns[0].registerAnswer, failure);
        const std::vector<int> slots = test.State().calls.Slots();
        ASSERT_GE(slots.size(), c.slots.size());
        const std::vector<int> registration(slots.begin(),
                                            slots.begin() + static_cast<long>(c.slots.size()));
        EXPECT_EQ(registration, c.slots);
        // What follows is InstallHandlers' first call: nothing of RegisterInterface ran on.
        ASSERT_GT(slots.size(), c.slots.size());
        EXPECT_EQ(slots[c.slots.size()], kSlotFileTypeInstallHandler);
    }
}

TEST(LintelEntriesTest, AFailingMenuRegistrationLeavesTheModuleCommandUnregistered) {
    AddOnTestHost test;
    test.Host().FailSlot(kSlotMenuRegister, APIERR_MISSINGFUNC);
    ASSERT_TRUE(test.Start());
    EXPECT_EQ(test.State().addOns[0].registerAnswer, APIERR_MISSINGFUNC);
    EXPECT_EQ(test.State().fileTypes.size(), 1u);
    EXPECT_TRUE(test.State().moduleCommands.empty());
    EXPECT_EQ(test.State().registrationFinishCount, 0);
}

TEST(LintelEntriesTest, InstallHandlersInstallsByApplicationKind) {
    struct Case {
        std::uint32_t kind;
        std::size_t menuHandlers;
        std::size_t projectHandlers;
        std::size_t moduleCommandHandlers;
    };
    const Case cases[] = {{0, 1, 1, 1}, {2, 0, 0, 0}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        AddOnTestHost test;
        test.Host().SetApplication(c.kind, 4, 1);
        ASSERT_TRUE(test.Start());
        const HostState& state = test.State();
        EXPECT_EQ(state.addOns[0].installAnswer, 0);
        ASSERT_EQ(state.fileTypeHandlers.size(), 1u);
        EXPECT_EQ(state.fileTypeHandlers[0].typeIndex, 1);
        EXPECT_EQ(state.menuHandlers.size(), c.menuHandlers);
        EXPECT_EQ(state.projectHandlers.size(), c.projectHandlers);
        EXPECT_EQ(state.moduleCommandHandlers.size(), c.moduleCommandHandlers);
        if (c.kind == 0) {
            EXPECT_EQ(state.menuHandlers[0].menuId, 32501);
            EXPECT_EQ(state.projectHandlers[0].eventMask, 0x7Fu);
            EXPECT_EQ(state.moduleCommandHandlers[0].command, FourCc("IFCI"));
            EXPECT_EQ(state.moduleCommandHandlers[0].version, 1);
        }
        // Every installation carries the add-on's token.
        for (const HostCall& call : state.calls.Calls()) {
            if (call.slot == 30 || call.slot == 31 || call.slot == 32 || call.slot == 250) {
                EXPECT_EQ(call.args[0], std::to_string(state.addOns[0].token));
            }
        }
    }
}

TEST(LintelEntriesTest, AFailingFileTypeInstallationEndsInstallHandlersWithItsAnswer) {
    AddOnTestHost test;
    const std::int32_t failure = static_cast<std::int32_t>(0x81060042u);
    test.Host().FailSlot(kSlotFileTypeInstallHandler, failure);
    ASSERT_TRUE(test.Start());
    EXPECT_EQ(test.State().addOns[0].installAnswer, failure);
    EXPECT_TRUE(test.State().menuHandlers.empty());
    EXPECT_TRUE(IsAddOnInitialised());
}

TEST(LintelEntriesTest, AFailedApplicationRequestReadsAsTheFullApplication) {
    AddOnTestHost test;
    test.Host().SetApplication(2, 4, 1);
    test.Host().FailSlot(kSlotEnvironmentRequest, static_cast<std::int32_t>(0x81060005u));
    ASSERT_TRUE(test.Start());
    // The answer record is cleared before each request, so the refused request reads as kind 0.
    EXPECT_EQ(test.State().fileTypes.size(), 1u);
    EXPECT_EQ(test.State().fileTypes[0].record.methodMask, 8);
    EXPECT_EQ(test.State().menus.size(), 1u);
    EXPECT_EQ(test.State().menuHandlers.size(), 1u);
}

TEST(LintelEntriesTest, HostCallsBeforeInstallHandlersCarryTokenZero) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    const HostCall& appl = test.State().calls.Calls()[0];
    ASSERT_EQ(appl.slot, kSlotEnvironmentRequest);
    EXPECT_EQ(appl.args[0], "0");
}

TEST(LintelEntriesTest, EachHandlerAnswersAndBeginsWithTheCommonStart) {
    // The common start records the floating-point rounding mode and tells the host whether it
    // is the full application; the module command has no common start. The file-type handler
    // answers 0 for a method that is neither an open nor a save.
    using Call = std::int32_t (*)(const HostState& state);
    struct Case {
        const char* handler;
        std::uint32_t kind;  // the application kind the host answers
        Call call;           // calls the handler the add-on installed
        std::int32_t answer;
        std::vector<bool> entryFlags;  // what the handler told the host, empty without start
    };
    const Case cases[] = {
        {"file type", 0, &CallFileTypeHandler, 0, {true}},
        {"file type in another application", 2, &CallFileTypeHandler, 0, {false}},
        {"menu",
         0,
         [](const HostState& state) {
             const MenuParams params{32501, 1};
             return state.menuHandlers.at(0).handler(&params);
         },
         0,
         {true}},
        {"project event",
         0,
         [](const HostState& state) { return state.projectHandlers.at(0).handler(64); },
         0,
         {true}},
        {"module command",
         0,
         [](const HostState& state) {
             const FileTypeParams params{};
             return state.moduleCommandHandlers.at(0).handler(&params);
         },
         -1,
         {}},
    };
    const int roundingBefore = std::fegetround();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        AddOnTestHost test;
        test.Host().SetApplication(c.kind, 4, 1);
        ASSERT_TRUE(test.Start());
        test.State().entryFlags.clear();
        // A mode saved before, then another one current when the handler is called.
        std::fesetround(FE_TONEAREST);
        SaveFpuState();
        std::fesetround(FE_UPWARD);
        const std::int32_t answer = c.call(test.State());
        std::fesetround(FE_TONEAREST);
        RestoreFpuState();
        const int restored = std::fegetround();
        std::fesetround(roundingBefore);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(test.State().entryFlags, c.entryFlags);
        EXPECT_EQ(restored, c.entryFlags.empty() ? FE_TONEAREST : FE_UPWARD)
            << "the rounding mode the handler found is the one saved";
    }
}

}  // namespace lintel_entries_test
