// Tests of point and parameter references in generated scripts.
#include <gtest/gtest.h>

#include <string>

#include "addon/elements/ElementTypeIds.h"
#include "addon/libparts/ScriptReferences.h"
#include "tests/addon/elements/ElementsTestHost.h"
#include "tests/addon/elements/LibPartTestSupport.h"

namespace script_references_test {

namespace {

class ScriptReferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        records_ = AllocRecords(1);
        SetRecordType(records_, 0, ObjectTypeId());
        const double lengths[] = {0.25, 4.75};
        const char names[] = "oak\0pine";
        SetRecordParams(records_, 0,
                        {MakeNumberParam("VDEPTH", 1, 0.5),
                         MakeArrayParam("VLEN", 1, 2, lengths, sizeof lengths),
                         MakeArrayParam("WOOD", 12, 2, names, sizeof names)});
        for (const double x : {1.0, 2.0, 10.0}) xs_.Append(x);
        ys_.Append(-3.0);
        ys_.DefaultElement() = 42.0;
    }
    void TearDown() override {
        FreeParamArrayHandle(&GetRecordPtr(records_, 0)->memo.handles[tectora::kMemoParamsHandle]);
        FreeRecords(&records_);
        EXPECT_EQ(host_.NewLiveHandles(), 0);
    }

    ElementsTestHost host_;
    ElemRecords records_ = nullptr;
    PagedArray<double> xs_;
    PagedArray<double> ys_;
};

}  // namespace

TEST_F(ScriptReferencesTest, ReadsCoordinateValues) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"PX3+(-0.5)", true, 9.5}, {"PX4", false, 0},           {"PY1,", true, -3.0},
        {"PY0", false, 0},        {"PZ1", false, 0},           {"1.5+2", true, 3.5},
        {"PX2+VDEPTH", true, 2.5}, {"PX2+VLEN[2]", true, 6.75}, {"PX2+VNONE", true, 2.0},
        {"PX1+(2", false, 0},      {" 12.5 ", true, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t cursor = 0;
        double value = -1.0;
        EXPECT_EQ(ReadScriptValue(c.text, cursor, value, xs_, ys_, records_, 0), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST_F(ScriptReferencesTest, ReadsParameterReferences) {
    std::uint32_t cursor = 0;
    double number = 0.0;
    ASSERT_TRUE(ReadScriptParamNum("vlen[1]", cursor, number, records_, 0));
    EXPECT_EQ(number, 0.25);
    cursor = 0;
    EXPECT_FALSE(ReadScriptParamNum("VLEN[3]", cursor, number, records_, 0));
    cursor = 0;
    EXPECT_FALSE(ReadScriptParamNum("VLEN[1", cursor, number, records_, 0));

    std::int32_t whole = 0;
    cursor = 0;
    ASSERT_TRUE(ReadScriptParamInt("VLEN[2]", cursor, whole, records_, 0));
    EXPECT_EQ(whole, 4);
    cursor = 0;
    EXPECT_FALSE(ReadScriptParamInt("VDEPTH", cursor, whole, records_, 0));

    char text[4] = {};
    cursor = 0;
    ASSERT_TRUE(ReadScriptParamText("WOOD[2]", cursor, text, 3, records_, 0));
    EXPECT_STREQ(text, "pin");
}

}  // namespace script_references_test
