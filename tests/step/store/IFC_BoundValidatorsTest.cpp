// Tests of the GlobalId and compound plane angle validators and the type-check reports.
#include <gtest/gtest.h>

#include <string>

#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_BoundValidators.h"
#include "step/store/IFC_InstanceType.h"
#include "step/store/IFC_TypeCheckContext.h"
#include "step/values/IFC_MeasureValue.h"
#include "tests/step/MessageCapture.h"

TEST(IFC_BoundValidatorsTest, GlobalIdNeedsExactlyTwentyCharacters) {
    struct Case {
        const char* text;  // null: unset
        bool valid;
        const char* report;
    };
    const Case cases[] = {
        {nullptr, true, nullptr},
        {"0123456789abcdefghij", true, nullptr},
        {"0123456789abcdefghi", false,
         "Instance #8, attribute 1: The string shall contain exactly 20 characters but it "
         "contains 19!"},
        {"", false,
         "Instance #8, attribute 1: The string shall contain exactly 20 characters but it "
         "contains 0!"},
    };
    IFC_ValidationContext& context = IFC_ValidationContext::Current();
    const int outer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(unset)");
        MessageCapture messages;
        IFC_String value;
        if (c.text != nullptr) {
            value.AssignText(c.text);
        }
        context.Set(8, 1);
        context.bound_ = &outer;
        EXPECT_EQ(IFC_GloballyUniqueId::Validate(value, context), c.valid);
        EXPECT_EQ(context.bound_, &outer);
        if (c.report == nullptr) {
            EXPECT_TRUE(messages.Texts().empty());
        } else {
            ASSERT_EQ(messages.Texts().size(), 1u);
            EXPECT_EQ(messages.Codes()[0], 20051);
            EXPECT_EQ(messages.Body(0), c.report);
        }
    }
    context = IFC_ValidationContext{};
}

TEST(IFC_BoundValidatorsTest, CompoundPlaneAngleNeedsThreeIntegers) {
    struct Case {
        int count;
        bool valid;
        const char* word;
    };
    const Case cases[] = {{3, true, nullptr}, {2, false, "at least "}, {4, false, "at most "}};
    IFC_ValidationContext& context = IFC_ValidationContext::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MessageCapture messages;
        xCP angle;
        for (int i = 0; i < c.count; ++i) {
            angle.Add(IFC_Int{i});
        }
        context.Set(4, 2);
        context.bound_ = nullptr;
        EXPECT_EQ(IFC_CompoundPlaneAngle::ValidateBounds(angle, context), c.valid);
        EXPECT_EQ(context.bound_, nullptr);
        if (c.word == nullptr) {
            EXPECT_TRUE(messages.Texts().empty());
        } else {
            ASSERT_EQ(messages.Texts().size(), 1u);
            EXPECT_EQ(messages.Body(0), std::string("Instance #4, attribute 2: The aggregation "
                                                    "shall contain ") +
                                            c.word + "3 elements but it contains " +
                                            std::to_string(c.count) + "!");
        }
    }
    context = IFC_ValidationContext{};
}

TEST(IFC_TypeCheckContextTest, ReportsWithReadingOrWritingLeadIn) {
    MessageCapture messages;
    IFC_TypeCheckContext context;
    context.readingNumber_ = 31;
    context.Report(20019, "text");
    context.writingNumber_ = 5;
    context.Report(20019, "text");
    ASSERT_EQ(messages.Texts().size(), 2u);
    EXPECT_EQ(messages.Body(0), "Reading instance #31: text");
    EXPECT_EQ(messages.Body(1), "Writing instance #5: text");
}

TEST(IFC_TypeCheckContextTest, RelabelMovesOneGroupIntoAnother) {
    IFC_EntityDesc descs[4] = {};
    IFC_EntityDesc* order[5] = {&descs[0], &descs[1], &descs[2], &descs[3], nullptr};
    const std::uint32_t marks[4] = {1, 2, 1, 0};
    for (int i = 0; i < 4; ++i) {
        descs[i].scratchMark = marks[i];
    }
    IFC_TypeCheckContext context;
    context.entities_ = order;
    IFC_InstanceType type;
    context.Relabel(type, 1, 2);
    EXPECT_EQ(descs[0].scratchMark, 2u);
    EXPECT_EQ(descs[1].scratchMark, 2u);
    EXPECT_EQ(descs[2].scratchMark, 2u);
    EXPECT_EQ(descs[3].scratchMark, 0u);
}
