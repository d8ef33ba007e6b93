// Tests of the aggregate iterators: snapshot and live walks, search and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/values/IFC_AggrIter.h"
#include "tests/step/values/ValueTestSupport.h"

namespace ifc_aggr_iter_test {

namespace {

constexpr std::uint32_t kPerson = 106;

std::vector<std::uint32_t> NumbersOf(IFC_TypedIter<TestPersonHnd>& iter) {
    std::vector<std::uint32_t> numbers;
    for (; iter.HasCurrent(); iter.Next()) {
        TestPersonHnd value;
        iter.Current(value);
        numbers.push_back(value.IsSet() ? value.Instance()->number_ : 0);
    }
    return numbers;
}

}  // namespace

TEST(IFC_AggrIterTest, SnapshotWalkIgnoresLaterAppends) {
    TestInstances instances;
    xL<TestPersonHnd> list{TestPersonHnd(instances.Make(1, {kPerson})),
                           TestPersonHnd(instances.Make(2, {kPerson})),
                           TestPersonHnd(instances.Make(3, {kPerson}))};
    IFC_IList<TestPersonHnd> iter(list);
    list.Add(TestPersonHnd(instances.Make(4, {kPerson})));
    EXPECT_EQ(NumbersOf(iter), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(list.Count(), 4u);
}

TEST(IFC_AggrIterTest, WalksOfUnsetAndEmptyAggregatesHaveNoCurrent) {
    xL<IFC_String> unset;
    IFC_IList<IFC_String> snapshot(unset);
    IFC_CIList<IFC_String> live(unset);
    EXPECT_FALSE(snapshot.HasCurrent());
    EXPECT_FALSE(live.HasCurrent());
    IFC_String out("stale");
    live.Current(out);
    EXPECT_FALSE(out.IsSet());
    EXPECT_EQ(live.RemoveCurrent(), nullptr);
}

TEST(IFC_AggrIterTest, FindPassesOverDeletedInstances) {
    TestInstances instances;
    IFC_Instance* gone = instances.Make(8, {kPerson});
    xL<TestPersonHnd> list{TestPersonHnd(gone)};
    TestPersonHnd(gone).MarkDeleted();
    IFC_CIList<TestPersonHnd> iter(list);
    EXPECT_FALSE(iter.Find(TestPersonHnd(gone)));
    EXPECT_FALSE(iter.HasCurrent());
}

TEST(IFC_AggrIterTest, FindMatchesStringsIgnoringCaseButNeverAnUnsetKey) {
    xL<IFC_String> list{IFC_String("Alpha"), IFC_String(), IFC_String("beta")};
    IFC_CIList<IFC_String> iter(list);
    EXPECT_TRUE(iter.Find(IFC_String("BETA")));
    IFC_String found;
    iter.Current(found);
    EXPECT_EQ(found.View(), "beta");
    EXPECT_FALSE(iter.Find(IFC_String()));
    EXPECT_FALSE(iter.Find(IFC_String("gamma")));
}

TEST(IFC_AggrIterTest, WalksRealsInOrderAndFindsOnlyASetEqualValue) {
    xL<IFC_Real> list{IFC_Real{0.5}, IFC_Real{}, IFC_Real{-2.25}};
    std::vector<double> walked;
    for (IFC_IList<IFC_Real> iter(list); iter.HasCurrent(); iter.Next()) {
        IFC_Real value;
        iter.Current(value);
        walked.push_back(value.value);
    }
    EXPECT_EQ(walked, (std::vector<double>{0.5, IFC_Real::kUnset, -2.25}));
    IFC_CIList<IFC_Real> live(list);
    EXPECT_TRUE(live.Find(IFC_Real{-2.25}));
    EXPECT_FALSE(live.Find(IFC_Real{}));
    EXPECT_FALSE(live.Find(IFC_Real{0.25}));
}

TEST(IFC_AggrIterTest, RemoveCurrentMovesToThePreviousOrNextNode) {
    struct Case {
        const char* name;
        const char* removed;
        std::vector<std::string> left;
        const char* current;  // null: no current node
    };
    const Case cases[] = {
        {"middle", "b", {"a", "c"}, "a"},
        {"first", "a", {"b", "c"}, "b"},
        {"last", "c", {"a", "b"}, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xL<IFC_String> list{IFC_String("a"), IFC_String("b"), IFC_String("c")};
        IFC_CIList<IFC_String> iter(list);
        ASSERT_TRUE(iter.Find(IFC_String(c.removed)));
        list.FreeNode(iter.RemoveCurrent());
        IFC_String current;
        iter.Current(current);
        EXPECT_EQ(current.View(), c.current);
        std::vector<std::string> left;
        for (IFC_CIList<IFC_String> walk(list); walk.HasCurrent(); walk.Next()) {
            IFC_String value;
            walk.Current(value);
            left.emplace_back(value.View());
        }
        EXPECT_EQ(left, c.left);
    }

    xL<IFC_String> single{IFC_String("only")};
    IFC_CIList<IFC_String> iter(single);
    single.FreeNode(iter.RemoveCurrent());
    EXPECT_FALSE(iter.HasCurrent());
    EXPECT_TRUE(single.IsSet());
}

TEST(IFC_AggrIterTest, SnapshotRemovalLeavesTheGivenAggregateAlone) {
    xL<IFC_String> list{IFC_String("a"), IFC_String("b")};
    IFC_IList<IFC_String> iter(list);
    ASSERT_TRUE(iter.Find(IFC_String("b")));
    IFC_String removed;
    iter.RemoveCurrentValue(removed);
    EXPECT_EQ(removed.View(), "b");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(iter.Aggregate()->Count(), 1u);
}

TEST(IFC_AggrIterTest, RemoveCurrentValueOfSelectsKeepsTheCallersShare) {
    TestInstances instances;
    IFC_Instance* person = instances.Make(3, {kPerson});
    IFC_ActorSelect actor{IFC_Hnd(person)};
    IFC_Set<IFC_ActorSelect> set{actor};
    IFC_CISet<IFC_ActorSelect> iter(set);
    ASSERT_TRUE(iter.Find(actor));
    IFC_ActorSelect out;
    iter.RemoveCurrentValue(out);
    EXPECT_EQ(out.Reference().Instance(), person);
    EXPECT_EQ(out.GetCell(), actor.GetCell());
    EXPECT_EQ(set.Count(), 0u);
}

}  // namespace ifc_aggr_iter_test
