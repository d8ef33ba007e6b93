// Tests of the actor-kind checks on actor selects, and of a deleted person left out of a team.
#include <gtest/gtest.h>

#include "../ImportModelTest.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/team/ActorSelectKinds.h"

namespace {

using ActorSelectKindsTest = ImportModelTest;

const char kActors[] =
    "#1=IFCPERSON('Person',$,$,$,$,(),());\n"
    "#2=IFCORGANIZATION('Office',(),(),$);\n"
    "#3=IFCPERSONANDORGANIZATION(#1,#2,());\n"
    "#4=IFCPERSON('Deleted',$,$,$,$,(),());\n"
    "#5=IFCACTORROLE(.ARCHITECT.,$);\n"
    "#6=IFCPROJECTTEAMREGISTRY((#1,#2,#3,#4));\n";

TEST_F(ActorSelectKindsTest, EachCheckHoldsOnlyForALiveInstanceOfItsKind) {
    ReadData(kActors, false);
    Number<IFC_Hnd>(4).MarkDeleted();
    struct Case {
        IFC_ActorSelect actor;
        bool organization, person, both;
    };
    const Case cases[] = {
        {IFC_ActorSelect(Number<IFC_Hnd>(1)), false, true, false},
        {IFC_ActorSelect(Number<IFC_Hnd>(2)), true, false, false},
        {IFC_ActorSelect(Number<IFC_Hnd>(3)), false, false, true},
        {IFC_ActorSelect(Number<IFC_Hnd>(4)), false, false, false},
        {IFC_ActorSelect(Number<IFC_Hnd>(5)), false, false, false},
        {IFC_ActorSelect(IFC_Hnd()), false, false, false},
        {IFC_ActorSelect(), false, false, false},
    };
    ASSERT_TRUE(Number<IFC_Hnd>(4).IsSet());
    for (const Case& c : cases) {
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(IsOrganizationSelect(c.actor), c.organization) << row;
        EXPECT_EQ(IsPersonSelect(c.actor), c.person) << row;
        EXPECT_EQ(IsPersonAndOrganizationSelect(c.actor), c.both) << row;
    }
}

TEST_F(ActorSelectKindsTest, ADeletedPersonJoinsNoTeam) {
    ReadData(kActors, false);
    Number<IFC_Hnd>(4).MarkDeleted();
    ImportActors(Number<IFC_ProjectTeamRegistry_Hnd>(6));
    EXPECT_EQ(GetActorCount(FindProjectData()->actors), 3);
}

}  // namespace
