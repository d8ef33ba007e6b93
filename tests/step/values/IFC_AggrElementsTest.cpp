// Tests of the element kinds: reference, string and select elements in aggregates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/store/IFC_StringBound.h"
#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_Bag.h"
#include "tests/step/values/ValueTestSupport.h"

namespace {

constexpr std::uint32_t kPerson = 106;
constexpr std::uint32_t kOrganization = 104;
constexpr std::uint32_t kWall = 181;

// Validates `aggregate` as attribute 3 of instance 9 with the given bound record.
template <class Aggregate>
bool ValidateWith(const Aggregate& aggregate, const IFC_AggrBound& bound) {
    IFC_ValidationContext context;
    context.bound_ = &bound;
    context.Set(9, 3);
    return aggregate.Validate(context);
}

}  // namespace

TEST(IFC_AggrElementsTest, ReferenceElementsCheckTheirEntityWhenAskedTo) {
    TestInstances instances;
    IFC_Instance* person = instances.Make(12, {kPerson});
    IFC_Instance* wall = instances.Make(13, {kWall});
    xL<TestPersonHnd> list;
    list.Add(TestPersonHnd(person));
    list.Add(TestPersonHnd(wall));

    const int elementRecord = 0;
    CapturedMessages messages;
    EXPECT_TRUE(ValidateWith(list, {0, IFC_AggrBound::kUnbounded, nullptr, 0}));
    EXPECT_FALSE(ValidateWith(list, {0, IFC_AggrBound::kUnbounded, &elementRecord, 0}));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0],
              "Error     20047: Instance #9, attribute 3: Expecting a reference to an instance of "
              "type <IfcPerson>; #13 is not of the required type!");
}

TEST(IFC_AggrElementsTest, UnsetOrDeletedElementsPassOnlyWhenAllowed) {
    TestInstances instances;
    IFC_Instance* deleted = instances.Make(5, {kPerson});
    xL<TestPersonHnd> list;
    list.Add(TestPersonHnd());
    list.Add(TestPersonHnd(deleted));
    TestPersonHnd(deleted).MarkDeleted();

    CapturedMessages messages;
    EXPECT_TRUE(
        ValidateWith(list, {0, IFC_AggrBound::kUnbounded, nullptr, IFC_AggrBound::kUnsetAllowed}));
    EXPECT_EQ(messages.Count(), 0u);
    // Every element is checked and reported, not only the first failure.
    EXPECT_FALSE(ValidateWith(list, {0, IFC_AggrBound::kUnbounded, nullptr, 0}));
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Texts()[1],
              "Error     20049: Instance #9, attribute 3: The aggregation shall not contain "
              "optional elements!");
}

TEST(IFC_AggrElementsTest, ReferenceElementsCompareByLiveInstance) {
    TestInstances instances;
    IFC_Instance* a = instances.Make(1, {kPerson});
    IFC_Instance* b = instances.Make(2, {kPerson});
    IFC_Instance* gone = instances.Make(3, {kPerson});
    TestPersonHnd(gone).MarkDeleted();
    struct Case {
        IFC_Instance* left;
        IFC_Instance* right;
        std::uint32_t result;
    };
    const Case cases[] = {
        {a, a, kCompareTrue},
        {a, b, kCompareFalse},
        {a, nullptr, kCompareUnknown},
        {gone, gone, kCompareUnknown},
        {nullptr, nullptr, kCompareUnknown},
    };
    for (const Case& c : cases) {
        xL<TestPersonHnd> left{TestPersonHnd(c.left)};
        xL<TestPersonHnd> right{TestPersonHnd(c.right)};
        EXPECT_EQ(left.Compare(right), c.result);
    }
}

TEST(IFC_AggrElementsTest, ElementSizesAreTheAccountedConstants) {
    TestInstances instances;
    xL<TestPersonHnd> references{TestPersonHnd(instances.Make(1, {kPerson}))};
    EXPECT_EQ(references.ByteSize(), 16u + 12u);

    xL<IFC_String> strings{IFC_String("abc"), IFC_String()};
    EXPECT_EQ(strings.ElementSize(*strings.NodeAt(0)), 17u);
    EXPECT_EQ(strings.ElementSize(*strings.NodeAt(1)), 12u);

    IFC_Bag<IFC_ActorSelect> selects{IFC_ActorSelect(IFC_Hnd(instances.Make(2, {kPerson}))),
                                     IFC_ActorSelect()};
    EXPECT_EQ(selects.ElementSize(*selects.NodeAt(0)), 18u);
    EXPECT_EQ(selects.ElementSize(*selects.NodeAt(1)), 12u);
}

TEST(IFC_AggrElementsTest, ReferenceAndSelectElementsSurviveTheSwapFile) {
    TestInstances instances;
    IFC_Instance* person = instances.Make(1, {kPerson});
    IFC_Instance* organization = instances.Make(2, {kOrganization});
    xL<TestPersonHnd> references{TestPersonHnd(person), TestPersonHnd()};
    IFC_Bag<IFC_ActorSelect> selects{IFC_ActorSelect(IFC_Hnd(organization)), IFC_ActorSelect()};

    SwapStream stream;
    references.SwapWrite(stream.Get());
    selects.SwapWrite(stream.Get());
    // Count, two 8-byte references; count, kind 0 and an 8-byte reference, then 0xFF.
    EXPECT_EQ(stream.Bytes().size(), 4u + 16u + 4u + 9u + 1u);

    xL<TestPersonHnd> referencesBack;
    IFC_Bag<IFC_ActorSelect> selectsBack;
    referencesBack.SwapRead(stream.Get());
    selectsBack.SwapRead(stream.Get());
    TestPersonHnd first;
    referencesBack.GetAt(first, 0);
    EXPECT_EQ(first.Instance(), person);
    EXPECT_EQ(referencesBack.Count(), 2u);
    IFC_ActorSelect select;
    selectsBack.GetAt(select, 0);
    EXPECT_EQ(select.Reference().Instance(), organization);
    selectsBack.GetAt(select, 1);
    EXPECT_FALSE(select.IsSet());
}

TEST(IFC_AggrElementsTest, SelectElementsUseTheirMembershipCheck) {
    TestInstances instances;
    IFC_Bag<IFC_ActorSelect> selects{IFC_ActorSelect(IFC_Hnd(instances.Make(4, {kWall})))};
    const int elementRecord = 0;
    CapturedMessages messages;
    EXPECT_TRUE(ValidateWith(selects, {0, IFC_AggrBound::kUnbounded, nullptr, 0}));
    EXPECT_FALSE(ValidateWith(selects, {0, IFC_AggrBound::kUnbounded, &elementRecord, 0}));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_NE(messages.Texts()[0].find("<IfcOrganization, IfcPerson, IfcPersonAndOrganization>; "
                                       "#4 is not of the required type!"),
              std::string::npos);
}

TEST(IFC_AggrElementsTest, BagOperationsAddGetAndRemoveLast) {
    xL<IFC_String> list;
    IFC_String out("stale");
    list.RemoveLastValue(out);
    EXPECT_FALSE(out.IsSet());
    list.Add(IFC_String("a"));
    list.Add(IFC_String("b"));
    list.GetAt(out, 5);
    EXPECT_FALSE(out.IsSet());
    list.RemoveLastValue(out);
    EXPECT_EQ(out.View(), "b");
    EXPECT_EQ(list.Count(), 1u);
}

TEST(IFC_AggrElementsTest, AnEmptyListIsSetWithNoElementsUnlikeADefaultOne) {
    EXPECT_FALSE(xL<IFC_String>().IsSet());
    const xL<IFC_String> empty = xL<IFC_String>::Empty();
    EXPECT_TRUE(empty.IsSet());
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(IFC_AggrElementsTest, StringElementsAreCheckedAgainstTheirWidth) {
    const IFC_StringBound atMostFive{5, 0};
    const IFC_StringBound exactlyOne{1, IFC_StringBound::kFixedWidth};
    const IFC_StringBound anyWidth{0, IFC_StringBound::kNoWidth};
    struct Case {
        const char* name;
        const IFC_StringBound* bound;
        const char* text;
        const char* message;  // null: passes
    };
    const Case cases[] = {
        {"within width", &atMostFive, "abcde", nullptr},
        {"too long", &atMostFive, "abcdefg",
         "The string shall contain at most 5 characters but it contains 7!"},
        {"fixed width", &exactlyOne, "ab",
         "The string shall contain exactly 1 character but it contains 2!"},
        {"no width", &anyWidth, "abcdefg", nullptr},
        {"no element record", nullptr, "abcdefg", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xL<IFC_String> list{IFC_String(c.text)};
        CapturedMessages messages;
        EXPECT_EQ(ValidateWith(list, {0, IFC_AggrBound::kUnbounded, c.bound, 0}),
                  c.message == nullptr);
        if (c.message == nullptr) {
            EXPECT_EQ(messages.Count(), 0u);
        } else {
            ASSERT_EQ(messages.Count(), 1u);
            EXPECT_EQ(messages.Texts()[0],
                      std::string("Error     20051: Instance #9, attribute 3: ") + c.message);
        }
    }
}

TEST(IFC_AggrElementsTest, UnsetRealAndIntegerElementsAreUnknownAndOptional) {
    xL<IFC_Real> reals{IFC_Real{1.0}, IFC_Real{}};
    xL<IFC_Real> sameReals{IFC_Real{1.0}, IFC_Real{}};
    xL<IFC_Int> integers{IFC_Int{3}, IFC_Int{}};
    EXPECT_EQ(reals.Compare(sameReals), kCompareUnknown);
    EXPECT_EQ((xL<IFC_Real>{IFC_Real{1.0}}.Compare(xL<IFC_Real>{IFC_Real{1.0}})), kCompareTrue);
    EXPECT_EQ((xL<IFC_Int>{IFC_Int{1}}.Compare(xL<IFC_Int>{IFC_Int{2}})), kCompareFalse);

    CapturedMessages messages;
    EXPECT_FALSE(ValidateWith(reals, {0, IFC_AggrBound::kUnbounded, nullptr, 0}));
    EXPECT_FALSE(ValidateWith(integers, {0, IFC_AggrBound::kUnbounded, nullptr, 0}));
    EXPECT_EQ(messages.Count(), 2u);
    EXPECT_TRUE(
        ValidateWith(reals, {0, IFC_AggrBound::kUnbounded, nullptr, IFC_AggrBound::kUnsetAllowed}));
    EXPECT_EQ(messages.Count(), 2u);
}

TEST(IFC_AggrElementsTest, RealAndIntegerElementsKeepTheirSizeAndSwapForm) {
    xL<IFC_Real> reals{IFC_Real{0.5}, IFC_Real{}};
    xL<IFC_Int> integers{IFC_Int{-2}, IFC_Int{}};
    EXPECT_EQ(reals.ByteSize(), 16u + 16u + 16u);
    EXPECT_EQ(integers.ByteSize(), 16u + 12u + 12u);
    SwapStream stream;
    reals.SwapWrite(stream.Get());
    integers.SwapWrite(stream.Get());
    EXPECT_EQ(stream.Bytes().size(), 4u + 16u + 4u + 8u);
    xL<IFC_Real> realsBack;
    xL<IFC_Int> integersBack;
    realsBack.SwapRead(stream.Get());
    integersBack.SwapRead(stream.Get());
    IFC_Real real;
    realsBack.GetAt(real, 0);
    EXPECT_EQ(real.value, 0.5);
    realsBack.GetAt(real, 1);
    EXPECT_FALSE(real.IsSet());
    IFC_Int integer;
    integersBack.GetAt(integer, 0);
    EXPECT_EQ(integer.value, -2);
    integersBack.GetAt(integer, 1);
    EXPECT_FALSE(integer.IsSet());
}
