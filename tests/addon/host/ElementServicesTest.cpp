// Tests of ElementServices: wall end-point edits, element changes, filters and user data.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "RuntimeTestHost.h"
#include "addon/host/ElementServices.h"
#include "platform/vxroot/bmManager.h"

namespace element_services_test {

namespace {

using Record = std::array<std::uint8_t, 600>;

struct EditCall {
    tectora::ElementReference reference;
    std::int32_t count;
    tectora::WallEditRecord edit;
};

struct Seen {
    std::vector<EditCall> edits;
    std::int32_t editAnswer = 0;
    std::vector<std::uint8_t> mask;
    tectora::ElementHead head{};
};

Seen& Calls() {
    static Seen seen;
    return seen;
}

std::int32_t Edit(std::uint32_t, tectora::Handle references, std::int32_t count,
                  tectora::WallEditRecord* edit) {
    EditCall call{};
    std::memcpy(&call.reference, *references, sizeof call.reference);
    call.count = count;
    call.edit = *edit;
    Calls().edits.push_back(call);
    return Calls().editAnswer;
}

std::int32_t Change(std::uint32_t, tectora::Handle, std::int32_t, void*, tectora::ElementMemo*,
                    const std::uint8_t* mask) {
    Calls().mask.assign(mask, mask + tectora::kChangeMaskSize);
    return 0;
}

bool Filter(std::uint32_t, std::int32_t type, std::int32_t index, std::int32_t) {
    return type == 1 && index == 3;
}

std::int32_t UserDataGet(std::uint32_t, const tectora::ElementHead* head,
                         tectora::ElementUserData*) {
    Calls().head = *head;
    return 0;
}

template <typename T>
void Put(Record& record, std::size_t offset, T value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}

Record Wall(std::int32_t index, double bx, double by, double ex, double ey) {
    Record record{};
    Put<std::int32_t>(record, 0, 1);
    Put<std::int32_t>(record, 8, index);
    Put(record, 208, bx);
    Put(record, 216, by);
    Put(record, 224, ex);
    Put(record, 232, ey);
    return record;
}

class ElementServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls() = Seen{};
        host_.Set<tectora::kSlotElementEdit>(&Edit)
            .Set<tectora::kSlotElementChange>(&Change)
            .Set<tectora::kSlotElementFilter>(&Filter)
            .Set<tectora::kSlotElementUserDataGet>(&UserDataGet);
        liveBefore_ = bmManager::LiveHandleCount();
    }
    void TearDown() override { EXPECT_EQ(bmManager::LiveHandleCount(), liveBefore_); }

    RuntimeTestHost host_;
    std::int64_t liveBefore_ = 0;
};

}  // namespace

TEST_F(ElementServicesTest, EditWallEndPointMovesTheEndThatDoesNotFit) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        std::uint16_t end;
        double fromX, fromY, toX, toY;
    };
    // The wall runs from (1, 2) to (5, 2).
    const Case cases[] = {
        {"begin fits: move the end", 1, 2, 7, 3, 2, 5, 2, 7, 3},
        {"begin differs: move the begin", 0, 0, 5, 2, 1, 1, 2, 0, 0},
        {"only x fits: move the begin", 1, 9, 5, 2, 1, 1, 2, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls().edits.clear();
        const Record wall = Wall(4, 1, 2, 5, 2);
        EXPECT_TRUE(EditWallEndPoint(wall.data(), c.x1, c.y1, c.x2, c.y2));
        ASSERT_EQ(Calls().edits.size(), 1u);
        const EditCall& call = Calls().edits[0];
        EXPECT_EQ(call.count, 1);
        EXPECT_EQ(call.reference.type, 1u);
        EXPECT_EQ(call.reference.index, 4u);
        EXPECT_EQ(call.reference.whichEnd, c.end);
        EXPECT_EQ(call.edit.code, tectora::FourCc("STRE"));
        EXPECT_EQ(call.edit.flag4, 1);
        EXPECT_EQ(call.edit.flag5, 0);
        EXPECT_EQ(call.edit.fill6[0], 0x30);
        EXPECT_EQ(call.edit.fill64[95], 0x30);
        EXPECT_EQ(call.edit.fromX, c.fromX);
        EXPECT_EQ(call.edit.fromY, c.fromY);
        EXPECT_EQ(call.edit.toX, c.toX);
        EXPECT_EQ(call.edit.toY, c.toY);
    }
}

TEST_F(ElementServicesTest, EditWallEndPointAnswersFalseWhenItCannotEdit) {
    Record column = Wall(4, 1, 2, 5, 2);
    Put<std::int32_t>(column, 0, 2);
    EXPECT_FALSE(EditWallEndPoint(column.data(), 1, 2, 3, 4));
    EXPECT_TRUE(Calls().edits.empty());

    const Record wall = Wall(4, 1, 2, 5, 2);
    bmManager::FailAllocationsAfter(0);
    EXPECT_FALSE(EditWallEndPoint(wall.data(), 1, 2, 3, 4));
    bmManager::FailAllocationsAfter(-1);
    EXPECT_TRUE(Calls().edits.empty());

    Calls().editAnswer = tectora::APIERR_FAILURE;
    EXPECT_FALSE(EditWallEndPoint(wall.data(), 1, 2, 3, 4));
    EXPECT_EQ(Calls().edits.size(), 1u);
}

TEST_F(ElementServicesTest, ChangeElementMarksEveryField) {
    Record element{};
    EXPECT_EQ(ChangeElement(nullptr, 1, element.data(), nullptr), 0);
    ASSERT_EQ(Calls().mask.size(), 600u);
    for (std::uint8_t byte : Calls().mask) ASSERT_EQ(byte, 0xFF);
}

TEST_F(ElementServicesTest, FilterAndUserDataUseTheElementHead) {
    EXPECT_TRUE(ElementPassesFilter(1, 3, 0));
    EXPECT_FALSE(ElementPassesFilter(1, 4, 0));
    tectora::ElementUserData userData{};
    EXPECT_EQ(GetElementUserData(5, 12, &userData), 0);
    EXPECT_EQ(Calls().head.type, 5u);
    EXPECT_EQ(Calls().head.index, 12u);
    EXPECT_EQ(Calls().head.zero4, 0u);
}

}  // namespace element_services_test
