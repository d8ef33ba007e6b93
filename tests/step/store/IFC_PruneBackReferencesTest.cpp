// Tests of the prune after a read: which records lose the back-references hung on them while
// they were placeholders.
#include <gtest/gtest.h>

#include <vector>

#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

namespace ifc_prune_back_references_test {

namespace {

constexpr std::uint32_t kSource = 3;
constexpr std::uint32_t kTarget = 5;
constexpr std::uint32_t kOther = 9;
constexpr std::uint32_t kInverse = 2;

IFC_InstanceType TypeOf(std::uint32_t entity) {
    IFC_InstanceType type;
    type.Init();
    type.AddPartial(entity, 8);
    type.leaf_ = IFC_InstanceType::kLeafNone;  // no partial walks for these records
    return type;
}

const IFC_InstanceType kSourceType = TypeOf(kSource);
const IFC_InstanceType kTargetType = TypeOf(kTarget);
const IFC_InstanceType kOtherType = TypeOf(kOther);

std::size_t NodeCount(const IFC_Instance& target) {
    std::size_t count = 0;
    for (const IFC_BackRef* node = target.backRefs_; node != nullptr; node = node->next_) {
        ++count;
    }
    return count;
}

// A placeholder of the store, as a forward reference makes it.
IFC_Instance* Placeholder(IFC_InstanceFile& store, std::uint32_t number) {
    return store.NewInstance(IFC_InstanceTypeRegistry::EmptyType(), number,
                             IFC_Instance::kPlaceholder);
}

// The placeholder is read as an instance of `type`; appended unless its record failed.
void TakeOver(IFC_InstanceFile& store, IFC_Instance& placeholder, const IFC_InstanceType* type,
              bool appended) {
    placeholder.type_ = type;
    placeholder.flags_ = 0;
    placeholder.ReplaceDataBlock();
    if (appended) {
        store.AppendInstance(placeholder);
    }
}

void Prune(IFC_InstanceFile& store) {
    std::uint32_t inverseTargets[IFC_InstanceTables::kInverseCount] = {};
    inverseTargets[kInverse] = kTarget;
    store.PruneBackReferences(store.MostRecent(), inverseTargets,
                              IFC_InstanceTables::kInverseCount);
}

TEST(IFC_PruneBackReferencesTest, OnlyListedFormerPlaceholdersOfOtherEntitiesLoseTheirNodes) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* referrer = store.NewInstance(&kSourceType, 1);
    store.AppendInstance(*referrer);
    IFC_Instance* owner = Placeholder(store, 2);     // turns out to own the inverse
    IFC_Instance* other = Placeholder(store, 3);     // turns out to be another entity
    IFC_Instance* failed = Placeholder(store, 4);    // its record is not appended
    IFC_Instance* dangling = Placeholder(store, 5);  // never defined
    for (IFC_Instance* target : {owner, other, failed, dangling}) {
        store.MoveBackReference(nullptr, target, *referrer, kInverse, kTarget, kSource);
    }
    // A second node on a placeholder that already has one.
    store.MoveBackReference(nullptr, other, *referrer, kInverse, kTarget, kSource);
    ASSERT_EQ(NodeCount(*other), 2u);
    ASSERT_TRUE(store.IsPrunePending());
    TakeOver(store, *owner, &kTargetType, true);
    TakeOver(store, *other, &kOtherType, true);
    TakeOver(store, *failed, &kOtherType, false);

    Prune(store);

    EXPECT_EQ(NodeCount(*owner), 1u);
    EXPECT_EQ(NodeCount(*other), 0u);
    EXPECT_EQ(NodeCount(*failed), 1u);
    EXPECT_EQ(NodeCount(*dangling), 1u);
    EXPECT_FALSE(store.IsPrunePending());
    // A second prune without a new placeholder node changes nothing.
    Prune(store);
    EXPECT_EQ(NodeCount(*owner), 1u);
    EXPECT_EQ(NodeCount(*failed), 1u);
}

TEST(IFC_PruneBackReferencesTest, AClearedStoreForgetsThePlaceholdersOfTheReadBefore) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* referrer = store.NewInstance(&kSourceType, 1);
    store.AppendInstance(*referrer);
    IFC_Instance* placeholder = Placeholder(store, 2);
    store.MoveBackReference(nullptr, placeholder, *referrer, kInverse, kTarget, kSource);
    store.OpenSwapFile();  // clears the store
    EXPECT_FALSE(store.IsPrunePending());
    IFC_Instance* next = store.NewInstance(&kSourceType, 1);
    store.AppendInstance(*next);
    IFC_Instance* fresh = Placeholder(store, 2);
    store.MoveBackReference(nullptr, fresh, *next, kInverse, kTarget, kSource);
    TakeOver(store, *fresh, &kOtherType, true);
    Prune(store);
    EXPECT_EQ(NodeCount(*fresh), 0u);
}

}  // namespace

}  // namespace ifc_prune_back_references_test
