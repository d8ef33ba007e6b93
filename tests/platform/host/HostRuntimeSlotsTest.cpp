// Tests of the host's runtime slots: add-on data, progress window, cancel, zoom and dialogs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/HostAddOnData.h"
#include "platform/host/HostProgress.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/HostViewAndDialogs.h"
#include "platform/host/TectoraHost.h"

namespace host_runtime_slots_test {

namespace {

using tectora::FourCc;

class HostRuntimeSlotsTest : public ::testing::Test {
protected:
    // Calls slot Slot of the table that an add-on would receive, as the add-on with token 0.
    template <int Slot, typename... A>
    auto Call(A... args) {
        const auto table = BuildHostTable(host_.State());
        const auto function = reinterpret_cast<tectora::SlotFunc<Slot>>(table[Slot]);
        return function(0u, args...);
    }

    std::int32_t Interface(const char (&request)[5], void* first, void* second) {
        return Call<tectora::kSlotInterfaceRequest>(FourCc(request), first, second);
    }

    // Opens the window as a reader does, with its phase of that many steps.
    HostProgressWindow& OpenReading(std::int32_t maximum) {
        std::int32_t one = 1;
        EXPECT_EQ(Interface("IPWD", const_cast<char*>("Reading IFC File"), &one), 0);
        EXPECT_EQ(Interface("SPRP", const_cast<char*>("Reading"), &maximum), 0);
        return host_.State().Part<HostProgressWindow>();
    }

    TectoraHost host_;
};

}  // namespace

TEST_F(HostRuntimeSlotsTest, KeepsTheAddOnDataBlockOfTheProject) {
    std::uint32_t version = 9;
    std::uint32_t size = 9;
    EXPECT_EQ(Call<tectora::kSlotAddonDataRead>(&version, &size, static_cast<void*>(nullptr)),
              kHostErrorNoAddOnData);

    EXPECT_EQ(Call<tectora::kSlotAddonDataWrite>(1, 5, static_cast<const void*>("abcde")), 0);
    EXPECT_EQ(Call<tectora::kSlotAddonDataRead>(&version, &size, static_cast<void*>(nullptr)), 0);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(size, 5u);
    char data[5] = {};
    EXPECT_EQ(Call<tectora::kSlotAddonDataRead>(&version, &size, static_cast<void*>(data)), 0);
    EXPECT_EQ(std::string(data, 5), "abcde");

    const auto& blocks = host_.State().Part<HostAddOnDataStore>().blocks;
    ASSERT_EQ(blocks.count(""), 1u);
    EXPECT_EQ(blocks.at("").bytes.size(), 5u);

    EXPECT_EQ(Call<tectora::kSlotAddonDataWrite>(1, 3, static_cast<const void*>(nullptr)),
              tectora::APIERR_NULLARG);
}

TEST_F(HostRuntimeSlotsTest, ProgressWindowFollowsTheRequests) {
    std::int32_t one = 1;
    std::int32_t maximum = 40;
    std::int32_t value = 12;
    HostProgressWindow& window = host_.State().Part<HostProgressWindow>();
    window.refuseOpens = 1;
    EXPECT_EQ(Interface("IPWD", const_cast<char*>("Reading IFC File"), &one),
              kHostErrorProgressRefused);
    EXPECT_FALSE(window.open);
    EXPECT_EQ(Interface("IPWD", const_cast<char*>("Reading IFC File"), &one), 0);
    EXPECT_TRUE(window.open);
    EXPECT_EQ(Interface("SPRP", const_cast<char*>("Reading"), &maximum), 0);
    EXPECT_EQ(Interface("SPRV", &value, nullptr), 0);
    EXPECT_EQ(Interface("CPWD", nullptr, nullptr), 0);
    EXPECT_FALSE(window.open);
    EXPECT_EQ(window.title, "Reading IFC File");
    EXPECT_EQ(window.maximum, 40);
    EXPECT_EQ(window.value, 12);
    EXPECT_EQ(window.events.Texts(),
              (std::vector<std::string>{"refused Reading IFC File", "open Reading IFC File",
                                        "phase Reading 40", "value 12", "close"}));
}

// A reader moves the bar at every line: the log keeps the last value of a run, not every value.
TEST_F(HostRuntimeSlotsTest, ProgressLogKeepsTheLastValueOfARunAndCountsThemAll) {
    HostProgressWindow& window = OpenReading(1000);
    for (std::int32_t value = 1; value <= 1000; ++value) {
        EXPECT_EQ(Interface("SPRV", &value, nullptr), 0);
    }
    EXPECT_EQ(Interface("CANC", nullptr, nullptr), 0);
    std::int32_t again = 7;
    EXPECT_EQ(Interface("SPRV", &again, nullptr), 0);
    EXPECT_EQ(Interface("CPWD", nullptr, nullptr), 0);
    EXPECT_EQ(window.events.Texts(),
              (std::vector<std::string>{"open Reading IFC File", "phase Reading 1000",
                                        "value 1000", "cancel?", "value 7", "close"}));
    EXPECT_EQ(window.values, 1001);
    EXPECT_EQ(window.value, 7);
}

// A reader moves the bar and polls at every line: a run of both in turn leaves its first and
// its last move with their polls in the log.
TEST_F(HostRuntimeSlotsTest, ProgressLogKeepsTheEndsOfARunOfMovesAndPolls) {
    HostProgressWindow& window = OpenReading(500);
    for (std::int32_t value = 1; value <= 500; ++value) {
        EXPECT_EQ(Interface("SPRV", &value, nullptr), 0);
        EXPECT_EQ(Interface("CANC", nullptr, nullptr), 0);
    }
    EXPECT_EQ(Interface("CPWD", nullptr, nullptr), 0);
    EXPECT_EQ(window.events.Texts(),
              (std::vector<std::string>{"open Reading IFC File", "phase Reading 500", "value 1",
                                        "cancel?", "value 500", "cancel?", "close"}));
    EXPECT_EQ(window.values, 500);
    EXPECT_EQ(window.polls, 500);
}

// The logged value is the bar's value in decimal, whatever the move before it: forward across a
// carry or a new digit, the same again, back down, negative, and the ends of the range.
TEST_F(HostRuntimeSlotsTest, ProgressLogShowsEachValueInDecimal) {
    HostProgressWindow& window = OpenReading(100);
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {1, "value 1"},          {9, "value 9"},     {10, "value 10"},
        {10, "value 10"},        {99, "value 99"},   {100, "value 100"},
        {7, "value 7"},          {0, "value 0"},     {-1, "value -1"},
        {0, "value 0"},          {999999, "value 999999"}, {1000000, "value 1000000"},
        {2147483646, "value 2147483646"}, {2147483647, "value 2147483647"},
        {-2147483647 - 1, "value -2147483648"}, {5, "value 5"},
        {1234, "value 1234"},    {1299, "value 1299"}, {1301, "value 1301"},
        {9998, "value 9998"},    {10003, "value 10003"},
    };
    for (const auto& c : cases) {
        std::int32_t value = c.value;
        EXPECT_EQ(Interface("SPRV", &value, nullptr), 0);
        ASSERT_FALSE(window.events.Texts().empty());
        EXPECT_EQ(window.events.Texts().back(), c.text) << c.value;
        EXPECT_EQ(window.value, c.value);
    }
}

TEST_F(HostRuntimeSlotsTest, CancelTestAnswersCancelledAfterTheGivenPolls) {
    struct Case {
        std::int32_t cancelAfter;
        std::vector<std::int32_t> answers;
    };
    const std::int32_t c = tectora::APIERR_USERCANCEL;
    const Case cases[] = {
        {-1, {0, 0, 0, 0}},
        {0, {c, c, c, c}},
        {2, {0, 0, c, c}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.cancelAfter);
        HostProgressWindow& window = host_.State().Part<HostProgressWindow>();
        window = HostProgressWindow{};
        window.cancelAfterPolls = test.cancelAfter;
        std::vector<std::int32_t> answers;
        for (int i = 0; i < 4; ++i) answers.push_back(Interface("CANC", nullptr, nullptr));
        EXPECT_EQ(answers, test.answers);
    }
}

TEST_F(HostRuntimeSlotsTest, CountsZoomsAndKeepsDialogRegistrations) {
    EXPECT_EQ(Call<tectora::kSlotViewRequest>(FourCc("ZOOM"), static_cast<void*>(nullptr),
                                              static_cast<void*>(nullptr)),
              0);
    HostViewAndDialogs& part = host_.State().Part<HostViewAndDialogs>();
    EXPECT_EQ(part.zoomCount, 1);

    tectora::DialogRegistration record{};
    record.dialogId = 32530;
    record.value = 1;
    EXPECT_EQ(Call<tectora::kSlotDialogRegister>(
                  static_cast<const tectora::DialogRegistration*>(&record)),
              0);
    ASSERT_EQ(part.dialogs.size(), 1u);
    EXPECT_EQ(part.dialogs[0].value, 1u);
    EXPECT_EQ(Call<tectora::kSlotDialogUnregister>(32531), kHostErrorDialogUnknown);
    EXPECT_EQ(Call<tectora::kSlotDialogUnregister>(32530), 0);
    EXPECT_TRUE(part.dialogs.empty());
    EXPECT_EQ(part.unregistered, (std::vector<std::int32_t>{32530}));
}

}  // namespace host_runtime_slots_test
