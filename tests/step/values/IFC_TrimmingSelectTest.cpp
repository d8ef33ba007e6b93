// Tests of the trimming select in memory: kinds, comparison, validation, size and swap form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_Bag.h"
#include "step/values/IFC_TrimmingSelect.h"
#include "tests/step/values/ValueTestSupport.h"

namespace ifc_trimming_select_test {

namespace {

constexpr std::uint32_t kCartesianPoint = 29;
constexpr std::uint32_t kWall = 181;

}  // namespace

TEST(IFC_TrimmingSelectTest, ComparesByKindThenValue) {
    TestInstances instances;
    const IFC_Hnd point(instances.Make(1, {kCartesianPoint}));
    const IFC_TrimmingSelect half(0.5);
    struct Case {
        const char* name;
        IFC_TrimmingSelect other;
        std::uint32_t result;
    };
    const Case cases[] = {
        {"equal parameter", IFC_TrimmingSelect(0.5), kCompareTrue},
        {"other parameter", IFC_TrimmingSelect(0.25), kCompareFalse},
        {"unset parameter", IFC_TrimmingSelect(IFC_Real::kUnset), kCompareUnknown},
        {"point", IFC_TrimmingSelect(point), kCompareFalse},
        {"unset", IFC_TrimmingSelect(), kCompareUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(half.Compare(c.other), c.result);
    }
    EXPECT_EQ(IFC_TrimmingSelect(point).Compare(IFC_TrimmingSelect(point)), kCompareTrue);
}

TEST(IFC_TrimmingSelectTest, ValidationChecksPointAndUnsetParameter) {
    TestInstances instances;
    const IFC_Hnd point(instances.Make(1, {kCartesianPoint}));
    const IFC_Hnd wall(instances.Make(2, {kWall}));
    struct Case {
        const char* name;
        IFC_TrimmingSelect value;
        const char* message;  // null: passes
    };
    const Case cases[] = {
        {"unset", IFC_TrimmingSelect(), nullptr},
        {"point", IFC_TrimmingSelect(point), nullptr},
        {"parameter", IFC_TrimmingSelect(2.0), nullptr},
        {"wrong entity", IFC_TrimmingSelect(wall),
         "Error     20047: Instance #4, attribute 1: Expecting a reference to an instance of type "
         "<IfcCartesianPoint>; #2 is not of the required type!"},
        {"unset parameter", IFC_TrimmingSelect(IFC_Real::kUnset),
         "Error     20048: Instance #4, attribute 1: A typed parameter inside a select type shall "
         "not have the value <$>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages messages;
        IFC_ValidationContext context;
        context.Set(4, 1);
        EXPECT_EQ(c.value.Validate(context), c.message == nullptr);
        const std::vector<std::string> texts = messages.Texts();
        if (c.message == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        }
    }
}

TEST(IFC_TrimmingSelectTest, SizeAndSwapFormFollowTheKind) {
    TestInstances instances;
    const IFC_Hnd point(instances.Make(1, {kCartesianPoint}));
    IFC_Set<IFC_TrimmingSelect> trims{IFC_TrimmingSelect(point), IFC_TrimmingSelect(1.5),
                                      IFC_TrimmingSelect()};
    EXPECT_EQ(trims.ByteSize(), 16u + 22u + 22u + 12u);

    SwapStream stream;
    trims.SwapWrite(stream.Get());
    const std::vector<unsigned char> bytes = stream.Bytes();
    ASSERT_EQ(bytes.size(), 4u + 9u + 9u + 1u);
    EXPECT_EQ(bytes[4], 0x00);
    EXPECT_EQ(bytes[13], 0x01);
    EXPECT_EQ(bytes[22], 0xFF);

    IFC_Set<IFC_TrimmingSelect> back;
    back.SwapRead(stream.Get());
    EXPECT_EQ(back.Compare(trims), kCompareUnknown);  // the unset third element
    IFC_TrimmingSelect value;
    back.GetAt(value, 0);
    EXPECT_EQ(value.Point(), point);
    back.GetAt(value, 1);
    EXPECT_EQ(value.Parameter(), 1.5);
}

TEST(IFC_TrimmingSelectTest, SaturatedCellIsCopiedWithItsParameter) {
    IFC_TrimmingSelect value(3.25);
    std::vector<IFC_TrimmingSelect> copies(255, value);
    IFC_TrimmingSelect extra = value;
    EXPECT_NE(extra.GetCell(), value.GetCell());
    EXPECT_EQ(extra.Parameter(), 3.25);
    EXPECT_EQ(extra.ShareCount(), 0);
}

}  // namespace ifc_trimming_select_test
