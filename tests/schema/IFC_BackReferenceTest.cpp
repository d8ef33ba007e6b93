// Back-references registered while reading: one node per forward reference of an inverse pair.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/schema/ExchangeTestSupport.h"

namespace {

using Node = std::pair<std::uint32_t, std::uint32_t>;  // referring instance number, inverse row

// The back-reference nodes of every instance, by instance number, newest first.
std::vector<std::pair<std::uint32_t, std::vector<Node>>> NodesAfterReading(std::string_view data) {
    InstallExchange();
    TempSource source(ExchangeText(data));
    IFC_File file;
    MessageCapture capture;
    file.Read(source.Path(), false);
    std::vector<std::pair<std::uint32_t, std::vector<Node>>> result;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        std::vector<Node> nodes;
        for (IFC_BackRef* n = i->backRefs_; n != nullptr; n = n->next_) {
            nodes.emplace_back(n->referrer_->number_, n->inverseId_);
        }
        result.emplace_back(i->number_, nodes);
    }
    return result;
}

constexpr const char* kGroups =
    "#2=IFCGROUP('a',$,$,$,$,'p');\n#3=IFCGROUP('b',$,$,$,$,'p');\n#4=IFCGROUP('c',$,$,$,$,'p');\n";

TEST(IFC_BackReferenceTest, RegistersOneNodePerForwardReference) {
    struct Case {
        std::string data;
        std::vector<std::pair<std::uint32_t, std::vector<Node>>> nodes;
    };
    const Case cases[] = {
        {std::string(kGroups) + "#1=IFCRELCONTAINS('r',$,$,$,$,#2,(#3,#4),$,$);\n",
         {{2, {{1, 25}}}, {3, {{1, 26}}}, {4, {{1, 26}}}, {1, {}}}},
        {std::string(kGroups) + "#1=IFCRELCONTAINS('r',$,$,$,$,#2,(#3,#3),$,$);\n",
         {{2, {{1, 25}}}, {3, {{1, 26}, {1, 26}}}, {4, {}}, {1, {}}}},
        // Written before its objects: the nodes wait on placeholders and survive the clean-up.
        {"#1=IFCRELCONTAINS('r',$,$,$,$,#2,(#3,#4),$,$);\n" + std::string(kGroups),
         {{1, {}}, {2, {{1, 25}}}, {3, {{1, 26}}}, {4, {{1, 26}}}}},
        // A point is no IfcObject: no node when read before, none left after the clean-up when
        // read after.
        {"#5=IFCCARTESIANPOINT((0.,0.));\n" + std::string(kGroups) +
             "#1=IFCRELCONTAINS('r',$,$,$,$,#2,(#5,#6),$,$);\n#6=IFCCARTESIANPOINT((1.,0.));\n",
         {{5, {}}, {2, {{1, 25}}}, {3, {}}, {4, {}}, {1, {}}, {6, {}}}},
        // A record given twice: the nodes the earlier record registered go with it, and the
        // later record's own are registered.
        {std::string(kGroups) + "#1=IFCRELCONTAINS('r',$,$,$,$,#2,(#3,#4),$,$);\n" +
             "#1=IFCRELCONTAINS('r',$,$,$,$,#3,(#4),$,$);\n",
         {{2, {}}, {3, {{1, 25}}}, {4, {{1, 26}}}, {1, {}}}},
        // A group given again as a point: the nodes hung on the group go, those of other groups
        // stay; the later record takes its place at the end of the list.
        {"#1=IFCRELCONTAINS('r',$,$,$,$,#2,(#3),$,$);\n" + std::string(kGroups) +
             "#2=IFCCARTESIANPOINT((0.,0.));\n",
         {{1, {}}, {3, {{1, 26}}}, {4, {}}, {2, {}}}},
        // A list that ends early registers nothing.
        {std::string(kGroups) + "#1=IFCRELCONTAINS('r',$,$,$,$,#2,(#3,#4));\n",
         {{2, {}}, {3, {}}, {4, {}}, {1, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(NodesAfterReading(c.data), c.nodes);
    }
}

}  // namespace
