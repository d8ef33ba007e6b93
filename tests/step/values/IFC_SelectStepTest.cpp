// Tests of reading and writing trimming selects and measure values as typed parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/IFC_TrimmingSelect.h"
#include "tests/step/values/StepTestSupport.h"
#include "tests/step/values/ValueTestSupport.h"

namespace {

constexpr std::uint32_t kCartesianPoint = 29;

const std::string kMeasureList =
    "one of the following typed parameters: <IfcLengthMeasure, IfcMassMeasure, IfcTimeMeasure, "
    "IfcElectricCurrentMeasure, IfcThermodynamicTemperatureMeasure, IfcAmountOfSubstanceMeasure, "
    "IfcLuminousIntensityMeasure, IfcPlaneAngleMeasure, IfcSolidAngleMeasure, IfcAreaMeasure, "
    "IfcVolumeMeasure, IfcRatioMeasure, IfcParameterValue, IfcNumericMeasure, "
    "IfcContextDependentMeasure, IfcDescriptiveMeasure, IfcPositiveLengthMeasure, "
    "IfcPositivePlaneAngleMeasure, IfcPositiveRatioMeasure, IfcCountMeasure, "
    "IfcCompoundPlaneAngleMeasure, IfcTimeDurationMeasure, IfcTimeStamp, IfcBoolean, "
    "IfcInteger, IfcReal, IfcString>";

template <class Value>
bool Validates(const Value& value, std::vector<std::string>& texts) {
    CapturedMessages messages;
    IFC_ValidationContext context;
    context.Set(1, 1);
    const bool passed = value.Validate(context);
    texts = messages.Texts();
    return passed;
}

}  // namespace

TEST(IFC_SelectStepTest, TrimmingParameterValueReadsAndWritesAsTypedParameter) {
    Params p;
    ResolvingReader reader;
    CapturedMessages messages;
    IFC_TrimmingSelect half;
    half.ParseStep(p.Typed("IFCPARAMETERVALUE", &p.Real(0.5)), reader);
    EXPECT_EQ(half.Kind(), IFC_TrimmingSelect::kParameter);
    EXPECT_EQ(Written(half), "IFCPARAMETERVALUE(0.5)");
    EXPECT_EQ(Written(half, true), "IFCPARAMETERVALUE (0.5)");

    IFC_TrimmingSelect unsetInner;
    unsetInner.ParseStep(p.Typed("IFCPARAMETERVALUE", &p.Unset()), reader);
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(Written(unsetInner), "IFCPARAMETERVALUE($)");
    std::vector<std::string> texts;
    EXPECT_FALSE(Validates(unsetInner, texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("20048"), std::string::npos);

    // The next value of the record follows the typed parameter after a separator.
    TextWriter writer;
    half.WriteStep(writer);
    IFC_Int{7}.WriteStep(writer);
    EXPECT_EQ(writer.Text(), "IFCPARAMETERVALUE(0.5),7");
}

TEST(IFC_SelectStepTest, TrimmingReadsPointsAndRejectsOtherParameters) {
    TestInstances instances;
    IFC_Instance* point = instances.Make(3, {kCartesianPoint});
    Params p;
    ResolvingReader reader;
    reader.instances[3] = point;
    IFC_TrimmingSelect trim;
    trim.ParseStep(p.Ref(3), reader);
    EXPECT_EQ(trim.Point().Instance(), point);
    EXPECT_EQ(Written(trim), "#3");

    const std::string typedList =
        "an instance reference or one of the following typed parameters: <IfcParameterValue>";
    struct Case {
        const char* name;
        IFC_Param* param;
        std::string message;
    };
    const Case cases[] = {
        {"other keyword", &p.Typed("IFCLENGTHMEASURE", &p.Real(1.0)),
         "20027: Instance #0, attribute 0: Expecting " + typedList +
             ", but found <IFCLENGTHMEASURE (1)>!"},
        {"user-defined keyword", &p.Typed("MYPARAM", &p.Real(1.0), true),
         "20026: Instance #0, attribute 0: Expecting " + typedList +
             ", but found <! MYPARAM (1)>!"},
        {"enumeration", &p.Enum("T"),
         "20005: Instance #0, attribute 0: Expecting an instance reference or a typed parameter, "
         "but found <.T.>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages messages;
        IFC_TrimmingSelect value;
        value.ParseStep(*c.param, reader);
        EXPECT_FALSE(value.IsSet());
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Texts()[0], "Error     " + c.message);
    }
}

TEST(IFC_SelectStepTest, MeasureValuesReadAndWriteTheirKinds) {
    Params p;
    struct Case {
        const char* name;
        IFC_Param* param;
        std::uint8_t kind;
        const char* compact;
        const char* spaced;
        std::uint32_t messages;
    };
    const Case cases[] = {
        {"length", &p.Typed("IFCLENGTHMEASURE", &p.Real(2.5)), 1, "IFCLENGTHMEASURE(2.5)",
         "IFCLENGTHMEASURE (2.5)", 0},
        {"count from an integer", &p.Typed("IFCCOUNTMEASURE", &p.Integer(5)), 20,
         "IFCCOUNTMEASURE(5.)", "IFCCOUNTMEASURE (5.)", 1},
        {"compound angle",
         &p.Typed("IFCCOMPOUNDPLANEANGLEMEASURE",
                  &p.List({&p.Integer(1), &p.Integer(2), &p.Integer(3)})),
         21, "IFCCOMPOUNDPLANEANGLEMEASURE((1,2,3))", "IFCCOMPOUNDPLANEANGLEMEASURE ((1, 2, 3))",
         0},
        {"boolean", &p.Typed("IFCBOOLEAN", &p.Enum("T")), 24, "IFCBOOLEAN(.T.)", "IFCBOOLEAN (.T.)",
         0},
        {"unset boolean", &p.Typed("IFCBOOLEAN", &p.Unset()), 24, "IFCBOOLEAN($)", "IFCBOOLEAN ($)",
         0},
        // .U. is no boolean: reported, and kept, so that writing the value loses nothing.
        {"unknown boolean", &p.Typed("IFCBOOLEAN", &p.Enum("U")), 24, "IFCBOOLEAN(.U.)",
         "IFCBOOLEAN (.U.)", 1},
        {"other enumeration in a boolean", &p.Typed("IFCBOOLEAN", &p.Enum("X")), 24,
         "IFCBOOLEAN($)", "IFCBOOLEAN ($)", 1},
        {"string", &p.Typed("IFCSTRING", &p.String("abc")), 27, "IFCSTRING('abc')",
         "IFCSTRING ('abc')", 0},
        {"integer", &p.Typed("IFCINTEGER", &p.Integer(-4)), 25, "IFCINTEGER(-4)", "IFCINTEGER (-4)",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResolvingReader reader;
        CapturedMessages messages;
        IFC_MeasureValue value;
        value.ParseStep(*c.param, reader);
        EXPECT_EQ(value.Kind(), c.kind);
        EXPECT_EQ(Written(value), c.compact);
        EXPECT_EQ(Written(value, true), c.spaced);
        EXPECT_EQ(messages.Count(), c.messages);
    }
}

TEST(IFC_SelectStepTest, CountWrittenAsRealReadsBackWithoutMessage) {
    Params p;
    ResolvingReader reader;
    CapturedMessages messages;
    IFC_MeasureValue count;
    count.ParseStep(p.Typed("IFCCOUNTMEASURE", &p.Integer(5)), reader);
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("          3: ", 0), 0u);
    EXPECT_EQ(count.GetCell()->number_.type, IFC_Number::kInteger);

    IFC_MeasureValue again;
    again.ParseStep(p.Typed("IFCCOUNTMEASURE", &p.Real(5.0)), reader);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(again.GetCell()->number_.type, IFC_Number::kReal);
    EXPECT_EQ(again.Compare(count), kCompareTrue);
}

TEST(IFC_SelectStepTest, MeasureValidationChecksPayloadAndCompoundAngleCount) {
    Params p;
    ResolvingReader reader;
    struct Case {
        const char* name;
        IFC_Param* param;
        const char* message;  // null: passes
    };
    const Case cases[] = {
        {"three angles",
         &p.Typed("IFCCOMPOUNDPLANEANGLEMEASURE",
                  &p.List({&p.Integer(1), &p.Integer(2), &p.Integer(3)})),
         nullptr},
        {"two angles",
         &p.Typed("IFCCOMPOUNDPLANEANGLEMEASURE", &p.List({&p.Integer(1), &p.Integer(2)})),
         "The aggregation shall contain at least 3 elements but it contains 2!"},
        {"four angles",
         &p.Typed("IFCCOMPOUNDPLANEANGLEMEASURE",
                  &p.List({&p.Integer(1), &p.Integer(2), &p.Integer(3), &p.Integer(4)})),
         "The aggregation shall contain at most 3 elements but it contains 4!"},
        {"unset list", &p.Typed("IFCCOMPOUNDPLANEANGLEMEASURE", &p.Unset()),
         "A typed parameter inside a select type shall not have the value <$>!"},
        {"unset boolean", &p.Typed("IFCBOOLEAN", &p.Unset()),
         "A typed parameter inside a select type shall not have the value <$>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IFC_MeasureValue value;
        value.ParseStep(*c.param, reader);
        std::vector<std::string> texts;
        EXPECT_EQ(Validates(value, texts), c.message == nullptr);
        if (c.message == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find(c.message), std::string::npos);
        }
    }
}

TEST(IFC_SelectStepTest, MeasureRejectsWhatIsNotOneOfItsTypedParameters) {
    Params p;
    struct Case {
        const char* name;
        IFC_Param* param;
        std::string message;  // empty: no message
    };
    const Case cases[] = {
        {"unset", &p.Unset(), ""},
        {"reference", &p.Ref(4),
         "20012: Instance #0, attribute 0: Expecting a typed parameter, but found <#4>!"},
        {"bare real", &p.Real(1.5),
         "20012: Instance #0, attribute 0: Expecting a typed parameter, but found <1.5>!"},
        {"unknown keyword", &p.Typed("IFCLABEL", &p.String("x")),
         "20027: Instance #0, attribute 0: Expecting " + kMeasureList +
             ", but found <IFCLABEL ('x')>!"},
        {"user-defined keyword", &p.Typed("IFCREAL", &p.Real(1.0), true),
         "20026: Instance #0, attribute 0: Expecting " + kMeasureList +
             ", but found <! IFCREAL (1)>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResolvingReader reader;
        CapturedMessages messages;
        IFC_MeasureValue value;
        value.ParseStep(*c.param, reader);
        EXPECT_FALSE(value.IsSet());
        if (c.message.empty()) {
            EXPECT_EQ(messages.Count(), 0u);
        } else {
            ASSERT_EQ(messages.Count(), 1u);
            EXPECT_EQ(messages.Texts()[0], "Error     " + c.message);
        }
    }
}

TEST(IFC_SelectStepTest, MeasureKeywordsHaveDistinctHashes) {
    for (std::uint8_t a = 1; a <= IFC_MeasureValue::kKindCount; ++a) {
        for (std::uint8_t b = a + 1; b <= IFC_MeasureValue::kKindCount; ++b) {
            EXPECT_NE(IFC_HashName(IFC_MeasureValue::Keyword(a)),
                      IFC_HashName(IFC_MeasureValue::Keyword(b)));
        }
    }
}

TEST(IFC_SelectStepTest, MeasureReadsEveryKeywordAsItsKindAndNoNearMiss) {
    for (std::uint8_t kind = 1; kind <= IFC_MeasureValue::kKindCount; ++kind) {
        const std::string keyword = IFC_MeasureValue::Keyword(kind);
        SCOPED_TRACE(keyword);
        std::string fourthChanged = keyword;
        fourthChanged[3] = fourthChanged[3] == 'A' ? 'B' : 'A';
        const std::string misses[] = {keyword.substr(0, keyword.size() - 1), keyword + "S",
                                      fourthChanged, "X" + keyword.substr(1)};
        for (const std::string& text : misses) {
            Params p;
            ResolvingReader reader;
            CapturedMessages messages;
            IFC_MeasureValue value;
            value.ParseStep(p.Typed(text.c_str(), &p.Unset()), reader);
            EXPECT_FALSE(value.IsSet()) << text;
            EXPECT_EQ(messages.Count(), 1u) << text;
        }
        Params p;
        ResolvingReader reader;
        CapturedMessages messages;
        IFC_MeasureValue value;
        value.ParseStep(p.Typed(keyword.c_str(), &p.Unset()), reader);
        ASSERT_NE(value.GetCell(), nullptr);
        EXPECT_EQ(value.GetCell()->kind_, kind);
        EXPECT_EQ(messages.Count(), 0u);
    }
}

TEST(IFC_SelectStepTest, MeasureListReadsWritesAndSwapsBack) {
    Params p;
    ResolvingReader reader;
    xL<IFC_MeasureValue> cells;
    cells.ParseStep(p.List({&p.Typed("IFCAREAMEASURE", &p.Real(12.0)), &p.Unset(),
                            &p.Typed("IFCDESCRIPTIVEMEASURE", &p.String("big"))}),
                    reader);
    EXPECT_EQ(Written(cells), "(IFCAREAMEASURE(12.),$,IFCDESCRIPTIVEMEASURE('big'))");
    SwapStream stream;
    cells.SwapWrite(stream.Get());
    stream.Bytes();
    xL<IFC_MeasureValue> back;
    back.SwapRead(stream.Get());
    EXPECT_EQ(Written(back), Written(cells));
}

TEST(IFC_SelectStepTest, CompoundAngleCellsShareTheirListAndSurviveTheSwapFile) {
    Params p;
    ResolvingReader reader;
    IFC_MeasureValue angles;
    angles.ParseStep(p.Typed("IFCCOMPOUNDPLANEANGLEMEASURE",
                             &p.List({&p.Integer(45), &p.Integer(30), &p.Integer(15)})),
                     reader);
    ASSERT_EQ(angles.Kind(), IFC_MeasureValue::kCompoundPlaneAngleMeasure);
    EXPECT_EQ(angles.ByteSize(), 18u + 16u + 3u * 12u);

    std::vector<IFC_MeasureValue> copies(255, angles);
    IFC_MeasureValue extra = angles;
    ASSERT_NE(extra.GetCell(), angles.GetCell());
    EXPECT_EQ(extra.GetCell()->list_.SharedBody(), angles.GetCell()->list_.SharedBody());
    EXPECT_EQ(angles.GetCell()->list_.SharedBody()->shareCount_, 1);

    SwapStream stream;
    angles.SwapWrite(stream.Get());
    // Kind byte, element count, three 4-byte integers.
    EXPECT_EQ(stream.Bytes().size(), 1u + 4u + 12u);
    IFC_MeasureValue back;
    EXPECT_TRUE(back.SwapRead(stream.Get()));
    EXPECT_EQ(back.Compare(angles), kCompareTrue);
    EXPECT_EQ(Written(back), "IFCCOMPOUNDPLANEANGLEMEASURE((45,30,15))");
}
