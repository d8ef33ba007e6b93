// Tests of the project data: the team, the source file and the block stored with the project.
#include <gtest/gtest.h>

#include <string>

#include "../ProjectDataBytes.h"
#include "../ProjectDataTestHost.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/projectdata/ProjectDataBlock.h"

namespace {

const std::string kProjectId = "0000100IC52L/TM3knGc";
const std::string kStoreyId = "2222200IC52L/TM3knGc";

std::string OrganisationOf(std::int32_t i) {
    ActorRecord record;
    return GetActor(GetActorsHandle(), i, &record) ? record.organisationName : "<none>";
}

CXObjectData IdentityOf(const std::string& globalId) {
    CXObjectData identity;
    identity.globalId.Assign(globalId.c_str());
    return identity;
}

using CXProjectDataTest = ProjectDataTest;

TEST_F(CXProjectDataTest, OneDefaultActorIsStoredIn1296Bytes) {
    EXPECT_TRUE(SaveProjectData(nullptr));
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->size(), 1296u);
    EXPECT_EQ(*Stored(), Tagged(Actors(1, DefaultActor()) + End()));
}

TEST_F(CXProjectDataTest, LoadGivesTheTeamToTheActorList) {
    EXPECT_EQ(GetActorsHandle(), nullptr);
    EXPECT_FALSE(LoadProjectData(false)) << "no block stored";

    ASSERT_TRUE(LoadProjectData(true));
    EXPECT_EQ(GetActorCount(GetActorsHandle()), 1);
    EXPECT_EQ(OrganisationOf(1), "Buiding Designer Office");

    Stored() = Tagged(Actors(2, Actor(2, 5, "", "Studio") + Actor(1, 9, "", "Owner")) + End());
    EXPECT_TRUE(LoadProjectData(false));
    EXPECT_EQ(GetActorCount(GetActorsHandle()), 1) << "a team already loaded stays";

    FreeProjectData();
    EXPECT_TRUE(LoadProjectData(false));
    EXPECT_EQ(GetActorCount(GetActorsHandle()), 2);
    EXPECT_EQ(OrganisationOf(2), "Owner");

    FreeProjectData();
    Stored() = Tagged(Section(101, 1284, Le32(0x7FFFFFFF) + DefaultActor()) + End());
    EXPECT_TRUE(LoadProjectData(false));
    EXPECT_EQ(GetActorCount(GetActorsHandle()), 0) << "records that do not fit are no team";
}

TEST_F(CXProjectDataTest, SaveThenReloadKeepsTeamSourceFileAndIdentities) {
    ASSERT_TRUE(LoadProjectData(true));
    Handle actors = GetActorsHandle();
    ActorRecord member;
    std::memset(&member, 0, sizeof member);
    member.kind = 1;
    std::strcpy(member.personName, "Ames");
    ASSERT_TRUE(AddActor(&actors, &member));
    GetProjectData()->actors = actors;
    CXProjectData& data = *GetProjectData();
    data.projects.Append(IdentityOf(kProjectId));
    CXBuildingStoreyData storey;
    storey.globalId.Assign(kStoreyId.c_str());
    storey.elevation = 3.0;
    data.storeys.Append(storey);
    char name[] = "house.ifc";
    char path[] = "/work/house.ifc";
    const FileNames names{name, path, 4, 5};
    ASSERT_TRUE(SaveProjectData(&names));
    EXPECT_EQ(Stored()->size(), 16u + 2 * 1272 + 356 + 32 + 40 + 8);

    data.sites.Append(IdentityOf(kStoreyId));
    ASSERT_TRUE(ReloadProjectData());
    const CXProjectData& reloaded = *FindProjectData();
    EXPECT_EQ(GetActorCount(reloaded.actors), 2);
    EXPECT_EQ(std::string(reloaded.sourceName.CStr()), "house.ifc");
    EXPECT_EQ(std::string(reloaded.sourcePath.CStr()), "/work/house.ifc");
    EXPECT_EQ(reloaded.sourceKind, 4);
    EXPECT_EQ(reloaded.sourceExtra, 5u);
    ASSERT_EQ(reloaded.projects.Count(), 1);
    EXPECT_EQ(std::string(reloaded.projects.GetAt(0).globalId.CStr()), kProjectId);
    EXPECT_EQ(reloaded.sites.Count(), 0) << "the unsaved site is gone";
    ASSERT_EQ(reloaded.storeys.Count(), 1);
    EXPECT_EQ(reloaded.storeys.GetAt(0).elevation, 3.0);

    FileNames out;
    ASSERT_TRUE(GetSourceFile(&out));
    EXPECT_STREQ(out.name, "house.ifc");
    EXPECT_EQ(out.kind, 4);
    EXPECT_FALSE(GetSourceFile(nullptr));
}

TEST_F(CXProjectDataTest, EmptyTeamStoresNothing) {
    ASSERT_TRUE(LoadProjectData(true));
    ASSERT_TRUE(SetActorCount(GetActorsHandle(), 0));
    EXPECT_FALSE(SaveProjectData(nullptr));
    EXPECT_FALSE(Stored());
}

TEST_F(CXProjectDataTest, RefusedBlockIsNoSuccess) {
    WriteAnswer() = tectora::APIERR_FAILURE;
    EXPECT_FALSE(SaveProjectData(nullptr));
    bmManager::FailAllocationsAfter(0);
    WriteAnswer() = 0;
    EXPECT_FALSE(SaveProjectData(nullptr)) << "the block cannot be made";
    bmManager::FailAllocationsAfter(-1);
    EXPECT_FALSE(Stored());
}

TEST_F(CXProjectDataTest, ReloadWithoutABlockLeavesNoObject) {
    GetProjectData();
    EXPECT_FALSE(ReloadProjectData());
    EXPECT_EQ(FindProjectData(), nullptr);
    FileNames out{nullptr, nullptr, 3, 3};
    EXPECT_TRUE(GetSourceFile(&out));
    EXPECT_EQ(out.name, nullptr);
    EXPECT_EQ(out.extra, 0u);
}

TEST_F(CXProjectDataTest, LoadAndReloadConvertABlockOfTheOtherByteOrder) {
    const std::string big =
        Tagged(Actors(2, DefaultActor(true) + Actor(1, 5, "", "Owner", true), true) +
                   Identity(103, kProjectId, true) + Storey(kStoreyId, 120.0, true) + End(true),
               true);
    Stored() = big;
    ASSERT_TRUE(LoadProjectData(false));
    EXPECT_EQ(GetActorCount(GetActorsHandle()), 2);
    ActorRecord record;
    ASSERT_TRUE(GetActor(GetActorsHandle(), 2, &record));
    EXPECT_EQ(record.role, 5u);

    ASSERT_TRUE(ReloadProjectData());
    EXPECT_EQ(GetActorCount(GetActorsHandle()), 2);
    ASSERT_EQ(FindProjectData()->storeys.Count(), 1);
    EXPECT_EQ(FindProjectData()->storeys.GetAt(0).elevation, 120.0);

    Stored() = Bytes(1, 4, true) + Actor(1, 5, "", "Owner", true);
    ASSERT_TRUE(ReloadProjectData());
    EXPECT_EQ(OrganisationOf(1), "Owner");
    EXPECT_EQ(FindProjectData()->projects.Count(), 0);
}

TEST(CXProjectDataRecordsTest, NewPagesOfRecordsTakeTheFillElement) {
    PagedArray<CXBuildingStoreyData> storeys;
    storeys.SetHasDefault(true);
    storeys.FillElement().globalId = "A";
    storeys.FillElement().secondText = "B";
    storeys.FillElement().elevation = 2.5;
    storeys.SetAutoGrow(true);
    storeys.At(300).globalId = "own";
    EXPECT_EQ(storeys.Capacity(), 512);
    for (std::int32_t index : {0, 255, 256, 299}) {
        const CXBuildingStoreyData& record = storeys.GetAt(index);
        EXPECT_STREQ(record.globalId.CStr(), "A") << index;
        EXPECT_STREQ(record.secondText.CStr(), "B") << index;
        EXPECT_EQ(record.elevation, 2.5) << index;
    }
    EXPECT_STREQ(storeys.GetAt(300).globalId.CStr(), "own");
    EXPECT_STREQ(storeys.GetAt(300).secondText.CStr(), "B");

    PagedArray<CXObjectData> plain;
    plain.Append(CXObjectData{});
    plain.SetAutoGrow(true);
    plain.At(256);
    for (std::int32_t index : {0, 1, 256}) {
        EXPECT_STREQ(plain.GetAt(index).globalId.CStr(), "") << index;
        EXPECT_STREQ(plain.GetAt(index).secondText.CStr(), "") << index;
    }
}

}  // namespace
