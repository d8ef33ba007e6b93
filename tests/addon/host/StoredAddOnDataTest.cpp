// Tests of StoredAddOnData: the two reads of the stored block and every way they can fail.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RuntimeTestHost.h"
#include "addon/host/HostMemory.h"
#include "addon/host/StoredAddOnData.h"
#include "platform/vxroot/bmManager.h"

namespace stored_add_on_data_test {

namespace {

struct StoredBlock {
    std::uint32_t version = 1;
    std::string bytes;
    std::int32_t firstAnswer = 0;
    std::int32_t secondAnswer = 0;
    int reads = 0;
    std::vector<std::string> written;
};

StoredBlock& Block() {
    static StoredBlock block;
    return block;
}

std::int32_t ReadBlock(std::uint32_t, std::uint32_t* version, std::uint32_t* size, void* data) {
    StoredBlock& block = Block();
    ++block.reads;
    if (data == nullptr) {
        if (block.firstAnswer != 0) return block.firstAnswer;
        *version = block.version;
        *size = static_cast<std::uint32_t>(block.bytes.size());
        return 0;
    }
    if (block.secondAnswer != 0) return block.secondAnswer;
    std::memcpy(data, block.bytes.data(), block.bytes.size());
    return 0;
}

// Answers without touching the outputs: the add-on must not read stale values.
std::int32_t SilentRead(std::uint32_t, std::uint32_t*, std::uint32_t*, void*) { return 0; }

std::int32_t WriteBlock(std::uint32_t, std::int32_t version, std::int32_t size, const void* data) {
    Block().written.push_back(std::to_string(version) + ":" +
                              std::string(static_cast<const char*>(data), size));
    return 0;
}

class StoredAddOnDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Block() = StoredBlock{};
        host_.Set<tectora::kSlotAddonDataRead>(&ReadBlock)
            .Set<tectora::kSlotAddonDataWrite>(&WriteBlock)
            .Initialised(true);
        liveBefore_ = bmManager::LiveHandleCount();
    }
    void TearDown() override { EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore_); }

    RuntimeTestHost host_;
    std::int64_t liveBefore_ = 0;
};

}  // namespace

TEST_F(StoredAddOnDataTest, ReadsTheBlockIntoANewHandle) {
    Block().bytes = "project data";
    Handle data = nullptr;
    ASSERT_TRUE(GetStoredAddOnData(&data));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(*data, GetHandleSize(data)), "project data");
    EXPECT_EQ(bmManager::HandleState(data, bmManager::kQueryState, 0), bmManager::kUnlocked);
    EXPECT_EQ(Block().reads, 2);
    DisposeHandle(&data);
}

TEST_F(StoredAddOnDataTest, AnswersFalseForUnusableBlocks) {
    struct Case {
        const char* name;
        std::uint32_t version;
        std::string bytes;
        std::int32_t firstAnswer;
        std::int32_t secondAnswer;
    };
    const Case cases[] = {
        {"no block", 1, "", 0, 0},
        {"other version", 2, "abc", 0, 0},
        {"first read refused", 1, "abc", tectora::APIERR_FAILURE, 0},
        {"second read refused", 1, "abc", 0, tectora::APIERR_FAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block() = StoredBlock{};
        Block().version = c.version;
        Block().bytes = c.bytes;
        Block().firstAnswer = c.firstAnswer;
        Block().secondAnswer = c.secondAnswer;
        Handle data = reinterpret_cast<Handle>(&Block());
        EXPECT_FALSE(GetStoredAddOnData(&data));
        EXPECT_EQ(data, nullptr);
    }
}

TEST_F(StoredAddOnDataTest, NullArgumentOnlyTellsWhetherABlockIsStored) {
    Block().bytes = "abc";
    EXPECT_TRUE(GetStoredAddOnData(nullptr));
    EXPECT_EQ(Block().reads, 1);
    Block().bytes.clear();
    EXPECT_FALSE(GetStoredAddOnData(nullptr));
}

TEST_F(StoredAddOnDataTest, HostThatAnswersWithoutFillingReadsAsNoBlock) {
    host_.Set<tectora::kSlotAddonDataRead>(&SilentRead);
    Handle data = nullptr;
    EXPECT_FALSE(GetStoredAddOnData(&data));
    EXPECT_EQ(data, nullptr);
}

TEST_F(StoredAddOnDataTest, HandleThatCannotBeMadeAnswersFalse) {
    Block().bytes = "abc";
    bmManager::FailAllocationsAfter(0);
    Handle data = nullptr;
    EXPECT_FALSE(GetStoredAddOnData(&data));
    bmManager::FailAllocationsAfter(-1);
    EXPECT_EQ(data, nullptr);
}

TEST_F(StoredAddOnDataTest, WritesTheBlockAsVersionOne) {
    EXPECT_EQ(WriteStoredAddOnData("xyz", 3), 0);
    EXPECT_EQ(Block().written, (std::vector<std::string>{"1:xyz"}));
}

}  // namespace stored_add_on_data_test
