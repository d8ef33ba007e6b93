// Tests of Plinth's entries: what it answers, registers and installs for each application kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/vxroot/db02Manager.h"
#include "tests/dispatcher/PlinthTestHost.h"

using namespace tectora;

namespace {

// The whole registration record, zero bytes included: method mask 1 is opening alone.
const FileTypeRegistration kOpenIfc = {
    1, FourCc("TEXT"), FourCc("?!?!"), "ifc", 32500, 32500, 1, 0, 1, {}};

}  // namespace

TEST(PlinthEntriesTest, RegistersTheIfcFileTypeForOpeningOnlyInTheFullApplication) {
    struct Case {
        std::uint32_t kind;
        bool registers;
    };
    const Case cases[] = {{0, true}, {2, false}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlinthTestHost host(PlinthHostSetup().Kind(c.kind).WithoutLintel());
        const HostAddOn& plinth = host.Plinth();
        EXPECT_EQ(plinth.checkAnswer, 2);
        EXPECT_STREQ(plinth.environment.name, "Plinth");
        EXPECT_STREQ(plinth.environment.description, "Reads Industry Foundation Classes files.");
        EXPECT_EQ(plinth.registerAnswer, 0);
        EXPECT_EQ(plinth.installAnswer, 0);
        EXPECT_EQ(db02Manager::Written(),
                  (std::vector<std::string>{"Plinth::CheckEnvironment()\n",
                                            "Plinth::RegisterInterface()\n"}));
        const HostState& state = host.State();
        EXPECT_TRUE(state.menus.empty());
        EXPECT_TRUE(state.moduleCommands.empty());
        if (c.registers) {
            ASSERT_EQ(state.fileTypes.size(), 1u);
            EXPECT_EQ(std::memcmp(&state.fileTypes[0].record, &kOpenIfc, sizeof kOpenIfc), 0);
            EXPECT_EQ(state.registrationFinishCount, 1);
        } else {
            EXPECT_TRUE(state.fileTypes.empty());
            EXPECT_EQ(state.registrationFinishCount, 0);
        }
        // The handler is asked for in every kind, also for a file type it did not register.
        const std::vector<HostCall> installs = state.calls.CallsOf(kSlotFileTypeInstallHandler);
        ASSERT_EQ(installs.size(), 1u);
        EXPECT_EQ(installs[0].args,
                  (std::vector<std::string>{std::to_string(plinth.token), "1", "ptr"}));
        ASSERT_EQ(state.fileTypeHandlers.size(), 1u);
        EXPECT_EQ(state.fileTypeHandlers[0].addOn, host.PlinthIndex());
        EXPECT_EQ(state.fileTypeHandlers[0].typeIndex, 1);
        EXPECT_EQ(host.Host().ReleaseAddOn(host.PlinthIndex()), 0);
    }
}

TEST(PlinthEntriesTest, TheHostsRefusalsAreAnsweredUnchanged) {
    constexpr std::int32_t kRefusal = 0x1234;
    struct Case {
        const char* name;
        PlinthHostSetup setup;
        std::int32_t registerAnswer;
        std::int32_t installAnswer;
        std::size_t finishCalls;
    };
    const PlinthHostSetup plinthAlone = PlinthHostSetup().WithoutLintel();
    const Case cases[] = {
        {"file type refused", plinthAlone.FailSlot(kSlotFileTypeRegister, kRefusal), kRefusal, 0,
         0},
        {"finish refused", plinthAlone.FailSlot(kSlotRegistrationFinish, kRefusal), kRefusal, 0, 1},
        {"no file-type slot", plinthAlone.EmptySlot(kSlotFileTypeRegister), APIERR_MISSINGFUNC, 0,
         0},
        {"no install slot", plinthAlone.EmptySlot(kSlotFileTypeInstallHandler), 0,
         APIERR_MISSINGFUNC, 1},
        {"install refused", plinthAlone.FailSlot(kSlotFileTypeInstallHandler, kRefusal), 0,
         kRefusal, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlinthTestHost host(c.setup);
        EXPECT_EQ(host.Plinth().registerAnswer, c.registerAnswer);
        EXPECT_EQ(host.Plinth().installAnswer, c.installAnswer);
        EXPECT_EQ(host.State().calls.CallsOf(kSlotRegistrationFinish).size(), c.finishCalls);
    }
}

TEST(PlinthEntriesTest, ItsModuleIdentifierIsOfLintelsMakerAndItsOwn) {
    PlinthTestHost host;
    ASSERT_TRUE(host.Plinth().moduleId.has_value());
    ModuleIdentifier plinth{};
    std::memcpy(&plinth, host.Plinth().moduleId->data(), sizeof plinth);
    const ModuleIdentifier lintel = host.LintelIdentifier();
    EXPECT_EQ(plinth.developer, lintel.developer);
    for (const ModuleIdentifier& other : {lintel, kIfc20AddOn, kIfc2xAddOn, kIfc2x2AddOn}) {
        EXPECT_NE(plinth.local, other.local);
    }
}
