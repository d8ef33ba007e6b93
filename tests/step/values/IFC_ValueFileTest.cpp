// Tests of values read from an exchange file through the parser and written back.
#include <gtest/gtest.h>

#include <string>

#include "step/read/IFC_Parser.h"
#include "step/values/IFC_EnumTypes.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/IFC_TrimmingSelect.h"
#include "tests/step/values/StepTestSupport.h"
#include "tests/step/values/ValueTestSupport.h"

TEST(IFC_ValueFileTest, ValuesInAnyCaseReadFromAFileWriteBackInUpperCase) {
    CapturedMessages messages;
    IFC_Parser parser;
    ASSERT_TRUE(parser.Open(LINTEL_TEST_DIR "/step/values/fixtures/values_in_any_case.ifc"));
    const IFC_Record* record = parser.NextRecord();
    ASSERT_NE(record, nullptr);
    const IFC_Param* param = record->first->parameters;

    IFC_MeasureValue length;
    IFC_BeamTypeEnum beamType;
    xL<IFC_MeasureValue> cells;
    IFC_TrimmingSelect trim;
    IFC_MeasureValue angles;
    length.ParseStep(*param, parser);
    beamType.ParseStep(*(param = param->next), parser);
    cells.ParseStep(*(param = param->next), parser);
    trim.ParseStep(*(param = param->next), parser);
    angles.ParseStep(*(param = param->next), parser);
    EXPECT_EQ(param->next, nullptr);
    parser.Finish();

    TextWriter writer;
    length.WriteStep(writer);
    beamType.WriteStep(writer);
    cells.WriteStep(writer);
    trim.WriteStep(writer);
    angles.WriteStep(writer);
    EXPECT_EQ(writer.Text(),
              "IFCLENGTHMEASURE(2.5),.TRUSS.,(IFCCOUNTMEASURE(5.),$,IFCBOOLEAN(.T.)),"
              "IFCPARAMETERVALUE(0.5),IFCCOMPOUNDPLANEANGLEMEASURE((45,30,15))");
    // Only the count written without a decimal point is reported (information 3).
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_NE(messages.Texts()[0].find("Missing decimal point; number values"), std::string::npos);
}
