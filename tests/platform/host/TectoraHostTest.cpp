// Tests of the simulated host's core: slot table, call log, switches, requests, add-on loading.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host/HostRequestTable.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/TectoraHost.h"

using namespace tectora;

namespace {

template <int Slot>
SlotFunc<Slot> SlotOf(const std::array<HostFunc, kHostSlotCount>& table) {
    return reinterpret_cast<SlotFunc<Slot>>(table[Slot]);
}

std::int32_t Echo(HostState& state, std::uint32_t token, void* first, void*) {
    *static_cast<int*>(first) = state.CallingAddOn(token);
    return 0;
}

const bool kEchoInstalled = InstallHostRequest(kSlotInterfaceRequest, FourCc("ECHO"), &Echo);

std::int32_t Seven(HostState&, std::uint32_t, void*, void*) { return 7; }
std::int32_t Eight(HostState&, std::uint32_t, void*, void*) { return 8; }

// Makes the host hold one add-on that runs its entries, as registrations need.
void RunAnAddOnEntry(TectoraHost& host) {
    host.State().addOns.push_back(HostAddOn{});
    host.State().activeAddOn = 0;
}

}  // namespace

TEST(TectoraHostTest, InstalledSlotsRecordTheirCallsAndEmptySlotsStayNull) {
    TectoraHost host;
    RunAnAddOnEntry(host);
    host.EmptySlot(kSlotReportWriteLine);
    const auto table = BuildHostTable(host.State());
    EXPECT_EQ(table[kSlotReportWriteLine], nullptr);
    EXPECT_EQ(table[1], nullptr) << "a slot no area installed";
    ASSERT_NE(table[kSlotMenuRegister], nullptr);
    MenuRegistration menu{};
    menu.menuList = 32501;
    EXPECT_EQ(SlotOf<kSlotMenuRegister>(table)(&menu), 0);
    EXPECT_EQ(SlotOf<kSlotAddonSetEntryFlag>(table)(7, true), 0);
    ASSERT_EQ(host.State().calls.Calls().size(), 2u);
    EXPECT_EQ(host.State().calls.Calls()[0].slot, kSlotMenuRegister);
    EXPECT_EQ(host.State().calls.Calls()[0].args, std::vector<std::string>{"ptr"});
    EXPECT_EQ(host.State().calls.Calls()[1].args, (std::vector<std::string>{"7", "true"}));
    EXPECT_EQ(host.State().menus.at(0).record.menuList, 32501);
    EXPECT_EQ(host.State().entryFlags, std::vector<bool>{true});
}

TEST(TectoraHostTest, FailingSlotsAnswerTheirCodeWithoutEffect) {
    TectoraHost host;
    RunAnAddOnEntry(host);
    const auto table = BuildHostTable(host.State());
    host.FailSlot(kSlotReportWriteLine, APIERR_FAILURE);
    host.FailSlot(kSlotFileTypeRegister, 0x1234);
    FileTypeRegistration record{};
    EXPECT_EQ(SlotOf<kSlotFileTypeRegister>(table)(&record), 0x1234);
    EXPECT_EQ(SlotOf<kSlotReportWriteLine>(table)(1, "lost", false), APIERR_FAILURE);
    EXPECT_TRUE(host.State().fileTypes.empty());
    EXPECT_TRUE(host.State().reportWindow.empty());
    EXPECT_EQ(host.State().calls.Calls().size(), 2u) << "failing calls are still recorded";
    host.HealSlot(kSlotFileTypeRegister);
    EXPECT_EQ(SlotOf<kSlotFileTypeRegister>(table)(&record), 0);
}

TEST(TectoraHostTest, RegistrationsOutsideAnAddOnsEntryAreRefused) {
    TectoraHost host;
    const auto table = BuildHostTable(host.State());
    const MenuRegistration menu{};
    const FileTypeRegistration fileType{};
    EXPECT_EQ(SlotOf<kSlotModuleCommandRegister>(table)(FourCc("IFCI"), 1), kHostErrorNoAddOn);
    EXPECT_EQ(SlotOf<kSlotMenuRegister>(table)(&menu), kHostErrorNoAddOn);
    EXPECT_EQ(SlotOf<kSlotFileTypeRegister>(table)(&fileType), kHostErrorNoAddOn);
    host.State().activeAddOn = 3;  // no such add-on
    EXPECT_EQ(SlotOf<kSlotMenuRegister>(table)(&menu), kHostErrorNoAddOn);
    EXPECT_TRUE(host.State().moduleCommands.empty());
    EXPECT_TRUE(host.State().menus.empty());
    EXPECT_TRUE(host.State().fileTypes.empty());
}

TEST(TectoraHostTest, HandlerInstallationRefusesAnUnknownTokenAndANullHandler) {
    TectoraHost host;
    RunAnAddOnEntry(host);
    constexpr std::uint32_t kToken = 0x5101;
    host.State().addOns[0].token = kToken;
    const auto table = BuildHostTable(host.State());
    const FileTypeHandlerFunc fileHandler = [](const FileTypeParams*) { return 0; };
    const MenuHandlerFunc menuHandler = [](const MenuParams*) { return 0; };
    const ProjectEventHandlerFunc eventHandler = [](std::int32_t) { return 0; };
    // Each installation, with the token and whether its handler is given.
    const auto install = [&](int slot, std::uint32_t token, bool withHandler) {
        switch (slot) {
            case kSlotModuleCommandInstallHandler:
                return SlotOf<kSlotModuleCommandInstallHandler>(table)(
                    token, FourCc("IFCI"), 1, withHandler ? fileHandler : nullptr);
            case kSlotMenuInstallHandler:
                return SlotOf<kSlotMenuInstallHandler>(table)(token, 32501,
                                                              withHandler ? menuHandler : nullptr);
            case kSlotFileTypeInstallHandler:
                return SlotOf<kSlotFileTypeInstallHandler>(table)(
                    token, 1, withHandler ? fileHandler : nullptr);
            default:
                return SlotOf<kSlotNotifyInstallProjectHandler>(table)(
                    token, 0x7F, withHandler ? eventHandler : nullptr);
        }
    };
    struct Case {
        std::uint32_t token;
        bool withHandler;
        std::int32_t answer;
    };
    // The running add-on does not stand in for an unknown token, nor for token 0.
    const Case cases[] = {{0, true, kHostErrorNoAddOn},
                          {kToken + 1, true, kHostErrorNoAddOn},
                          {kToken, false, APIERR_NULLARG},
                          {0, false, APIERR_NULLARG}};
    for (const int slot : {kSlotModuleCommandInstallHandler, kSlotMenuInstallHandler,
                           kSlotFileTypeInstallHandler, kSlotNotifyInstallProjectHandler}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(slot) + " token " + std::to_string(c.token));
            EXPECT_EQ(install(slot, c.token, c.withHandler), c.answer);
        }
    }
    const HostState& state = host.State();
    EXPECT_TRUE(state.moduleCommandHandlers.empty());
    EXPECT_TRUE(state.menuHandlers.empty());
    EXPECT_TRUE(state.fileTypeHandlers.empty());
    EXPECT_TRUE(state.projectHandlers.empty());

    // Nothing was registered: a handler for it is kept as asked, as a dispatcher may install.
    for (const int slot : {kSlotModuleCommandInstallHandler, kSlotMenuInstallHandler,
                           kSlotFileTypeInstallHandler, kSlotNotifyInstallProjectHandler}) {
        EXPECT_EQ(install(slot, kToken, true), 0) << slot;
    }
    ASSERT_EQ(state.fileTypeHandlers.size(), 1u);
    EXPECT_EQ(state.fileTypeHandlers[0].addOn, 0);
    EXPECT_EQ(state.fileTypeHandlers[0].handler, fileHandler);
    ASSERT_EQ(state.menuHandlers.size(), 1u);
    EXPECT_EQ(state.menuHandlers[0].menuId, 32501);
    EXPECT_EQ(state.projectHandlers.size(), 1u);
    EXPECT_EQ(state.moduleCommandHandlers.size(), 1u);
}

TEST(TectoraHostTest, CallLoggingCanBeSwitchedOff) {
    TectoraHost host;
    const auto table = BuildHostTable(host.State());
    EXPECT_EQ(SlotOf<kSlotAddonSetEntryFlag>(table)(1, true), 0);
    host.SetCallLogging(false);
    EXPECT_EQ(SlotOf<kSlotAddonSetEntryFlag>(table)(2, false), 0);
    EXPECT_EQ(host.State().entryFlags, (std::vector<bool>{true, false})) << "calls still work";
    host.SetCallLogging(true);
    EXPECT_EQ(SlotOf<kSlotAddonSetEntryFlag>(table)(3, true), 0);
    ASSERT_EQ(host.State().calls.Calls().size(), 2u);
    EXPECT_EQ(host.State().calls.Calls()[0].args, (std::vector<std::string>{"1", "true"}));
    EXPECT_EQ(host.State().calls.Calls()[1].args, (std::vector<std::string>{"3", "true"}));
}

TEST(TectoraHostTest, RequestsAreAnsweredByCodeAndApplicationKindIsTheTestsChoice) {
    TectoraHost host;
    host.SetApplication(2, 3, 17);
    const auto table = BuildHostTable(host.State());
    ApplicationInfo info;
    std::memset(&info, 0xFF, sizeof info);
    EXPECT_EQ(SlotOf<kSlotEnvironmentRequest>(table)(0, FourCc("APPL"), &info, nullptr), 0);
    EXPECT_EQ(info.kind, 2u);
    EXPECT_EQ(info.versionCode, 3);
    EXPECT_EQ(info.release, 17);
    EXPECT_EQ(SlotOf<kSlotEnvironmentRequest>(table)(0, FourCc("NOPE"), &info, nullptr),
              kHostErrorUnknownRequest);
    int addOn = 99;
    host.State().activeAddOn = 4;
    EXPECT_EQ(SlotOf<kSlotInterfaceRequest>(table)(0, FourCc("ECHO"), &addOn, nullptr), 0);
    EXPECT_EQ(addOn, 4) << "a call with token 0 comes from the active add-on";
    EXPECT_EQ(SlotOf<kSlotViewRequest>(table)(0, FourCc("ECHO"), &addOn, nullptr),
              kHostErrorUnknownRequest)
        << "a request belongs to its slot";
}

TEST(TectoraHostTest, ManyRequestsOnEverySlotKeepTheirAnswers) {
    TectoraHost host;
    const auto table = BuildHostTable(host.State());
    // Codes that no area uses, enough to make the table grow more than once.
    const auto code = [](int k) { return FourCc("Rq00") + static_cast<std::uint32_t>(k); };
    for (int k = 0; k < 100; ++k) {
        InstallHostRequest(k % 2 == 0 ? kSlotViewRequest : kSlotEnvironmentRequest, code(k),
                           k % 3 == 0 ? &Seven : &Eight);
    }
    InstallHostRequest(kSlotViewRequest, code(0), &Eight);  // a later install replaces
    for (int k = 0; k < 100; ++k) {
        const std::int32_t view = SlotOf<kSlotViewRequest>(table)(0, code(k), nullptr, nullptr);
        const std::int32_t environment =
            SlotOf<kSlotEnvironmentRequest>(table)(0, code(k), nullptr, nullptr);
        const std::int32_t answer = k == 0 || k % 3 != 0 ? 8 : 7;
        EXPECT_EQ(k % 2 == 0 ? view : environment, answer) << k;
        EXPECT_EQ(k % 2 == 0 ? environment : view, kHostErrorUnknownRequest) << k;
    }
    EXPECT_EQ(SlotOf<kSlotInterfaceRequest>(table)(0, code(1), nullptr, nullptr),
              kHostErrorUnknownRequest);
    int addOn = 99;
    host.State().activeAddOn = 2;
    EXPECT_EQ(SlotOf<kSlotInterfaceRequest>(table)(0, FourCc("ECHO"), &addOn, nullptr), 0);
    EXPECT_EQ(addOn, 2);
}

TEST(TectoraHostTest, RequestsInstallOnlyOnTheRequestSlotsWithAnAnswer) {
    TectoraHost host;
    const auto table = BuildHostTable(host.State());
    struct Case {
        int slot;
        HostRequestFunc function;
        bool installed;
    };
    const Case cases[] = {
        {kSlotInterfaceRequest, &Seven, true},  {kSlotViewRequest, &Seven, true},
        {kSlotEnvironmentRequest, &Seven, true}, {kSlotInterfaceRequest, nullptr, false},
        {kSlotElementGetCount, &Seven, false},   {-1, &Seven, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstallHostRequest(c.slot, FourCc("RqIN"), c.function), c.installed) << c.slot;
    }
    EXPECT_EQ(SlotOf<kSlotInterfaceRequest>(table)(0, FourCc("RqIN"), nullptr, nullptr), 7)
        << "a refused install leaves the installed answer";
}

TEST(TectoraHostTest, LoadingRefusesLibrariesThatAreNoAddOns) {
    TectoraHost host;
    EXPECT_EQ(host.LoadAddOn("/no/such/libThing.so"), -1);
    EXPECT_NE(host.LastError().find("cannot load"), std::string::npos);
    EXPECT_EQ(host.LoadAddOn(std::string(LINTEL_BIN_DIR) + "/libVXRoot.so"), -1);
    EXPECT_NE(host.LastError().find("exports no"), std::string::npos);
    EXPECT_FALSE(host.StartAddOn(0));
    EXPECT_EQ(host.ReleaseAddOn(0), kHostErrorNoAddOn);
}

TEST(TectoraHostTest, TheBuiltAddOnStartsTakesHandlersAndReleases) {
    TectoraHost host;
    const int addOn = host.LoadAddOn(std::string(LINTEL_BIN_DIR) + "/libLintel.so");
    ASSERT_EQ(addOn, 0) << host.LastError();
    ASSERT_TRUE(host.StartAddOn(addOn));
    const HostAddOn& lintel = host.State().addOns[0];
    EXPECT_EQ(lintel.name, "Lintel");
    ASSERT_TRUE(lintel.moduleId.has_value());
    EXPECT_EQ(lintel.checkAnswer, 2);
    EXPECT_STREQ(lintel.environment.name, "IFC 1.5.1");
    EXPECT_EQ(lintel.registerAnswer, 0);
    EXPECT_EQ(lintel.installAnswer, 0);
    EXPECT_EQ(host.ChooseMenuCommand(32501, 5), 0);
    EXPECT_EQ(host.ChooseMenuCommand(999, 1), kHostErrorNoHandler);
    host.SendProjectEvent(64);
    // Each handler told the host that it is the full application.
    EXPECT_EQ(host.State().entryFlags, (std::vector<bool>{true, true}));
    // Another add-on reaches Lintel's module command through the host by its module identifier.
    const FileTypeParams params{};
    EXPECT_EQ(
        CallModuleCommand(host.State(), 0, lintel.moduleId->data(), FourCc("IFCI"), 1, &params),
        -1);
    EXPECT_EQ(
        CallModuleCommand(host.State(), 0, lintel.moduleId->data(), FourCc("IFCI"), 2, &params),
        kHostErrorNoHandler);
    const std::uint8_t unknown[8] = {};
    EXPECT_EQ(CallModuleCommand(host.State(), 0, unknown, FourCc("IFCI"), 1, &params),
              kHostErrorNoAddOn);
    EXPECT_EQ(host.ReleaseAddOn(addOn), 0);
    host.UnloadAddOn(addOn);
    EXPECT_EQ(host.State().addOns[0].module, nullptr);
}

TEST(TectoraHostTest, OperationBracketsAreKeptPerAddOn) {
    TectoraHost host;
    const auto table = BuildHostTable(host.State());
    host.State().activeAddOn = 1;
    EXPECT_EQ(SlotOf<kSlotOperationBegin>(table)(0, "Reading IFC 1.5.1 File"), 0);
    EXPECT_EQ(SlotOf<kSlotOperationEnd>(table)(0), 0);
    EXPECT_EQ(SlotOf<kSlotOperationEnd>(table)(0), APIERR_FAILURE) << "none is open any more";
    host.State().activeAddOn = 2;
    EXPECT_EQ(SlotOf<kSlotOperationBegin>(table)(0, nullptr), 0);
    const std::vector<HostOperation>& operations = host.State().operations;
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[0].addOn, 1);
    EXPECT_EQ(operations[0].title, "Reading IFC 1.5.1 File");
    EXPECT_TRUE(operations[0].ended);
    EXPECT_EQ(operations[1].addOn, 2);
    EXPECT_FALSE(operations[1].ended);
    EXPECT_EQ(host.State().calls.CallsOf(kSlotOperationBegin)[0].args,
              (std::vector<std::string>{"0", "\"Reading IFC 1.5.1 File\""}));
}

TEST(TectoraHostTest, ModuleCommandCallsAreRecordedWithTheCallersRecord) {
    TectoraHost host;
    const auto table = BuildHostTable(host.State());
    host.State().activeAddOn = 3;
    FileTypeParams params{};
    params.method = 1;
    params.secondName = "b.ifc";
    const ModuleIdentifier unknown{1, 2};
    EXPECT_EQ(SlotOf<kSlotModuleCommandCall>(table)(0, &unknown, FourCc("IFCI"), 1, &params, 7, 8),
              kHostErrorNoAddOn);
    EXPECT_EQ(SlotOf<kSlotModuleCommandCall>(table)(0, nullptr, FourCc("IFCI"), 1, nullptr, 0, 0),
              kHostErrorNoAddOn);
    const std::vector<HostModuleCommandCall>& calls = host.State().moduleCommandCalls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].caller, 3);
    EXPECT_EQ(calls[0].target, unknown);
    EXPECT_EQ(calls[0].command, FourCc("IFCI"));
    EXPECT_EQ(calls[0].version, 1);
    EXPECT_EQ(calls[0].params, &params);
    ASSERT_TRUE(calls[0].record.has_value());
    EXPECT_EQ(calls[0].record->secondName, params.secondName);
    EXPECT_EQ(calls[0].fifth, 7);
    EXPECT_EQ(calls[0].sixth, 8);
    EXPECT_EQ(calls[0].answer, kHostErrorNoAddOn);
    EXPECT_FALSE(calls[1].target.has_value());
    EXPECT_FALSE(calls[1].record.has_value());
}
