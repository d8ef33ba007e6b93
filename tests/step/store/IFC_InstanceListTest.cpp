// Tests of the instance list: numbering, recency order, the suspension stack and back-references.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "tests/step/MessageCapture.h"

namespace {

// Entities of the small fixture types: a referrer holds kSource, a target kTarget.
constexpr std::uint32_t kSource = 3;
constexpr std::uint32_t kTarget = 5;
constexpr std::uint32_t kOther = 9;
constexpr std::uint32_t kInverse = 2;

IFC_InstanceType TypeOf(std::initializer_list<std::uint32_t> entities) {
    IFC_InstanceType type;
    type.Init();
    for (std::uint32_t entity : entities) {
        type.AddPartial(entity, 8);
    }
    type.leaf_ = IFC_InstanceType::kLeafNone;  // no partial walks for these records
    return type;
}

const IFC_InstanceType kSourceType = TypeOf({kSource});
const IFC_InstanceType kTargetType = TypeOf({kTarget});
const IFC_InstanceType kOtherType = TypeOf({kOther});

IFC_Instance* Add(IFC_InstanceFile& store, std::uint32_t number,
                  const IFC_InstanceType* type = &kTargetType) {
    IFC_Instance* instance = store.NewInstance(type, number);
    store.AppendInstance(*instance);
    return instance;
}

std::vector<std::uint32_t> NumbersFromLeastRecent(IFC_InstanceList& list) {
    std::vector<std::uint32_t> numbers;
    for (IFC_Instance* i = list.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        numbers.push_back(i->number_);
    }
    return numbers;
}

std::vector<const IFC_Instance*> Referrers(const IFC_Instance& target) {
    std::vector<const IFC_Instance*> referrers;
    for (const IFC_BackRef* node = target.backRefs_; node != nullptr; node = node->next_) {
        referrers.push_back(node->referrer_);
    }
    return referrers;
}

}  // namespace

TEST(IFC_InstanceListTest, HandsOutNumbersBelowTheLowestFirst) {
    struct Case {
        std::vector<std::uint32_t> present;
        std::vector<std::uint32_t> next;  // successive answers, each appended before the next
    };
    const Case cases[] = {
        {{}, {1, 2, 3}},
        {{1}, {2, 3}},
        {{5, 6, 7}, {4, 3, 2, 1, 8}},
        {{10, 100}, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present.size());
        IFC_InstanceFile store(nullptr, 0, 0);
        for (std::uint32_t number : c.present) {
            Add(store, number);
        }
        for (std::uint32_t expected : c.next) {
            const std::uint32_t number = store.NextNumber();
            EXPECT_EQ(number, expected);
            Add(store, number);
        }
    }
}

TEST(IFC_InstanceListTest, RenumbersFromMostRecentWhenBothEndsAreUsed) {
    MessageCapture messages;
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* first = Add(store, 1);
    IFC_Instance* middle = Add(store, 0x10);
    IFC_Instance* last = Add(store, 0xFFFFFFFFu);

    EXPECT_EQ(store.NextNumber(), 4u);
    EXPECT_EQ(last->number_, 1u);
    EXPECT_EQ(middle->number_, 2u);
    EXPECT_EQ(first->number_, 3u);
    EXPECT_EQ(store.LowestNumber(), 1u);
    EXPECT_EQ(store.HighestNumber(), 3u);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "          5: Reorganizing instance numbers");
}

TEST(IFC_InstanceListTest, PassesOverUnresolvedNumbers) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> present;
        std::vector<std::uint32_t> unresolved;
        std::vector<std::uint32_t> next;  // successive answers, each appended before the next
    };
    const Case cases[] = {
        {"below the lowest", {5, 6, 7}, {2}, {4, 3, 1, 8}},
        {"right below and above", {5, 6, 7}, {3, 4, 8}, {2, 1, 9}},
        {"an empty list", {}, {1, 2}, {3, 4}},
        // Both ends used up: the two instances are renumbered 1 and 2 first.
        {"at the top of the range", {1, 0xFFFFFFFEu}, {0xFFFFFFFFu}, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCapture messages;
        IFC_InstanceFile store(nullptr, 0, 0);
        for (std::uint32_t number : c.present) {
            Add(store, number);
        }
        store.KeepUnresolvedNumbers(c.unresolved);
        std::vector<std::uint32_t> answers;
        for (std::size_t n = 0; n < c.next.size(); ++n) {
            answers.push_back(store.NextNumber());
            Add(store, answers.back());
        }
        EXPECT_EQ(answers, c.next);
    }
}

TEST(IFC_InstanceListTest, RenumberingPassesOverUnresolvedNumbers) {
    MessageCapture messages;
    IFC_InstanceFile store(nullptr, 0, 0);
    for (std::uint32_t number : {1u, 0x10u, 0x20u, 0xFFFFFFFFu}) {
        Add(store, number);
    }
    store.KeepUnresolvedNumbers({1, 3, 4, 0x30});
    store.Renumber();
    EXPECT_EQ(NumbersFromLeastRecent(store), (std::vector<std::uint32_t>{7, 6, 5, 2}));
    EXPECT_EQ(store.LowestNumber(), 2u);
    EXPECT_EQ(store.HighestNumber(), 7u);
    EXPECT_EQ(store.NextNumber(), 8u);
    store.Clear();
    EXPECT_FALSE(store.IsUnresolved(3));
}

TEST(IFC_InstanceListTest, UseMovesInstanceToRecentEndOnlyWhileReorderingIsOn) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* first = Add(store, 1);
    Add(store, 2);
    Add(store, 3);

    first->GetDataBlock();
    EXPECT_EQ(NumbersFromLeastRecent(store), (std::vector<std::uint32_t>{2, 3, 1}));
    first->GetDataBlock();  // already at the recent end
    EXPECT_EQ(NumbersFromLeastRecent(store), (std::vector<std::uint32_t>{2, 3, 1}));
    EXPECT_EQ(store.MostRecent(), first);

    // After a read has begun nothing reorders, also after later suspensions end.
    store.ResetReorderForRead();
    { IFC_ReorderSuspension suspension(store); }
    store.LeastRecent()->GetDataBlock();
    EXPECT_EQ(NumbersFromLeastRecent(store), (std::vector<std::uint32_t>{2, 3, 1}));
}

TEST(IFC_InstanceListTest, SuspensionsNestBeyondTheStackAndRestoreTheSwitch) {
    IFC_InstanceFile store(nullptr, 0, 0);
    store.ResumeReorder();  // without a suspension: nothing changes
    EXPECT_TRUE(store.IsReorderOn());
    {
        std::vector<std::unique_ptr<IFC_ReorderSuspension>> guards;
        for (std::uint32_t i = 0; i < IFC_InstanceList::kSuspendSlots + 3; ++i) {
            guards.push_back(std::make_unique<IFC_ReorderSuspension>(store));
        }
        EXPECT_EQ(store.SuspendDepth(), IFC_InstanceList::kSuspendSlots + 3);
        EXPECT_FALSE(store.IsReorderOn());
        while (guards.size() > 1) {
            guards.pop_back();
            EXPECT_FALSE(store.IsReorderOn());
        }
    }
    EXPECT_EQ(store.SuspendDepth(), 0u);
    EXPECT_TRUE(store.IsReorderOn());
}

TEST(IFC_InstanceListTest, MovesBackReferenceWithTheForwardReference) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* referrer = Add(store, 1, &kSourceType);
    IFC_Instance* a = Add(store, 2);
    IFC_Instance* b = Add(store, 3);

    store.MoveBackReference(nullptr, a, *referrer, kInverse, kTarget, kSource);
    ASSERT_EQ(Referrers(*a), (std::vector<const IFC_Instance*>{referrer}));
    EXPECT_EQ(a->backRefs_->inverseId_, kInverse);

    store.MoveBackReference(a, b, *referrer, kInverse, kTarget, kSource);
    EXPECT_TRUE(Referrers(*a).empty());
    EXPECT_EQ(Referrers(*b), (std::vector<const IFC_Instance*>{referrer}));
    const IFC_BackRef* node = b->backRefs_;

    store.MoveBackReference(b, nullptr, *referrer, kInverse, kTarget, kSource);
    EXPECT_TRUE(Referrers(*b).empty());
    EXPECT_EQ(store.FreeNodeCount(), 1u);

    // The next new back-reference reuses the freed node.
    store.MoveBackReference(nullptr, a, *referrer, kInverse, kTarget, kSource);
    EXPECT_EQ(a->backRefs_, node);
    EXPECT_EQ(store.FreeNodeCount(), 0u);
}

TEST(IFC_InstanceListTest, IgnoresReferencesOutsideTheInverseEntities) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* referrer = Add(store, 1, &kSourceType);
    IFC_Instance* notReferrer = Add(store, 2, &kOtherType);
    IFC_Instance* target = Add(store, 3);
    IFC_Instance* notTarget = Add(store, 4, &kOtherType);

    store.MoveBackReference(nullptr, target, *notReferrer, kInverse, kTarget, kSource);
    store.MoveBackReference(nullptr, notTarget, *referrer, kInverse, kTarget, kSource);
    store.MoveBackReference(target, target, *referrer, kInverse, kTarget, kSource);
    EXPECT_TRUE(Referrers(*target).empty());
    EXPECT_TRUE(Referrers(*notTarget).empty());
    EXPECT_FALSE(store.IsPrunePending());
}

TEST(IFC_InstanceListTest, PrunesPlaceholderBackReferencesOutsideTheInverseEntity) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* referrer = Add(store, 1, &kSourceType);
    const IFC_InstanceType* empty = IFC_InstanceTypeRegistry::EmptyType();
    IFC_Instance* right = store.NewInstance(empty, 2, IFC_Instance::kPlaceholder);
    IFC_Instance* wrong = store.NewInstance(empty, 3, IFC_Instance::kPlaceholder);

    store.MoveBackReference(nullptr, right, *referrer, kInverse, kTarget, kSource);
    store.MoveBackReference(nullptr, wrong, *referrer, kInverse + 1, kTarget, kSource);
    EXPECT_TRUE(store.IsPrunePending());
    ASSERT_EQ(Referrers(*right).size(), 1u);
    ASSERT_EQ(Referrers(*wrong).size(), 1u);

    // The placeholders are read: one turns out to hold the inverse's entity, one does not.
    for (IFC_Instance* placeholder : {right, wrong}) {
        placeholder->type_ = placeholder == right ? &kTargetType : &kOtherType;
        placeholder->flags_ = 0;
        placeholder->ReplaceDataBlock();
        store.AppendInstance(*placeholder);
    }
    std::uint32_t inverseTargets[IFC_InstanceTables::kInverseCount] = {};
    inverseTargets[kInverse] = kTarget;
    inverseTargets[kInverse + 1] = kTarget;
    store.PruneBackReferences(store.MostRecent(), inverseTargets,
                              IFC_InstanceTables::kInverseCount);

    EXPECT_EQ(Referrers(*right).size(), 1u);
    EXPECT_TRUE(Referrers(*wrong).empty());
    EXPECT_EQ(store.FreeNodeCount(), 1u);
    EXPECT_FALSE(store.IsPrunePending());
}

TEST(IFC_InstanceListTest, CountsAppendedInstancesAndTheirFootprints) {
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* a = store.NewInstance(&kTargetType, 7);
    a->SetFootprint(40);
    store.AppendInstance(*a);
    IFC_Instance* b = store.NewInstance(&kTargetType, 3);
    b->SetFootprint(60);
    store.AppendInstance(*b);
    EXPECT_EQ(store.Count(), 2u);
    EXPECT_EQ(store.DataBytes(), 100u);
    EXPECT_EQ(store.LowestNumber(), 3u);
    EXPECT_EQ(store.HighestNumber(), 7u);
    EXPECT_EQ(store.MostRecent(), b);
    EXPECT_EQ(store.LeastRecent(), a);
    EXPECT_EQ(IFC_InstanceList::Older(*a), nullptr);
    EXPECT_EQ(IFC_InstanceList::Newer(*b), nullptr);
}
