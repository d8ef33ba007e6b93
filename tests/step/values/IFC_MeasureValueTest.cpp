// Tests of measure values in memory: kinds, sharing, validation, comparison, size and swap form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_MeasureValue.h"
#include "tests/step/values/SchemaText.h"
#include "tests/step/values/ValueTestSupport.h"

namespace {

IFC_MeasureValue Length(double value) {
    IFC_MeasureValue measure;
    measure.InitLengthMeasureCell(value);
    return measure;
}

IFC_MeasureValue Numeric(std::uint32_t type, double real, std::int32_t integer) {
    IFC_Number number;
    number.type = type;
    if (type == IFC_Number::kInteger) {
        number.value.integer = integer;
    } else {
        number.value.real = real;
    }
    IFC_MeasureValue measure;
    measure.InitNumericMeasureCell(number);
    return measure;
}

IFC_MeasureValue Text(const char* text) {
    IFC_MeasureValue measure;
    measure.InitStringCell(text != nullptr ? IFC_String(text) : IFC_String());
    return measure;
}

IFC_MeasureValue Integer(std::int32_t value) {
    IFC_MeasureValue measure;
    measure.InitIntegerCell(value);
    return measure;
}

IFC_MeasureValue Boolean(std::uint32_t value) {
    IFC_MeasureValue measure;
    measure.InitBooleanCell(value);
    return measure;
}

// Validates as attribute 2 of instance 6 and answers the result and the messages.
bool Check(const IFC_MeasureValue& value, std::vector<std::string>& texts) {
    CapturedMessages messages;
    IFC_ValidationContext context;
    context.Set(6, 2);
    const bool passed = value.Validate(context);
    texts = messages.Texts();
    return passed;
}

}  // namespace

TEST(IFC_MeasureValueTest, KindsFollowTheSchemaSelectList) {
    const SchemaText schema = SchemaText::Load();
    const std::vector<std::string>& members = schema.selects.at("IfcMeasureValue");
    ASSERT_EQ(members.size(), IFC_MeasureValue::kKindCount);
    for (std::uint8_t kind = 1; kind <= IFC_MeasureValue::kKindCount; ++kind) {
        SCOPED_TRACE(members[kind - 1]);
        EXPECT_EQ(IFC_MeasureValue::TypeName(kind), members[kind - 1]);
        std::string upper = members[kind - 1];
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(IFC_MeasureValue::Keyword(kind), upper);
    }
    EXPECT_EQ(IFC_MeasureValue::Keyword(0), nullptr);
    EXPECT_EQ(IFC_MeasureValue::Keyword(28), nullptr);
}

TEST(IFC_MeasureValueTest, ComparesByKindThenPayload) {
    IFC_MeasureValue positiveLength;
    positiveLength.InitPositiveLengthMeasureCell(2.5);
    struct Case {
        const char* name;
        IFC_MeasureValue a;
        IFC_MeasureValue b;
        std::uint32_t result;
    };
    const Case cases[] = {
        {"equal lengths", Length(2.5), Length(2.5), kCompareTrue},
        {"different lengths", Length(2.5), Length(3.0), kCompareFalse},
        {"same double, other kind", Length(2.5), positiveLength, kCompareFalse},
        {"unset payload", Length(IFC_Real::kUnset), Length(2.5), kCompareUnknown},
        {"unset value", IFC_MeasureValue(), Length(2.5), kCompareUnknown},
        {"integer 3 and real 3.0", Numeric(IFC_Number::kInteger, 0, 3),
         Numeric(IFC_Number::kReal, 3.0, 0), kCompareTrue},
        {"unset number", Numeric(IFC_Number::kUnset, 0, 0), Numeric(IFC_Number::kReal, 3.0, 0),
         kCompareUnknown},
        {"texts differing in case", Text("abc"), Text("ABC"), kCompareFalse},
        {"equal texts", Text("abc"), Text("abc"), kCompareTrue},
        {"null text", Text(nullptr), Text("abc"), kCompareUnknown},
        {"integers", Integer(4), Integer(4), kCompareTrue},
        {"unset integer", Integer(IFC_Int::kUnset), Integer(4), kCompareUnknown},
        {"booleans", Boolean(2), Boolean(0), kCompareFalse},
        {"unset boolean", Boolean(IFC_Bool::kUnset), Boolean(0), kCompareUnknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Compare(c.b), c.result);
    }
}

TEST(IFC_MeasureValueTest, GivesTheRealOfEveryRealKindOnly) {
    IFC_MeasureValue angle;
    angle.InitPlaneAngleMeasureCell(0.5);
    IFC_MeasureValue parameter;
    parameter.InitParameterValueCell(-2.0);
    struct Case {
        const char* name;
        IFC_MeasureValue value;
        bool answer;
        double real;
    };
    const Case cases[] = {
        {"length", Length(2.5), true, 2.5},
        {"plane angle", angle, true, 0.5},
        {"parameter value", parameter, true, -2.0},
        {"unset payload", Length(IFC_Real::kUnset), false, 9.0},
        {"unset value", IFC_MeasureValue(), false, 9.0},
        {"numeric measure", Numeric(IFC_Number::kReal, 3.0, 0), false, 9.0},
        {"integer", Integer(4), false, 9.0},
        {"text", Text("1.5"), false, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double real = 9.0;
        EXPECT_EQ(c.value.GetReal(real), c.answer);
        EXPECT_EQ(real, c.real);
    }
}

TEST(IFC_MeasureValueTest, ValidationReportsUnsetPayloadsAndCompoundAngleCounts) {
    struct Case {
        const char* name;
        IFC_MeasureValue value;
        const char* message;  // null: passes
    };
    const Case cases[] = {
        {"unset", IFC_MeasureValue(), nullptr},
        {"length", Length(1.0), nullptr},
        {"unset boolean", Boolean(IFC_Bool::kUnset),
         "Error     20048: Instance #6, attribute 2: A typed parameter inside a select type shall "
         "not have the value <$>!"},
        {"null string", Text(nullptr),
         "Error     20048: Instance #6, attribute 2: A typed parameter inside a select type shall "
         "not have the value <$>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        EXPECT_EQ(Check(c.value, texts), c.message == nullptr);
        if (c.message == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        }
    }
}

TEST(IFC_MeasureValueTest, ByteSizeCountsCellAndOwnedText) {
    EXPECT_EQ(Text("abc").ByteSize(), 23u);
    EXPECT_EQ(IFC_MeasureValue().ByteSize(), 0u);
    EXPECT_EQ(Length(1.0).ByteSize(), 18u);
    EXPECT_EQ(Text(nullptr).ByteSize(), 18u);
}

TEST(IFC_MeasureValueTest, SaturatedCellCopySharesTheTextBlock) {
    IFC_String text("shared");
    IFC_MeasureValue value;
    value.InitDescriptiveMeasureCell(text);
    EXPECT_EQ(text.ShareCount(), 1);
    std::vector<IFC_MeasureValue> copies(255, value);
    IFC_MeasureValue extra = value;
    EXPECT_NE(extra.GetCell(), value.GetCell());
    EXPECT_EQ(text.ShareCount(), 2);
    EXPECT_EQ(extra.GetDescriptiveMeasure().View(), "shared");
    EXPECT_FALSE(extra.GetString().IsSet());
    copies.clear();
    value.Release();
    extra.Release();
    EXPECT_EQ(text.ShareCount(), 0);
}

TEST(IFC_MeasureValueTest, SwapFormRoundTripsEveryPayload) {
    const IFC_MeasureValue values[] = {
        Length(2.5),
        Numeric(IFC_Number::kInteger, 0, 5),
        Numeric(IFC_Number::kReal, 1.25, 0),
        Text("abc"),
        Integer(-7),
        Boolean(2),
    };
    SwapStream stream;
    for (const IFC_MeasureValue& value : values) {
        value.SwapWrite(stream.Get());
    }
    IFC_MeasureValue().SwapWrite(stream.Get());
    const std::vector<unsigned char> bytes = stream.Bytes();
    EXPECT_EQ(bytes.size(), 9u + 17u + 17u + 8u + 5u + 5u + 1u);
    for (const IFC_MeasureValue& value : values) {
        IFC_MeasureValue back;
        EXPECT_TRUE(back.SwapRead(stream.Get()));
        EXPECT_EQ(back.Kind(), value.Kind());
        EXPECT_EQ(back.Compare(value), kCompareTrue);
    }
    IFC_MeasureValue unset;
    EXPECT_TRUE(unset.SwapRead(stream.Get()));
    EXPECT_FALSE(unset.IsSet());
}

TEST(IFC_MeasureValueTest, SwapReadCutShortLeavesTheValueUnset) {
    SwapStream stream;
    std::fputc(1, stream.Get());
    std::fputc(0, stream.Get());
    stream.Bytes();
    IFC_MeasureValue back;
    EXPECT_FALSE(back.SwapRead(stream.Get()));
    EXPECT_FALSE(back.IsSet());
}

TEST(IFC_MeasureValueTest, MeasureElementsAreSizedAndSwappedInAggregates) {
    xL<IFC_MeasureValue> cells{Text("abc"), IFC_MeasureValue()};
    EXPECT_EQ(cells.ByteSize(), 16u + 12u + 23u + 12u);
    SwapStream stream;
    cells.SwapWrite(stream.Get());
    stream.Bytes();
    xL<IFC_MeasureValue> back;
    back.SwapRead(stream.Get());
    EXPECT_EQ(back.Count(), 2u);
    IFC_MeasureValue first;
    back.GetAt(first, 0);
    EXPECT_EQ(first.GetString().View(), "abc");
}
