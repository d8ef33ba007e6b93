// Tests of the spatial-structure import walks: project, site, buildings and storeys into host
// storeys, the storey level warnings, deleted objects and the identities kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../ImportModelTest.h"
#include "addon/elements/Storeys.h"
#include "exchange/identity/UserData.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/drivers/ProjectImport.h"

namespace {

using SpatialImportTest = ImportModelTest;

// The kind and number of the UserData attached to the instance; {0, 0} without one.
std::pair<std::uint32_t, std::uint32_t> UserDataOf(const IFC_Hnd& handle) {
    const UserData* data = FindUserData(handle);
    if (data == nullptr) return {0, 0};
    return {data->Kind(), data->InstanceNumber()};
}

// A building #6 whose placement lies at baseZ (millimetres) and a storey #10 of that Elevation
// placed storeyZ above it; the building contains the storey when `contained` is set.
std::string StoreyData(const char* baseZ, const char* elevation, const char* storeyZ,
                       bool contained) {
    std::string data =
        std::string("#1=IFCCARTESIANPOINT((0.,0.,") + baseZ +
        "));\n#2=IFCDIRECTION((0.,0.,1.));\n#3=IFCDIRECTION((1.,0.,0.));\n"
        "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n#5=IFCLOCALPLACEMENT('2sLevels000000000001',$,#4);\n"
        "#6=IFCBUILDING('2sLevels000000000002',#11,(),(),(),#5,$,$,$,.BUILDING.,$,$,$);\n"
        "#7=IFCCARTESIANPOINT((0.,0.," +
        storeyZ +
        "));\n#8=IFCAXIS2PLACEMENT3D(#7,#2,#3);\n"
        "#9=IFCLOCALPLACEMENT('2sLevels000000000003',#6,#8);\n"
        "#10=IFCBUILDINGSTOREY('2sLevels000000000004',#11,(),(),(),#9,$,$,$,.BUILDINGSTOREY.," +
        elevation + ",3000.,$,$);\n#11=IFCOWNERHISTORY(1,1,'TEST',$,$);\n";
    if (contained) {
        data +=
            "#12=IFCRELCONTAINS('2sLevels000000000005',#11,(),.F.,.F.,#6,(#10),"
            ".BUILDINGCONTAINER.,.T.);\n";
    }
    return data;
}

TEST_F(SpatialImportTest, TheProjectWalkMakesOneHostStoreyPerStoreyAtItsLevel) {
    ReadFixture("two-storeys.ifc");
    GetProjectData();
    CXImportContext context;
    context.project = First<IFC_Project_Hnd>();
    ImportProject(context);

    ASSERT_EQ(HostStoreys().size(), 2u);
    EXPECT_EQ(HostStoreys()[0].index, 0);
    EXPECT_EQ(HostStoreys()[0].level, 0.0);
    EXPECT_EQ(HostStoreys()[0].name, "Ifc_Storey{#21}");
    EXPECT_EQ(HostStoreys()[1].index, 1);
    EXPECT_EQ(HostStoreys()[1].level, 3.0);
    EXPECT_EQ(HostStoreys()[1].name, "Ifc_Storey{#25}");
    EXPECT_EQ(ReportLines(), std::vector<std::string>{}) << "no building or container warning";

    using Marks = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(UserDataOf(context.project), Marks(52, 15));
    EXPECT_EQ(UserDataOf(context.site), Marks(50, 17));
    EXPECT_EQ(UserDataOf(context.building), Marks(42, 19));
    EXPECT_EQ(UserDataOf(Number<IFC_Hnd>(21)), Marks(51, 21));
    EXPECT_EQ(UserDataOf(context.storey), Marks(51, 25));

    const CXProjectData* data = FindProjectData();
    ASSERT_EQ(data->storeys.Count(), 2);
    EXPECT_STREQ(data->storeys.GetAt(0).globalId.CStr(), "2sTwoStoreys00000007");
    EXPECT_EQ(data->storeys.GetAt(0).elevation, 0.0);
    EXPECT_STREQ(data->storeys.GetAt(1).globalId.CStr(), "2sTwoStoreys00000009");
    EXPECT_EQ(data->storeys.GetAt(1).elevation, 3.0) << "in metres, whatever the file's unit";
    EXPECT_STREQ(data->buildings.GetAt(0).globalId.CStr(), "2sTwoStoreys00000005");
    EXPECT_STREQ(data->sites.GetAt(0).globalId.CStr(), "2sTwoStoreys00000003");
}

struct LevelCase {
    const char* name;
    const char* baseZ;
    const char* elevation;
    const char* storeyZ;
    bool withBuilding;
    bool contained;
    double level;
    std::vector<std::string> lines;
};

class StoreyLevelTest : public ImportModelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(StoreyLevelTest, AStoreyTakesItsPlacedHeightAndWarnsWhenItsElevationDiffers) {
    const LevelCase& c = GetParam();
    ReadData(StoreyData(c.baseZ, c.elevation, c.storeyZ, c.contained));
    CXImportContext context;
    if (c.withBuilding) context.building = Number<IFC_Bldg_Hnd>(6);
    context.storey = Number<IFC_BldgStorey_Hnd>(10);
    ImportStorey(context);

    EXPECT_EQ(ReportLines(), c.lines);
    const HostStorey* made = nullptr;
    for (const HostStorey& storey : HostStoreys()) {
        if (storey.name == "Ifc_Storey{#10}") made = &storey;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->level, c.level, 1e-12);
    // The storey's elements were read over its base; the frame goes back when the walk ends.
    EXPECT_EQ(GetStoreyFrameBase(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Millimetres, StoreyLevelTest,
    ::testing::Values(
        LevelCase{"ElevationAsPlaced", "0.", "3000.", "3000.", true, true, 3.0, {}},
        LevelCase{"ElevationOverridden",
                  "0.",
                  "0.",
                  "2800.",
                  true,
                  true,
                  2.8,
                  {"Warning: Elevation overridden for BuildingStorey #10 from 0.000000 to "
                   "2.800000 !\r"}},
        LevelCase{"BaseFromTheOneContainer", "1000.", "3000.", "3000.", false, true, 3.0, {}},
        LevelCase{"NoBuildingNoContainer",
                  "0.",
                  "0.",
                  "0.",
                  false,
                  false,
                  0.0,
                  {"Warning: More than one BaseContainer found for BuildingStorey #10 (n = 0,  "
                   "n != 1)!\r"}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(SpatialImportTest, AnOverriddenStoreyKeepsItsIdentityUnderItsHostLevel) {
    ReadData(StoreyData("0.", "2950.", "3000.", true));
    GetProjectData();
    CXImportContext context;
    context.building = Number<IFC_Bldg_Hnd>(6);
    context.storey = Number<IFC_BldgStorey_Hnd>(10);
    ImportStorey(context);

    // A later save looks the storey up at the host storey's level, 3.0 m.
    const IFC_String found = GetStoreyGlobalId(3.0);
    ASSERT_TRUE(found.IsSet());
    EXPECT_EQ(std::string(found.View()), "2sLevels000000000004");
}

TEST_F(SpatialImportTest, OnlyAnObjectWhoseAuditTrailSetsAllThreeDeletionFieldsIsDeleted) {
    // Storeys #20 to #22 in building #6, owned by histories without trail, with a trail that
    // sets date and user, and with one that sets all three.
    ReadData(StoreyData("0.", "0.", "0.", false) +
             "#13=IFCAUDITTRAIL(1,5,1,2,1,$,0,());\n"
             "#14=IFCAUDITTRAIL(1,5,1,2,1,3,0,());\n"
             "#15=IFCOWNERHISTORY(1,1,'TEST',$,#13);\n"
             "#16=IFCOWNERHISTORY(1,1,'TEST',$,#14);\n"
             "#20=IFCBUILDINGSTOREY('2sLevels000000000020',#11,(),(),(),#9,$,$,$,"
             ".BUILDINGSTOREY.,0.,3000.,$,$);\n"
             "#21=IFCBUILDINGSTOREY('2sLevels000000000021',#15,(),(),(),#9,$,$,$,"
             ".BUILDINGSTOREY.,0.,3000.,$,$);\n"
             "#22=IFCBUILDINGSTOREY('2sLevels000000000022',#16,(),(),(),#9,$,$,$,"
             ".BUILDINGSTOREY.,0.,3000.,$,$);\n"
             "#24=IFCRELCONTAINS('2sLevels000000000024',#11,(),.F.,.F.,#6,(#22,#21),"
             ".BUILDINGCONTAINER.,.T.);\n");
    EXPECT_FALSE(IsDeletedObject(Number<IFC_Obj_Hnd>(20)));
    EXPECT_FALSE(IsDeletedObject(Number<IFC_Obj_Hnd>(21)));
    EXPECT_TRUE(IsDeletedObject(Number<IFC_Obj_Hnd>(22)));
    EXPECT_FALSE(IsDeletedObject(IFC_Obj_Hnd()));

    CXImportContext context;
    context.building = Number<IFC_Bldg_Hnd>(6);
    ImportContainment(context);
    ASSERT_EQ(HostStoreys().size(), 1u);
    EXPECT_EQ(HostStoreys()[0].name, "Ifc_Storey{#21}");
    EXPECT_EQ(UserDataOf(Number<IFC_Hnd>(22)).first, 0u) << "the deleted storey is not touched";
}

}  // namespace
