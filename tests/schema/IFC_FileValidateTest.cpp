// Validation of whole models read from files: what it reports does not depend on where the
// instances' data are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/schema/ExchangeTestSupport.h"

namespace {

// A few faulty instances at the old end of the list, then enough valid points that a store with
// the smallest thresholds swaps the old end out while the file is read.
std::string FaultyThenManyPoints() {
    std::string data =
        "#1=IFCCARTESIANPOINT((1.,2.));\n"
        "#2=IFCDIRECTION((0.,0.,1.));\n"
        "#3=IFCPOLYLOOP((#1,#2));\n"              // two elements of three, one a direction
        "#4=IFCCARTESIANPOINT((1.,2.,3.,4.));\n"  // four coordinates of at most three
        "#5=IFCFACEOUTERBOUND(#3,$);\n";          // orientation missing
    for (int n = 6; n < 12000; ++n) {
        data += "#" + std::to_string(n) + "=IFCCARTESIANPOINT((1.,2.,3.));\n";
    }
    return data;
}

struct Validated {
    std::vector<std::string> messages;
    std::uint32_t swappedOut = 0;
    bool valid = true;
};

Validated ReadAndValidate(IFC_File& file, const std::string& data) {
    InstallExchange();
    TempSource source(ExchangeText(data));
    Validated result;
    {
        MessageCapture reading;
        file.Read(source.Path(), false);
    }
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        result.swappedOut += i->IsSwappedOut() ? 1 : 0;
    }
    MessageCapture validating;
    result.valid = file.Validate();
    result.messages = validating.Texts();
    return result;
}

TEST(IFC_FileValidateTest, SwappedOutInstancesAreReportedAsThoseKeptInMemory) {
    const std::string data = FaultyThenManyPoints();
    IFC_File resident;
    const Validated inMemory = ReadAndValidate(resident, data);
    IFC_File swapping(nullptr, 1, 1);
    const Validated swapped = ReadAndValidate(swapping, data);
    EXPECT_EQ(inMemory.swappedOut, 0u);
    EXPECT_GT(swapped.swappedOut, 0u);
    EXPECT_FALSE(inMemory.valid);
    EXPECT_FALSE(swapped.valid);
    EXPECT_EQ(swapped.messages, inMemory.messages);
    const std::vector<std::string> expected = {
        "Error     20046: Instance #5, attribute 2: The attribute shall have a value ($ is not "
        "allowed)!",
        "Error     20050: Instance #4, attribute 1: The aggregation shall contain at most 3 "
        "elements but it contains 4!",
        "Error     20050: Instance #3, attribute 1: The aggregation shall contain at least 3 "
        "elements but it contains 2!",
        "Error     20047: Instance #3, attribute 1: Expecting a reference to an instance of type "
        "<IFCCARTESIANPOINT>; #2 is not of the required type!",
    };
    EXPECT_EQ(inMemory.messages, expected);
}

}  // namespace
