// Tests of property values: reading simple properties, writing them into records through field
// tables and into library-part parameters.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "../../addon/elements/LibPartTestSupport.h"
#include "../ExportModelSupport.h"
#include "addon/elements/Attributes.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/properties/CPropValue.h"
#include "platform/host/HostAttributeTables.h"
#include "platform/host/HostProject.h"

namespace {

// A host record with a field of every kind.
struct TestRecord {
    std::int8_t small;
    std::int16_t medium;
    std::int32_t large;
    double real;
    char info[16];
    std::int16_t pen;
    std::int16_t lineType;
    std::int16_t material;
    std::int16_t fill;
};

const CXRecordField kFields[] = {
    {1, "Small", offsetof(TestRecord, small), 0},
    {2, "Medium", offsetof(TestRecord, medium), 0},
    {3, "Large", offsetof(TestRecord, large), 0},
    {4, "Height", offsetof(TestRecord, real), 0},
    {6, "Contour", offsetof(TestRecord, pen), 0},
    {7, "Line", offsetof(TestRecord, lineType), 0},
    {8, "Surface", offsetof(TestRecord, material), 0},
    {9, "Contour", offsetof(TestRecord, fill), 0},
    {5, "Info", offsetof(TestRecord, info), sizeof(TestRecord::info)},
    {4, "Count", offsetof(TestRecord, real), 0},
    {0, nullptr, 0, 0},
};

class CPropValueTest : public ExportModelTest {
protected:
    IFC_SimpleProperty_Hnd Property(const char* name, const IFC_MeasureValue& value) {
        return NewSimpleProperty(file_, name != nullptr ? IFC_String(name) : IFC_String(), value);
    }
    IFC_SimpleProperty_Hnd IntegerProperty(const char* name, std::int32_t value) {
        IFC_MeasureValue measure;
        measure.InitIntegerCell(value);
        return Property(name, measure);
    }
    IFC_SimpleProperty_Hnd RealProperty(const char* name, double value) {
        IFC_MeasureValue measure;
        measure.InitLengthMeasureCell(value);
        return Property(name, measure);
    }
    IFC_SimpleProperty_Hnd TextProperty(const char* name, const std::string& text) {
        IFC_MeasureValue measure;
        measure.InitStringCell(IFC_String(text));
        return Property(name, measure);
    }
    HostProject& Project() { return host_.State().Part<HostProject>(); }

    TestRecord record_{};
};

TEST_F(CPropValueTest, TheValueKindDecidesTheClass) {
    IFC_MeasureValue descriptive;
    descriptive.InitDescriptiveMeasureCell(IFC_String("tall"));
    IFC_MeasureValue positive;
    positive.InitPositiveLengthMeasureCell(0.25);
    IFC_Number number;
    number.type = IFC_Number::kInteger;
    number.value.integer = 7;
    IFC_MeasureValue numeric;
    numeric.InitNumericMeasureCell(number);
    IFC_MeasureValue unsetNumeric;
    unsetNumeric.InitNumericMeasureCell(IFC_Number());
    struct Case {
        const char* label;
        IFC_SimpleProperty_Hnd property;
        std::int32_t kind;  // 0: no value
        const char* text;
    };
    const Case cases[] = {
        {"integer", IntegerProperty("A", -3), 1, "-3"},
        {"length", RealProperty("A", 2.5), 2, "2.500000"},
        {"positive length", Property("A", positive), 2, "0.250000"},
        {"numeric integer", Property("A", numeric), 2, "7.000000"},
        {"numeric unset", Property("A", unsetNumeric), 2, "0.000000"},
        {"string", TextProperty("A", "F90"), 3, "F90"},
        {"descriptive", Property("A", descriptive), 3, "tall"},
        {"unset", Property("A", IFC_MeasureValue()), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<CPropValue> value(CPropValue::Create(c.property));
        if (c.kind == 0) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetKind(), c.kind);
        EXPECT_STREQ(value->Name().Text(), "A");
        CXString text;
        EXPECT_TRUE(value->ToText(text));
        EXPECT_STREQ(text.CStr(), c.text);
    }
}

TEST_F(CPropValueTest, MeasuresNoClassReadsGiveNoValue) {
    IFC_MeasureValue count;
    count.InitBooleanCell(IFC_Bool::kTrue);
    IFC_MeasureValue angle;
    angle.InitPlaneAngleMeasureCell(1.0);
    const std::string data =
        "#1=IFCSIMPLEPROPERTY('Count',IFCCOUNTMEASURE(4.));\n"
        "#2=IFCSIMPLEPROPERTY('Ratio',IFCRATIOMEASURE(0.5));\n";
    IFC_File& model = ReadBack(data);
    for (std::uint32_t n : {1u, 2u}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(CPropValue::Create(InstanceNumbered<IFC_SimpleProperty_Hnd>(model, n)), nullptr);
    }
    EXPECT_EQ(CPropValue::Create(Property("Flag", count)), nullptr);
    EXPECT_EQ(CPropValue::Create(Property("Angle", angle)), nullptr);
    EXPECT_FALSE(WritePropertyToRecord(Property("Angle", angle), kFields, &record_));
}

TEST_F(CPropValueTest, NumbersGoIntoTheFirstFieldOfTheirKindAndWidth) {
    std::memset(&record_, 0x55, sizeof record_);
    EXPECT_TRUE(WritePropertyToRecord(IntegerProperty("small", 300), kFields, &record_));
    EXPECT_EQ(record_.small, 44);
    EXPECT_TRUE(WritePropertyToRecord(IntegerProperty("MEDIUM", 70000), kFields, &record_));
    EXPECT_EQ(record_.medium, 4464);
    EXPECT_TRUE(WritePropertyToRecord(IntegerProperty("Large", -70000), kFields, &record_));
    EXPECT_EQ(record_.large, -70000);
    EXPECT_TRUE(WritePropertyToRecord(RealProperty("Height", 2.75), kFields, &record_));
    EXPECT_EQ(record_.real, 2.75);
    // An integer finds no integer field of a real's name, a real none of an integer's.
    EXPECT_FALSE(WritePropertyToRecord(IntegerProperty("Count", 4), kFields, &record_));
    EXPECT_FALSE(WritePropertyToRecord(RealProperty("Small", 1.0), kFields, &record_));
    EXPECT_FALSE(WritePropertyToRecord(RealProperty(nullptr, 1.0), kFields, &record_));
    EXPECT_FALSE(WritePropertyToRecord(RealProperty("Height", 1.0), kFields, nullptr));
    EXPECT_EQ(record_.real, 2.75);
    EXPECT_EQ(record_.small, 44);
}

TEST_F(CPropValueTest, ATextSetsEveryIndexFieldOfItsNameAndIsCutToItsField) {
    HostAttributeTables& tables = Project().attributes;
    tables.Add(kAttrFill, "Brick");
    const std::int16_t hatch = static_cast<std::int16_t>(tables.Add(kAttrFill, "Hatch 3"));
    tables.Add(kAttrPen, "Hatch 3");
    const std::int16_t pen = FindPen("Hatch 3");
    ASSERT_GT(pen, 0);
    // Only index fields match: both are written, the answer is false.
    EXPECT_FALSE(WritePropertyToRecord(TextProperty("Contour", "hatch 3"), kFields, &record_));
    EXPECT_EQ(record_.pen, pen);
    EXPECT_EQ(record_.fill, hatch);
    // A text naming no attribute leaves the index fields alone.
    EXPECT_FALSE(WritePropertyToRecord(TextProperty("Contour", "Nothing"), kFields, &record_));
    EXPECT_EQ(record_.pen, pen);
    EXPECT_EQ(record_.fill, hatch);

    const std::string longText(300, 'x');
    EXPECT_TRUE(WritePropertyToRecord(TextProperty("INFO", longText), kFields, &record_));
    EXPECT_EQ(std::string(record_.info), std::string(15, 'x'));
    EXPECT_EQ(record_.pen, pen);

    const std::unique_ptr<CPropValue> value(CPropValue::Create(TextProperty("Info", longText)));
    char buffer[8];
    ASSERT_TRUE(value->GetValue(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "xxxxxxx");
    std::int32_t integer = 0;
    const std::unique_ptr<CPropValue> number(CPropValue::Create(IntegerProperty("N", 9)));
    EXPECT_FALSE(number->GetValue(&integer, 2));
    EXPECT_TRUE(number->GetValue(&integer, sizeof integer));
    EXPECT_EQ(integer, 9);
}

TEST_F(CPropValueTest, ValuesSetTheIfcParametersOfTheirName) {
    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, ObjectTypeId());
    SetRecordParams(records, 0,
                    {MakeNumberParam("IFC_Width", 1, 1.5), MakeNumberParam("IFC_Count", 1, 0.0),
                     MakeTextParam("IFC_Fire_Rating", "F30")});
    EXPECT_TRUE(WritePropertyToLibPart(RealProperty("Width", 2.25), records, 0));
    EXPECT_TRUE(WritePropertyToLibPart(IntegerProperty("count", 4), records, 0));
    EXPECT_TRUE(WritePropertyToLibPart(TextProperty("Fire_Rating", "F90"), records, 0));
    EXPECT_FALSE(WritePropertyToLibPart(TextProperty("Acoustic", "R45"), records, 0));
    EXPECT_FALSE(WritePropertyToLibPart(RealProperty("Width", 1.0), nullptr, 0));
    double width = 0.0;
    double count = 0.0;
    char rating[16] = {};
    EXPECT_TRUE(GetIfcNumParam(records, 0, "Width", &width));
    EXPECT_TRUE(GetIfcNumParam(records, 0, "Count", &count));
    EXPECT_TRUE(GetIfcStrParam(records, 0, "Fire_Rating", rating, 15));
    EXPECT_EQ(width, 2.25);
    EXPECT_EQ(count, 4.0);
    EXPECT_STREQ(rating, "F90");
    FreeParamArrayHandle(&GetRecordPtr(records, 0)->memo.handles[tectora::kMemoParamsHandle]);
    FreeRecords(&records);
}

}  // namespace
