// Validation's quick pass over instances whose attributes all pass: an instance with a defect in
// any attribute the quick pass looks at is still reported in full, in the walk's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/schema/ExchangeTestSupport.h"

namespace {

// Instances every case shares: a point, two directions, an owner history's stand-in and a
// placement that the defective instance may reference. All of them pass validation.
const char* const kShared =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCDIRECTION((0.,0.,1.));\n"
    "#3=IFCDIRECTION((1.,0.,0.));\n"
    "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n"
    "#5=IFCCARTESIANPOINT((1.,0.,0.));\n"
    "#6=IFCCARTESIANPOINT((1.,1.,0.));\n";

struct QuickCase {
    const char* name;
    const char* data;  // records after the shared ones
    std::vector<std::string> messages;
    bool valid;  // the read's answer
};

std::vector<std::string> ReadMessages(const std::string& data, bool& answer) {
    InstallExchange();
    TempSource source(ExchangeText(std::string(kShared) + data));
    IFC_File file;
    MessageCapture messages;
    answer = file.Read(source.Path(), false);
    return messages.Texts();
}

const std::vector<QuickCase>& Cases() {
    static const std::vector<QuickCase> cases = {
        {"valid instances of every quick kind",
         "#10=IFCPOLYLOOP((#1,#5,#6));\n"
         "#11=IFCFACEOUTERBOUND(#10,.T.);\n"
         "#12=IFCLOCALPLACEMENT('abcdefghijABCDEFGHIJ',$,#4);\n"
         "#13=IFCSIMPLEPROPERTY('Width',IFCLENGTHMEASURE(2.5));\n"
         "#14=IFCPROPERTYSET('abcdefghijABCDEFGHI0','Set',(#13));\n"
         "#15=IFCADDRESS($,('Street 1'),$,$,$,$,(),(),(),$,$,$);\n",
         {},
         true},
        {"a coordinate list longer than its bound",
         "#10=IFCCARTESIANPOINT((1.,2.,3.,4.));\n",
         {"Error     20050: Instance #10, attribute 1: The aggregation shall contain at most 3 "
          "elements but it contains 4!"},
         false},
        {"an unset coordinate",
         "#10=IFCCARTESIANPOINT((1.,$,3.));\n",
         {"Error     20049: Instance #10, attribute 1: The aggregation shall not contain optional "
          "elements!"},
         false},
        {"a loop element of another entity",
         "#10=IFCPOLYLOOP((#1,#2,#6));\n",
         {"Error     20047: Instance #10, attribute 1: Expecting a reference to an instance of "
          "type <IFCCARTESIANPOINT>; #2 is not of the required type!"},
         false},
        {"a loop shorter than its bound",
         "#10=IFCPOLYLOOP((#1,#5));\n",
         {"Error     20050: Instance #10, attribute 1: The aggregation shall contain at least 3 "
          "elements but it contains 2!"},
         false},
        {"a required boolean left unset",
         "#10=IFCPOLYLOOP((#1,#5,#6));\n"
         "#11=IFCFACEOUTERBOUND(#10,$);\n",
         {"Error     20046: Instance #11, attribute 2: The attribute shall have a value ($ is not "
          "allowed)!"},
         false},
        {"a reference to another entity",
         "#10=IFCAXIS2PLACEMENT3D(#2,$,$);\n",
         {"Error     20047: Instance #10, attribute 1: Expecting a reference to an instance of "
          "type <IFCCARTESIANPOINT>; #2 is not of the required type!"},
         false},
        {"a required reference left unset",
         "#10=IFCAXIS2PLACEMENT3D($,#2,#3);\n",
         {"Error     20046: Instance #10, attribute 1: The attribute shall have a value ($ is not "
          "allowed)!"},
         false},
        {"an optional reference to another entity",
         "#10=IFCAXIS2PLACEMENT3D(#1,#1,$);\n",
         {"Error     20047: Instance #10, attribute 2: Expecting a reference to an instance of "
          "type <IFCDIRECTION>; #1 is not of the required type!"},
         false},
        {"a select member of another entity",
         "#10=IFCLOCALPLACEMENT('abcdefghijABCDEFGHIJ',$,#1);\n",
         {"Error     20047: Instance #10, attribute 3: Expecting a reference to an instance of "
          "type <IfcAxis2Placement2D, IfcAxis2Placement3D>; #1 is not of the required type!"},
         false},
        {"a fixed-width text one character short",
         "#10=IFCLOCALPLACEMENT('abcdefghijABCDEFGHI',$,#4);\n",
         {"Error     20051: Instance #10, attribute 1: The string shall contain exactly 20 "
          "characters but it contains 19!"},
         false},
        {"a measure without its value",
         "#10=IFCSIMPLEPROPERTY('Width',IFCLENGTHMEASURE($));\n",
         {"Error     20048: Instance #10, attribute 2: A typed parameter inside a select type "
          "shall not have the value <$>!"},
         false},
        {"a text list with an unset element",
         "#10=IFCADDRESS($,('Street 1',$),$,$,$,$,(),(),(),$,$,$);\n",
         {"Error     20049: Instance #10, attribute 2: The aggregation shall not contain optional "
          "elements!"},
         false},
        {"a required text list left unset",
         "#10=IFCADDRESS($,$,$,$,$,$,(),(),(),$,$,$);\n",
         {"Error     20046: Instance #10, attribute 2: The attribute shall have a value ($ is not "
          "allowed)!"},
         false},
        {"a property in two property sets",
         "#10=IFCSIMPLEPROPERTY('Width',IFCLENGTHMEASURE(2.5));\n"
         "#11=IFCPROPERTYSET('abcdefghijABCDEFGHI0','A',(#10));\n"
         "#12=IFCPROPERTYSET('abcdefghijABCDEFGHI1','B',(#10));\n",
         {"Warning   10035: Each instance of IfcProperty shall be referenced by at most 1 instance "
          "of IfcPropertySet through the attribute HasProperties (according to the inverse "
          "attribute PartOfPropertySet in IfcProperty). #10 is referenced by 2 instances of "
          "IfcPropertySet."},
         true},
        {"a property twice in one property set",
         "#10=IFCSIMPLEPROPERTY('Width',IFCLENGTHMEASURE(2.5));\n"
         "#11=IFCPROPERTYSET('abcdefghijABCDEFGHI0','A',(#10,#10));\n",
         {"Warning   10035: Each instance of IfcProperty shall be referenced by at most 1 instance "
          "of IfcPropertySet through the attribute HasProperties (according to the inverse "
          "attribute PartOfPropertySet in IfcProperty). #10 is referenced by 2 instances of "
          "IfcPropertySet."},
         true},
        {"a material in a property set but in no registry",
         "#10=IFCMATERIAL('Brick',$);\n"
         "#11=IFCPROPERTYSET('abcdefghijABCDEFGHI0','A',(#10));\n",
         {"Warning   10033: Each instance of IfcMaterial shall be referenced by exactly one "
          "instance of IfcProjectMaterialRegistry through the attribute RegisteredMaterials "
          "(according to the inverse attribute RegisteredBy in IfcMaterial). #10 is not "
          "referenced by any IfcProjectMaterialRegistry instance at all."},
         true},
        {"a material in a registry and a property set",
         "#10=IFCMATERIAL('Brick',$);\n"
         "#11=IFCPROPERTYSET('abcdefghijABCDEFGHI0','A',(#10));\n"
         "#12=IFCPROJECTMATERIALREGISTRY((#10));\n",
         {},
         true},
        {"a material in a registry only",
         "#10=IFCMATERIAL('Brick',$);\n"
         "#12=IFCPROJECTMATERIALREGISTRY((#10));\n",
         {},
         true},
        {"a reference never defined",
         "#10=IFCPOLYLOOP((#1,#5,#99));\n",
         {"Error     20013: Instance #99 is referenced but does not exist in the file or is "
          "invalid!",
          "Error     20047: Instance #10, attribute 1: Expecting a reference to an instance of "
          "type <IFCCARTESIANPOINT>; #99 is not of the required type!"},
         false},
        {"a forward reference to another entity",
         "#10=IFCPOLYLOOP((#1,#5,#11));\n"
         "#11=IFCDIRECTION((0.,1.,0.));\n",
         {"Error     20047: Instance #10, attribute 1: Expecting a reference to an instance of "
          "type <IFCCARTESIANPOINT>; #11 is not of the required type!"},
         false},
        {"defects in several instances, reported newest first",
         "#10=IFCPOLYLOOP((#1,#2,#6));\n"
         "#11=IFCFACEOUTERBOUND(#10,$);\n"
         "#12=IFCCARTESIANPOINT((1.,2.,3.,4.));\n",
         {"Error     20050: Instance #12, attribute 1: The aggregation shall contain at most 3 "
          "elements but it contains 4!",
          "Error     20046: Instance #11, attribute 2: The attribute shall have a value ($ is not "
          "allowed)!",
          "Error     20047: Instance #10, attribute 1: Expecting a reference to an instance of "
          "type <IFCCARTESIANPOINT>; #2 is not of the required type!"},
         false},
    };
    return cases;
}

TEST(IFC_FileQuickValidateTest, EveryDefectAQuickPassMeetsIsReportedAsInTheFullCheck) {
    for (const QuickCase& c : Cases()) {
        bool answer = false;
        const std::vector<std::string> messages = ReadMessages(c.data, answer);
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(answer, c.valid) << c.name;
    }
}

}  // namespace
