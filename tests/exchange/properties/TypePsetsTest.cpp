// Tests of the door and window type property sets: reading them from fixtures, writing them, and
// the in-place update of a simple property's value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../ExportModelSupport.h"
#include "../ImportModelTest.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/file/ImportFile.h"
#include "exchange/properties/TypePsets.h"

namespace {

// What a door reader call leaves in its outputs.
struct DoorOutputs {
    std::string typeDescriptor;
    double frameWidth;
    double frameDepth;
    bool hingeAtStart;
    bool swingToInterior;
    bool refSide;
};

// The outputs before a read: values no fixture holds.
constexpr DoorOutputs kUntouched = {"untouched", -1.0, -2.0, true, true, false};

class TypePsetsReadTest : public ImportModelTest {
protected:
    DoorOutputs ReadDoor(std::uint32_t number) {
        char text[kTypeDescriptorSize] = "untouched";
        DoorOutputs out = kUntouched;
        ReadDoorTypePset(Number<IFC_Door_Hnd>(number), text, &out.frameWidth, &out.frameDepth,
                         &out.hingeAtStart, &out.swingToInterior, &out.refSide);
        out.typeDescriptor = text;
        return out;
    }
};

TEST_F(TypePsetsReadTest, DoorSetsAreReadInOrderAndOtherMeasuresGiveZeroOrFalse) {
    ReadFixture("door-type-sets.ifc");
    struct Case {
        std::uint32_t door;
        DoorOutputs expected;
    };
    const Case cases[] = {
        // The later set wins where both give a value; names match ignoring letter case.
        {10, {"Second", 70.0, 60.0, false, true, true}},
        // A boolean, a length measure, a plain string and a text other than "TRUE".
        {50, {"", 0.0, -2.0, false, false, false}},
        // No type definitions: nothing changes.
        {60, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        const DoorOutputs out = ReadDoor(c.door);
        EXPECT_EQ(out.typeDescriptor, c.expected.typeDescriptor);
        EXPECT_EQ(out.frameWidth, c.expected.frameWidth);
        EXPECT_EQ(out.frameDepth, c.expected.frameDepth);
        EXPECT_EQ(out.hingeAtStart, c.expected.hingeAtStart);
        EXPECT_EQ(out.swingToInterior, c.expected.swingToInterior);
        EXPECT_EQ(out.refSide, c.expected.refSide);
    }
}

TEST_F(TypePsetsReadTest, OnlyTheOutputsGivenAreLookedFor) {
    ReadFixture("door-type-sets.ifc");
    double frameDepth = 0.0;
    bool refSide = false;
    ReadDoorTypePset(Number<IFC_Door_Hnd>(10), nullptr, nullptr, &frameDepth, nullptr, nullptr,
                     &refSide);
    EXPECT_EQ(frameDepth, 60.0);
    EXPECT_TRUE(refSide);
    // A null door reads nothing.
    ReadDoorTypePset(IFC_Door_Hnd(), nullptr, nullptr, &frameDepth, nullptr, nullptr, nullptr);
    EXPECT_EQ(frameDepth, 60.0);
}

TEST_F(TypePsetsReadTest, WindowDescriptorIsCutToItsFieldWithTheTerminator) {
    ReadFixture("window-long-type-descriptor.ifc");
    struct {
        char text[kTypeDescriptorSize];
        char guard[8];
    } buffer;
    std::memset(&buffer, 'x', sizeof buffer);
    double frameWidth = 0.0, frameDepth = 0.0, sashWidth = 0.0, sashDepth = 0.0;
    ReadWindowTypePset(Number<IFC_Window_Hnd>(10), buffer.text, &frameWidth, &frameDepth,
                       &sashWidth, &sashDepth);
    std::string expected;
    for (int i = 0; i < kTypeDescriptorSize - 1; ++i) expected += static_cast<char>('A' + i % 26);
    EXPECT_EQ(std::string(buffer.text), expected);
    EXPECT_EQ(std::string(buffer.guard, sizeof buffer.guard), std::string(8, 'x'));
    EXPECT_EQ(frameWidth, 45.0);
    EXPECT_EQ(frameDepth, 65.0);
    EXPECT_EQ(sashWidth, 30.0);
    EXPECT_EQ(sashDepth, 55.0);
}

class TypePsetsWriteTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        ownerHistory_ = NewOwnerHistory(file_, 1, 1, IFC_String("TEST"), IFC_String(),
                                        IFC_AuditTrail_Hnd());
    }

    IFC_OwnerHistory_Hnd ownerHistory_;
};

TEST_F(TypePsetsWriteTest, DoorSetHoldsFiveDescriptiveProperties) {
    xL<xPT> typeDefinitions;
    WriteDoorTypePset(file_, ownerHistory_, typeDefinitions, "No TypeDescriptor", 0.05, 0.06,
                      true, true, true);
    ASSERT_EQ(typeDefinitions.Count(), 1u);
    EXPECT_EQ(Data(),
              "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
              "#2=IFCSIMPLEPROPERTY('TypeDescriptor',"
              "IFCDESCRIPTIVEMEASURE('No TypeDescriptor'));\n"
              "#3=IFCSIMPLEPROPERTY('HingeAtStart',IFCDESCRIPTIVEMEASURE('TRUE'));\n"
              "#4=IFCSIMPLEPROPERTY('SwingToInterior',IFCDESCRIPTIVEMEASURE('TRUE'));\n"
              "#5=IFCSIMPLEPROPERTY('ParameterTakesPrecedence',IFCDESCRIPTIVEMEASURE('FALSE'));\n"
              "#6=IFCSIMPLEPROPERTY('ArbitraryShapeRepresentation',"
              "IFCDESCRIPTIVEMEASURE('TRUE'));\n"
              "#7=IFCSHAREDPROPERTYSET('00001000000000000000','Pset_DoorType',"
              "(#2,#3,#4,#5,#6));\n"
              "#8=IFCPROPERTYTYPEDEF('00002000000000000000',#1,'Pset_DoorType','IfcDoor',"
              "'Generic Door',$,.CROSSDOMAIN.,(#7),$);\n");
}

TEST_F(TypePsetsWriteTest, EveryDoorWritesItsOwnTypeDefinitionOutsideTheCache) {
    xL<xPT> first;
    xL<xPT> second;
    WriteDoorTypePset(file_, ownerHistory_, first, "No TypeDescriptor", 0.0, 0.0, false, true,
                      false);
    WriteDoorTypePset(file_, ownerHistory_, second, "No TypeDescriptor", 0.0, 0.0, false, true,
                      false);
    ASSERT_EQ(first.Count(), 1u);
    ASSERT_EQ(second.Count(), 1u);
    xPT a;
    xPT b;
    first.GetAt(a, 0);
    second.GetAt(b, 0);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(PropertyTypeDefCache().Count(), 0u);
    const std::string data = Data();
    EXPECT_NE(data.find("('HingeAtStart',IFCDESCRIPTIVEMEASURE('FALSE'))"), std::string::npos);
}

TEST_F(TypePsetsWriteTest, WindowSetKeepsItsLengthsAndReadsBack) {
    xL<xPT> typeDefinitions;
    WriteWindowTypePset(file_, ownerHistory_, typeDefinitions, "No TypeDescriptor", 0.045, 0.0,
                        0.03, 0.055, 1);
    const std::string data = Data();
    EXPECT_EQ(Record(data, 3), "IFCSIMPLEPROPERTY('FrameWidth',IFCPOSITIVELENGTHMEASURE(0.045))");
    EXPECT_EQ(Record(data, 4), "IFCSIMPLEPROPERTY('FrameDepth',IFCPOSITIVELENGTHMEASURE(0.))");
    EXPECT_EQ(Record(data, 5), "IFCSIMPLEPROPERTY('SashWidth',IFCPOSITIVELENGTHMEASURE(0.03))");
    EXPECT_EQ(Record(data, 6), "IFCSIMPLEPROPERTY('SashDepth',IFCPOSITIVELENGTHMEASURE(0.055))");
    EXPECT_EQ(Record(data, 7), "IFCSIMPLEPROPERTY('OperatingType',IFCNUMERICMEASURE(1.))");
    EXPECT_EQ(Record(data, 8),
              "IFCSHAREDPROPERTYSET('00001000000000000000','Pset_WindowType',"
              "(#2,#3,#4,#5,#6,#7))");
    EXPECT_EQ(Record(data, 9),
              "IFCPROPERTYTYPEDEF('00002000000000000000',#1,'Pset_WindowType','IfcWindow',"
              "'Generic Window',$,.CROSSDOMAIN.,(#8),$)");

    const IFC_Window_Hnd window =
        NewWindow(file_, IFC_String("W"), ownerHistory_, typeDefinitions, xL<xOP>(), xL<xP>(),
                  IFC_LocalPlacement_Hnd(), IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
                  IFC_ClassificationList_Hnd(), IFC_MaterialSelect(), 1);
    char text[kTypeDescriptorSize] = "";
    double frameWidth = -1.0, frameDepth = -1.0, sashWidth = -1.0, sashDepth = -1.0;
    ReadWindowTypePset(window, text, &frameWidth, &frameDepth, &sashWidth, &sashDepth);
    EXPECT_STREQ(text, "No TypeDescriptor");
    EXPECT_EQ(frameWidth, 0.045);
    EXPECT_EQ(frameDepth, 0.0);
    EXPECT_EQ(sashWidth, 0.03);
    EXPECT_EQ(sashDepth, 0.055);
}

TEST_F(TypePsetsWriteTest, SimplePropertyValueIsReplacedInItsOwnMeasure) {
    struct Case {
        const char* asked;
        std::uint8_t kind;
        bool answer;
        const char* written;
    };
    const Case cases[] = {
        {"NominalWidth", 17, true, "IFCPOSITIVELENGTHMEASURE(1.)"},
        {"nominalwidth", 1, true, "IFCLENGTHMEASURE(1.)"},
        {"NominalWidth", 8, true, "IFCPLANEANGLEMEASURE(1.)"},
        {"NominalWidth", 10, true, "IFCAREAMEASURE(1.)"},
        // Another measure keeps its value; another name changes nothing.
        {"NominalWidth", 13, true, "IFCPARAMETERVALUE(0.9)"},
        {"NominalHeight", 17, false, "IFCPOSITIVELENGTHMEASURE(0.9)"},
    };
    std::string expected;
    std::uint32_t number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        IFC_MeasureValue value;
        switch (c.kind) {
            case 1: value.InitLengthMeasureCell(0.9); break;
            case 8: value.InitPlaneAngleMeasureCell(0.9); break;
            case 10: value.InitAreaMeasureCell(0.9); break;
            case 13: value.InitParameterValueCell(0.9); break;
            default: value.InitPositiveLengthMeasureCell(0.9); break;
        }
        const IFC_SimpleProperty_Hnd property =
            NewSimpleProperty(file_, IFC_String("NominalWidth"), value);
        EXPECT_EQ(SetSimplePropertyValue(property, c.asked, 1.0), c.answer);
        expected += "#" + std::to_string(++number) + "=IFCSIMPLEPROPERTY('NominalWidth'," +
                    c.written + ");\n";
    }
    EXPECT_EQ(Data(), "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n" + expected);
}

}  // namespace
