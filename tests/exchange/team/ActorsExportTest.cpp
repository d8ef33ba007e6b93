// Tests of the project team written from the project data's actors list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../ExportModelSupport.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/team/ActorsExport.h"

namespace {

// A project whose registry #5 lists a person, an organisation and a person and organisation
// over that person and a second organisation.
constexpr const char* kRegisteredTeam =
    "#1=IFCPERSON('Dana',$,$,$,$,(),());\n"
    "#2=IFCORGANIZATION('Old Office',(),(),$);\n"
    "#3=IFCORGANIZATION('Test Office',(),(),$);\n"
    "#4=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
    "#5=IFCPROJECTTEAMREGISTRY((#1,#2,#7));\n"
    "#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
    "#7=IFCPERSONANDORGANIZATION(#1,#3,());\n"
    "#10=IFCUNITASSIGNMENT((#6));\n"
    "#11=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#14=IFCAXIS2PLACEMENT3D(#11,$,$);\n"
    "#15=IFCPROJECT('2sTwoStoreys00000001',#4,(),(),(),#10,#5,#38,$,#14,#40);\n"
    "#37=IFCREGISTEREDAPPLICATION('TEST','Hand-written test file',#3);\n"
    "#38=IFCPROJECTAPPREGISTRY((#37));\n"
    "#40=IFCPROJECTMATERIALREGISTRY(());\n";

class ActorsExportTest : public ExportModelTest {
protected:
    void TearDown() override {
        FreeProjectData();
        ExportModelTest::TearDown();
    }

    static void Add(std::uint32_t kind, const char* person, const char* organisation,
                    const char* town = "") {
        ActorRecord record{};
        record.kind = kind;
        record.role = 5;
        std::strcpy(record.personName, person);
        std::strcpy(record.organisationName, organisation);
        std::strcpy(record.town, town);
        ASSERT_TRUE(AddActor(&GetProjectData()->actors, &record));
    }

    IFC_Project_Hnd Project() { return InstanceNumbered<IFC_Project_Hnd>(file_, 15); }

    // The registered team with the registry listing `actors` in place of (#1,#2,#7).
    static std::string TeamListing(const char* actors) {
        std::string team = kRegisteredTeam;
        const std::string listed = "(#1,#2,#7)";
        team.replace(team.find(listed), listed.size(), actors);
        return team;
    }
};

TEST_F(ActorsExportTest, APersonAndOrganisationSharesOneAddressAndRole) {
    Add(3, "Dana", "Office", "Springfield");
    ExportActors(file_, IFC_Project_Hnd());
    EXPECT_EQ(Data(),
              "#1=IFCADDRESS($,(),'Springfield',$,$,$,(),(),(),$,$,$);\n"
              "#2=IFCACTORROLE(.ARCHITECT.,$);\n"
              "#3=IFCPERSON('Dana',$,$,$,$,(#1),(#2));\n"
              "#4=IFCORGANIZATION('Office',(#1),(#2),$);\n"
              "#5=IFCPERSONANDORGANIZATION(#3,#4,(#2));\n"
              "#6=IFCPROJECTTEAMREGISTRY((#5));\n");
}

TEST_F(ActorsExportTest, AnAddressWithoutTownNamesTheTownUnknown) {
    Add(1, "Dana", "");
    Add(2, "", "Office");
    ExportActors(file_, IFC_Project_Hnd());
    EXPECT_EQ(Data(),
              "#1=IFCADDRESS($,(),'Unknown',$,$,$,(),(),(),$,$,$);\n"
              "#2=IFCACTORROLE(.ARCHITECT.,$);\n"
              "#3=IFCPERSON('Dana',$,$,$,$,(#1),(#2));\n"
              "#4=IFCADDRESS($,(),'Unknown',$,$,$,(),(),(),$,$,$);\n"
              "#5=IFCACTORROLE(.ARCHITECT.,$);\n"
              "#6=IFCORGANIZATION('Office',(#4),(#5),$);\n"
              "#7=IFCPROJECTTEAMREGISTRY((#3,#6));\n");
}

// An actor without a role (what an actor read without roles holds) is written with an empty
// role list rather than a role without a name, which no reader accepts.
TEST_F(ActorsExportTest, AnActorWithoutARoleGetsAnEmptyRoleList) {
    for (const std::uint32_t kind : {1u, 2u, 3u}) {
        SCOPED_TRACE(kind);
        FreeProjectData();
        ActorRecord record{};
        record.kind = kind;
        std::strcpy(record.personName, "Dana");
        std::strcpy(record.organisationName, "Office");
        ASSERT_TRUE(AddActor(&GetProjectData()->actors, &record));
        ExportActors(file_, IFC_Project_Hnd());
    }
    const std::string data = Data();
    EXPECT_EQ(data.find("IFCACTORROLE"), std::string::npos) << data;
    EXPECT_NE(data.find("#2=IFCPERSON('Dana',$,$,$,$,(#1),());\n"), std::string::npos) << data;
    EXPECT_NE(data.find("=IFCORGANIZATION('Office',(#4),(),$);\n"), std::string::npos) << data;
    EXPECT_NE(data.find("=IFCPERSONANDORGANIZATION(#8,#9,());\n"), std::string::npos) << data;
}

TEST_F(ActorsExportTest, AnEmptyListRegistersTheBuildingDesigner) {
    ExportActors(file_, IFC_Project_Hnd());
    EXPECT_EQ(Data(),
              "#1=IFCPERSON('Building Designer',$,$,$,$,(),());\n"
              "#2=IFCPROJECTTEAMREGISTRY((#1));\n");
}

// The list still holds the person and organisation (found by its person's name) and the
// person; the organisation no longer listed is deleted, the one the kept person and
// organisation refers to stays in the file.
TEST_F(ActorsExportTest, ActorsNoLongerListedAreDroppedUnlessAKeptActorRefersToThem) {
    ASSERT_TRUE(ReadInto(kRegisteredTeam));
    Add(3, "Dana", "Test Office");
    Add(1, "Dana", "");
    EXPECT_EQ(ExportActors(file_, Project()).GetNumber(), 5u);
    const std::string data = Data();
    EXPECT_NE(data.find("#5=IFCPROJECTTEAMREGISTRY((#1,#7));\n"), std::string::npos) << data;
    EXPECT_EQ(data.find("#2="), std::string::npos) << "the dropped organisation is deleted";
    EXPECT_NE(data.find("#3=IFCORGANIZATION('Test Office',(),(),$);\n"), std::string::npos);
    EXPECT_EQ(data.find("IFCPERSON('Dana'", data.find("IFCPERSON('Dana'") + 1),
              std::string::npos)
        << "not written twice: " << data;
}

// Only the person and organisation is listed: the person it refers to leaves the registry but
// stays in the file, so that no required reference is left unset.
TEST_F(ActorsExportTest, APersonAKeptActorRefersToIsNotDeleted) {
    ASSERT_TRUE(ReadInto(kRegisteredTeam));
    Add(3, "Dana", "Test Office");
    ExportActors(file_, Project());
    const std::string data = Data();
    EXPECT_NE(data.find("#5=IFCPROJECTTEAMREGISTRY((#7));\n"), std::string::npos) << data;
    EXPECT_NE(data.find("#1=IFCPERSON('Dana',$,$,$,$,(),());\n"), std::string::npos) << data;
    EXPECT_NE(data.find("#7=IFCPERSONANDORGANIZATION(#1,#3,());\n"), std::string::npos) << data;
}

// An actor no longer listed that another record still refers to stays, so that no reference is
// left unset: the organisation is the application's developer. What only dropped actors referred
// to leaves with them.
TEST_F(ActorsExportTest, AnActorNoLongerListedThatAnotherRecordNamesStays) {
    const std::string team = TeamListing("(#1,#2,#3,#7)");
    ASSERT_TRUE(ReadInto(team));
    Add(1, "Dana", "");
    ExportActors(file_, Project());
    const std::string data = Data();
    EXPECT_NE(data.find("#5=IFCPROJECTTEAMREGISTRY((#1));\n"), std::string::npos) << data;
    EXPECT_NE(data.find("#3=IFCORGANIZATION('Test Office',(),(),$);\n"), std::string::npos)
        << data;
    EXPECT_NE(data.find("#37=IFCREGISTEREDAPPLICATION('TEST','Hand-written test file',#3);\n"),
              std::string::npos)
        << data;
    EXPECT_EQ(data.find("#2="), std::string::npos) << data;
    EXPECT_EQ(data.find("#7="), std::string::npos) << data;
}

// A registry may list a record that is no actor (here the length unit): it leaves the team's
// list, and the record stays for what else refers to it.
TEST_F(ActorsExportTest, AListedRecordThatIsNoActorLeavesTheListAndStays) {
    const std::string team = TeamListing("(#6,#1,#2,#7)");
    ReadInto(team);  // the unit in the team is an error of the read; the model is built
    Add(3, "Dana", "Test Office");
    ExportActors(file_, Project());
    const std::string data = Data();
    EXPECT_NE(data.find("#5=IFCPROJECTTEAMREGISTRY((#7));\n"), std::string::npos) << data;
    EXPECT_NE(data.find("#6=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"), std::string::npos)
        << data;
    EXPECT_NE(data.find("#10=IFCUNITASSIGNMENT((#6));\n"), std::string::npos) << data;
}

}  // namespace
