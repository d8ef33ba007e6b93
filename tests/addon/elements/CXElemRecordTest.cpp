// Tests of element record arrays: allocation, the header readers and writers and type checks.
#include <gtest/gtest.h>

#include <cstring>

#include "ElementsTestHost.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementTypeIds.h"

TEST(CXElemRecordTest, AllocatesZeroFilledRecordsAndFreesThem) {
    ElementsTestHost host;
    ASSERT_TRUE(host.Started());
    ElemRecords records = AllocRecords(3);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(GetRecordCount(records), 3);
    EXPECT_EQ(GetRecordType(records, 2), 0);
    EXPECT_EQ(GetRecordPtr(records, 3), nullptr);
    EXPECT_EQ(GetRecordPtr(records, -1), nullptr);
    EXPECT_EQ(AllocRecords(0), nullptr);

    SetRecordType(records, 1, WallTypeId());
    SetRecordIndex(records, 1, 4);
    SetRecordElemId(records, 1, 77);
    SetRecordLayer(records, 1, 9);
    SetRecordInstNum(records, 1, 1234);
    SetRecordGlobalId(records, 1, "0123456789abcdefghijKLMN");
    EXPECT_EQ(GetRecordType(records, 1), WallTypeId());
    EXPECT_EQ(GetRecordIndex(records, 1), 4);
    EXPECT_EQ(GetRecordElemId(records, 1), 77u);
    EXPECT_EQ(GetRecordLayer(records, 1), 9);
    EXPECT_EQ(GetRecordInstNum(records, 1), 1234u);
    EXPECT_STREQ(GetRecordGlobalIdPtr(records, 1), "0123456789abcdefghij");
    EXPECT_NE(GetWallRecordPtr(records, 1), nullptr);
    EXPECT_EQ(GetObjectRecordPtr(records, 1), nullptr);

    EXPECT_EQ(ClearRecord(records, 1), 0);
    EXPECT_EQ(GetRecordType(records, 1), 0);
    EXPECT_EQ(GetRecordInstNum(records, 1), 0u);
    EXPECT_EQ(ClearRecord(records, 5), -1);

    FreeRecords(&records);
    EXPECT_EQ(records, nullptr);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(CXElemRecordTest, TypeSpecificFieldsAnswerOnlyForTheirTypes) {
    ElementsTestHost host;
    ElemRecords records = AllocRecords(1);
    struct Case {
        std::int32_t type;
        std::int32_t libIndex;
        std::uint32_t auxId;
        std::int32_t libPart;
    };
    const Case cases[] = {
        {WindowTypeId(), 12, 15, 12}, {DoorTypeId(), 12, 15, 12}, {ObjectTypeId(), 12, 0, 12},
        {ZoneTypeId(), 0, 0, 31},     {WallTypeId(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ClearRecord(records, 0);
        CXElemRecord* record = GetRecordPtr(records, 0);
        std::int32_t lib = 12, next = 15, zoneLib = 31;
        std::memcpy(record->element + 208, &lib, 4);
        std::memcpy(record->element + 232, &next, 4);
        std::memcpy(record->element + 440, &zoneLib, 4);
        SetRecordType(records, 0, c.type);
        EXPECT_EQ(GetRecordLibIndex(records, 0), c.libIndex);
        EXPECT_EQ(GetRecordAuxId(records, 0), c.auxId);
        EXPECT_EQ(GetRecordLibPartIndex(records, 0), c.libPart);
        SetRecordOwnerIndex(records, 0, 3);
        std::int32_t owner = 0;
        std::memcpy(&owner, record->element + 224, 4);
        const bool opening = c.type == WindowTypeId() || c.type == DoorTypeId();
        EXPECT_EQ(owner, opening ? 3 : 0);
    }
    FreeRecords(&records);
}

TEST(CXElemRecordTest, OutOfMemoryGivesNoArray) {
    ElementsTestHost host;
    bmManager::FailAllocationsAfter(0);
    ElemRecords records = AllocRecords(2);
    bmManager::FailAllocationsAfter(-1);
    EXPECT_EQ(records, nullptr);
    EXPECT_EQ(GetRecordType(records, 0), 0);
    EXPECT_EQ(GetRecordPtr(records, 0), nullptr);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}
