// The instances a save leaves behind: which of those nothing refers to count, and which the
// source excuses.
#include <gtest/gtest.h>

#include "tests/tools/UnreferencedInstances.h"

namespace {

std::string File(const std::string& records) {
    return "ISO-10303-21;\nHEADER;\nFILE_NAME('#9=DATA;',$);\nENDSEC;\nDATA;\n" + records +
           "ENDSEC;\nEND-ISO-10303-21;\n";
}

// A wall placed and shaped: every instance is referenced or stands alone.
const std::string kWall =
    "#1=IFCOWNERHISTORY(1,1,$,$,$);\n"
    "#2=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#3=IFCAXIS2PLACEMENT3D(#2,$,$);\n"
    "#4=IFCLOCALPLACEMENT('0LocalPlacement00001',$,#3);\n"
    "#5=IFCWALL('0Wall000000000000001',#1,(),(),(),$,$,#4,$,$,$);\n"
    "#6=IFCREPRESENTATIONCONTEXT('0Context000000000001','Model',$,3,1.E-05);\n";

struct Case {
    const char* name;
    std::string source;
    std::string written;
    std::vector<std::string> expected;
};

class UnreferencedNewInstancesTable : public ::testing::TestWithParam<Case> {};

TEST_P(UnreferencedNewInstancesTable, NamesWhatTheWrittenFileAlonePutsAside) {
    EXPECT_EQ(UnreferencedNewInstances(GetParam().source, GetParam().written), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreferencedNewInstancesTable,
    ::testing::Values(
        Case{"everything_referenced_or_rooted", File(kWall), File(kWall), {}},
        Case{"a_trial_placement_left_behind",
             File(kWall),
             File(kWall + "#7=IFCCARTESIANPOINT((1.,2.,0.));\n#8=IFCDIRECTION((0.,0.,1.));\n"
                          "#9=IFCAXIS2PLACEMENT3D(#7,#8,$);\n"
                          "#10=IFCLOCALPLACEMENT('0LocalPlacement00002',#4,#9);\n"),
             {"#10=IFCLOCALPLACEMENT"}},
        Case{"a_lone_point_and_product_shape",
             File(kWall),
             File(kWall + "#7=IFCCARTESIANPOINT((1.,2.,0.));\n"
                          "#8=IFCPRODUCTSHAPE('0Shape00000000000001',(),$);\n"),
             {"#7=IFCCARTESIANPOINT", "#8=IFCPRODUCTSHAPE"}},
        Case{"rooted_instances_stand_alone",
             File(kWall),
             File(kWall + "#7=IFCRELCONTAINS('0Contains0000000001',#1,(),(),(),#5,(#5));\n"
                          "#8=IFCPROJECT('0Project00000000001',#1,(),(),(),$,$,$,$,$,$);\n"
                          "#9=IFCTABLE('0Table000000000000001','t',(#10));\n"
                          "#10=IFCTABLEROW((1.),.F.);\n"),
             {}},
        Case{"an_identity_of_its_own_is_no_root",
             File(kWall),
             File(kWall +
                  "#7=IFCSHAREDPROPERTYSET('0Pset0000000000001','x',(#8));\n"
                  "#8=IFCSIMPLEPROPERTY('Name',$);\n"
                  "#9=IFCMATERIAL('Brick',$);\n"
                  "#10=IFCPROPERTYTYPEDEF('0TypeDef000000000001',#1,'Pset_Door','IfcDoor',$,$,"
                  ".CROSSDOMAIN.,(),$);\n"
                  "#11=IFCOCCURRENCEPROPERTYSET('0Occurrence000000001','Pset_Door',(#8),#10);\n"
                  "#12=IFCREPRESENTATIONCONTEXT('0Context000000000002',.DESIGN.,.PLAN.,3);\n"),
             {"#7=IFCSHAREDPROPERTYSET", "#9=IFCMATERIAL", "#11=IFCOCCURRENCEPROPERTYSET",
              "#12=IFCREPRESENTATIONCONTEXT"}},
        Case{"the_parts_of_a_grid_stand_with_it",
             File(kWall),
             File(kWall + "#7=IFCDESIGNGRID('0Grid00000000000001','g',#4);\n"
                          "#8=IFCGRIDLEVEL('0Level0000000000001',#7,0.,'L');\n"
                          "#9=IFCCARTESIANPOINT((0.,0.));\n#10=IFCCARTESIANPOINT((1.,0.));\n"
                          "#11=IFCPOLYLINE((#9,#10));\n"
                          "#12=IFCGRIDAXIS('0Axis00000000000001',#8,'A',#11,.T.);\n"),
             {}},
        Case{"the_structure_takes_products_in",
             File(kWall),
             File(kWall +
                  "#7=IFCPROJECT('0Project00000000001',#1,(),(),(),$,$,$,$,$,$);\n"
                  "#8=IFCBUILDINGSTOREY('0Storey000000000001',#1,(),(),(),#4,$,$,$,"
                  ".BUILDINGSTOREY.,0.,3.,$,$);\n"
                  "#9=IFCRELCONTAINS('0Contains0000000001',#1,(),.F.,.F.,#7,(#8),"
                  ".PROJECTCONTAINER.,.F.);\n"
                  "#10=IFCRELCONTAINS('0Contains0000000002',#1,(),.F.,.F.,#8,(#5,#13),"
                  ".BUILDINGSTOREYCONTAINER.,.F.);\n"
                  "#11=IFCOPENINGELEMENT('0Opening00000000001',#1,(),(),(),#4,$,$,$,.OPENING.,$);\n"
                  "#12=IFCRELVOIDSELEMENT('0Voids0000000000001',#1,(),.T.,.F.,#5,#11);\n"
                  "#13=IFCSPACE('0Space0000000000001',#1,(),(),(),#4,$,$,$,.OCCUPIED.,(#14),"
                  "$,$,$,$);\n"
                  "#14=IFCSPACEBOUNDARY('0Boundary0000000001',#1,(),(),(),#4,$,$,$,.T.,1.);\n"
                  "#15=IFCRELASSEMBLESELEMENTS('0Assembles000000001',#1,(),.F.,.F.,#5,(#16));\n"
                  "#16=IFCBEAM('0Beam00000000000001',#1,(),(),(),#4,$,$,$,$);\n"),
             {}},
        Case{"a_product_other_records_name_stands_astray",
             File(kWall),
             File(kWall +
                  "#7=IFCBUILDINGSTOREY('0Storey000000000001',#1,(),(),(),#4,$,$,$,"
                  ".BUILDINGSTOREY.,0.,3.,$,$);\n"
                  "#8=IFCRELCONTAINS('0Contains0000000001',#1,(),.F.,.F.,#7,(#5),"
                  ".BUILDINGSTOREYCONTAINER.,.F.);\n"
                  "#9=IFCLOCALPLACEMENT('0LocalPlacement00002',#4,$);\n"
                  "#10=IFCDOOR('0Door000000000000001',#1,(),(),(),#9,$,$,$,$,.SINGLESWING.);\n"
                  "#11=IFCOPENINGELEMENT('0Opening00000000001',#1,(),(),(),#4,$,$,$,.OPENING.,$);\n"
                  "#12=IFCRELFILLSELEMENT('0Fills0000000000001',#1,(),.T.,.F.,#11,#10);\n"
                  "#13=IFCSPACEBOUNDARY('0Boundary0000000001',#1,(),(),(),#4,$,$,$,.T.,1.);\n"
                  "#14=IFCRELSEPARATESSPACES('0Separates000000001',#1,(),.F.,.F.,#5,(#13));\n"
                  "#15=!USERTHING('x');\n"),
             {"#7=IFCBUILDINGSTOREY", "#10=IFCDOOR", "#11=IFCOPENINGELEMENT",
              "#13=IFCSPACEBOUNDARY", "#15=!USERTHING"}},
        Case{"the_source_held_it_by_number",
             File(kWall + "#7=IFCDIRECTION((1.,0.,0.));\n"),
             File(kWall + "#7=IFCDIRECTION((1.,0.,0.0));\n"),
             {}},
        Case{"the_source_held_it_by_text_once",
             File(kWall + "#17=IFCCARTESIANPOINT( ( 5., 0., 0. ) );\n"),
             File(kWall + "#7=IFCCARTESIANPOINT((5.0,0.,0.));\n"
                          "#8=IFCCARTESIANPOINT((5.,0.,0.));\n"),
             {"#8=IFCCARTESIANPOINT"}},
        Case{"same_number_other_text_counts",
             File(kWall + "#7=IFCDIRECTION((1.,0.,0.));\n"),
             File(kWall + "#7=IFCDIRECTION((0.,1.,0.));\n"),
             {"#7=IFCDIRECTION"}},
        // A string's letters however escaped, and a record that listed no attribute written
        // with each unset, hold what the source held.
        Case{"same_number_same_letters_other_escapes",
             File(kWall + "#7=IFCACTORROLE(.ARCHITECT.,'Caf\\X\\E9 it''s');\n"
                          "#8=IFCACTORROLE(.ARCHITECT.,'\\S\\i');\n"
                          "#9=IFCACTORROLE(.ARCHITECT.,'Caf\\X\\E9');\n"
                          "#10=IFCWALL();\n"
                          "#11=IFCWALL();\n"),
             File(kWall + "#7=IFCACTORROLE(.ARCHITECT., 'Caf\\X2\\00E9\\X0\\ it''s');\n"
                          "#8=IFCACTORROLE(.ARCHITECT.,'\\X4\\000000E9\\X0\\');\n"
                          "#9=IFCACTORROLE(.ARCHITECT.,'Cafe');\n"
                          "#10=IFCWALL($,$,$,$,$,$,$,$,$,*,$,$,$,$);\n"
                          "#11=IFCWALL('0Wall000000000000002',$,$,$,$,$,$,$,$,*,$,$,$,$);\n"),
             {"#9=IFCACTORROLE", "#11=IFCWALL"}},
        // A door the source had only filling its opening, written back under its number where
        // the host has it: the same GlobalId is the same door; another is new.
        Case{"an_element_written_back_under_its_global_id",
             File(kWall +
                  "#7=IFCDOOR('0Door000000000000001',#1,(),(),(),#4,$,$,$,$,.SINGLESWING.);\n"
                  "#8=IFCDOOR('0Door000000000000002',#1,(),(),(),#4,$,$,$,$,.SINGLESWING.);\n"
                  "#9=IFCDIRECTION((1.,0.,0.));\n"),
             File(kWall +
                  "#7=IFCDOOR('0Door000000000000001',#1,(),(),(),#3,$,$,$,$,.SINGLESWING.);\n"
                  "#8=IFCDOOR('0Door000000000000003',#1,(),(),(),#4,$,$,$,$,.SINGLESWING.);\n"
                  "#9=IFCDIRECTION((1.,0.,0.),'0Door000000000000001');\n"),
             {"#8=IFCDOOR", "#9=IFCDIRECTION"}},
        Case{"same_number_other_entity_counts",
             File(kWall + "#7=IFCDIRECTION((1.,0.,0.));\n"),
             File(kWall + "#7=IFCCARTESIANPOINT((1.,0.,0.));\n"),
             {"#7=IFCCARTESIANPOINT"}},
        Case{"references_in_strings_and_to_itself_do_not_count",
             File(kWall),
             File(kWall + "#7=IFCCARTESIANPOINT((1.,0.,0.));\n"
                          "#8=IFCRELCONTAINS('0Contains0000000001',#1,'see #7, it''s #7',"
                          "(),(),#8,());\n"),
             {"#7=IFCCARTESIANPOINT"}},
        Case{"records_over_several_lines_and_comments",
             File(kWall),
             File(kWall + "/* a comment naming #3 */\n#7=IFCAXIS2PLACEMENT3D(\n  #2,\n  $,$);\n"
                          "#8=IFCLOCALPLACEMENT('0LocalPlacement00002',\n #4,#7);\n"
                          "#9=IFCDOOR('0Door000000000000001',#1,(),(),(),$,$,#8,$,$);\n"
                          "#10=IFCRELCONTAINS('0Contains0000000001',#1,(),.F.,.F.,$,\n"
                          "  (#9),.BUILDINGSTOREYCONTAINER.,.F.);\n"),
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnreferencedNewInstances, EitherSourceExcuses) {
    const std::string written = File(kWall +
                                     "#7=IFCDIRECTION((1.,0.,0.));\n"
                                     "#8=IFCDIRECTION((0.,1.,0.));\n");
    const std::vector<std::string> sources = {File(kWall),
                                              File(kWall + "#8=IFCDIRECTION((0.,1.,0.));\n")};
    EXPECT_EQ(UnreferencedNewInstances(sources, written),
              std::vector<std::string>{"#7=IFCDIRECTION"});
}

// Stricter than a save's rule for the records it replaced: an identity of its own does not let
// a record stand alone, a reference from anywhere does not place a product, and a name the schema
// lacks earns no excuse.
TEST(UnreferencedNewInstances, TheRuleFollowsTheSchema) {
    for (const char* entity :
         {"IFCRELVOIDSELEMENT", "IFCRELCONTAINS", "IFCPROJECT", "IFCDESIGNGRID", "IFCTABLE"}) {
        EXPECT_TRUE(MayStandAlone(entity)) << entity;
        EXPECT_FALSE(NeedsStructure(entity)) << entity;
    }
    for (const char* entity : {"IFCWALL", "IFCDOOR", "IFCOPENINGELEMENT", "IFCSPACE",
                               "IFCSPACEBOUNDARY", "IFCBUILDINGSTOREY", "IFCSITE", "IFCPROXY"}) {
        EXPECT_FALSE(MayStandAlone(entity)) << entity;
        EXPECT_TRUE(NeedsStructure(entity)) << entity;
    }
    for (const char* entity :
         {"IFCLOCALPLACEMENT", "IFCCONSTRAINEDPLACEMENT", "IFCPRODUCTSHAPE", "IFCCARTESIANPOINT",
          "IFCAXIS2PLACEMENT3D", "IFCOWNERHISTORY", "IFCMATERIAL", "IFCSIMPLEPROPERTY",
          "IFCSHAPEREPRESENTATION", "IFCPROPERTYTYPEDEF", "IFCREPRESENTATIONCONTEXT",
          "IFCOCCURRENCEPROPERTYSET", "IFCSHAREDPROPERTYSET", "IFCTABLEROW", "IFCCONNECTEDFACESET",
          "IFCREGISTEREDAPPLICATION", "IFCCOSTELEMENT", "!USERTHING", "IFCNOSUCHENTITY"}) {
        EXPECT_FALSE(MayStandAlone(entity)) << entity;
        EXPECT_FALSE(NeedsStructure(entity)) << entity;
    }
}

TEST(UnreferencedNewInstances, TheFaultNamesTheFileAndTheInstances) {
    EXPECT_EQ(UnreferencedFault("out.ifc", {}), "");
    EXPECT_EQ(UnreferencedFault("out.ifc", {"#7=IFCCARTESIANPOINT", "#9=IFCDIRECTION"}),
              std::string(kUnreferencedFault) + "out.ifc: #7=IFCCARTESIANPOINT #9=IFCDIRECTION");
}

}  // namespace
