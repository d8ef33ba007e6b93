// Tests of the export's owner history, its containment relations and the deletion marks.
#include <gtest/gtest.h>

#include <string>

#include "../ExportModelSupport.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/registry/CXElementRegistry.h"

namespace {

constexpr std::int64_t kNow = 1057314030;

class ExportRelationsTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        SystemSources::SetUnixSeconds(kNow);
        builder_.applicationNumber = 3;
    }
    void TearDown() override {
        ClearElementRegistry();
        ExportModelTest::TearDown();
    }
    template <class Handle>
    Handle Numbered(std::uint32_t n) {
        return InstanceNumbered<Handle>(file_, n);
    }
    // A host wall that exists, answering its unique id.
    static std::uint32_t NewHostWall() {
        ElemRecords records = AllocRecords(1);
        EXPECT_TRUE(GetElementDefaults(records, 0, WallTypeId(), false));
        EXPECT_EQ(CreateRecordElement(records, 0), 0);
        const std::uint32_t id = GetRecordElemId(records, 0);
        FreeRecords(&records);
        return id;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
};

TEST_F(ExportRelationsTest, TheExportOwnerHistoryNamesTheApplicationAndOneTransaction) {
    CreateOwnerHistory(builder_);
    EXPECT_EQ(builder_.OwnerHistory().GetNumber(), 3u);
    const IFC_AuditTrail_Hnd single = NewAuditTrail(builder_);
    EXPECT_EQ(single.GetNumber(), 5u);
    EXPECT_EQ(Data(),
              "#1=IFCTRANSACTION(1057314030,1,3);\n"
              "#2=IFCAUDITTRAIL(1057314030,$,1,$,3,$,1,(#1));\n"
              "#3=IFCOWNERHISTORY(1,3,'Tectora','Orvane',#2);\n"
              "#4=IFCTRANSACTION(1057314030,1,3);\n"
              "#5=IFCAUDITTRAIL(1057314030,$,1,$,3,$,1,(#4));\n");
}

TEST_F(ExportRelationsTest, ContainmentIsCreatedOnceAndThenAppendedTo) {
    const IFC_OwnerHistory_Hnd history = NewOwnerHistory(file_, 1, 3, {}, {}, {});
    const IFC_Obj_Hnd storey = NewBuildingStorey(file_, IFC_String("S"), history, {}, {}, {}, {},
                                                 {}, {}, {}, 1, 0.0, {}, {}, {});
    const IFC_Obj_Hnd first = NewProxy(file_, IFC_String("P1"), history, {}, {}, {}, 1, {}, {});
    const IFC_Obj_Hnd second = NewProxy(file_, IFC_String("P2"), history, {}, {}, {}, 1, {}, {});
    xL<IFC_Obj_Hnd> none;
    none.MakeEmpty();
    WriteContainment(file_, history, storey, none, kBuildingStoreyContainer);
    WriteContainment(file_, history, storey, xL<IFC_Obj_Hnd>{first}, kBuildingStoreyContainer);
    WriteContainment(file_, history, storey, xL<IFC_Obj_Hnd>{second}, kBuildingContainer);
    const std::string data = Data();
    EXPECT_EQ(Record(data, 5),
              "IFCRELCONTAINS('00001000000000000000',#1,(),.T.,.F.,#2,(#3,#4),"
              ".BUILDINGSTOREYCONTAINER.,.T.)");
    EXPECT_EQ(Record(data, 6), "") << "no second relation";
    EXPECT_EQ(storey.GetContains().Count(), 1u);
    EXPECT_EQ(IFC_Obj_Hnd(second).GetIsContainedBy().Count(), 1u);
}

// An object owned by another application, one whose history has no audit trail, one without
// history, then what is no object.
const char kOwnedObjects[] =
    "#1=IFCTRANSACTION(900000000,7,2);\n"
    "#2=IFCAUDITTRAIL(900000000,$,7,$,2,$,1,(#1));\n"
    "#3=IFCOWNERHISTORY(9,2,'Other','Office',#2);\n"
    "#4=IFCPROXY('P0000000000000000001',#3,(),(),(),.PRODUCT.,$,$);\n"
    "#5=IFCOWNERHISTORY(9,2,'Other','Office',$);\n"
    "#6=IFCPROXY('P0000000000000000002',#5,(),(),(),.PRODUCT.,$,$);\n"
    "#7=IFCPROXY('P0000000000000000003',$,(),(),(),.PRODUCT.,$,$);\n"
    "#8=IFCCARTESIANPOINT((0.,0.,0.));\n";

TEST_F(ExportRelationsTest, AMarkedObjectKeepsItsOwnerAndCreationAndRecordsTheDeletion) {
    ReadInto(kOwnedObjects);
    struct Case {
        std::uint32_t object;
        const char* trail;
        const char* history;
    };
    const Case cases[] = {
        {4, "IFCAUDITTRAIL(900000000,1057314030,7,1,2,3,1,(#9))",
         "IFCOWNERHISTORY(9,3,'Other','Office',#10)"},
        {6, "IFCAUDITTRAIL(1057314030,1057314030,1,1,3,3,1,(#12))",
         "IFCOWNERHISTORY(9,3,'Other','Office',#13)"},
        {7, "IFCAUDITTRAIL(1057314030,1057314030,1,1,3,3,1,(#15))",
         "IFCOWNERHISTORY(1,3,'Tectora','Orvane',#16)"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(MarkObjectDeleted(builder_, Numbered<IFC_Obj_Hnd>(c.object))) << c.object;
        EXPECT_TRUE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(c.object))) << c.object;
    }
    EXPECT_FALSE(MarkObjectDeleted(builder_, Numbered<IFC_Obj_Hnd>(8)));
    EXPECT_FALSE(MarkObjectDeleted(builder_, IFC_Obj_Hnd()));
    const std::string data = Data();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::uint32_t first = 9 + 3 * static_cast<std::uint32_t>(i);
        EXPECT_EQ(Record(data, first), "IFCTRANSACTION(1057314030,1,3)");
        EXPECT_EQ(Record(data, first + 1), cases[i].trail);
        EXPECT_EQ(Record(data, first + 2), cases[i].history);
        EXPECT_NE(Record(data, cases[i].object).find("#" + std::to_string(first + 2)),
                  std::string::npos);
    }
    EXPECT_EQ(Record(data, 18), "") << "the point is left alone";
    EXPECT_EQ(Record(data, 3), "IFCOWNERHISTORY(9,2,'Other','Office',#2)") << "shared, unchanged";
}

// A storey holds a wall in one relation and, in another, a door in an opening; the door and
// the opening fill each other. A grid with one level of two axes crossing at one intersection
// is held by the storey too, and a constraint points at the intersection.
const char kStoreyModel[] =
    "#1=IFCBUILDINGSTOREY('S0000000000000000000',$,(),(),(),$,$,$,$,.BUILDINGSTOREY.,0.,$,$,$);\n"
    "#2=IFCWALL('W0000000000000000000',$,(),(),(),$,$,$,$,*,.SOLIDWALL.,$,$,$);\n"
    "#3=IFCOPENINGELEMENT('O0000000000000000000',$,(),(),(),$,$,$,$,.OPENING.,$);\n"
    "#4=IFCDOOR('D0000000000000000000',$,(),(),(),$,$,$,$,*,.SINGLESWING.);\n"
    "#5=IFCRELFILLSELEMENT('F0000000000000000000',$,(),.T.,.F.,#3,#4);\n"
    "#6=IFCRELCONTAINS('C1000000000000000000',$,(),.T.,.F.,#1,(#2,#10),"
    ".BUILDINGSTOREYCONTAINER.,.T.);\n"
    "#7=IFCRELCONTAINS('C2000000000000000000',$,(),.T.,.F.,#1,(#3,#4),"
    ".BUILDINGSTOREYCONTAINER.,.T.);\n"
    "#8=IFCPOLYLINE((#20,#21));\n"
    "#10=IFCDESIGNGRID('G0000000000000000000','Plan',$);\n"
    "#11=IFCGRIDLEVEL('L0000000000000000000',#10,0.,'Ground');\n"
    "#12=IFCGRIDAXIS('A1000000000000000000',#11,'A',#8,.T.);\n"
    "#13=IFCGRIDAXIS('A2000000000000000000',#11,'1',#8,.T.);\n"
    "#14=IFCGRIDINTERSECTION('I0000000000000000000',(#12,#13),#20);\n"
    "#15=IFCCONSTRAINTRELINTERSECTION('K0000000000000000000',#14,(),());\n"
    "#16=IFCRELCONTAINS('C3000000000000000000',$,(),.T.,.F.,#1,(#10),"
    ".BUILDINGSTOREYCONTAINER.,.T.);\n"
    "#20=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#21=IFCCARTESIANPOINT((1.,0.,0.));\n";

TEST_F(ExportRelationsTest, ContentsOfAStoreyAreMarkedButNotTheStorey) {
    ReadInto(kStoreyModel);
    MarkContentsDeleted(builder_, Numbered<IFC_Obj_Hnd>(1));
    for (std::uint32_t n : {2u, 3u, 4u}) EXPECT_TRUE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(n))) << n;
    EXPECT_FALSE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(1)));
}

TEST_F(ExportRelationsTest, RemovingAGridFlagsItsAxesIntersectionsLevelsAndItself) {
    ReadInto(kStoreyModel);
    RemoveDeletedDesignGrid(Numbered<IFC_DesignGrid_Hnd>(10));
    for (std::uint32_t n : {10u, 11u, 12u, 13u, 14u}) {
        EXPECT_TRUE(Numbered<IFC_Hnd>(n).Instance()->IsDeleted()) << n;
    }
    EXPECT_TRUE(Numbered<IFC_Hnd>(8).IsLive()) << "the axis curve stays";
    EXPECT_TRUE(Numbered<IFC_Hnd>(20).IsLive()) << "the intersection point stays";
    RemoveDeletedDesignGrid(IFC_DesignGrid_Hnd());
    RemoveDeletedDesignGrid(Numbered<IFC_DesignGrid_Hnd>(10));
}

// The door is linked to a host door that is gone, the wall to a host wall that exists, the
// storey to no host element at all, the grid to a grid that is gone.
TEST_F(ExportRelationsTest, ElementsGoneFromTheHostAreMarkedAndAGridIsRemoved) {
    ReadInto(kStoreyModel);
    AddElementLink(99, DoorTypeId(), Numbered<IFC_Root_Hnd>(4));
    AddElementLink(NewHostWall(), WallTypeId(), Numbered<IFC_Root_Hnd>(2));
    AddElementLink(1, 51, Numbered<IFC_Root_Hnd>(1));
    AddElementLink(5, DesignGridKindId(), Numbered<IFC_Root_Hnd>(10));
    MarkDeletedElements(builder_);

    EXPECT_TRUE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(4))) << "the door";
    EXPECT_TRUE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(3))) << "the opening it fills";
    EXPECT_FALSE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(2))) << "the wall the host still has";
    EXPECT_FALSE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(1))) << "storeys are never marked here";
    const std::string data = Data();
    EXPECT_EQ(Record(data, 10), "") << "the grid is not written";
    EXPECT_EQ(Record(data, 15), "") << "the constraint that lost its point is not written";
    EXPECT_EQ(Record(data, 16), "") << "a relation left empty is not written";
    EXPECT_EQ(Record(data, 6),
              "IFCRELCONTAINS('C1000000000000000000',$,(),.T.,.F.,#1,(#2),"
              ".BUILDINGSTOREYCONTAINER.,.T.)");
    EXPECT_EQ(Record(data, 7),
              "IFCRELCONTAINS('C2000000000000000000',$,(),.T.,.F.,#1,(#3,#4),"
              ".BUILDINGSTOREYCONTAINER.,.T.)");
}

TEST_F(ExportRelationsTest, AnObjectDeletedBeforeKeepsItsDeletionRecord) {
    ReadInto(
        "#1=IFCTRANSACTION(900000000,1,2);\n"
        "#2=IFCAUDITTRAIL(800000000,900000000,1,1,2,2,1,(#1));\n"
        "#3=IFCOWNERHISTORY(1,2,'Tectora','Orvane',#2);\n"
        "#4=IFCPROXY('P0000000000000000001',#3,(),(),(),.PRODUCT.,$,$);\n");
    AddElementLink(0, ObjectTypeId(), Numbered<IFC_Root_Hnd>(4));
    MarkDeletedElements(builder_);
    EXPECT_EQ(Numbered<IFC_Obj_Hnd>(4).GetOwnerHistory().GetNumber(), 3u);
    EXPECT_EQ(Record(Data(), 5), "");
}

}  // namespace
