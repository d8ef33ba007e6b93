// Tests of the reader base: the attribute lead-in, "but found" renderings and enumeration matching.
#include <gtest/gtest.h>

#include <string>

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "tests/step/MessageCapture.h"

namespace {
IFC_Param Param(IFC_ParamKind kind, const char* text = nullptr) {
    IFC_Param p;
    p.kind = kind;
    p.value.text = text;
    return p;
}
}  // namespace

TEST(IFC_ReadFileBaseTest, LeadsMessagesWithInstancePartialAndAttribute) {
    MessageCapture capture;
    IFC_ReadFileBase reader;
    reader.SetInstanceNumber(12);
    reader.SetAttributeIndex(3);
    reader.SetPartialEntity("A");
    reader.Report(20010, "t");
    reader.SetPartialEntity(nullptr);
    reader.ReportMissingAttribute();
    ASSERT_EQ(capture.Texts().size(), 2u);
    EXPECT_EQ(capture.Body(0), "Instance #12, partial entity A, attribute 3: t");
    EXPECT_EQ(capture.Body(1), "Instance #12, attribute 3: Missing attribute!");
}

TEST(IFC_ReadFileBaseTest, ParsesEnumerationsAgainstTheirNames) {
    const char* const names[] = {"RED", "GREEN", "BLUE"};
    struct Case {
        IFC_Param param;
        std::uint32_t index;
        std::string message;
    };
    IFC_Param integer;
    integer.kind = IFC_ParamKind::Integer;
    integer.value.integer = 4;
    const Case cases[] = {
        {Param(IFC_ParamKind::Enumeration, "GREEN"), 2, ""},
        {Param(IFC_ParamKind::Enumeration, "GREY"), 0,
         "Error     20023: Instance #0, attribute 0: Expecting one of the values <RED, GREEN, "
         "BLUE>, but found <.GREY.>!"},
        {Param(IFC_ParamKind::Unset), 0, ""},
        {integer, 0,
         "Error     20003: Instance #0, attribute 0: Expecting an enumeration value, but found "
         "<4>!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MessageCapture capture;
        IFC_ReadFileBase reader;
        EXPECT_EQ(reader.ParseEnum(&c.param, names, 3), c.index);
        if (c.message.empty()) {
            EXPECT_TRUE(capture.Texts().empty());
        } else {
            ASSERT_EQ(capture.Texts().size(), 1u);
            EXPECT_EQ(capture.Texts()[0], c.message);
        }
    }
}

TEST(IFC_ReadFileBaseTest, RendersParametersAsTheyWereRead) {
    IFC_Param inner = Param(IFC_ParamKind::String, "it's");
    IFC_Param typed = Param(IFC_ParamKind::Typed);
    typed.typeName = "IFCLABEL";
    typed.userDefined = 1;
    typed.value.first = &inner;
    IFC_Param reference;
    reference.kind = IFC_ParamKind::Reference;
    reference.value.instanceNumber = 4000000000u;
    IFC_Param real;
    real.kind = IFC_ParamKind::Real;
    real.value.real = 0.5;
    IFC_Param bits = Param(IFC_ParamKind::Binary, "101");
    typed.next = &reference;
    reference.next = &real;
    real.next = &bits;
    IFC_Param list = Param(IFC_ParamKind::List);
    list.value.first = &typed;

    MessageCapture capture;
    IFC_ReadFileBase reader;
    reader.ExpectEndOfInstance(&list);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0],
              "Warning   10008: Instance #0, attribute 0: Expecting the end of the instance, but "
              "found <(! IFCLABEL ('it's'), #4000000000, 0.5, \"101\")>!");
}
