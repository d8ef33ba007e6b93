// Tests of the actors list: counting, copying, finding equal actors, adding and removing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "../../addon/host/RuntimeTestHost.h"
#include "exchange/projectdata/ActorList.h"
#include "platform/vxroot/bmManager.h"

namespace actor_list_test {

namespace {

ActorRecord Actor(std::uint32_t kind, std::uint32_t role, const char* person,
                  const char* organisation, const char* phone = "") {
    ActorRecord record;
    std::memset(&record, 0, sizeof record);
    record.kind = kind;
    record.role = role;
    std::strcpy(record.personName, person);
    std::strcpy(record.organisationName, organisation);
    std::strcpy(record.telephone, phone);
    return record;
}

std::string PersonAt(Handle actors, std::int32_t i) {
    ActorRecord record;
    return GetActor(actors, i, &record) ? record.personName : "<none>";
}

class ActorListTest : public ::testing::Test {
protected:
    void SetUp() override { host_.Initialised(true); }
    void TearDown() override {
        bmManager::FailAllocationsAfter(-1);
        DisposeHandle(&actors_);
    }

    RuntimeTestHost host_;
    Handle actors_ = nullptr;
};

TEST_F(ActorListTest, LaysTheRecordsOutBehindTheCountWord) {
    EXPECT_EQ(offsetof(ActorRecord, roleDescription), 8u);
    EXPECT_EQ(offsetof(ActorRecord, personName), 264u);
    EXPECT_EQ(offsetof(ActorRecord, organisationName), 392u);
    EXPECT_EQ(offsetof(ActorRecord, addressLine), 520u);
    EXPECT_EQ(offsetof(ActorRecord, town), 648u);
    EXPECT_EQ(offsetof(ActorRecord, postalCode), 776u);
    EXPECT_EQ(offsetof(ActorRecord, country), 792u);
    EXPECT_EQ(offsetof(ActorRecord, telephone), 824u);
    EXPECT_EQ(offsetof(ActorRecord, email), 888u);
    EXPECT_EQ(offsetof(ActorRecord, organisationDescription), 1016u);

    const ActorRecord first = Actor(1, 5, "Ames", "");
    const ActorRecord second = Actor(2, 9, "", "Brick Ltd");
    ASSERT_TRUE(AddActor(&actors_, &first));
    ASSERT_TRUE(AddActor(&actors_, &second));
    EXPECT_EQ(GetHandleSize(actors_), 4 + 2 * 1272);
    std::int32_t count = 0;
    std::memcpy(&count, *actors_, 4);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::memcmp(*actors_ + 4 + 1272, &second, sizeof second), 0);
}

TEST_F(ActorListTest, RefusesTheSameActorAndAcceptsOneOfAnotherRole) {
    const ActorRecord ames = Actor(1, 5, "Ames", "Studio");
    ASSERT_TRUE(AddActor(&actors_, &ames));
    struct Case {
        const char* what;
        ActorRecord record;
        bool added;
    };
    const Case cases[] = {
        {"the very record, with one record listed", ames, false},
        {"names in other letter case", Actor(1, 5, "AMES", "studio"), false},
        {"only the telephone differs", Actor(1, 5, "Ames", "Studio", "555"), false},
        {"another role", Actor(1, 6, "Ames", "Studio"), true},
        {"another kind", Actor(3, 5, "Ames", "Studio"), true},
        {"another organisation", Actor(1, 5, "Ames", "Works"), true},
    };
    std::int32_t expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AddActor(&actors_, &c.record), c.added);
        if (c.added) ++expected;
        EXPECT_EQ(GetActorCount(actors_), expected);
    }
    EXPECT_TRUE(ContainsActor(actors_, &cases[1].record));
}

TEST_F(ActorListTest, RemovingMovesTheLaterRecordsUp) {
    for (const char* name : {"One", "Two", "Three"}) {
        const ActorRecord record = Actor(1, 12, name, "");
        ASSERT_TRUE(AddActor(&actors_, &record));
    }
    const std::int64_t size = GetHandleSize(actors_);
    EXPECT_TRUE(RemoveActor(&actors_, 1));
    EXPECT_EQ(GetActorCount(actors_), 2);
    EXPECT_EQ(PersonAt(actors_, 1), "Two");
    EXPECT_EQ(PersonAt(actors_, 2), "Three");
    EXPECT_EQ(PersonAt(actors_, 3), "<none>");
    EXPECT_EQ(GetHandleSize(actors_), size) << "the block keeps its size";
    EXPECT_FALSE(RemoveActor(&actors_, 3));
    EXPECT_FALSE(RemoveActor(&actors_, 0));
}

TEST_F(ActorListTest, AnswersFalseOrZeroForAMissingHandleOrAnIndexOutOfRange) {
    ActorRecord record = Actor(1, 1, "Cole", "");
    EXPECT_EQ(GetActorCount(nullptr), 0);
    EXPECT_FALSE(GetActor(nullptr, 1, &record));
    EXPECT_FALSE(SetActor(nullptr, 1, &record));
    EXPECT_FALSE(SetActorCount(nullptr, 0));
    EXPECT_FALSE(ContainsActor(nullptr, &record));
    Handle none = nullptr;
    EXPECT_FALSE(RemoveActor(&none, 1));

    ASSERT_TRUE(AddActor(&actors_, &record));
    for (std::int32_t i : {0, 2, -1}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(GetActor(actors_, i, &record));
        EXPECT_FALSE(SetActor(actors_, i, &record));
    }
    const ActorRecord renamed = Actor(1, 1, "Dale", "");
    EXPECT_TRUE(SetActor(actors_, 1, &renamed));
    EXPECT_EQ(PersonAt(actors_, 1), "Dale");
}

TEST_F(ActorListTest, TakesACountBeyondTheBlockAsTheRecordsItHolds) {
    const ActorRecord record = Actor(2, 3, "", "Firm");
    ASSERT_TRUE(AddActor(&actors_, &record));
    const std::int32_t stored = 500;  // a damaged count word in stored project data
    std::memcpy(*actors_, &stored, 4);
    EXPECT_EQ(GetActorCount(actors_), 1);
    EXPECT_FALSE(SetActorCount(actors_, 2));
    EXPECT_TRUE(SetActorCount(actors_, 0));
    EXPECT_EQ(GetActorCount(actors_), 0);
    const std::int32_t negative = -4;
    std::memcpy(*actors_, &negative, 4);
    EXPECT_EQ(GetActorCount(actors_), 0);
}

TEST_F(ActorListTest, AFailedGrowthLeavesTheListAsItWas) {
    const ActorRecord first = Actor(1, 1, "Eve", "");
    ASSERT_TRUE(AddActor(&actors_, &first));
    const ActorRecord second = Actor(1, 1, "Fay", "");
    bmManager::FailAllocationsAfter(0);
    EXPECT_FALSE(AddActor(&actors_, &second));
    EXPECT_EQ(GetActorCount(actors_), 1);
    EXPECT_EQ(PersonAt(actors_, 1), "Eve");

    Handle fresh = nullptr;
    EXPECT_FALSE(AddActor(&fresh, &second));
    EXPECT_EQ(fresh, nullptr) << "no handle is made when memory runs out";
}

}  // namespace

}  // namespace actor_list_test
