// Tests of the project export: the project with its application registry, the site level with
// its buildings, the project's containment and its material registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "../ExportModelSupport.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/drivers/ProjectExport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr const char* kIdentifier = "Build 2003.0411";
constexpr const char* kFullName = "Tectora 8.0";
constexpr const char* kSecondProjectLine = "Error:   More than one project found in the file !\r";

// The add-on's application with its developer, as the export writes it.
constexpr const char* kOwnApplication =
    R"(#(\d+)=IFCADDRESS\(\$,\('Street Address'\),\$,\$,\$,\$,\(\),\(\),\(\),\$,\$,\$\);\n)"
    R"(#(\d+)=IFCACTORROLE\(\.ARCHITECT\.,'Building Designer'\);\n)"
    R"(#(\d+)=IFCORGANIZATION\('Organization',\(#\1\),\(#\2\),\$\);\n)"
    R"(#\d+=IFCREGISTEREDAPPLICATION\('Build 2003\.0411','Tectora 8\.0',#\3\);\n)";

std::string Text(const IFC_String& text) { return text.IsSet() ? text.Text() : "<unset>"; }

class ProjectExportTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        FreeProjectData();
        LengthUnitFactor = 1000.0;
    }
    void TearDown() override {
        // The registry links instances of the test's files, which go with the test.
        ClearElementRegistry();
        FreeProjectData();
        LengthUnitFactor = 1000.0;
        ExportModelTest::TearDown();
    }

    void ReadFixture(const char* name) {
        const std::string path = std::string(LINTEL_TEST_DIR) + "/exchange/fixtures/" + name;
        std::string bytes = ReadFileBytes(path.c_str());
        std::erase(bytes, '\r');
        ASSERT_TRUE(ReadInto(DataSection(bytes))) << name;
    }

    template <class T>
    std::vector<T> Live() {
        std::vector<T> found;
        for (IFC_Instance* i = file_.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
            if (IFC_Hnd(i).IsKindOf(T::kEntityCode)) found.emplace_back(i);
        }
        return found;
    }
    // The objects of every IfcRelContains of that type whose RelatingObject is the container.
    std::vector<IFC_Obj_Hnd> Contained(const IFC_Obj_Hnd& container, std::uint32_t type) {
        std::vector<IFC_Obj_Hnd> objects;
        for (const IFC_RelContains_Hnd& rel : Live<IFC_RelContains_Hnd>()) {
            if (!(rel.GetRelatingObject() == container) || rel.GetRelationshipType() != type)
                continue;
            for (IFC_IList<IFC_Obj_Hnd> it(rel.GetRelatedObjects()); it.HasCurrent(); it.Next()) {
                IFC_Obj_Hnd object;
                it.Current(object);
                objects.push_back(object);
            }
        }
        return objects;
    }
    std::vector<std::string> Applications(const IFC_ProjectAppRegistry_Hnd& registry) {
        std::vector<std::string> texts;
        for (IFC_IList<IFC_RegisteredApplication_Hnd> it(registry.GetRegisteredApps());
             it.HasCurrent(); it.Next()) {
            IFC_RegisteredApplication_Hnd application;
            it.Current(application);
            texts.push_back(Text(application.GetApplicationIdentifier()) + " / " +
                            Text(application.GetApplicationFullName()));
        }
        return texts;
    }
    // A project in millimetres with a team and a material registry, the given records, and the
    // given reference as its application registry.
    static std::string ProjectWithRegistry(const std::string& records, const std::string& registry) {
        return "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
               "#2=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
               "#3=IFCUNITASSIGNMENT((#2));\n"
               "#4=IFCPERSON('Designer',$,$,$,$,(),());\n"
               "#5=IFCPROJECTTEAMREGISTRY((#4));\n"
               "#6=IFCCARTESIANPOINT((0.,0.,0.));\n"
               "#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n"
               "#8=IFCPROJECTMATERIALREGISTRY(());\n" +
               records + "#14=IFCPROJECT('0Registry00000000001',#1,(),(),(),#3,#5," + registry +
               ",$,#7,#8);\n";
    }
    long ReportCount(const char* text) {
        return std::count_if(host_.State().reportWindow.begin(), host_.State().reportWindow.end(),
                             [text](const HostReportLine& line) { return line.text == text; });
    }

    CXFillTable fills_;
    CXMatTable materials_;
    CXExportBuilder builder_{&file_, &fills_, &materials_};
};

TEST_F(ProjectExportTest, NewFileGetsAProjectWithItsOwnApplicationTeamUnitsAndMaterials) {
    ExportProject(builder_, true);
    const std::string data = Data();

    const std::vector<IFC_Project_Hnd> projects = Live<IFC_Project_Hnd>();
    ASSERT_EQ(projects.size(), 1u);
    const IFC_Project_Hnd project = projects.front();
    EXPECT_EQ(Text(project.GetProjectId()), FindProjectData()->projects.GetAt(0).globalId.CStr());
    EXPECT_EQ(project.GetOwnerHistory(), builder_.OwnerHistory());
    EXPECT_TRUE(project.GetUnitsInContext().IsLive());
    EXPECT_TRUE(project.GetProjectTeam().IsLive());
    EXPECT_EQ(project.GetAbsolutePlacement().Reference(), builder_.GetWorldPlacement());
    EXPECT_TRUE(project.GetProjectMaterials().IsKindOf(IFC_ProjectMatRegistry_Hnd::kEntityCode));
    EXPECT_EQ(Applications(project.GetProjectApps()),
              (std::vector<std::string>{"Build 2003.0411 / Tectora 8.0"}));
    EXPECT_TRUE(std::regex_search(data, std::regex(kOwnApplication))) << data;
    EXPECT_EQ(builder_.applicationNumber, 1);
    ReadBack(data);
}

TEST_F(ProjectExportTest, NewSiteSitsAtTheProjectPlacementAndContainsTheBuildings) {
    ExportProject(builder_, true);
    const std::string data = Data();
    const IFC_Project_Hnd project = Live<IFC_Project_Hnd>().front();

    const std::vector<IFC_Site_Hnd> sites = Live<IFC_Site_Hnd>();
    ASSERT_EQ(sites.size(), 1u);
    const IFC_Site_Hnd site = sites.front();
    // No product shape, no property sets; the fixed reference point of a new site.
    const std::regex written(
        "=IFCSITE\\('" + Text(site.GetProjectId()) +
        R"(',#\d+,\(\),\(\),\(\),#\d+,\$,\$,\$,\.BUILDINGSITE\.,\(145,41,58\),\(125,10,0\),)"
        R"(401150\.,\$,\$\);)");
    EXPECT_TRUE(std::regex_search(data, written)) << data;
    EXPECT_EQ(Text(site.GetProjectId()), FindProjectData()->sites.GetAt(0).globalId.CStr());
    EXPECT_EQ(site.GetOwnerHistory(), builder_.OwnerHistory());
    const IFC_LocalPlacement_Hnd placement = site.GetLocalPlacement();
    EXPECT_FALSE(placement.GetPlacementRelTo().Reference().IsSet());
    EXPECT_EQ(placement.GetRelativePlacement().Reference(),
              project.GetAbsolutePlacement().Reference());

    EXPECT_EQ(Contained(project, kProjectContainer), (std::vector<IFC_Obj_Hnd>{site}));
    const std::vector<IFC_Obj_Hnd> buildings = Contained(site, kSiteContainer);
    ASSERT_FALSE(buildings.empty());
    for (const IFC_Obj_Hnd& building : buildings)
        EXPECT_TRUE(building.IsKindOf(IFC_Bldg_Hnd::kEntityCode));
}

TEST_F(ProjectExportTest, NewSiteElevationIsInTheFileLengthUnit) {
    struct Case {
        double lengthFactor;
        const char* elevation;
    };
    const Case cases[] = {{1000.0, ",401150.,$,$);"}, {1.0, ",401.15,$,$);"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        FI2File file;
        CXExportBuilder builder(&file, &fills_, &materials_);
        LengthUnitFactor = c.lengthFactor;
        ExportProject(builder, true);
        // The registry links the storeys of this file, which goes with the case.
        ClearElementRegistry();
        const std::string data = DataOf(file);
        const std::size_t site = data.find("=IFCSITE(");
        ASSERT_NE(site, std::string::npos);
        EXPECT_NE(data.find(c.elevation, site), std::string::npos) << data;
    }
}

TEST_F(ProjectExportTest, RegisteredApplicationIsFoundOrAppendedAtTheRegistryEnd) {
    struct Case {
        const char* applications;  // the registry's list
        std::int32_t number;       // the owning application
        std::size_t count;         // applications listed afterwards
    };
    // #10 another application, #11 the add-on's texts in other letter case, #12 another version.
    const Case cases[] = {
        {"(#10,#12,#11)", 3, 3},
        {"(#11)", 1, 1},
        {"(#10,#12)", 3, 3},
        {"(#10)", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applications);
        file_.Clear();
        const std::string data = ProjectWithRegistry(
            std::string("#9=IFCORGANIZATION('Other Office',(),(),$);\n"
                        "#10=IFCREGISTEREDAPPLICATION('OTHER','Other application',#9);\n"
                        "#11=IFCREGISTEREDAPPLICATION('BUILD 2003.0411','tectora 8.0',#9);\n"
                        "#12=IFCREGISTEREDAPPLICATION('Build 2003.0411','Tectora 7.0',#9);\n"
                        "#13=IFCPROJECTAPPREGISTRY(") +
                c.applications + ");\n",
            "#13");
        ASSERT_TRUE(ReadInto(data));
        const IFC_Project_Hnd project = Live<IFC_Project_Hnd>().front();
        const IFC_ProjectAppRegistry_Hnd registry = project.GetProjectApps();
        EXPECT_EQ(ExportAppRegistry(builder_, project), registry);
        EXPECT_EQ(builder_.applicationNumber, c.number);
        const std::vector<std::string> listed = Applications(registry);
        ASSERT_EQ(listed.size(), c.count);
        EXPECT_EQ(FindRegisteredApp(registry.GetRegisteredApps(), kIdentifier, kFullName),
                  c.number);
    }
}

// A project whose registry attribute names an instance of another entity, or a number the file
// never defines, has no registry: the save gives it a new one listing the add-on's application,
// which no registry would list otherwise.
TEST_F(ProjectExportTest, ARegistryOfAnotherEntityOrNeverDefinedIsReplacedByANewOne) {
    const char* const registries[] = {"#6", "#99"};
    for (const char* registry : registries) {
        SCOPED_TRACE(registry);
        ClearElementRegistry();  // it links the instances of the case before
        file_.Clear();
        const std::string data = ProjectWithRegistry("", registry);
        ReadInto(data);  // the wrong reference is an error of the read; the model is built
        ASSERT_EQ(Live<IFC_Project_Hnd>().size(), 1u);
        const IFC_Project_Hnd project = Live<IFC_Project_Hnd>().front();
        EXPECT_FALSE(project.GetProjectApps().IsSet());
        // A builder of this file's own: the owner history it makes goes with the file.
        CXExportBuilder builder{&file_, &fills_, &materials_};
        ExportProject(builder, false);
        const IFC_ProjectAppRegistry_Hnd written = project.GetProjectApps();
        ASSERT_TRUE(written.IsLive());
        EXPECT_EQ(Applications(written),
                  (std::vector<std::string>{"Build 2003.0411 / Tectora 8.0"}));
        EXPECT_EQ(Live<IFC_RegisteredApplication_Hnd>().size(), 1u);
    }
}

TEST_F(ProjectExportTest, NoProjectGivesANewRegistryOfTheOwnApplication) {
    const IFC_ProjectAppRegistry_Hnd registry = ExportAppRegistry(builder_, IFC_Project_Hnd());
    EXPECT_EQ(Applications(registry), (std::vector<std::string>{"Build 2003.0411 / Tectora 8.0"}));
    EXPECT_EQ(builder_.applicationNumber, 1);
}

TEST_F(ProjectExportTest, FindsThePositionOfBothTextsAndNothingForMissingTexts) {
    xL<IFC_RegisteredApplication_Hnd> none;
    none.MakeEmpty();
    EXPECT_EQ(FindRegisteredApp(none, kIdentifier, kFullName), 0);
    ReadFixture("app-third-in-registry.ifc");
    const xL<IFC_RegisteredApplication_Hnd> listed =
        Live<IFC_Project_Hnd>().front().GetProjectApps().GetRegisteredApps();
    EXPECT_EQ(FindRegisteredApp(listed, kIdentifier, kFullName), 3);
    EXPECT_EQ(FindRegisteredApp(listed, nullptr, kFullName), 0);
    EXPECT_EQ(FindRegisteredApp(listed, kIdentifier, nullptr), 0);
}

TEST_F(ProjectExportTest, ApplicationThirdInTheRegistryOwnsTheExportAndNothingIsAdded) {
    ReadFixture("app-third-in-registry.ifc");
    const IFC_Project_Hnd project = Live<IFC_Project_Hnd>().front();
    const IFC_UnitAssignment_Hnd units = project.GetUnitsInContext();
    const IFC_ProjectTeamRegistry_Hnd team = project.GetProjectTeam();
    ExportProject(builder_, false);
    EXPECT_EQ(builder_.applicationNumber, 3);
    EXPECT_EQ(builder_.OwnerHistory().GetOwningApplication(), 3);
    EXPECT_EQ(Live<IFC_RegisteredApplication_Hnd>().size(), 3u);
    EXPECT_EQ(Applications(project.GetProjectApps()).size(), 3u);
    // The project read stays the one project, with its identity, units and team.
    EXPECT_EQ(Live<IFC_Project_Hnd>(), (std::vector<IFC_Project_Hnd>{project}));
    EXPECT_EQ(Text(project.GetProjectId()), "3rdApplication000001");
    EXPECT_EQ(project.GetUnitsInContext(), units);
    EXPECT_EQ(project.GetProjectTeam(), team);
    EXPECT_EQ(FindProjectData()->projects.GetAt(0).globalId.CStr(),
              std::string("3rdApplication000001"));
}

TEST_F(ProjectExportTest, TwoProjectsAreReportedOnceAndTheFirstIsUsed) {
    ReadFixture("two-projects.ifc");
    const std::vector<IFC_Project_Hnd> projects = Live<IFC_Project_Hnd>();
    ASSERT_EQ(projects.size(), 2u);
    ExportProject(builder_, false);
    EXPECT_EQ(ReportCount(kSecondProjectLine), 1);
    EXPECT_EQ(Live<IFC_Project_Hnd>(), projects);
    EXPECT_EQ(
        Applications(projects[0].GetProjectApps()),
        (std::vector<std::string>{"FIRST / First application", "Build 2003.0411 / Tectora 8.0"}));
    EXPECT_EQ(Applications(projects[1].GetProjectApps()),
              (std::vector<std::string>{"SECOND / Second application"}));
    EXPECT_EQ(builder_.applicationNumber, 2);
    const std::vector<IFC_Site_Hnd> sites = Live<IFC_Site_Hnd>();
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(Contained(projects[0], kProjectContainer), (std::vector<IFC_Obj_Hnd>{sites[0]}));
    EXPECT_TRUE(Contained(projects[1], kProjectContainer).empty());
}

TEST_F(ProjectExportTest, SeveralSitesGetTheBuildingsAndTheirContainmentInTheFirst) {
    ReadFixture("two-sites.ifc");
    const IFC_Project_Hnd project = Live<IFC_Project_Hnd>().front();
    const std::vector<IFC_Site_Hnd> sites = Live<IFC_Site_Hnd>();
    ASSERT_EQ(sites.size(), 2u);
    ExportProject(builder_, false);
    EXPECT_EQ(Live<IFC_Site_Hnd>(), sites);
    const std::vector<IFC_Obj_Hnd> buildings = Contained(sites[0], kSiteContainer);
    ASSERT_FALSE(buildings.empty());
    for (const IFC_Obj_Hnd& building : buildings)
        EXPECT_TRUE(building.IsKindOf(IFC_Bldg_Hnd::kEntityCode));
    EXPECT_TRUE(Contained(sites[1], kSiteContainer).empty());
    // The sites read before are not added to the project's containment again.
    EXPECT_EQ(Contained(project, kProjectContainer),
              (std::vector<IFC_Obj_Hnd>{sites[0], sites[1]}));
    EXPECT_EQ(Live<IFC_ProjectMatRegistry_Hnd>(),
              (std::vector<IFC_ProjectMatRegistry_Hnd>{project.GetProjectMaterials()}));
}

}  // namespace
