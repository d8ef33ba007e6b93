// Tests of the toolkit's reference-counted start and end.
#include <gtest/gtest.h>

#include "step/read/IFC_Toolkit.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "tests/step/MessageCapture.h"

TEST(IFC_ToolkitTest, TheLastReleaseFreesTheRegistryAndEmptiesTheLogs) {
    MessageCapture capture;
    IFC_MessageHook = nullptr;
    const std::uint32_t before = IFC_ToolkitUsers();
    IFC_ToolkitInit();
    IFC_ToolkitInit();
    EXPECT_TRUE(IFC_InstanceTypeRegistry::IsBuilt());
    IFC_Report(20002, "kept until the last release");
    IFC_ToolkitExit();
    EXPECT_EQ(capture.Log().MessageCount(), 1u);
    IFC_ToolkitExit();
    EXPECT_EQ(IFC_ToolkitUsers(), before);
    if (before == 0) {
        EXPECT_FALSE(IFC_InstanceTypeRegistry::IsBuilt());
        EXPECT_EQ(capture.Log().MessageCount(), 0u);
        EXPECT_EQ(capture.Log().ErrorCount(), 0u);
    }
    IFC_ToolkitExit();  // a release without a start changes nothing
    EXPECT_EQ(IFC_ToolkitUsers(), before);
}
