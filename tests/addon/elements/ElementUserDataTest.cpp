// Tests of the element user data block: its bytes, the byte orders and forms it is read in, and
// attaching it to host elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ElementsTestHost.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "platform/host/HostUserData.h"

namespace element_user_data_test {

namespace {

// A block of size bytes that starts with head; every other byte is a GlobalId letter.
std::vector<std::uint8_t> Block(std::initializer_list<std::uint8_t> head, std::size_t size) {
    std::vector<std::uint8_t> block(size);
    for (std::size_t k = 0; k < size; ++k) block[k] = static_cast<std::uint8_t>('A' + k % 20);
    std::copy(head.begin(), head.end(), block.begin());
    return block;
}

std::int32_t CreateObject(ElemRecords records, const char* globalId) {
    GetElementDefaults(records, 0, ObjectTypeId(), false);
    return CreateRecordElementWithUserData(records, 0, globalId, 42);
}

}  // namespace

TEST(ElementUserDataTest, WritesTheBlockLittleEndianWithItsTag) {
    std::uint8_t block[kUserDataBlockSize];
    MakeUserDataBlock(block, 0x01020304, 7, "0123456789abcdefghijXYZ");
    const std::uint8_t head[12] = {'W', 'W', 2, 0, 4, 3, 2, 1, 7, 0, 0, 0};
    EXPECT_EQ(std::memcmp(block, head, sizeof head), 0);
    EXPECT_EQ(std::memcmp(block + 12, "0123456789abcdefghij", 20), 0);
}

TEST(ElementUserDataTest, ReadsBlocksOfBothByteOrdersAndTheOlderForm) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> block;
        std::uint32_t element;
        bool belongs;
        std::uint32_t instance;
    };
    const Case cases[] = {
        {"this byte order", Block({'W', 'W', 2, 0, 8, 0, 0, 0, 5, 0, 0, 0}, 32), 8, true, 5},
        {"other byte order", Block({'M', 'M', 0, 2, 0, 0, 0, 8, 0, 0, 0, 5}, 32), 8, true, 5},
        {"another element", Block({'W', 'W', 2, 0, 7, 0, 0, 0, 5, 0, 0, 0}, 32), 8, false, 0},
        {"another version", Block({'W', 'W', 3, 0, 8, 0, 0, 0, 5, 0, 0, 0}, 32), 8, false, 0},
        {"cut short", Block({'W', 'W', 2, 0, 8, 0, 0, 0, 5, 0, 0, 0}, 31), 8, false, 0},
        {"older form swapped", Block({0, 0, 0, 1, 0, 0, 0, 9}, 28), 1, true, 9},
        {"older form", Block({3, 0, 0, 0, 9, 0, 0, 0}, 28), 3, true, 9},
        {"older form cut short", Block({3, 0, 0, 0, 9, 0, 0, 0}, 27), 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint32_t instance = 0;
        char globalId[21] = {};
        EXPECT_EQ(ReadUserDataBlock(c.block.data(), static_cast<std::int64_t>(c.block.size()),
                                    c.element, &instance, globalId),
                  c.belongs);
        EXPECT_EQ(instance, c.instance);
        if (c.belongs) {
            EXPECT_EQ(std::strlen(globalId), 20u);
        }
    }
}

TEST(ElementUserDataTest, AttachesTheBlockOnlyToCreatedElements) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    ElemRecords records = AllocRecords(1);
    ASSERT_EQ(CreateObject(records, "2O2Fr$t4X7Zf8NOew3FLOH"), 0);
    char globalId[21] = {};
    std::uint32_t instance = 0;
    ASSERT_TRUE(GetRecordUserData(records, 0, globalId, &instance));
    EXPECT_STREQ(globalId, "2O2Fr$t4X7Zf8NOew3FL");
    EXPECT_EQ(instance, 42u);
    EXPECT_TRUE(SetRecordUserData(records, 0, "other", 43));
    ASSERT_TRUE(GetRecordUserData(records, 0, globalId, &instance));
    EXPECT_EQ(instance, 43u);

    // A door in a wall that does not exist is refused, and nothing is attached.
    auto& attached = host.Host().State().Part<HostUserData>().byUniqueId;
    const std::size_t before = attached.size();
    GetElementDefaults(records, 0, DoorTypeId(), false);
    SetRecordOwnerIndex(records, 0, 99);
    EXPECT_NE(CreateRecordElementWithUserData(records, 0, "gid", 1), 0);
    EXPECT_EQ(attached.size(), before);

    host.Host().FailSlot(tectora::kSlotElementUserDataSet, tectora::APIERR_FAILURE);
    ASSERT_EQ(CreateObject(records, "x"), 0);
    EXPECT_FALSE(SetRecordUserData(records, 0, "x", 1));
    EXPECT_FALSE(GetRecordUserData(records, 0, globalId, &instance));
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

}  // namespace element_user_data_test
