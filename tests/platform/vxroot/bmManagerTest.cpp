// Tests of the memory manager's handles, plain blocks, counts and failure switch.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/vxroot/bmManager.h"

TEST(bmManagerTest, HandleKeepsItsBytesThroughResizeAndIsCountedUntilDisposed) {
    const std::int64_t live = bmManager::LiveHandleCount();
    bmManager::Handle handle = bmManager::HandleNew(4, 0, 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(bmManager::LiveHandleCount(), live + 1);
    std::memcpy(*handle, "abcd", 4);
    ASSERT_EQ(bmManager::HandleResize(handle, 8, 2, 0), bmManager::kNoError);
    EXPECT_EQ(bmManager::HandleSize(handle), 8);
    EXPECT_EQ(std::memcmp(*handle, "abcd\0\0\0\0", 8), 0);
    ASSERT_EQ(bmManager::HandleResize(handle, 2, 2, 0), bmManager::kNoError);
    EXPECT_EQ(std::memcmp(*handle, "ab", 2), 0);
    EXPECT_EQ(bmManager::HandleDispose(&handle), bmManager::kNoError);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(bmManager::LiveHandleCount(), live);
    EXPECT_EQ(bmManager::HandleDispose(&handle), bmManager::kNoError);
    EXPECT_EQ(bmManager::HandleDispose(nullptr), bmManager::kNoError);
}

TEST(bmManagerTest, HandleMadeAsACopyHoldsTheBytesAndIsDisposedAsAnyOther) {
    const std::int64_t live = bmManager::LiveHandleCount();
    bmManager::Handle copy = bmManager::HandleNewCopy("wxyz", 4);
    bmManager::Handle empty = bmManager::HandleNewCopy(nullptr, 0);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(bmManager::HandleSize(copy), 4);
    EXPECT_EQ(std::memcmp(*copy, "wxyz", 4), 0);
    EXPECT_EQ(bmManager::HandleSize(empty), 0);
    EXPECT_EQ(bmManager::HandleNewCopy("wxyz", -1), nullptr);
    EXPECT_EQ(bmManager::LiveHandleCount(), live + 2);
    bmManager::FailAllocationsAfter(0);
    EXPECT_EQ(bmManager::HandleNewCopy("wxyz", 4), nullptr);
    bmManager::FailAllocationsAfter(-1);
    EXPECT_EQ(bmManager::HandleDispose(&copy), bmManager::kNoError);
    EXPECT_EQ(bmManager::HandleDispose(&empty), bmManager::kNoError);
    EXPECT_EQ(bmManager::LiveHandleCount(), live);
}

TEST(bmManagerTest, LockStatesAreAnsweredAndCounted) {
    const std::int64_t locked = bmManager::LockedHandleCount();
    bmManager::Handle handle = bmManager::HandleNew(1, 0, 0);
    struct Case {
        std::int32_t operation;
        std::int32_t state;
        std::int32_t previous;
        std::int64_t lockedAfter;
    };
    const Case cases[] = {
        {bmManager::kLock, 0, bmManager::kUnlocked, 1},
        {bmManager::kLock, 0, bmManager::kLocked, 1},
        {bmManager::kQueryState, 0, bmManager::kLocked, 1},
        {bmManager::kUnlock, 0, bmManager::kLocked, 0},
        {bmManager::kSetState, bmManager::kLocked, bmManager::kUnlocked, 1},
        {bmManager::kSetState, bmManager::kUnlocked, bmManager::kLocked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(bmManager::HandleState(handle, c.operation, c.state), c.previous);
        EXPECT_EQ(bmManager::LockedHandleCount(), locked + c.lockedAfter);
    }
    bmManager::HandleState(handle, bmManager::kLock, 0);
    bmManager::HandleDispose(&handle);
    EXPECT_EQ(bmManager::LockedHandleCount(), locked)
        << "a disposed locked handle is no longer locked";
}

TEST(bmManagerTest, UnknownAndDisposedHandlesAreRefusedAndCounted) {
    const std::int64_t bad = bmManager::BadHandleCount();
    bmManager::Handle handle = bmManager::HandleNew(1, 0, 0);
    bmManager::Handle copy = handle;
    bmManager::HandleDispose(&handle);
    EXPECT_EQ(bmManager::HandleSize(copy), 0);
    EXPECT_EQ(bmManager::HandleState(copy, bmManager::kLock, 0), bmManager::kBadHandle);
    EXPECT_EQ(bmManager::HandleResize(copy, 4, 2, 0), bmManager::kBadHandle);
    EXPECT_EQ(bmManager::HandleDispose(&copy), bmManager::kBadHandle);
    char local = 0;
    bmManager::PtrDispose(&local);
    EXPECT_EQ(bmManager::BadHandleCount(), bad + 5);
}

TEST(bmManagerTest, AllocationsFailAfterTheGivenNumberOfSuccesses) {
    bmManager::FailAllocationsAfter(1);
    bmManager::Handle first = bmManager::HandleNew(1, 0, 0);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(bmManager::HandleNew(1, 0, 0), nullptr);
    EXPECT_EQ(bmManager::PtrNew(1), nullptr);
    EXPECT_EQ(bmManager::HandleResize(first, 10, 2, 0), bmManager::kNoMemory);
    EXPECT_EQ(bmManager::HandleSize(first), 1) << "a failed resize keeps the block";
    bmManager::FailAllocationsAfter(-1);
    EXPECT_EQ(bmManager::HandleNew(-1, 0, 0), nullptr);
    void* block = bmManager::PtrNew(3);
    const std::int64_t pointers = bmManager::LivePtrCount();
    bmManager::PtrDispose(block);
    EXPECT_EQ(bmManager::LivePtrCount(), pointers - 1);
    bmManager::HandleDispose(&first);
}
