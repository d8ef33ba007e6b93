// The reference check after the records of a file: numbers referenced and never defined.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/schema/ExchangeTestSupport.h"

namespace {

std::vector<std::string> MissingInstanceReports(std::string_view data) {
    InstallExchange();
    TempSource source(ExchangeText(data));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    std::vector<std::string> reports;
    for (std::size_t i = 0; i < capture.Texts().size(); ++i) {
        if (capture.Codes()[i] == 20013) {
            reports.push_back(capture.Texts()[i]);
        }
    }
    return reports;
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

}  // namespace
