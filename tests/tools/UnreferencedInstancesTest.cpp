// The instances a save leaves behind: which of those nothing refers to count, and which the
// source excuses.
#include "tests/tools/UnreferencedInstances.h"

#include <gtest/gtest.h>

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
        Case{"rooted_and_identified_instances_stand_alone",
             File(kWall),
             File(kWall + "#7=IFCRELCONTAINS('0Contains0000000001',#1,(),(),(),#5,(#5));\n"
                          "#8=IFCPROJECT('0Project00000000001',#1,(),(),(),$,$,$,$,$,$);\n"
                          "#9=IFCSHAREDPROPERTYSET('0Pset0000000000001','x',(#10));\n"
                          "#10=IFCSIMPLEPROPERTY('Name',$);\n"),
             {}},
        Case{"the_source_held_it_by_number",
             File(kWall + "#7=IFCDIRECTION((1.,0.,0.));\n"),
             File(kWall + "#7=IFCDIRECTION((1.,0.,0.0));\n"),
             {}},
        Case{"the_source_held_it_by_text_once",
             File(kWall + "#17=IFCCARTESIANPOINT( ( 5., 0., 0. ) );\n"),
             File(kWall + "#7=IFCCARTESIANPOINT((5.0,0.,0.));\n"
                          "#8=IFCCARTESIANPOINT((5.,0.,0.));\n"),
             {"#8=IFCCARTESIANPOINT"}},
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
                          "#9=IFCDOOR('0Door000000000000001',#1,(),(),(),$,$,#8,$,$);\n"),
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnreferencedNewInstances, EitherSourceExcuses) {
    const std::string written = File(kWall + "#7=IFCDIRECTION((1.,0.,0.));\n"
                                             "#8=IFCDIRECTION((0.,1.,0.));\n");
    const std::vector<std::string> sources = {File(kWall),
                                              File(kWall + "#8=IFCDIRECTION((0.,1.,0.));\n")};
    EXPECT_EQ(UnreferencedNewInstances(sources, written),
              std::vector<std::string>{"#7=IFCDIRECTION"});
}

TEST(UnreferencedNewInstances, TheRuleFollowsTheSchema) {
    for (const char* entity : {"IFCWALL", "IFCRELVOIDSELEMENT", "IFCPROJECT", "IFCDESIGNGRID",
                               "IFCPROPERTYTYPEDEF", "IFCREPRESENTATIONCONTEXT", "IFCTABLE",
                               "IFCSHAPEASPECT", "IFCOCCURRENCEPROPERTYSET", "!USERTHING"}) {
        EXPECT_TRUE(MayStandAlone(entity)) << entity;
    }
    for (const char* entity :
         {"IFCLOCALPLACEMENT", "IFCCONSTRAINEDPLACEMENT", "IFCPRODUCTSHAPE", "IFCCARTESIANPOINT",
          "IFCAXIS2PLACEMENT3D", "IFCOWNERHISTORY", "IFCMATERIAL", "IFCSIMPLEPROPERTY",
          "IFCSHAPEREPRESENTATION"}) {
        EXPECT_FALSE(MayStandAlone(entity)) << entity;
    }
}

TEST(UnreferencedNewInstances, TheFaultNamesTheFileAndTheInstances) {
    EXPECT_EQ(UnreferencedFault("out.ifc", {}), "");
    EXPECT_EQ(UnreferencedFault("out.ifc", {"#7=IFCCARTESIANPOINT", "#9=IFCDIRECTION"}),
              std::string(kUnreferencedFault) + "out.ifc: #7=IFCCARTESIANPOINT #9=IFCDIRECTION");
}

}  // namespace
