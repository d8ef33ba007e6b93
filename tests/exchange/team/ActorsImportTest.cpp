// Tests of the project team read from a file into the project data's actors list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../ImportModelTest.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/projectdata/ActorList.h"

namespace {

using ActorsImportTest = ImportModelTest;

ActorRecord ActorAt(std::int32_t i) {
    ActorRecord record{};
    EXPECT_TRUE(GetActor(FindProjectData()->actors, i, &record));
    return record;
}

TEST_F(ActorsImportTest, AnArchitectPersonBecomesOneRecordAndOnlyOnce) {
    ReadFixture("two-storeys.ifc");
    ImportActors(Number<IFC_ProjectTeamRegistry_Hnd>(5));
    ImportActors(Number<IFC_ProjectTeamRegistry_Hnd>(5));
    ASSERT_EQ(GetActorCount(FindProjectData()->actors), 1);
    const ActorRecord record = ActorAt(1);
    EXPECT_EQ(record.kind, 1u);
    EXPECT_EQ(record.role, 5u);
    EXPECT_STREQ(record.roleDescription, "Lead designer");
    EXPECT_STREQ(record.personName, "Designer");
    EXPECT_STREQ(record.organisationName, "");
    EXPECT_STREQ(record.addressLine, "Main Street 5");
    EXPECT_STREQ(record.town, "Springfield");
    EXPECT_STREQ(record.postalCode, "12345");
    EXPECT_STREQ(record.country, "Example Country");
    EXPECT_STREQ(record.email, "dana@example.invalid");
}

TEST_F(ActorsImportTest, FileTextsAreCutToTheirFieldsAndRolesDefault) {
    const std::string longName(300, 'F');
    ReadData("#1=IFCPERSON('" + longName +
             "',$,$,$,$,(),());\n"
             "#2=IFCACTORROLE($,$);\n"  // invalid: a role without Name
             "#3=IFCORGANIZATION('Office A',(),(),'Plans');\n"
             "#4=IFCORGANIZATION('Office B',(),(#2),$);\n"
             "#5=IFCPROJECTTEAMREGISTRY((#1,#3,#4));\n",
             false);
    ImportActors(Number<IFC_ProjectTeamRegistry_Hnd>(5));
    ASSERT_EQ(GetActorCount(FindProjectData()->actors), 3);

    const ActorRecord person = ActorAt(1);
    EXPECT_EQ(std::string(person.personName), longName.substr(0, 127));
    EXPECT_STREQ(person.organisationName, "") << "nothing runs into the next field";
    EXPECT_EQ(person.role, 0u);

    const ActorRecord a = ActorAt(2);
    EXPECT_EQ(a.kind, 2u);
    EXPECT_EQ(a.role, 0u) << "no role list";
    EXPECT_STREQ(a.organisationDescription, "Plans");
    EXPECT_EQ(ActorAt(3).role, 12u) << "a role without Name is Other";
}

}  // namespace
