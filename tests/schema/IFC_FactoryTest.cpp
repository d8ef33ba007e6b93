// The late-binding factories: the type each builds, the partials it reads and the footprint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entities/IFC_Factories.h"
#include "step/schema/IFC_EntityDesc.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

TEST(IFC_FactoryTest, BuildsTheTypeOfTheSupertypeChainRootFirst) {
    struct Case {
        const char* data;
        std::uint32_t leaf;
        std::uint32_t partials;
        std::uint32_t hash;
        std::uint32_t dynamicBytes;
    };
    const Case cases[] = {
        // The coordinates list: 16 for its body and 16 per REAL node.
        {"#5=IFCCARTESIANPOINT((0.,0.,0.));\n", 29, 3, 0x1521Eu, 64},
        {"#9=IFCWALL('abc',$,$,$,$,$,$,$,$,*,$,$,$,$);\n", 181, 6, 0x428B98D6u, 5},
        {"#2=IFCACTORROLE(.ARCHITECT.,$);\n", 1, 1, 2, 0},
    };
    InstallExchange();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        TempSource source(ExchangeText(c.data));
        IFC_File file;
        MessageCapture capture;
        file.Read(source.Path(), false);
        ASSERT_EQ(file.Count(), 1u);
        IFC_Instance& instance = *file.MostRecent();
        const IFC_InstanceType& type = *instance.type_;
        EXPECT_EQ(type.leaf_, static_cast<std::int32_t>(c.leaf));
        EXPECT_EQ(type.partialCount_, c.partials);
        EXPECT_EQ(type.hash_, c.hash);
        EXPECT_EQ(instance.Footprint(), type.dataSize_ + c.dynamicBytes);
        // Root first: no supertype's partial lies behind its subtype's (records without
        // attributes take no bytes).
        const IFC_EntityDesc* desc = IFC_GetEntityDesc(c.leaf);
        while (desc->supertypes != nullptr && desc->supertypes[0] != nullptr) {
            EXPECT_LE(type.offsets_[desc->supertypes[0]->entityIndex],
                      type.offsets_[desc->entityIndex]);
            desc = desc->supertypes[0];
        }
    }
}

// A record is read partial by partial, root first: a list that ends inside one partial leaves
// the rest of it unset and every later partial with attributes reports the missing attribute
// again; a partial read whole keeps the bytes it accounts for. An attribute that the leaf
// redeclares as DERIVE takes "*", and anything else there is reported.
TEST(IFC_FactoryTest, ReadsEachPartialOfTheChainInTurn) {
    struct Case {
        const char* data;
        std::vector<std::string> messages;  // of the read, without those of validation
        std::uint32_t dynamicBytes;         // of the last instance
        const char* written;
    };
    const std::string wall = "#1=IFCWALL('abc',$,$,$,$,$,$,$,$,*,$,$,$,$);\n";
    const std::string missing2 = "Error     20028: Instance #1, attribute 2: Missing attribute!";
    const std::string missing7 = "Error     20028: Instance #1, attribute 7: Missing attribute!";
    const Case cases[] = {
        // The root's GlobalId is read whole; the four later partials with attributes each
        // find the list ended.
        {"#1=IFCWALL('abc');\n", {missing2, missing2, missing2, missing2}, 5, wall.c_str()},
        {"#1=IFCWALL('abc',$,'name',$,$,$);\n",
         {"Error     20007: Instance #1, attribute 3: Expecting a list, but found <'name'>!",
          missing7, missing7, missing7},
         5,
         wall.c_str()},
        {"#1=IFCWALL('abc',$,$,$,$,$,$,$,$,*,$,$,$,$);\n", {}, 5, wall.c_str()},
        {"#1=IFCWALL('abc',$,$,$,$,$,$,$,$,1.5,$,$,$,$);\n",
         {"Warning   10006: Instance #1, attribute 10: Expecting a <*> parameter for the "
          "attribute which is redeclared as DERIVEd, but found <1.5>!"},
         5,
         wall.c_str()},
        {"#1=IFCCARTESIANPOINT((0.,0.));\n#2=IFCPOLYLOOP((#1,#1,#1));\n"
         "#3=IFCFACEOUTERBOUND(#2);\n",
         {"Error     20028: Instance #3, attribute 2: Missing attribute!"},
         0,
         "#1=IFCCARTESIANPOINT((0.,0.));\n#2=IFCPOLYLOOP((#1,#1,#1));\n"
         "#3=IFCFACEOUTERBOUND(#2,$);\n"},
    };
    InstallExchange();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        TempSource source(ExchangeText(c.data));
        IFC_File file;
        MessageCapture capture;
        file.Read(source.Path(), false);
        std::vector<std::string> read;
        for (const std::string& text : capture.Texts()) {
            if (text.find("20046:") == std::string::npos &&
                text.find("20051:") == std::string::npos) {
                read.push_back(text);
            }
        }
        EXPECT_EQ(read, c.messages);
        ASSERT_NE(file.MostRecent(), nullptr);
        const IFC_Instance& last = *file.MostRecent();
        EXPECT_EQ(last.Footprint(), last.type_->dataSize_ + c.dynamicBytes);
        EXPECT_EQ(DataSection(WriteModel(file, false)), c.written);
    }
}

TEST(IFC_FactoryTest, UserDefinedRowAnswersNullAndBuildsNothing) {
    InstallExchange();
    IFC_File file;
    const IFC_Factory* table = IFC_FactoryTable();
    ASSERT_NE(table[0], nullptr);
    ASSERT_NE(table[185], nullptr);
    EXPECT_EQ(table[kUserDefinedEntity](file, 1, nullptr), nullptr);
    EXPECT_EQ(file.Count(), 0u);
}

TEST(IFC_FactoryTest, AbstractEntityIsRefusedEveryTime) {
    InstallExchange();
    TempSource source(
        ExchangeText("#3=IFCROOT('abc');\n#4=IFCROOT('def');\n#5=IFCGROUP($,#3,$,$,$,$);\n"));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    EXPECT_EQ(file.Count(), 1u);
    const std::vector<int> codes = capture.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 20019), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 20013), 1);
}

}  // namespace
