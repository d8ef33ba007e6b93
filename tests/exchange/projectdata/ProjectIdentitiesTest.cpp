// Tests of the identities kept with the project data: taken from files, made for exports and
// matched against the current IFC file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../ProjectDataTestHost.h"
#include "entities/IFC151Creators.gen.h"
#include "entities/IFC151Exchange.h"
#include "exchange/file/ImportFile.h"
#include "exchange/projectdata/ProjectIdentities.h"

namespace project_identities_test {

namespace {

const std::string kProjectId = "0000100IC52L/TM3knGc";
const std::string kSiteId = "1111100IC52L/TM3knGc";
const std::string kBuildingId = "3333300IC52L/TM3knGc";
const std::string kStoreyId = "2222200IC52L/TM3knGc";

// A file holding a project, a site, a building and a storey at elevation 120, all owned by an
// OwnerHistory described "Lintel".
class ProjectIdentitiesTest : public ProjectDataTest {
protected:
    void SetUp() override {
        ProjectDataTest::SetUp();
        IFC_InstallIfc151Exchange();
        const IFC_OwnerHistory_Hnd owner =
            NewOwnerHistory(file_, 1, 1, {}, IFC_String("Lintel"), {});
        project_ =
            NewProject(file_, IFC_String(kProjectId), owner, {}, {}, {}, {}, {}, {}, {}, {}, {});
        site_ = NewSite(file_, IFC_String(kSiteId), owner, {}, {}, {}, {}, {}, {}, {}, 0, {}, {},
                        0.0, 0.0, 0.0);
        building_ = NewBuilding(file_, IFC_String(kBuildingId), owner, {}, {}, {}, {}, {}, {}, {},
                                0, 0.0, 0.0, 0.0);
        storey_ = NewBuildingStorey(file_, IFC_String(kStoreyId), owner, {}, {}, {}, {}, {}, {}, {},
                                    0, 120.0, 0.0, 0.0, 0.0);
    }
    void TearDown() override {
        SetImportFile(nullptr);
        ProjectDataTest::TearDown();
    }

    FI2File file_{nullptr, 0, 0};
    IFC_Project_Hnd project_;
    IFC_Site_Hnd site_;
    IFC_Bldg_Hnd building_;
    IFC_BldgStorey_Hnd storey_;
};

std::string Text(const IFC_String& text) {
    return text.IsSet() ? std::string(text.View()) : "<unset>";
}

TEST_F(ProjectIdentitiesTest, ProjectSiteAndBuildingKeepTheirFirstIdentityUntilAnImport) {
    EXPECT_EQ(Text(GetSiteGlobalId()), "<unset>") << "no project data yet";
    const std::string made = Text(GetProjectGlobalId());
    EXPECT_EQ(made.size(), 20u);
    EXPECT_EQ(Text(GetProjectGlobalId()), made);
    UpdateProjectIdentity(project_);
    EXPECT_EQ(Text(GetProjectGlobalId()), made) << "a stored identity stays";
    const std::string site = Text(GetSiteGlobalId());
    EXPECT_EQ(Text(GetSiteGlobalId()), site);

    FreeProjectData();  // what an import does first
    UpdateSiteIdentity(site_);
    EXPECT_EQ(FindProjectData(), nullptr);
    UpdateProjectIdentity(project_);
    UpdateSiteIdentity(site_);
    UpdateBuildingIdentity(building_);
    EXPECT_EQ(Text(GetProjectGlobalId()), kProjectId);
    EXPECT_EQ(Text(GetSiteGlobalId()), kSiteId);
    EXPECT_EQ(Text(GetBuildingGlobalId()), kBuildingId);
    EXPECT_STREQ(FindProjectData()->projects.GetAt(0).secondText.CStr(), "Lintel");

    FreeProjectData();
    IFC_Project_Hnd deleted = project_;
    deleted.MarkDeleted();
    UpdateProjectIdentity(deleted);
    const CXObjectData& identity = FindProjectData()->projects.GetAt(0);
    EXPECT_NE(std::string(identity.globalId.CStr()), kProjectId);
    EXPECT_EQ(identity.secondText.Length(), 38) << "the GUID text of the new GlobalId";
}

TEST_F(ProjectIdentitiesTest, StoredStoreyGoesToOneStoreyPerExport) {
    EXPECT_EQ(Text(GetStoreyGlobalId(0.12)), "<unset>");
    GetProjectData();
    UpdateStoreyIdentity(storey_);
    UpdateStoreyIdentity(storey_);
    ASSERT_EQ(FindProjectData()->storeys.Count(), 1);
    EXPECT_DOUBLE_EQ(FindProjectData()->storeys.GetAt(0).elevation, 0.12)
        << "120 mm held in metres";

    std::string first[3];
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ResetStoreyGlobalIdHandOut();
        const std::string ids[3] = {Text(GetStoreyGlobalId(0.12)),
                                    Text(GetStoreyGlobalId(0.120000001)),
                                    Text(GetStoreyGlobalId(0.24))};
        EXPECT_EQ(ids[0], kStoreyId);
        EXPECT_NE(ids[1], ids[0]) << "two storeys of one export never share a GlobalId";
        EXPECT_NE(ids[2], ids[1]);
        if (round == 1) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(ids[k], first[k]);
        }
        for (int k = 0; k < 3; ++k) first[k] = ids[k];
    }
    EXPECT_EQ(FindProjectData()->storeys.Count(), 3);

    storey_.SetElevation(360.0);
    UpdateStoreyIdentity(storey_);
    EXPECT_EQ(FindProjectData()->storeys.Count(), 4) << "same GlobalId at another elevation";
}

TEST_F(ProjectIdentitiesTest, StoredIdentitiesMatchTheCurrentFileOnlyWhenAllAreInIt) {
    EXPECT_FALSE(StoredIdentitiesMatchImportFile()) << "no project data";
    GetProjectData();
    EXPECT_FALSE(StoredIdentitiesMatchImportFile()) << "no current file";
    SetImportFile(&file_);
    EXPECT_EQ(GetImportFile(), &file_);
    EXPECT_TRUE(StoredIdentitiesMatchImportFile()) << "nothing stored";

    UpdateProjectIdentity(project_);
    UpdateSiteIdentity(site_);
    UpdateBuildingIdentity(building_);
    UpdateStoreyIdentity(storey_);
    EXPECT_TRUE(StoredIdentitiesMatchImportFile());

    FindProjectData()->storeys.GetAt(0).elevation = 7.0;
    EXPECT_TRUE(StoredIdentitiesMatchImportFile()) << "storeys match by GlobalId alone";

    CXBuildingStoreyData missing;
    missing.globalId.Assign("9999900IC52L/TM3knGc");
    FindProjectData()->storeys.Append(missing);
    EXPECT_FALSE(StoredIdentitiesMatchImportFile());

    FindProjectData()->storeys.Pop(nullptr);
    FindProjectData()->sites.GetAt(0).globalId.Assign(kBuildingId.c_str());
    EXPECT_FALSE(StoredIdentitiesMatchImportFile()) << "a building's GlobalId is no site's";
}

// The open notes the instance number each storey had, which the name of its host storey holds;
// a save's record of a storey, and a storey of another number, give none.
TEST_F(ProjectIdentitiesTest, AnOpenedStoreyIsFoundByTheNumberTheOpenReadItUnder) {
    const std::uint32_t number = storey_.GetNumber();
    EXPECT_EQ(Text(FindOpenedStoreyGlobalId(number)), "<unset>") << "no project data";
    GetProjectData();
    UpdateStoreyIdentity(storey_);
    EXPECT_EQ(Text(FindOpenedStoreyGlobalId(number)), "<unset>") << "a save's record";
    EXPECT_EQ(FindOpenedStoreyNumber(IFC_String(kStoreyId)), 0u);

    UpdateStoreyIdentity(storey_, 0.12);
    EXPECT_EQ(FindProjectData()->storeys.Count(), 1) << "the identity is the one stored";
    EXPECT_EQ(Text(FindOpenedStoreyGlobalId(number)), kStoreyId);
    EXPECT_EQ(FindOpenedStoreyNumber(IFC_String(kStoreyId)), number);
    EXPECT_EQ(Text(FindOpenedStoreyGlobalId(number + 1)), "<unset>");
    EXPECT_EQ(Text(FindOpenedStoreyGlobalId(0)), "<unset>");
    EXPECT_EQ(FindOpenedStoreyNumber(IFC_String(kSiteId)), 0u);
    EXPECT_EQ(FindOpenedStoreyNumber(IFC_String()), 0u);
}

// Storeys the open noted in two buildings share a level only where the host made one storey of
// them: one level by the same-value rule, not two host storeys five micrometres apart.
TEST_F(ProjectIdentitiesTest, StoreysShareALevelOnlyAtTheHostStoreysOwnLevel) {
    const IFC_OwnerHistory_Hnd owner = storey_.GetOwnerHistory();
    const IFC_Bldg_Hnd other = NewBuilding(file_, IFC_String("4444400IC52L/TM3knGc"), owner, {},
                                           {}, {}, {}, {}, {}, {}, 0, 0.0, 0.0, 0.0);
    const IFC_BldgStorey_Hnd otherStorey =
        NewBuildingStorey(file_, IFC_String("5555500IC52L/TM3knGc"), owner, {}, {}, {}, {}, {},
                          {}, {}, 0, 120.0, 0.0, 0.0, 0.0);
    struct Case {
        double otherLevel;
        std::size_t shared;
    };
    const Case cases[] = {{3.0, 2u}, {3.0 * 1.2 / 1.2, 2u}, {3.000005, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherLevel);
        FreeProjectData();
        GetProjectData();
        NoteStoreyBuilding(storey_, 3.0, building_);
        NoteStoreyBuilding(otherStorey, c.otherLevel, other);
        EXPECT_EQ(FindSharedLevelStoreys(3.0).size(), c.shared);
    }
}

// The storeys an open made one host storey of are noted by their level; a storey the walk
// reaches twice (listed twice, or by two buildings) is one storey, which shares its level with
// none, and a free of the project data (as each open does first) forgets them all.
TEST_F(ProjectIdentitiesTest, AStoreyNotedTwiceSharesItsLevelOnlyWithAnother) {
    GetProjectData();
    NoteStoreyBuilding(storey_, 1.2, building_);
    NoteStoreyBuilding(storey_, 1.2, building_);
    EXPECT_TRUE(FindSharedLevelStoreys(1.2).empty());

    const IFC_BldgStorey_Hnd other = NewBuildingStorey(file_, IFC_String(kSiteId), {}, {}, {}, {},
                                                       {}, {}, {}, {}, 0, 120.0, 0.0, 0.0, 0.0);
    NoteStoreyBuilding(other, 1.2, building_);
    EXPECT_EQ(FindSharedLevelStoreys(1.2).size(), 2u);
    EXPECT_TRUE(FindSharedLevelStoreys(4.2).empty());

    FreeProjectData();
    GetProjectData();
    EXPECT_TRUE(FindSharedLevelStoreys(1.2).empty());
}

}  // namespace

}  // namespace project_identities_test
