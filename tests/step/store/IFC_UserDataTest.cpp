// Tests of user data attached to instances: replacing, finding, attaching and ownership.
#include <gtest/gtest.h>

#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "step/store/IFC_UserData.h"

namespace {

class Datum : public IFC_UserData {
public:
    explicit Datum(int& destroyed) : destroyed_(destroyed) {}
    ~Datum() override { ++destroyed_; }

private:
    int& destroyed_;
};

struct UserDataTest : ::testing::Test {
    IFC_InstanceFile store{nullptr, 0, 0};
    IFC_Instance* instance = nullptr;
    int destroyed = 0;

    void SetUp() override {
        instance = store.NewInstance(IFC_InstanceTypeRegistry::EmptyType(), 1);
        store.AppendInstance(*instance);
    }
};

}  // namespace

TEST_F(UserDataTest, SetReplacesAndDestroysTheApplicationDatum) {
    auto* first = new Datum(destroyed);
    auto* second = new Datum(destroyed);
    EXPECT_TRUE(IFC_UserData::Set(instance, first));
    EXPECT_TRUE(IFC_UserData::Set(instance, second));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(IFC_UserData::Get(instance), second);
    EXPECT_EQ(second->Next(), nullptr);

    EXPECT_TRUE(IFC_UserData::Set(instance, nullptr));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(IFC_UserData::Get(instance), nullptr);
}

TEST_F(UserDataTest, SetOnUnsetOrDeletedInstanceGivesTheDatumBack) {
    auto* datum = new Datum(destroyed);
    EXPECT_FALSE(IFC_UserData::Set(nullptr, datum));
    instance->flags_ |= IFC_Instance::kDeleted;
    EXPECT_FALSE(IFC_UserData::Set(instance, datum));
    EXPECT_EQ(instance->userData_, nullptr);
    EXPECT_EQ(IFC_UserData::Get(instance), nullptr);
    EXPECT_EQ(destroyed, 0);
    delete datum;  // still the caller's
    EXPECT_EQ(destroyed, 1);
}

TEST_F(UserDataTest, KindsStayApart) {
    auto* derived = new Datum(destroyed);
    auto* older = new Datum(destroyed);
    auto* newer = new Datum(destroyed);
    auto* application = new Datum(destroyed);
    EXPECT_TRUE(IFC_UserData::Attach(instance, derived, IFC_UserData::kDerivedValueKind));
    EXPECT_TRUE(IFC_UserData::Set(instance, application));
    EXPECT_TRUE(IFC_UserData::Attach(instance, older, 2));
    EXPECT_TRUE(IFC_UserData::Attach(instance, newer, 2));

    EXPECT_EQ(IFC_UserData::Find(instance, IFC_UserData::kDerivedValueKind), derived);
    EXPECT_EQ(IFC_UserData::Find(instance, 2), newer);
    EXPECT_EQ(IFC_UserData::Get(instance), application);
    EXPECT_EQ(derived->Kind(), IFC_UserData::kDerivedValueKind);

    // Set touches only the kind-0 datum.
    EXPECT_TRUE(IFC_UserData::Set(instance, nullptr));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(IFC_UserData::Find(instance, IFC_UserData::kDerivedValueKind), derived);
    EXPECT_EQ(IFC_UserData::Find(instance, 2), newer);
    EXPECT_EQ(IFC_UserData::Get(instance), nullptr);

    Datum kept(destroyed);
    EXPECT_FALSE(IFC_UserData::Attach(nullptr, &kept, 0));
    EXPECT_FALSE(IFC_UserData::Attach(instance, nullptr, 0));
}

TEST_F(UserDataTest, ClearingTheStoreDestroysEveryDatumOnce) {
    IFC_UserData::Set(instance, new Datum(destroyed));
    IFC_UserData::Attach(instance, new Datum(destroyed), IFC_UserData::kDerivedValueKind);
    IFC_UserData::Attach(instance, new Datum(destroyed), IFC_UserData::kDerivedValueKind);
    store.Clear();
    EXPECT_EQ(destroyed, 3);
    store.Clear();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(UserDataTest, ClearingTheStoreDestroysTheDataOfRecordsNeverAppended) {
    IFC_Instance* placeholder =
        store.NewInstance(IFC_InstanceTypeRegistry::EmptyType(), 2, IFC_Instance::kPlaceholder);
    IFC_UserData::Set(placeholder, new Datum(destroyed));
    IFC_UserData::Set(instance, new Datum(destroyed));
    store.Clear();
    EXPECT_EQ(destroyed, 2);
    // After a clear the store counts the records made afresh.
    IFC_Instance* again = store.NewInstance(IFC_InstanceTypeRegistry::EmptyType(), 3);
    IFC_UserData::Set(again, new Datum(destroyed));
    store.Clear();
    EXPECT_EQ(destroyed, 3);
}
