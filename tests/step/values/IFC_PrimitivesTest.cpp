// Tests of the simple values: reading from parameters, writing as text, REAL round trips.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_Primitives.h"
#include "step/values/IFC_String.h"
#include "tests/step/CaptureWriter.h"
#include "tests/step/MessageCapture.h"

namespace {

IFC_Param IntParam(std::int32_t v) {
    IFC_Param p;
    p.kind = IFC_ParamKind::Integer;
    p.value.integer = v;
    return p;
}
IFC_Param RealParam(double v) {
    IFC_Param p;
    p.kind = IFC_ParamKind::Real;
    p.value.real = v;
    return p;
}
IFC_Param TextParam(IFC_ParamKind kind, const char* text) {
    IFC_Param p;
    p.kind = kind;
    p.value.text = text;
    return p;
}
IFC_Param UnsetParam() { return IFC_Param{}; }

std::string Real(double value) {
    char text[32];
    return IFC_Real::FormatReal(value, text) ? std::string(text) : std::string("<none>");
}

}  // namespace

TEST(IFC_PrimitivesTest, ReadsIntegers) {
    struct Case {
        IFC_Param param;
        std::int32_t value;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {IntParam(42), 42, {}},
        {RealParam(3.7), 3, {10002}},
        {RealParam(-3.7), -3, {10002}},
        {RealParam(3e9), IFC_Int::kUnset, {20006}},
        {RealParam(-2147483649.0), IFC_Int::kUnset, {20006}},
        {TextParam(IFC_ParamKind::String, "x"), IFC_Int::kUnset, {20006}},
        {UnsetParam(), IFC_Int::kUnset, {}},
    };
    for (const Case& c : cases) {
        MessageCapture capture;
        IFC_ReadFileBase reader;
        IFC_Int value;
        value.ParseStep(c.param, reader);
        EXPECT_EQ(value.value, c.value);
        EXPECT_EQ(capture.Codes(), c.codes);
    }
}

TEST(IFC_PrimitivesTest, ReadsRealsNumbersBooleansLogicalsAndStrings) {
    MessageCapture capture;
    IFC_ReadFileBase reader;
    reader.SetInstanceNumber(12);
    reader.SetAttributeIndex(3);

    IFC_Real real;
    real.ParseStep(IntParam(5), reader);
    EXPECT_EQ(real.value, 5.0);
    IFC_Number number;
    number.ParseStep(IntParam(5), reader);
    EXPECT_EQ(number.type, IFC_Number::kInteger);
    EXPECT_EQ(number.value.integer, 5);
    number.ParseStep(RealParam(2.5), reader);
    EXPECT_EQ(number.type, IFC_Number::kReal);
    EXPECT_EQ(number.AsReal(), 2.5);
    EXPECT_EQ(capture.Codes(), (std::vector<int>{2, 3}));
    capture.Clear();

    IFC_Bool flag;
    flag.ParseStep(TextParam(IFC_ParamKind::Enumeration, "U"), reader);
    EXPECT_FALSE(flag.IsSet());
    flag.ParseStep(TextParam(IFC_ParamKind::Enumeration, "T"), reader);
    EXPECT_EQ(flag.value, IFC_Bool::kTrue);
    flag.ParseStep(IntParam(1), reader);
    EXPECT_EQ(flag.value, IFC_Bool::kTrue);
    IFC_Logical logical;
    logical.ParseStep(TextParam(IFC_ParamKind::Enumeration, "U"), reader);
    EXPECT_EQ(logical.value, IFC_Logical::kUnknown);
    logical.ParseStep(TextParam(IFC_ParamKind::Enumeration, "X"), reader);
    EXPECT_EQ(logical.value, IFC_Logical::kUnknown);
    EXPECT_EQ(capture.Codes(), (std::vector<int>{20024, 20002, 20025}));
    EXPECT_EQ(capture.Body(1),
              "Instance #12, attribute 3: Expecting a boolean value (.T. or .F.), but found <1>!");
    capture.Clear();

    IFC_String text;
    text.ParseStep(UnsetParam(), reader);
    EXPECT_FALSE(text.IsSet());
    text.ParseStep(TextParam(IFC_ParamKind::String, "x"), reader);
    EXPECT_EQ(text.View(), "x");
    text.ParseStep(IntParam(5), reader);
    EXPECT_EQ(text.View(), "x");
    EXPECT_EQ(capture.Codes(), std::vector<int>{20011});
}

TEST(IFC_PrimitivesTest, ReadsBooleanAndLogicalNamesOnlyWhenTheyAreTheWholeLetter) {
    struct Case {
        const char* name;
        std::uint32_t boolean;  // the value read into an unset BOOLEAN
        std::uint32_t logical;  // the value read into an unset LOGICAL
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"T", IFC_Bool::kTrue, IFC_Logical::kTrue, {}},
        {"F", IFC_Bool::kFalse, IFC_Logical::kFalse, {}},
        {"U", IFC_Bool::kUnset, IFC_Logical::kUnknown, {20024}},
        {"TRUE", IFC_Bool::kUnset, IFC_Logical::kUnset, {20024, 20025}},
        {"FT", IFC_Bool::kUnset, IFC_Logical::kUnset, {20024, 20025}},
        {"UNKNOWN", IFC_Bool::kUnset, IFC_Logical::kUnset, {20024, 20025}},
        {"", IFC_Bool::kUnset, IFC_Logical::kUnset, {20024, 20025}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        IFC_ReadFileBase reader;
        IFC_Bool flag;
        flag.ParseStep(TextParam(IFC_ParamKind::Enumeration, c.name), reader);
        IFC_Logical logical;
        logical.ParseStep(TextParam(IFC_ParamKind::Enumeration, c.name), reader);
        EXPECT_EQ(flag.value, c.boolean);
        EXPECT_EQ(logical.value, c.logical);
        EXPECT_EQ(capture.Codes(), c.codes);
    }
}

TEST(IFC_PrimitivesTest, WritesRealText) {
    struct Case {
        double value;
        std::string text;
    };
    const Case cases[] = {
        {100.0, "100."},
        {1e20, "1.E+20"},
        {-2.0, "-2."},
        {0.25, "0.25"},
        {0.5, "0.5"},
        {1e-300, "1.E-300"},
        {-0.0, "-0."},
        {0.1, "0.1"},
        {0.017453292519943295, "0.017453292519943295"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Real(c.value), c.text);
    }
    EXPECT_EQ(Real(std::numeric_limits<double>::infinity()), "<none>");
    EXPECT_EQ(Real(std::nan("")), "<none>");
}

TEST(IFC_PrimitivesTest, RealTextReadsBackToTheSameDouble) {
    const double cases[] = {
        0.017453292519943295,
        0.1,
        1.0 / 3.0,
        std::ldexp(1.0, -1074),
        std::nextafter(std::numeric_limits<double>::max(), 0.0),
        1e20,
        -0.0,
        123456789012345.0,
        1234567890123456.0,
        12345678901234567.0,
        0.30000000000000004,
        2.2250738585072014e-308,
    };
    for (double value : cases) {
        SCOPED_TRACE(value);
        const std::string text = Real(value);
        double back = 1.0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc());
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
}

TEST(IFC_PrimitivesTest, WritesEachValueWithItsSeparator) {
    MessageCapture capture;
    CaptureWriter writer(true);
    IFC_Int{7}.WriteStep(writer);
    IFC_Int{}.WriteStep(writer);
    IFC_Real{2.0}.WriteStep(writer);
    IFC_Real{}.WriteStep(writer);
    IFC_Real{std::numeric_limits<double>::infinity()}.WriteStep(writer);
    IFC_Bool{IFC_Bool::kTrue}.WriteStep(writer);
    IFC_Bool{IFC_Bool::kFalse}.WriteStep(writer);
    IFC_Logical{IFC_Logical::kUnknown}.WriteStep(writer);
    IFC_Logical{}.WriteStep(writer);
    IFC_Number number;
    number.type = IFC_Number::kInteger;
    number.value.integer = 5;
    number.WriteStep(writer);
    EXPECT_EQ(writer.out, "7, $, 2., $, $, .T., .F., .U., $, 5.");

    CaptureWriter compact;
    IFC_Int{1}.WriteStep(compact);
    IFC_Int{2}.WriteStep(compact);
    EXPECT_EQ(compact.out, "1,2");
}

TEST(IFC_PrimitivesTest, WritesStringsAndBinaries) {
    struct Case {
        const char* bits;
        std::string text;
    };
    const Case cases[] = {
        {"101", "\"15\""}, {"10100101", "\"0A5\""}, {"", "\"0\""}, {"1", "\"31\""}, {nullptr, "$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CaptureWriter writer;
        IFC_String bits;
        if (c.bits != nullptr) {
            bits.AssignText(c.bits);
        }
        bits.WriteStepAsBinary(writer);
        EXPECT_EQ(writer.out, c.text);
    }

    MessageCapture capture;
    CaptureWriter writer;
    IFC_String("O'Neil").WriteStep(writer);
    IFC_String().WriteStep(writer);
    IFC_String("").WriteStep(writer);
    EXPECT_EQ(writer.out, "'O''Neil',$,''");
    EXPECT_TRUE(capture.Texts().empty());
}
