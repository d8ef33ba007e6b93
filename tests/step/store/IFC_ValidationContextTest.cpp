// Tests of the validation messages and their lead-ins.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "step/store/IFC_InstanceFile.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "step/store/IFC_ValidationContext.h"
#include "tests/step/MessageCapture.h"

TEST(IFC_ValidationContextTest, ComposesValidationMessages) {
    struct Case {
        std::function<void(IFC_ValidationContext&)> report;
        std::string line;
    };
    const Case cases[] = {
        {[](IFC_ValidationContext& c) { c.ReportAggregateSize("at least ", 1, 2); },
         "Error     20050: Instance #12, attribute 3: The aggregation shall contain at least 2 "
         "elements but it contains 1!"},
        {[](IFC_ValidationContext& c) { c.ReportAggregateSize("exactly ", 3, 1); },
         "Error     20050: Instance #12, attribute 3: The aggregation shall contain exactly 1 "
         "element but it contains 3!"},
        {[](IFC_ValidationContext& c) { c.ReportStringLength("exactly ", 19, 20); },
         "Error     20051: Instance #12, attribute 3: The string shall contain exactly 20 "
         "characters but it contains 19!"},
        {[](IFC_ValidationContext& c) { c.ReportStringLength("at most ", 2, 1); },
         "Error     20051: Instance #12, attribute 3: The string shall contain at most 1 "
         "character but it contains 2!"},
        {[](IFC_ValidationContext& c) { c.ReportWrongType("IfcPoint", 44); },
         "Error     20047: Instance #12, attribute 3: Expecting a reference to an instance of "
         "type <IfcPoint>; #44 is not of the required type!"},
        {[](IFC_ValidationContext& c) { c.ReportWrongType("IfcPoint", 0); },
         "Error     20047: Instance #12, attribute 3: Expecting a reference to an instance of "
         "type <IfcPoint>; $ is not of the required type!"},
        {[](IFC_ValidationContext& c) { c.ReportUnsetTypedParameter(); },
         "Error     20048: Instance #12, attribute 3: A typed parameter inside a select type "
         "shall not have the value <$>!"},
        {[](IFC_ValidationContext& c) {
             c.redeclaringEntity_ = "IFCWALL";
             c.ReportOptionalElement();
         },
         "Error     20049: Instance #12, attribute 3: The aggregation shall not contain optional "
         "elements! (according to the redeclaration of the attribute in entity <IFCWALL>)"},
        {[](IFC_ValidationContext& c) {
             c.attributeIndex_ = 0;
             c.ReportOptionalElement();
         },
         "Error     20049: Instance #12: The aggregation shall not contain optional elements!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MessageCapture messages;
        IFC_ValidationContext& context = IFC_ValidationContext::Current();
        context.Set(12, 3);
        c.report(context);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(messages.Texts()[0], c.line);
    }
    IFC_ValidationContext::Current().Set(0, 0);
}

TEST(IFC_ValidationContextTest, ReportsMissingValueAndEmptyInstanceByOwnNumber) {
    MessageCapture messages;
    IFC_InstanceFile store(nullptr, 0, 0);
    IFC_Instance* instance = store.NewInstance(IFC_InstanceTypeRegistry::EmptyType(), 12);
    instance->ReportMissingValue(3, nullptr);
    instance->ReportMissingValue(3, "IFCBEAM");
    instance->ReportEmpty();
    ASSERT_EQ(messages.Texts().size(), 3u);
    EXPECT_EQ(messages.Texts()[0],
              "Error     20046: Instance #12, attribute 3: The attribute shall have a value ($ is "
              "not allowed)!");
    EXPECT_EQ(messages.Texts()[1],
              "Error     20046: Instance #12, attribute 3: The attribute shall have a value ($ is "
              "not allowed)! (according to the redeclaration of the attribute in entity "
              "<IFCBEAM>)");
    EXPECT_EQ(messages.Texts()[2],
              "Error     20055: Instance #12: The instance is empty (it shall contain at least one "
              "partial entity instance)!");
}
