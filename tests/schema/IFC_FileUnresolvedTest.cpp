// The reference check after the records of a file: numbers referenced and never defined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/IFC151Creators.gen.h"
#include "entities/IFC151Handles.gen.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

std::vector<std::string> MissingInstanceReports(const MessageCapture& capture) {
    std::vector<std::string> reports;
    for (std::size_t i = 0; i < capture.Texts().size(); ++i) {
        if (capture.Codes()[i] == 20013) {
            reports.push_back(capture.Texts()[i]);
        }
    }
    return reports;
}

std::vector<std::string> MissingInstanceReports(std::string_view data) {
    InstallExchange();
    TempSource source(ExchangeText(data));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    return MissingInstanceReports(capture);
}

// Writes the model of `file`, reads the written file again and answers the 20013 reports of
// that second read; `written` receives the DATA section.
std::vector<std::string> MissingAfterWriteAndRead(IFC_File& file, std::string& written) {
    const std::string bytes = WriteModel(file, false);
    written = DataSection(bytes);
    TempSource again(bytes, "again.ifc");
    IFC_File second;
    MessageCapture capture;
    second.Read(again.Path(), false);
    return MissingInstanceReports(capture);
}

std::string Missing(int number) {
    return "Error     20013: Instance #" + std::to_string(number) +
           " is referenced but does not exist in the file or is invalid!";
}

TEST(IFC_FileUnresolvedTest, ReportsEveryNumberReferencedAndNeverDefinedOnceInNumberOrder) {
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"backward references",
         "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCPOLYLOOP((#1,#1,#1));\n",
         {}},
        {"forward references defined later",
         "#2=IFCPOLYLOOP((#1,#1,#1));\n#1=IFCCARTESIANPOINT((0.,0.,0.));\n",
         {}},
        {"two numbers never defined, the larger referenced first",
         "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCPOLYLOOP((#9,#1,#7,#9));\n",
         {Missing(7), Missing(9)}},
        {"a number defined by a record that cannot be built",
         "#2=IFCPOLYLOOP((#1,#1,#1));\n#1=IFCROOT('abc');\n",
         {Missing(1)}},
        {"a number referenced and defined twice",
         "#2=IFCPOLYLOOP((#1,#1,#1));\n#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
         "#1=IFCCARTESIANPOINT((1.,0.,0.));\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MissingInstanceReports(c.data), c.reports);
    }
}

TEST(IFC_FileUnresolvedTest, NumberNeverDefinedIsNotDeletedAndStaysNamedInTheRecordGivenTwice) {
    InstallExchange();
    TempSource source(
        ExchangeText("#8=IFCPROJECTTEAMREGISTRY((#999));\n"
                     "#8=IFCPROJECTTEAMREGISTRY((#999));\n"
                     "#10=IFCORGANIZATION('Q',$,(#11),$);\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    ASSERT_EQ(MissingInstanceReports(capture), (std::vector<std::string>{Missing(11), Missing(999)}));
    // Deleting what the registry lists, as a save that no longer lists an actor does, leaves a
    // number never defined alone.
    const IFC_ProjectTeamRegistry_Hnd registry(file.LeastRecent());
    ASSERT_TRUE(registry.IsKindOf(IFC_ProjectTeamRegistry_Hnd::kEntityCode));
    for (IFC_IList<IFC_ActorSelect> it(registry.GetRegisteredActors()); it.HasCurrent(); it.Next()) {
        IFC_ActorSelect actor;
        it.Current(actor);
        IFC_Hnd reference = actor.Reference();
        reference.MarkDeleted();
        EXPECT_FALSE(reference.Instance()->IsDeleted());
    }
    std::string written;
    EXPECT_EQ(MissingAfterWriteAndRead(file, written),
              (std::vector<std::string>{Missing(11), Missing(999)}));
    EXPECT_EQ(written,
              "#8=IFCPROJECTTEAMREGISTRY((#999));\n#10=IFCORGANIZATION('Q',$,(#11),$);\n");
}

TEST(IFC_FileUnresolvedTest, NewInstancesOfAModelReadPassOverNumbersNeverDefined) {
    InstallExchange();
    TempSource source(
        ExchangeText("#5=IFCACTORROLE(.ARCHITECT.,$);\n"
                     "#6=IFCACTORROLE(.CLIENT.,$);\n"
                     "#7=IFCORGANIZATION('Q',$,(#2,#5,#6),$);\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    ASSERT_EQ(MissingInstanceReports(capture), std::vector<std::string>{Missing(2)});
    std::vector<std::uint32_t> numbers;
    for (int n = 0; n < 3; ++n) {
        numbers.push_back(NewActorRole(file, 2, IFC_String()).GetNumber());
    }
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{4, 3, 1}));
    std::string written;
    EXPECT_EQ(MissingAfterWriteAndRead(file, written), std::vector<std::string>{Missing(2)});
    EXPECT_EQ(written.find("#2="), std::string::npos) << written;
}

}  // namespace
