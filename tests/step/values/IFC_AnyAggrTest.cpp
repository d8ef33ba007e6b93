// Tests of the aggregate body: sharing, copy on write, unset versus empty, size, comparison, swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_Bag.h"
#include "tests/step/values/ValueTestSupport.h"

namespace {

using Strings = xL<IFC_String>;

Strings MakeStrings(std::initializer_list<const char*> texts) {
    Strings list;
    list.MakeEmpty();
    for (const char* text : texts) {
        list.Add(IFC_String(text));
    }
    return list;
}

std::vector<std::string> TextsOf(const Strings& list) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
        IFC_String value;
        list.GetAt(value, static_cast<std::int32_t>(i));
        texts.emplace_back(value.IsSet() ? value.View() : "$");
    }
    return texts;
}

}  // namespace

TEST(IFC_AnyAggrTest, DefaultAggregateIsUnsetAndEmptyOneIsDistinct) {
    Strings unset;
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(unset.Count(), 0u);
    EXPECT_EQ(unset.ByteSize(), 0u);
    EXPECT_EQ(unset.Compare(unset), kCompareUnknown);

    Strings empty;
    empty.MakeEmpty();
    Strings otherEmpty;
    otherEmpty.MakeEmpty();
    EXPECT_TRUE(empty.IsSet());
    EXPECT_EQ(empty.Count(), 0u);
    EXPECT_EQ(empty.ByteSize(), 16u);
    EXPECT_EQ(empty.Compare(otherEmpty), kCompareTrue);
    EXPECT_EQ(empty.Compare(unset), kCompareUnknown);
}

TEST(IFC_AnyAggrTest, OwnersShareOneBodyUntilOneAppends) {
    Strings first = MakeStrings({"a", "b"});
    Strings second = first;
    Strings third;
    third = first;
    ASSERT_EQ(first.SharedBody(), third.SharedBody());
    EXPECT_EQ(first.SharedBody()->shareCount_, 2);

    second.Add(IFC_String("c"));
    EXPECT_NE(second.SharedBody(), first.SharedBody());
    EXPECT_EQ(first.SharedBody(), third.SharedBody());
    EXPECT_EQ(first.SharedBody()->shareCount_, 1);
    EXPECT_EQ(TextsOf(first), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(TextsOf(second), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(IFC_AnyAggrTest, AssignFromSaturatedBodyMakesPrivateCopy) {
    Strings source = MakeStrings({"x", "y"});
    std::vector<Strings> owners(255, source);
    ASSERT_EQ(source.SharedBody()->shareCount_, 255);

    Strings target;
    target = source;
    EXPECT_NE(target.SharedBody(), source.SharedBody());
    EXPECT_EQ(target.SharedBody()->shareCount_, 0);
    EXPECT_EQ(source.SharedBody()->shareCount_, 255);
    EXPECT_EQ(target.Compare(source), kCompareTrue);
}

TEST(IFC_AnyAggrTest, AssigningUnsetReleasesAndSelfAssignKeepsCount) {
    Strings list = MakeStrings({"a"});
    Strings copy = list;
    copy = copy;
    EXPECT_EQ(list.SharedBody()->shareCount_, 1);
    copy = Strings();
    EXPECT_FALSE(copy.IsSet());
    EXPECT_EQ(list.SharedBody()->shareCount_, 0);
}

TEST(IFC_AnyAggrTest, AppendAllFollowsItsCases) {
    Strings full = MakeStrings({"a", "b"});
    Strings empty;
    empty.MakeEmpty();

    Strings self = MakeStrings({"s"});
    self.AppendAll(self);
    EXPECT_EQ(TextsOf(self), (std::vector<std::string>{"s"}));

    Strings unsetTarget;
    unsetTarget.AppendAll(empty);
    unsetTarget.AppendAll(Strings());
    EXPECT_FALSE(unsetTarget.IsSet());

    Strings emptyTarget;
    emptyTarget.MakeEmpty();
    emptyTarget.AppendAll(full);
    EXPECT_EQ(emptyTarget.SharedBody(), full.SharedBody());

    Strings target = MakeStrings({"z"});
    target.AppendAll(full);
    EXPECT_EQ(TextsOf(target), (std::vector<std::string>{"z", "a", "b"}));
    EXPECT_EQ(TextsOf(full), (std::vector<std::string>{"a", "b"}));
}

TEST(IFC_AnyAggrTest, RemovingTheOnlyNodeLeavesEmptyNotUnset) {
    Strings list = MakeStrings({"only"});
    IFC_AggrNode* node = list.RemoveFirst();
    ASSERT_NE(node, nullptr);
    list.FreeNode(node);
    EXPECT_TRUE(list.IsSet());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.SharedBody()->last_, nullptr);
    EXPECT_EQ(list.RemoveLast(), nullptr);
}

TEST(IFC_AnyAggrTest, RemoveOnSharedBodyRemovesTheCopyOfTheNode) {
    Strings list = MakeStrings({"a", "b", "c"});
    Strings keeper = list;
    IFC_AggrNode* removed = list.Remove(list.NodeAt(1));
    ASSERT_NE(removed, nullptr);
    list.FreeNode(removed);
    EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(TextsOf(keeper), (std::vector<std::string>{"a", "b", "c"}));
}

// Removal at every place of the list keeps the ends, the count and the forward links right,
// and tells which node stood before the removed one.
TEST(IFC_AnyAggrTest, RemovalAtEveryPlaceKeepsTheEndsAndNamesThePreviousNode) {
    struct Case {
        const char* name;
        int how;  // 0: Remove of the node at `at`, 1: RemoveFirst, 2: RemoveLast
        std::int32_t at;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"first", 0, 0, {"b", "c", "d"}},       {"middle", 0, 2, {"a", "b", "d"}},
        {"last", 0, 3, {"a", "b", "c"}},        {"RemoveFirst", 1, 0, {"b", "c", "d"}},
        {"RemoveLast", 2, 3, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings list = MakeStrings({"a", "b", "c", "d"});
        IFC_AggrNode* expectedBefore = c.at > 0 ? list.NodeAt(c.at - 1) : nullptr;
        IFC_AggrNode* before = list.First();  // overwritten by Remove
        IFC_AggrNode* removed = nullptr;
        if (c.how == 0) {
            removed = list.Remove(list.NodeAt(c.at), &before);
            EXPECT_EQ(before, expectedBefore);
        } else {
            removed = c.how == 1 ? list.RemoveFirst() : list.RemoveLast();
        }
        ASSERT_NE(removed, nullptr);
        list.FreeNode(removed);
        EXPECT_EQ(TextsOf(list), c.left);
        EXPECT_EQ(list.Count(), 3u);
        EXPECT_EQ(list.SharedBody()->last_, list.NodeAt(2));
        EXPECT_EQ(list.SharedBody()->last_->next_, nullptr);
    }
    // A node of another list is not found and nothing changes.
    Strings list = MakeStrings({"a", "b"});
    Strings other = MakeStrings({"x"});
    EXPECT_EQ(list.Remove(other.First()), nullptr);
    EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(TextsOf(other), (std::vector<std::string>{"x"}));
}

TEST(IFC_AnyAggrTest, NodeAtAnswersNullOutsideTheList) {
    Strings list = MakeStrings({"a", "b", "c"});
    EXPECT_EQ(list.NodeAt(-1), nullptr);
    EXPECT_EQ(list.NodeAt(3), nullptr);
    EXPECT_EQ(list.NodeAt(0), list.First());
    EXPECT_EQ(list.NodeAt(2), list.SharedBody()->last_);
    EXPECT_EQ(TextsOf(list)[1], "b");
    EXPECT_EQ(Strings().NodeAt(0), nullptr);
}

TEST(IFC_AnyAggrTest, ComparesElementsPairwiseUntilTheFirstNonTrue) {
    Strings withUnset = MakeStrings({"a"});
    withUnset.Add(IFC_String());
    withUnset.Add(IFC_String("b"));
    Strings otherUnset = MakeStrings({"A"});
    otherUnset.Add(IFC_String());
    otherUnset.Add(IFC_String("different"));
    EXPECT_EQ(withUnset.Compare(otherUnset), kCompareUnknown);

    EXPECT_EQ(MakeStrings({"a", "b"}).Compare(MakeStrings({"a"})), kCompareFalse);
    EXPECT_EQ(MakeStrings({"a", "b"}).Compare(MakeStrings({"A", "c"})), kCompareFalse);
    EXPECT_EQ(MakeStrings({"abc"}).Compare(MakeStrings({"ABC"})), kCompareTrue);
}

TEST(IFC_AnyAggrTest, ByteSizeCountsBodyAndElements) {
    Strings list = MakeStrings({"abc"});
    list.Add(IFC_String());
    // 16 for the body, 12 + 3 + 2 for the text, 12 for the unset string.
    EXPECT_EQ(list.ByteSize(), 16u + 17u + 12u);
}

TEST(IFC_AnyAggrTest, SwapFormKeepsUnsetEmptyAndElementsInOrder) {
    struct Case {
        const char* name;
        Strings value;
        std::vector<unsigned char> bytes;
    };
    Strings empty;
    empty.MakeEmpty();
    Strings elements = MakeStrings({"ab"});
    elements.Add(IFC_String());
    const Case cases[] = {
        {"unset", Strings(), {0xFF, 0xFF, 0xFF, 0xFF}},
        {"empty", empty, {0, 0, 0, 0}},
        {"elements", elements, {2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapStream stream;
        c.value.SwapWrite(stream.Get());
        EXPECT_EQ(stream.Bytes(), c.bytes);
        Strings back;
        back.SwapRead(stream.Get());
        EXPECT_EQ(back.IsSet(), c.value.IsSet());
        EXPECT_EQ(back.Count(), c.value.Count());
        if (c.value.Count() > 0) {
            EXPECT_EQ(TextsOf(back), TextsOf(c.value));
        }
    }
}

TEST(IFC_AnyAggrTest, SwapReadOfShortCountLeavesUnset) {
    SwapStream stream;
    std::fputc(3, stream.Get());
    stream.Bytes();
    Strings back;
    back.SwapRead(stream.Get());
    EXPECT_FALSE(back.IsSet());
}

TEST(IFC_AnyAggrTest, SwapReadOfElementsCutShortKeepsThoseRead) {
    SwapStream stream;
    MakeStrings({"ab", "cd"}).SwapWrite(stream.Get());
    std::vector<unsigned char> bytes = stream.Bytes();
    bytes.resize(bytes.size() - 1);
    SwapStream shortStream;
    std::fwrite(bytes.data(), 1, bytes.size(), shortStream.Get());
    shortStream.Bytes();
    Strings back;
    back.SwapRead(shortStream.Get());
    EXPECT_EQ(back.Count(), 2u);
    EXPECT_EQ(TextsOf(back), (std::vector<std::string>{"ab", "$"}));
}

TEST(IFC_AnyAggrTest, ValidateReportsSizeBoundsWithTheirWording) {
    struct Case {
        const char* name;
        IFC_AggrBound bound;
        int elements;
        const char* text;
    };
    const Case cases[] = {
        {"at least",
         {2, IFC_AggrBound::kUnbounded, nullptr, 0},
         1,
         "The aggregation shall contain at least 2 elements but it contains 1!"},
        {"exactly",
         {3, 3, nullptr, IFC_AggrBound::kExactSize},
         4,
         "The aggregation shall contain exactly 3 elements but it contains 4!"},
        {"at most singular",
         {1, 1, nullptr, 0},
         2,
         "The aggregation shall contain at most 1 element but it contains 2!"},
        {"no size check", {5, 5, nullptr, IFC_AggrBound::kNoSizeCheck}, 1, nullptr},
        {"within bounds", {1, 3, nullptr, 0}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings list;
        list.MakeEmpty();
        for (int i = 0; i < c.elements; ++i) {
            list.Add(IFC_String("e"));
        }
        CapturedMessages messages;
        IFC_ValidationContext context;
        context.bound_ = &c.bound;
        context.Set(7, 2);
        EXPECT_EQ(list.Validate(context), c.text == nullptr);
        const std::vector<std::string> texts = messages.Texts();
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0],
                      std::string("Error     20050: Instance #7, attribute 2: ") + c.text);
        }
    }
}

TEST(IFC_AnyAggrTest, ReleasingPlainNodesGivesUpOneShareAndTheLastOwnerFreesTheNodes) {
    using Reals = xL<IFC_Real>;
    constexpr std::size_t kNodeBytes = sizeof(IFC_RealElements::Node);
    for (const int count : {-1, 0, 1, 3, 1000}) {
        SCOPED_TRACE(count);
        Reals list;
        if (count >= 0) {
            list.MakeEmpty();
        }
        for (int i = 0; i < count; ++i) {
            list.Add(IFC_Real{i + 0.5});
        }
        Reals other(list);
        list.ReleasePlainNodes(kNodeBytes);
        EXPECT_FALSE(list.IsSet());
        // The other owner keeps the body, its nodes and values.
        ASSERT_EQ(other.IsSet(), count >= 0);
        ASSERT_EQ(other.Count(), static_cast<std::uint32_t>(count < 0 ? 0 : count));
        if (count > 0) {
            EXPECT_EQ(other.SharedBody()->shareCount_, 0u);
            IFC_Real last{};
            other.GetAt(last, count - 1);
            EXPECT_EQ(last.value, count - 0.5);
        }
        other.ReleasePlainNodes(kNodeBytes);
        EXPECT_FALSE(other.IsSet());
        other.ReleasePlainNodes(kNodeBytes);
        EXPECT_FALSE(other.IsSet());
    }
}
