// Tests of HostMemory: handles made at any time, locked and disposed only while initialised.
#include <gtest/gtest.h>

#include "RuntimeTestHost.h"
#include "addon/host/HostMemory.h"
#include "platform/vxroot/bmManager.h"

TEST(HostMemoryTest, LocksAndDisposesOnlyWhileInitialised) {
    RuntimeTestHost host;
    const std::int64_t liveBefore = bmManager::LiveHandleCount();
    Handle handle = NewHandle(16);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GetHandleSize(handle), 16);

    EXPECT_EQ(LockHandle(handle), 0);
    EXPECT_EQ(bmManager::HandleState(handle, bmManager::kQueryState, 0), bmManager::kUnlocked);
    Handle kept = handle;
    DisposeHandle(&handle);
    EXPECT_EQ(handle, kept);
    EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore + 1);

    host.Initialised(true);
    const std::int32_t previous = LockHandle(handle);
    EXPECT_EQ(previous, bmManager::kUnlocked);
    EXPECT_EQ(bmManager::HandleState(handle, bmManager::kQueryState, 0), bmManager::kLocked);
    RestoreHandleLock(handle, previous);
    EXPECT_EQ(bmManager::HandleState(handle, bmManager::kQueryState, 0), bmManager::kUnlocked);
    LockHandle(handle);
    UnlockHandle(handle);
    EXPECT_EQ(bmManager::HandleState(handle, bmManager::kQueryState, 0), bmManager::kUnlocked);

    EXPECT_EQ(ResizeHandleRef(handle, 40), bmManager::kNoError);
    EXPECT_EQ(GetHandleSize(handle), 40);
    EXPECT_EQ(ResizeHandle(handle, 8), bmManager::kNoError);
    EXPECT_EQ(GetHandleSize(handle), 8);

    DisposeHandle(&handle);
    EXPECT_EQ(handle, nullptr);
    DisposeHandle(nullptr);
    EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore);
}

TEST(HostMemoryTest, DisposesTheAttributeDefinitionHandlesTheAddOnFilled) {
    RuntimeTestHost host;
    host.Initialised(true);
    const std::int64_t liveBefore = bmManager::LiveHandleCount();
    tectora::AttributeDefs defs{};
    for (Handle& handle : defs.handles) handle = NewHandle(4);
    DisposeAttributeDefHandles(&defs);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(defs.handles[i] == nullptr, i >= 2 && i <= 10);
    }
    EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore + 4);
    for (Handle& handle : defs.handles) DisposeHandle(&handle);
    EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore);
}

TEST(HostMemoryTest, NewHandleAnswersNullWhenMemoryRunsOut) {
    bmManager::FailAllocationsAfter(0);
    EXPECT_EQ(NewHandle(8), nullptr);
    bmManager::FailAllocationsAfter(-1);
}
