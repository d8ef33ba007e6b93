// Tests of the spatial export: the building, its storeys matched with the host's, the elements.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/elements/CXElementsForSave.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "platform/host/HostProject.h"
#include "step/values/IFC_AggrIter.h"

namespace {

class SpatialExportTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        FreeProjectData();
        LengthUnitFactor = 1000.0;
        SystemSources::SetUnixSeconds(1057314030);
    }
    void TearDown() override {
        for (std::int32_t type : {ObjectTypeId(), LampTypeId()}) InstallElementExporter(type, nullptr);
        ClearElementRegistry();
        FreeProjectData();
        LengthUnitFactor = 1000.0;
        ExportModelTest::TearDown();
    }
    // Reads the DATA records as the held model, with a builder of its own.
    void ReadModel(const std::string& data) {
        ClearElementRegistry();
        ASSERT_TRUE(ReadInto(data));
        builder_ = std::make_unique<CXExportBuilder>(&file_, nullptr, nullptr);
    }
    void SetHostStoreys(const std::vector<double>& levels,
                        const std::vector<std::string>& names = {}) {
        host_.State().Part<HostProject>().storeys.Reset(0, levels, names);
    }
    // Runs the building export as the site export does, into a new site placed at the world.
    xL<IFC_Obj_Hnd> ExportIntoSite() {
        site_ = NewSite(file_, IFC_String("SITE0000000000000000"), builder_->OwnerHistory(), {}, {},
                        {}, {}, {}, {}, {}, 1, {}, {}, 0.0, 0.0, 0.0);
        xL<IFC_Obj_Hnd> siteObjects;
        siteObjects.MakeEmpty();
        ExportBuildings(*builder_, site_, IFC_Axis2Placement(builder_->GetWorldPlacement()),
                        siteObjects);
        return siteObjects;
    }
    template <class Handle>
    Handle Numbered(std::uint32_t n) {
        return InstanceNumbered<Handle>(file_, n);
    }
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const HostReportLine& line : host_.State().reportWindow) lines.push_back(line.text);
        return lines;
    }
    // The storeys that the building's relations contain, by instance number.
    static std::vector<std::uint32_t> ContainedNumbers(const IFC_Obj_Hnd& container) {
        std::vector<std::uint32_t> numbers;
        for (IFC_ISet<IFC_RelContains_Hnd> rels(container.GetContains()); rels.HasCurrent();
             rels.Next()) {
            IFC_RelContains_Hnd rel;
            rels.Current(rel);
            for (IFC_IList<IFC_Obj_Hnd> it(rel.GetRelatedObjects()); it.HasCurrent(); it.Next()) {
                IFC_Obj_Hnd object;
                it.Current(object);
                numbers.push_back(object.GetNumber());
            }
        }
        return numbers;
    }
    static double LocationZ(const IFC_BldgStorey_Hnd& storey) {
        const IFC_Axis2Placement3D_Hnd frame(
            storey.GetLocalPlacement().GetRelativePlacement().Reference().Instance());
        IFC_Real z;
        frame.GetLocation().GetCoordinates().GetAt(z, 2);
        return z.value;
    }

    std::unique_ptr<CXExportBuilder> builder_ =
        std::make_unique<CXExportBuilder>(&file_, nullptr, nullptr);
    IFC_Site_Hnd site_;
};

TEST_F(SpatialExportTest, ANewFileGetsOneBuildingAndAStoreyPerHostStorey) {
    SetHostStoreys({0.0, 3.0});
    CreateOwnerHistory(*builder_);
    const xL<IFC_Obj_Hnd> siteObjects = ExportIntoSite();
    ASSERT_EQ(siteObjects.Count(), 1u);
    const std::string data = Data();
    const std::pair<std::uint32_t, const char*> records[] = {
        {9, "IFCLOCALPLACEMENT('00001000000000000000',#4,#8)"},
        {10, "IFCBUILDING('00002000000000000000',#3,(),(),(),#9,$,$,$,.BUILDING.,$,$,$)"},
        {11, "IFCAXIS2PLACEMENT3D(#7,#6,#5)"},
        {12, "IFCLOCALPLACEMENT('00003000000000000000',#10,#11)"},
        {13, "IFCBUILDINGSTOREY('00004000000000000000',#3,(),(),(),#12,$,$,$,.BUILDINGSTOREY.,0.,"
             "$,$,$)"},
        {14, "IFCCARTESIANPOINT((0.,0.,3000.))"},
        {15, "IFCAXIS2PLACEMENT3D(#14,#6,#5)"},
        {16, "IFCLOCALPLACEMENT('00005000000000000000',#10,#15)"},
        {17, "IFCBUILDINGSTOREY('00006000000000000000',#3,(),(),(),#16,$,$,$,.BUILDINGSTOREY.,"
             "3000.,$,$,$)"},
        {18, "IFCRELCONTAINS('00007000000000000000',#3,(),.T.,.F.,#10,(#13,#17),"
             ".BUILDINGCONTAINER.,.T.)"},
        {19, ""},
    };
    for (const auto& [number, record] : records) EXPECT_EQ(Record(data, number), record) << number;
    EXPECT_EQ(Record(data, 7), "IFCCARTESIANPOINT((0.,0.,0.))") << "the shared origin";
    tectora::Handle entries = nullptr;
    ASSERT_EQ(GetStoreyTable(&entries), 2);
    EXPECT_EQ(FindStoreyHandle(&entries, 1).GetNumber(), 17u) << "registered under its number";
    FreeStoreyTable(&entries);
}

// Two buildings; the first holds storey #36 at 0 (its frame on the shared origin #1) and #40 at
// 3000 (its frame's axis #6) with a proxy in it. `elevation40` is #40's Elevation.
std::string TwoBuildings(const char* elevation40) {
    return std::string(
               "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
               "#2=IFCDIRECTION((0.,0.,1.));\n"
               "#3=IFCDIRECTION((1.,0.,0.));\n"
               "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n"
               "#5=IFCLOCALPLACEMENT('LP00000000000000000B',$,#4);\n"
               "#6=IFCDIRECTION((0.,0.,1.));\n"
               "#7=IFCOWNERHISTORY(9,2,'Other','Office',$);\n"
               "#10=IFCBUILDING('B1000000000000000000',#7,(),(),(),#5,$,$,$,.BUILDING.,$,$,$);\n"
               "#11=IFCBUILDING('B2000000000000000000',#7,(),(),(),#5,$,$,$,.BUILDING.,$,$,$);\n"
               "#30=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n"
               "#31=IFCLOCALPLACEMENT('LP0000000000000000S0',#5,#30);\n"
               "#36=IFCBUILDINGSTOREY('S0000000000000000036',#7,(),(),(),#31,$,$,$,"
               ".BUILDINGSTOREY.,0.,$,$,$);\n"
               "#37=IFCCARTESIANPOINT((0.,0.,3000.));\n"
               "#38=IFCAXIS2PLACEMENT3D(#37,#6,#3);\n"
               "#39=IFCLOCALPLACEMENT('LP0000000000000000S1',#5,#38);\n"
               "#40=IFCBUILDINGSTOREY('S0000000000000000040',#7,(),(),(),#39,$,$,$,"
               ".BUILDINGSTOREY.,") +
           elevation40 +
           ",2800.,50.,120.);\n"
           "#41=IFCPROXY('P0000000000000000041',#7,(),(),(),.PRODUCT.,$,$);\n"
           "#42=IFCRELCONTAINS('C0000000000000000042',#7,(),.T.,.F.,#40,(#41),"
           ".BUILDINGSTOREYCONTAINER.,.T.);\n"
           "#43=IFCRELCONTAINS('C0000000000000000043',#7,(),.T.,.F.,#10,(#36,#40),"
           ".BUILDINGCONTAINER.,.T.);\n";
}

TEST_F(SpatialExportTest, AStoreyNamedAfterItsInstanceIsMovedWithANewLocation) {
    ReadModel(TwoBuildings("3000."));
    SetHostStoreys({0.0, 3.2}, {"Ifc_Storey{#36}", "Ifc_Storey{#40}"});
    CreateOwnerHistory(*builder_);
    const xL<IFC_Obj_Hnd> siteObjects = ExportIntoSite();

    EXPECT_EQ(siteObjects.Count(), 0u) << "the model's building is used";
    const IFC_BldgStorey_Hnd moved = Numbered<IFC_BldgStorey_Hnd>(40);
    EXPECT_EQ(moved.GetElevation(), 3200.0);
    EXPECT_EQ(LocationZ(moved), 3200.0);
    EXPECT_NE(IFC_Axis2Placement3D_Hnd(Numbered<IFC_Hnd>(38).Instance()).GetLocation(),
              Numbered<IFC_CartesianPoint_Hnd>(37)) << "a new point";
    EXPECT_EQ(moved.GetCalcTotalHeight(), IFC_Real::kUnset);
    EXPECT_EQ(moved.GetCalcTotalArea(), IFC_Real::kUnset);
    EXPECT_EQ(moved.GetCalcTotalVolume(), IFC_Real::kUnset);
    EXPECT_EQ(moved.GetProjectId().Text(), std::string("S0000000000000000040"));
    EXPECT_FALSE(IsDeletedObject(moved));
    EXPECT_FALSE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(41))) << "its contents stay";
    EXPECT_EQ(ContainedNumbers(Numbered<IFC_Obj_Hnd>(10)), (std::vector<std::uint32_t>{36, 40}));
    EXPECT_TRUE(ContainedNumbers(Numbered<IFC_Obj_Hnd>(11)).empty()) << "the second building";
}

// A storey of the site's second building that the host still has is matched where it is, by
// its name or its elevation, measured from its own building (placed 1000 up): it is
// neither copied into the first building nor marked deleted, and no new storey takes its id.
TEST_F(SpatialExportTest, AStoreyOfAnotherBuildingStaysInItsOwnBuilding) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"by name", {"Ifc_Storey{#36}", "Ifc_Storey{#50}"}},
        {"by elevation", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadModel(TwoBuildings("3000.") +
                  "#44=IFCCARTESIANPOINT((0.,0.,1000.));\n"
                  "#45=IFCAXIS2PLACEMENT3D(#44,#2,#3);\n"
                  "#46=IFCLOCALPLACEMENT('LP0000000000000000B2',$,#45);\n"
                  "#47=IFCBUILDING('B3000000000000000000',#7,(),(),(),#46,$,$,$,.BUILDING.,$,$,"
                  "$);\n"
                  "#48=IFCCARTESIANPOINT((0.,0.,5000.));\n"
                  "#54=IFCAXIS2PLACEMENT3D(#48,#2,#3);\n"
                  "#49=IFCLOCALPLACEMENT('LP0000000000000000S5',#46,#54);\n"
                  "#50=IFCBUILDINGSTOREY('S0000000000000000050',#7,(),(),(),#49,$,$,$,"
                  ".BUILDINGSTOREY.,5000.,$,$,$);\n"
                  "#51=IFCRELCONTAINS('C0000000000000000051',#7,(),.T.,.F.,#47,(#50),"
                  ".BUILDINGCONTAINER.,.T.);\n"
                  "#52=IFCSITE('SITE1000000000000000',#7,(),(),(),#5,$,$,$,.BUILDINGSITE.,"
                  "(52,21,0),(4,53,0),0.,$,$);\n"
                  "#53=IFCRELCONTAINS('C0000000000000000053',#7,(),.T.,.F.,#52,(#10,#47),"
                  ".SITECONTAINER.,.T.);\n");
        // #50 stands 5000 above #47, which stands at 1000, as its Elevation says.
        SetHostStoreys({0.0, 5.0}, c.names);
        CreateOwnerHistory(*builder_);
        ExportIntoSite();

        EXPECT_EQ(ContainedNumbers(Numbered<IFC_Obj_Hnd>(10)),
                  (std::vector<std::uint32_t>{36, 40}));
        EXPECT_EQ(ContainedNumbers(Numbered<IFC_Obj_Hnd>(47)), std::vector<std::uint32_t>{50});
        EXPECT_FALSE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(50)));
        EXPECT_TRUE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(40))) << "the host has no storey at 3000";
        const IFC_BldgStorey_Hnd kept = Numbered<IFC_BldgStorey_Hnd>(50);
        EXPECT_EQ(kept.GetElevation(), 5000.0);
        EXPECT_EQ(LocationZ(kept), 5000.0) << "measured from its own building, at 1000";
        for (const std::string& line : ReportLines()) {
            EXPECT_EQ(line.find("BuildingStorey #50"), std::string::npos) << line;
        }
    }
}

TEST_F(SpatialExportTest, TheSharedOriginNeverMovesWithAStorey) {
    ReadModel(TwoBuildings("3000."));
    SetHostStoreys({0.5, 3.0}, {"Ifc_Storey{#36}", "Ifc_Storey{#40}"});
    CreateOwnerHistory(*builder_);
    ExportIntoSite();

    EXPECT_EQ(LocationZ(Numbered<IFC_BldgStorey_Hnd>(36)), 500.0);
    EXPECT_EQ(Numbered<IFC_BldgStorey_Hnd>(36).GetElevation(), 500.0);
    IFC_Real z;
    Numbered<IFC_CartesianPoint_Hnd>(1).GetCoordinates().GetAt(z, 2);
    EXPECT_EQ(z.value, 0.0);
    EXPECT_EQ(LocationZ(Numbered<IFC_BldgStorey_Hnd>(40)), 3000.0) << "not moved";
}

// A storey whose Elevation touches the host level at the file's raster is matched, in a file of
// millimetres as in one of metres; one that does not is replaced by a new storey and marked
// deleted with its contents.
TEST_F(SpatialExportTest, UnnamedHostStoreysAreMatchedByElevation) {
    struct Case {
        const char* elevation40;
        double level;
        bool kept;
    };
    const Case cases[] = {
        {"3000.000001", 3.0, true},
        // The host storey a micrometre higher: a thousandth of the file's millimetre.
        {"3000.", 3.000001, true},
        {"3000.", 3.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation40);
        ReadModel(TwoBuildings(c.elevation40));
        builder_->applicationNumber = 3;
        SetHostStoreys({0.0, c.level});
        CreateOwnerHistory(*builder_);
        ExportIntoSite();
        const std::vector<std::uint32_t> contained = ContainedNumbers(Numbered<IFC_Obj_Hnd>(10));
        EXPECT_EQ(contained.size(), c.kept ? 2u : 3u);
        EXPECT_EQ(IsDeletedObject(Numbered<IFC_Obj_Hnd>(40)), !c.kept);
        EXPECT_EQ(IsDeletedObject(Numbered<IFC_Obj_Hnd>(41)), !c.kept);
        EXPECT_FALSE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(36)));
        if (c.kept) continue;
        const IFC_OwnerHistory_Hnd history = Numbered<IFC_Obj_Hnd>(40).GetOwnerHistory();
        EXPECT_EQ(history.GetOwningActor(), 9) << "the foreign owner stays";
        EXPECT_EQ(history.GetOwningApplication(), 3);
        EXPECT_STREQ(history.GetApplicationId().Text(), "Other");
        EXPECT_STREQ(history.GetOwnerDescriptor().Text(), "Office");
        EXPECT_EQ(history.GetAuditTrail().GetDeletingUser(), 1);
        EXPECT_EQ(history.GetAuditTrail().GetDeletingApplication(), 3);
    }
}

TEST_F(SpatialExportTest, AnEmptyStoreyTableMarksEveryStoreyDeleted) {
    ReadModel(TwoBuildings("3000."));
    SetHostStoreys({});
    CreateOwnerHistory(*builder_);
    ExportIntoSite();
    for (std::uint32_t n : {36u, 40u, 41u}) EXPECT_TRUE(IsDeletedObject(Numbered<IFC_Obj_Hnd>(n)));
}

// The frame of #40: its axis and its location; the warnings expected when it moves to 3.2.
TEST_F(SpatialExportTest, AMovedStoreyWarnsOfAFrameItCannotTrust) {
    struct Case {
        const char* axis;
        const char* location;
        std::vector<std::string> warnings;
    };
    const std::string elevation = "False assumption at BuildingStorey #40: Elevation (2500.000000) !";
    const std::string zAxis =
        "False assumption at BuildingStorey #40: Local and Global Z direction is different !";
    const Case cases[] = {
        {"(0.,0.,1.)", "(5.,0.,3000.)", {}},
        {"(0.,0.,1.)", "(0.,0.,2500.)", {elevation}},
        {"(0.,0.,-1.)", "(0.,0.,3000.)", {zAxis}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis + std::string(c.location));
        host_.State().reportWindow.clear();
        std::string data = TwoBuildings("3000.");
        data.replace(data.find("#6=IFCDIRECTION((0.,0.,1.))"), 27,
                     std::string("#6=IFCDIRECTION(") + c.axis + ")");
        data.replace(data.find("#37=IFCCARTESIANPOINT((0.,0.,3000.))"), 36,
                     std::string("#37=IFCCARTESIANPOINT(") + c.location + ")");
        ReadModel(data);
        SetHostStoreys({0.0, 3.2}, {"Ifc_Storey{#36}", "Ifc_Storey{#40}"});
        CreateOwnerHistory(*builder_);
        ExportIntoSite();
        std::vector<std::string> warnings;
        for (const std::string& line : ReportLines()) {
            if (line.find("False assumption") != std::string::npos) warnings.push_back(line);
        }
        EXPECT_EQ(warnings.size(), c.warnings.size());
        for (std::size_t i = 0; i < warnings.size() && i < c.warnings.size(); ++i) {
            EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << warnings[i];
        }
        EXPECT_EQ(Numbered<IFC_BldgStorey_Hnd>(40).GetElevation(), 3200.0);
    }
}

std::int32_t gExported = 0;

// Appends a proxy for each element it is given; the lamp exporter fails.
std::int16_t ExportAsProxy(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                           const IFC_BldgStorey_Hnd&, xL<IFC_Obj_Hnd>& storeyObjects) {
    ++gExported;
    storeyObjects.Add(NewProxy(*builder.GetFile(), NewGlobalId(), builder.OwnerHistory(), {}, {}, {},
                               1, {}, {}));
    return GetRecordType(records, i) == LampTypeId() ? static_cast<std::int16_t>(-1) : 0;
}

// An element of the type on the storey, which the host's table need not list.
void CreateHostElement(std::int32_t type, std::int16_t storeyIndex) {
    ElemRecords records = AllocRecords(1);
    SetCurrentStorey(storeyIndex);
    ASSERT_TRUE(GetElementDefaults(records, 0, type, false));
    WriteRecordField<std::uint16_t>(GetRecordPtr(records, 0)->element, ElementField::kStorey,
                                    static_cast<std::uint16_t>(storeyIndex));
    ASSERT_EQ(CreateRecordElement(records, 0), 0);
    FreeRecords(&records);
}

TEST_F(SpatialExportTest, AStoreysElementsGoThroughTheirExportersIntoItsContainment) {
    SetHostStoreys({0.0, 3.0});
    CreateHostElement(ObjectTypeId(), 0);
    CreateHostElement(ObjectTypeId(), 1);
    CreateHostElement(LampTypeId(), 0);
    CreateHostElement(ColumnTypeId(), 0);
    InstallElementExporter(ObjectTypeId(), &ExportAsProxy);
    gExported = 0;
    CreateOwnerHistory(*builder_);
    const IFC_BldgStorey_Hnd storey =
        NewBuildingStorey(file_, IFC_String("S"), builder_->OwnerHistory(), {}, {}, {}, {}, {}, {},
                          {}, 1, 0.0, {}, {}, {});
    CXElementsForSave filter;
    xL<IFC_Obj_Hnd> objects;
    objects.MakeEmpty();
    EXPECT_TRUE(ExportStoreyElements(*builder_, 0, storey, objects, filter))
        << "a column without exporter succeeds";
    EXPECT_EQ(gExported, 1) << "only the object of storey 0";

    InstallElementExporter(LampTypeId(), &ExportAsProxy);
    EXPECT_FALSE(ExportStoreyElements(*builder_, 0, storey, objects, filter));
    EXPECT_EQ(gExported, 3) << "a failure stops no other type";
    EXPECT_EQ(objects.Count(), 2u) << "the product of the failed lamp is taken from the list";
    InstallElementExporter(kElementTableCount + 100, &ExportAsProxy);
}

TEST_F(SpatialExportTest, AnElementOnAStoreyTheHostDoesNotListIsReportedLeftOut) {
    SetHostStoreys({0.0});
    CreateHostElement(ObjectTypeId(), 0);
    CreateHostElement(ObjectTypeId(), 1);
    InstallElementExporter(ObjectTypeId(), &ExportAsProxy);
    gExported = 0;
    CreateOwnerHistory(*builder_);
    ExportIntoSite();
    EXPECT_EQ(gExported, 1) << "only the object of the listed storey is written";
    std::vector<std::string> leftOut;
    for (const std::string& line : ReportLines()) {
        if (line.find("left out of the file") != std::string::npos) leftOut.push_back(line);
    }
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_NE(leftOut[0].find("Warning: The host object 2 "), std::string::npos) << leftOut[0];
    EXPECT_NE(leftOut[0].find("stands on storey 1, which the project does not have"),
              std::string::npos)
        << leftOut[0];
}

}  // namespace
