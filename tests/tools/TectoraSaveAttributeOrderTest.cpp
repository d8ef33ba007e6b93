// End-to-end runs of "Reload other IFC file" into a twin that lacks elements of its file, and of
// saves after a deletion: the file written gives the host back the layers, fills and composites
// by the indices the first open made.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/tools/SaveRoundTrip.h"

namespace {

class TectoraSaveAttributeOrderTest : public SaveRoundTripTest {
protected:
    TectoraSaveAttributeOrderTest() : SaveRoundTripTest("attribute-order", "exchange/fixtures") {}
};

// The names of a dump's attribute table by index.
std::map<int, std::string> NamesByIndex(const nlohmann::json& dump, const char* table) {
    std::map<int, std::string> names;
    for (const nlohmann::json& entry : dump.at("attributes").at(table)) {
        names[entry.at("index").get<int>()] = entry.at("name").get<std::string>();
    }
    return names;
}

// Each element's layer and fill index (0 when it has none), by its GlobalId.
std::map<std::string, std::pair<int, int>> AttributesByGlobalId(const nlohmann::json& dump) {
    std::map<std::string, std::pair<int, int>> found;
    for (const auto& [kind, elements] : dump.at("elements").items()) {
        for (const nlohmann::json& element : elements) {
            const std::string id = element.at("userData").value("globalId", "");
            found[kind + " " + id] = {element.value("layer", 0), element.value("fill", 0)};
        }
    }
    return found;
}

struct LackingTwin {
    const char* source;
    const char* twin;
    const char* lacks;
};

TEST_F(TectoraSaveAttributeOrderTest, ElementsWrittenBackMeetTheirAttributesWhereTheFirstOpenDid) {
    // The source holds, in this order, a column (layer "Columns"), a floor of composite
    // "Floor A", a floor of "Floor B" and a covering (the object layer). Each twin lacks the
    // elements that the open met first; the save writes them anew into the twin. In the last
    // source the first floor has a two-point outline: the open makes neither it nor its
    // composite, and the twin that lost it gives the other floor the same composite.
    const LackingTwin cases[] = {
        {"attribute-order.ifc", "attribute-order-column-deleted.ifc", "the column: layers"},
        {"attribute-order.ifc", "attribute-order-floor-deleted.ifc",
         "the first floor: composites and fills"},
        {"attribute-order-unmade.ifc", "attribute-order-unmade-lost.ifc",
         "the floor the open leaves out"},
    };
    for (const LackingTwin& c : cases) {
        SCOPED_TRACE(c.lacks);
        SetUp();
        const ToolRun run = OpenAndSave(c.source, kReloadOther, c.twin);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const nlohmann::json source = OpenedDump(c.source);
        const nlohmann::json written = OpenedDump("out.ifc");
        for (const char* table : {"layers", "fills", "composites"}) {
            EXPECT_EQ(NamesByIndex(written, table), NamesByIndex(source, table)) << table;
        }
        EXPECT_EQ(AttributesByGlobalId(written), AttributesByGlobalId(source));
    }
}

struct DeletedFirstUser {
    const char* name;
    const char* savedAs;  // the file the save writes: the opened file itself or a new one
};

TEST_F(TectoraSaveAttributeOrderTest, ACompositeWhoseOnlyElementWasDeletedKeepsItsIndex) {
    // The first floor alone uses composite "Floor A", made first; the user deletes that floor.
    // The other floor keeps composite 2 when the file written is opened again.
    const DeletedFirstUser cases[] = {
        {"saved into itself", "attribute-order.ifc"},
        {"saved into a new file", "out.ifc"},
    };
    const std::string tool = std::string(LINTEL_BIN_DIR) + "/tectora";
    for (const DeletedFirstUser& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::filesystem::copy_file(fixtures_ + "attribute-order.ifc",
                                   folder_ / "attribute-order.ifc",
                                   std::filesystem::copy_options::overwrite_existing);
        const nlohmann::json source = OpenedDump("attribute-order.ifc");
        const ToolRun run = RunToolKeepingErrorsApart(
            "cd " + folder_.string() + " && " + tool +
            " open attribute-order.ifc --delete 8:1 --save " + c.savedAs +
            " --method 5 --library-folder parts --clock 2003-07-04T10:20:30 --guid-seed 1");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const nlohmann::json written = OpenedDump(c.savedAs);
        EXPECT_EQ(NamesByIndex(written, "composites"), NamesByIndex(source, "composites"));
        std::map<std::string, std::pair<int, int>> kept = AttributesByGlobalId(source);
        kept.erase("slab 1egFWM00000000000024");
        EXPECT_EQ(AttributesByGlobalId(written), kept);
    }
}

}  // namespace
