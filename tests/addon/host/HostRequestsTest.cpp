// Tests of HostRequests: the selector table, the application kind and the host version.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RuntimeTestHost.h"
#include "addon/host/HostRequests.h"

namespace host_requests_test {

namespace {

struct Request {
    int slot;
    std::uint32_t request;
    void* first;
    void* second;
};

std::vector<Request>& Requests() {
    static std::vector<Request> requests;
    return requests;
}

tectora::ApplicationInfo& Application() {
    static tectora::ApplicationInfo info{};
    return info;
}

std::int32_t& ApplicationAnswer() {
    static std::int32_t answer = 0;
    return answer;
}

std::int32_t Environment(std::uint32_t, std::uint32_t request, void* first, void* second) {
    Requests().push_back({tectora::kSlotEnvironmentRequest, request, first, second});
    if (request == tectora::FourCc("APPL")) {
        if (ApplicationAnswer() != 0) return ApplicationAnswer();
        std::memcpy(first, &Application(), sizeof(tectora::ApplicationInfo));
    }
    return 7;
}

std::int32_t Interface(std::uint32_t, std::uint32_t request, void* first, void* second) {
    Requests().push_back({tectora::kSlotInterfaceRequest, request, first, second});
    return 8;
}

std::int32_t View(std::uint32_t, std::uint32_t request, void* first, void* second) {
    Requests().push_back({tectora::kSlotViewRequest, request, first, second});
    return 9;
}

class HostRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Requests().clear();
        Application() = tectora::ApplicationInfo{};
        ApplicationAnswer() = 0;
        host_.Set<tectora::kSlotEnvironmentRequest>(&Environment)
            .Set<tectora::kSlotInterfaceRequest>(&Interface)
            .Set<tectora::kSlotViewRequest>(&View);
    }

    RuntimeTestHost host_;
};

}  // namespace

TEST_F(HostRequestsTest, RoutesEachSelectorToItsRequestAndSlot) {
    struct Case {
        std::int32_t selector;
        std::uint32_t request;
        int slot;
        std::int32_t answer;
    };
    const Case cases[] = {
        {1, tectora::FourCc("GSTO"), tectora::kSlotEnvironmentRequest, 7},
        {2, tectora::FourCc("CSTO"), tectora::kSlotEnvironmentRequest, 7},
        {3, tectora::FourCc("ZOOM"), tectora::kSlotViewRequest, 9},
        {4, tectora::FourCc("IPWD"), tectora::kSlotInterfaceRequest, 8},
        {5, tectora::FourCc("SPRP"), tectora::kSlotInterfaceRequest, 8},
        {6, tectora::FourCc("SPRV"), tectora::kSlotInterfaceRequest, 8},
        {7, tectora::FourCc("CPWD"), tectora::kSlotInterfaceRequest, 8},
        {8, tectora::FourCc("CANC"), tectora::kSlotInterfaceRequest, 8},
        {9, tectora::FourCc("EDRW"), tectora::kSlotEnvironmentRequest, 7},
        {10, tectora::FourCc("RDRW"), tectora::kSlotViewRequest, 9},
        {11, tectora::FourCc("RBLD"), tectora::kSlotViewRequest, 9},
        {12, tectora::FourCc("GLIB"), tectora::kSlotEnvironmentRequest, 7},
        {17, tectora::FourCc("CLIB"), tectora::kSlotEnvironmentRequest, 7},
        {18, tectora::FourCc("OWLP"), tectora::kSlotEnvironmentRequest, 7},
    };
    int first = 0;
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        Requests().clear();
        EXPECT_EQ(HostRequest(c.selector, &first, &second), c.answer);
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0].slot, c.slot);
        EXPECT_EQ(Requests()[0].request, c.request);
        EXPECT_EQ(Requests()[0].first, &first);
        EXPECT_EQ(Requests()[0].second, &second);
    }
}

TEST_F(HostRequestsTest, SelectorsWithoutARequestCallNothing) {
    for (std::int32_t selector : {0, 19, 20, 22, -1, 1000}) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(HostRequest(selector, nullptr, nullptr), 0);
    }
    EXPECT_TRUE(Requests().empty());
}

TEST_F(HostRequestsTest, ZoomAndStoreyRenameBuildTheirRequests) {
    EXPECT_EQ(RequestZoom(), 9);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].request, tectora::FourCc("ZOOM"));
    EXPECT_EQ(Requests()[0].first, nullptr);
    EXPECT_EQ(Requests()[0].second, nullptr);

    std::int32_t command[4] = {99, 1, 2, 3};
    EXPECT_EQ(RequestStoreyRename(command), 7);
    EXPECT_EQ(command[0], 5);
    EXPECT_EQ(Requests().back().request, tectora::FourCc("CSTO"));
    EXPECT_EQ(RequestStoreyRename(nullptr), -1);
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(HostRequestsTest, GetHostVersionMapsVersionCodes) {
    struct Case {
        std::uint32_t kind;
        std::uint16_t code;
        double version;
        bool answer;
    };
    const Case cases[] = {
        {0, 1, 6.0, true}, {0, 2, 6.5, true}, {2, 3, 7.0, true},  {0, 4, 8.0, true},
        {0, 7, 9.0, true}, {0, 0, 9.0, true}, {1, 4, 8.0, false}, {5, 2, 6.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Application().kind = c.kind;
        Application().versionCode = c.code;
        Application().release = 42;
        double version = 0.0;
        std::uint16_t release = 0;
        EXPECT_EQ(GetHostVersion(&version, &release), c.answer);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(release, 42);
        EXPECT_EQ(GetHostVersion(nullptr, nullptr), c.answer);
    }
}

TEST_F(HostRequestsTest, ApplicationKindTellsTheHostsApart) {
    Application().kind = 2;
    Application().versionCode = 4;
    std::uint16_t code = 0;
    EXPECT_EQ(GetApplicationKind(&code, nullptr), 2);
    EXPECT_EQ(code, 4);
    EXPECT_TRUE(IsHostKindTwo());
    EXPECT_FALSE(IsMainHost());
    Application().kind = 0;
    EXPECT_TRUE(IsMainHost());
    EXPECT_EQ(FirstHostVersionCode(), 1);
    EXPECT_EQ(Requests().back().second, nullptr);
}

TEST_F(HostRequestsTest, RefusedApplicationRequestReadsAsKindZero) {
    ApplicationAnswer() = tectora::APIERR_FAILURE;
    std::uint16_t code = 77;
    std::uint16_t release = 77;
    EXPECT_EQ(GetApplicationKind(&code, &release), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(release, 0);
}

TEST_F(HostRequestsTest, AnglesPassUnchangedAfterAskingTheVersion) {
    EXPECT_EQ(AngleForHost(1.25), 1.25);
    EXPECT_EQ(AngleFromHost(-3.5), -3.5);
    EXPECT_EQ(Requests().size(), 2u);
}

}  // namespace host_requests_test
