// Tests of dropping the records a save replaced: what goes with them and what stays.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/file/ReplacedInstances.h"

namespace {

using ReplacedInstancesTest = ExportModelTest;

// A building at #6 whose placement #5 (through #4 at the point #1 along #2 and #3) was replaced
// by #7 (through #8 at the point #9); #20 is the owner history of the products.
const std::string kReplacedPlacement =
    "#1=IFCCARTESIANPOINT((1.,2.,0.));\n"
    "#2=IFCDIRECTION((0.,0.,1.));\n"
    "#3=IFCDIRECTION((1.,0.,0.));\n"
    "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n"
    "#5=IFCLOCALPLACEMENT('0Old0Placement000001',$,#4);\n"
    "#6=IFCBUILDING('0Building00000000001',#20,(),(),(),#7,$,$,$,.BUILDING.,$,$,$);\n"
    "#7=IFCLOCALPLACEMENT('0New0Placement000001',$,#8);\n"
    "#8=IFCAXIS2PLACEMENT3D(#9,$,$);\n"
    "#9=IFCCARTESIANPOINT((5.,2.,0.));\n"
    "#20=IFCOWNERHISTORY(1,1,'TEST',$,$);\n";

// The numbers of the records the model writes.
std::set<std::uint32_t> WrittenNumbers(const std::string& data) {
    std::set<std::uint32_t> numbers;
    std::istringstream lines(data);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 1 && line[0] == '#') numbers.insert(std::stoul(line.substr(1)));
    }
    return numbers;
}

TEST_F(ReplacedInstancesTest, AReplacedRecordGoesWithWhatOnlyItReferredTo) {
    struct Case {
        const char* name;
        std::string extra;                     // records added to kReplacedPlacement
        std::vector<std::uint32_t> replaced;   // the records noted as replaced
        std::set<std::uint32_t> dropped;       // those no longer written
    };
    const Case cases[] = {
        {"replaced and unreferenced: gone with its own sub-records", "", {5}, {1, 2, 3, 4, 5}},
        {"noted twice, and a sub-record noted too", "", {5, 4, 5}, {1, 2, 3, 4, 5}},
        {"another product's placement is relative to it: it stays",
         "#10=IFCLOCALPLACEMENT('0Rel0Placement000001',#5,#8);\n"
         "#11=IFCBUILDING('0Building00000000002',#20,(),(),(),#10,$,$,$,.BUILDING.,$,$,$);\n",
         {5},
         {}},
        {"another product shares it: it stays",
         "#10=IFCBUILDING('0Building00000000002',#20,(),(),(),#5,$,$,$,.BUILDING.,$,$,$);\n",
         {5},
         {}},
        {"a sub-record another record shares stays",
         "#10=IFCAXIS2PLACEMENT3D(#1,#2,$);\n"
         "#11=IFCLOCALPLACEMENT('0Rel0Placement000001',#7,#10);\n"
         "#12=IFCBUILDING('0Building00000000002',#20,(),(),(),#11,$,$,$,.BUILDING.,$,$,$);\n",
         {5},
         {3, 4, 5}},
        {"a kind that stands alone stays", "", {6}, {}},
        {"a record something still refers to stays", "", {7, 9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ReadInto(kReplacedPlacement + c.extra));
        const std::set<std::uint32_t> before = WrittenNumbers(Data());
        std::vector<IFC_Instance*> replaced;
        for (std::uint32_t n : c.replaced) {
            replaced.push_back(InstanceNumbered<IFC_Hnd>(file_, n).Instance());
        }
        EXPECT_EQ(DropReplacedInstances(file_, replaced), c.dropped.size());
        std::set<std::uint32_t> expected;
        for (std::uint32_t n : before) {
            if (!c.dropped.contains(n)) expected.insert(n);
        }
        EXPECT_EQ(WrittenNumbers(Data()), expected);
    }
}

// A door #50 with its own records: a type definition #30 (with the shared property set #23 of
// #22), an occurrence property set #31 of #21 typed by #30, a plain property set #32 of #24, and
// a product shape #45 whose one shape #44 (of the point #43) is drawn in the context #40.
const std::string kDoorWithItsRecords =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
    "#3=IFCLOCALPLACEMENT('0Placement0000000001',$,#2);\n"
    "#20=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
    "#21=IFCSIMPLEPROPERTY('Width',IFCDESCRIPTIVEMEASURE('900'));\n"
    "#22=IFCSIMPLEPROPERTY('Fire',IFCDESCRIPTIVEMEASURE('EI30'));\n"
    "#23=IFCSHAREDPROPERTYSET('0SharedSet0000000001','Pset_DoorCommon',(#22));\n"
    "#24=IFCSIMPLEPROPERTY('Finish',IFCDESCRIPTIVEMEASURE('Oak'));\n"
    "#30=IFCPROPERTYTYPEDEF('0TypeDef000000000001',#20,'Pset_Door','IfcDoor','SINGLESWING',$,"
    ".CROSSDOMAIN.,(#23),$);\n"
    "#31=IFCOCCURRENCEPROPERTYSET('0Occurrence000000001','Pset_Door',(#21),#30);\n"
    "#32=IFCPROPERTYSET('0PropertySet00000001','Pset_Finish',(#24));\n"
    "#40=IFCREPRESENTATIONCONTEXT('0Context000000000001',.DESIGN.,.PLAN.,3);\n"
    "#43=IFCCARTESIANPOINT((0.,0.,2100.));\n"
    "#44=IFCSHAPEREPRESENTATION((#43),#40,.STANDARD.,'Body');\n"
    "#45=IFCPRODUCTSHAPE('0Shape00000000000001',(#44),'Door');\n"
    "#50=IFCDOOR('0Door000000000000001',#20,(#30),(#31),(#32),#3,#45,$,$,$,.SINGLESWING.);\n";

// The door is written anew: it no longer lists its type definition or property sets, and its
// shape is replaced. Each record that was the door's own leaves the model with it; one that
// another live record still refers to stays, with what it refers to.
TEST_F(ReplacedInstancesTest, ADoorWrittenAnewLeavesItsOwnRecordsAndKeepsWhatOthersShare) {
    const std::set<std::uint32_t> allOwn = {21, 22, 23, 24, 30, 31, 32, 40, 43, 44, 45};
    struct Case {
        const char* name;
        std::string extra;               // records added to kDoorWithItsRecords
        std::set<std::uint32_t> dropped;  // those no longer written
    };
    const Case cases[] = {
        {"type definition, property sets and context all the door's own: all go", "", allOwn},
        {"a type definition another door shares stays with its shared set",
         "#51=IFCDOOR('0Door000000000000002',#20,(#30),(),(),#3,$,$,$,$,.SINGLESWING.);\n",
         {21, 24, 31, 32, 40, 43, 44, 45}},
        {"an occurrence set another door shares stays with the type it names",
         "#51=IFCDOOR('0Door000000000000002',#20,(),(#31),(),#3,$,$,$,$,.SINGLESWING.);\n",
         {24, 32, 40, 43, 44, 45}},
        {"a property set several elements share stays",
         "#51=IFCDOOR('0Door000000000000002',#20,(),(),(#32),#3,$,$,$,$,.SINGLESWING.);\n"
         "#52=IFCDOOR('0Door000000000000003',#20,(),(),(#32),#3,$,$,$,$,.SINGLESWING.);\n",
         {21, 22, 23, 30, 31, 40, 43, 44, 45}},
        {"a context another live shape is drawn in stays",
         "#46=IFCSHAPEREPRESENTATION((#1),#40,.STANDARD.,'Body');\n"
         "#47=IFCPRODUCTSHAPE('0Shape00000000000002',(#46),'Door');\n"
         "#51=IFCDOOR('0Door000000000000002',#20,(),(),(),#3,#47,$,$,$,.SINGLESWING.);\n",
         {21, 22, 23, 24, 30, 31, 32, 43, 44, 45}},
        {"a type definition the file held with nothing referring to it stays",
         "#60=IFCPROPERTYTYPEDEF('0TypeDef000000000002',#20,'Pset_Spare','IfcDoor',$,$,"
         ".CROSSDOMAIN.,(),$);\n",
         allOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ReadInto(kDoorWithItsRecords + c.extra));
        const std::set<std::uint32_t> before = WrittenNumbers(Data());
        const std::vector<IFC_Instance*> referenced = ReferencedDependents(file_);
        const IFC_Door_Hnd door = InstanceNumbered<IFC_Door_Hnd>(file_, 50);
        ASSERT_TRUE(door.IsLive());
        door.SetTypeDefinitions({});
        door.SetOccurrenceProperties({});
        door.SetExtendedProperties({});
        door.SetProductShape(IFC_ProductShape_Hnd());
        EXPECT_EQ(DropReplacedInstances(file_, referenced), c.dropped.size());
        std::set<std::uint32_t> expected;
        for (std::uint32_t n : before) {
            if (!c.dropped.contains(n)) expected.insert(n);
        }
        EXPECT_EQ(WrittenNumbers(Data()), expected);
    }
}

// A context that a record of another kind names where it expects something else (a floor's
// layer set usage) stays when the door leaves, and it keeps the last shape drawn in it, with that
// shape's point: a context with no shape drawn in it breaks the rule its source kept.
TEST_F(ReplacedInstancesTest, AContextAFloorStillNamesKeepsTheLastShapeDrawnInIt) {
    // The wrongly typed reference makes the read report an error; the model is built all the same.
    ReadInto(kDoorWithItsRecords +
             "#51=IFCFLOOR('0Floor00000000000001',#20,(),(),(),#3,$,$,$,*,.SOLIDFLOOR.,#40,80.,"
             "16.);\n");
    ASSERT_TRUE(InstanceNumbered<IFC_Hnd>(file_, 51).IsLive());
    const std::set<std::uint32_t> before = WrittenNumbers(Data());
    const std::vector<IFC_Instance*> referenced = ReferencedDependents(file_);
    const IFC_Door_Hnd door = InstanceNumbered<IFC_Door_Hnd>(file_, 50);
    door.SetTypeDefinitions({});
    door.SetOccurrenceProperties({});
    door.SetExtendedProperties({});
    door.SetProductShape(IFC_ProductShape_Hnd());
    const std::set<std::uint32_t> dropped = {21, 22, 23, 24, 30, 31, 32, 45};
    EXPECT_EQ(DropReplacedInstances(file_, referenced), dropped.size());
    std::set<std::uint32_t> expected;
    for (std::uint32_t n : before) {
        if (!dropped.contains(n)) expected.insert(n);
    }
    EXPECT_EQ(WrittenNumbers(Data()), expected);
}

// As a save uses it: what the model referred to before is taken first, the product is given a
// new placement, and the old one leaves with its sub-records; what nothing referred to before
// (a record the file held unreferenced) stays as the file had it.
TEST_F(ReplacedInstancesTest, WhatASaveReplacesLeavesTheModel) {
    ASSERT_TRUE(ReadInto(kReplacedPlacement + "#10=IFCCARTESIANPOINT((7.,7.,7.));\n"));
    const IFC_Bldg_Hnd building = InstanceNumbered<IFC_Bldg_Hnd>(file_, 6);
    building.SetLocalPlacement(InstanceNumbered<IFC_LocalPlacement_Hnd>(file_, 5));
    const std::vector<IFC_Instance*> referenced = ReferencedDependents(file_);
    EXPECT_EQ(std::set<IFC_Instance*>(referenced.begin(), referenced.end()).size(),
              referenced.size());
    building.SetLocalPlacement(InstanceNumbered<IFC_LocalPlacement_Hnd>(file_, 7));
    EXPECT_EQ(DropReplacedInstances(file_, referenced), 5u);
    EXPECT_EQ(WrittenNumbers(Data()), (std::set<std::uint32_t>{6, 7, 8, 9, 10, 20}));
}

// A reference that cannot be followed (a user-defined record) leaves the model as it is.
TEST_F(ReplacedInstancesTest, AModelWithReferencesThatCannotBeFollowedIsLeftAlone) {
    ASSERT_TRUE(ReadInto(kReplacedPlacement + "#10=!USERTHING(#5);\n"));
    EXPECT_EQ(DropReplacedInstances(file_, {InstanceNumbered<IFC_Hnd>(file_, 5).Instance()}), 0u);
    EXPECT_TRUE(WrittenNumbers(Data()).contains(5));
}

}  // namespace
