// The runtime services against the simulated host: stored data, progress, zoom, dialogs, 3D.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddOnTestHost.h"
#include "addon/host/HostDialogs.h"
#include "addon/host/HostMemory.h"
#include "addon/host/HostRequests.h"
#include "addon/host/Model3D.h"
#include "addon/host/StoredAddOnData.h"
#include "platform/host/HostAddOnData.h"
#include "platform/host/HostModel3D.h"
#include "platform/host/HostProgress.h"
#include "platform/host/HostViewAndDialogs.h"

TEST(RuntimeServicesOnHostTest, StoredDataRoundTripsThroughTheProject) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    EXPECT_FALSE(GetStoredAddOnData(nullptr));
    ASSERT_EQ(WriteStoredAddOnData("project team", 12), 0);
    Handle data = nullptr;
    ASSERT_TRUE(GetStoredAddOnData(&data));
    EXPECT_EQ(std::string(*data, GetHandleSize(data)), "project team");
    DisposeHandle(&data);
}

TEST(RuntimeServicesOnHostTest, ProgressRequestsAndACancelAfterTwoPolls) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    HostProgressWindow& window = test.State().Part<HostProgressWindow>();
    window.cancelAfterPolls = 2;
    std::int32_t one = 1;
    std::int32_t maximum = 3;
    std::int32_t value = 2;
    EXPECT_EQ(HostRequest(kRequestOpenProgress, const_cast<char*>("Writing IFC File"), &one), 0);
    EXPECT_EQ(HostRequest(kRequestProgressPhase, const_cast<char*>("Writing"), &maximum), 0);
    EXPECT_EQ(HostRequest(kRequestProgressValue, &value, nullptr), 0);
    std::vector<std::int32_t> polls;
    for (int i = 0; i < 3; ++i) polls.push_back(HostRequest(kRequestCancelTest, nullptr, nullptr));
    EXPECT_EQ(HostRequest(kRequestCloseProgress, nullptr, nullptr), 0);
    EXPECT_EQ(polls, (std::vector<std::int32_t>{0, 0, tectora::APIERR_USERCANCEL}));
    EXPECT_EQ(window.events.Texts(),
              (std::vector<std::string>{"open Writing IFC File", "phase Writing 3", "value 2",
                                        "cancel?", "cancel?", "cancel?", "close"}));
}

TEST(RuntimeServicesOnHostTest, ZoomAndDialogRegistrationReachTheHost) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    EXPECT_EQ(RequestZoom(), 0);
    EXPECT_EQ(RegisterDialog(32530, 1), 0);
    const HostViewAndDialogs& part = test.State().Part<HostViewAndDialogs>();
    EXPECT_EQ(part.zoomCount, 1);
    ASSERT_EQ(part.dialogs.size(), 1u);
    EXPECT_EQ(part.dialogs[0].dialogId, 32530u);
    EXPECT_EQ(part.dialogs[0].zero4, 0u);
    EXPECT_EQ(part.dialogs[0].value, 1u);
    EXPECT_EQ(UnregisterDialog(32530), 0);
    EXPECT_TRUE(part.dialogs.empty());
}

TEST(RuntimeServicesOnHostTest, BodiesInjectedIntoTheModelReachTheBuilder) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    HostModel3D& model = test.State().Part<HostModel3D>();
    HostModelBody body;
    body.elementType = 1;
    body.elementIndex = 2;
    body.vertexCount = 8;
    body.answer = tectora::APIERR_MODEL3DPARTIAL;
    model.bodies.push_back(body);
    model.elementBodies[{1, 2}] = {1, 1};

    std::int32_t count = 0;
    EXPECT_EQ(Get3DBodyCount(&count), 0);
    EXPECT_EQ(count, 1);
    std::int32_t first = 0;
    EXPECT_EQ(GetElementBodies3D(1, 2, &first, &count), 0);
    EXPECT_EQ(first, 1);
    Model3DBody read{};
    EXPECT_EQ(Get3DBody(1, &read), 0);
    EXPECT_EQ(read.vertexCount, 8);
    EXPECT_EQ(read.elementIndex, 2);
    EXPECT_EQ(Get3DBody(2, &read), tectora::APIERR_MODEL3DFAIL);
    EXPECT_EQ(read.vertexCount, 0);
    EXPECT_EQ(read.transformation[10], 1.0);
}
