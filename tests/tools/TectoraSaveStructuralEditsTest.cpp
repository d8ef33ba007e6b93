// End-to-end runs of `tectora` over structural edits: a deleted wall takes its hole and the
// window in it along, whether or not its storey lists the window; a reload into a twin marks
// deleted what only the twin has (a storey with its wall, hole and window, a wall beside the
// host's, holes and a window in the host's walls, a storey at a host storey's level with its
// column), with everything that hangs on it; and an element the twin lists on another storey is
// written in the storey the host has it on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace structural_edits {

namespace fs = std::filesystem;

const std::string kHost = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kEdits = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/edits/";
const std::string kFixedRun = " --clock 2003-07-04T10:20:30 --guid-seed 1";

// The instance number a reference "#n" names; 0 for anything else.
int Reference(const std::string& attribute) {
    return attribute.size() > 1 && attribute[0] == '#' ? std::stoi(attribute.substr(1)) : 0;
}

// The references of a list attribute "(#a,#b)".
std::vector<int> References(const std::string& list) {
    std::vector<int> numbers;
    for (std::size_t at = list.find('#'); at != std::string::npos; at = list.find('#', at + 1)) {
        numbers.push_back(std::stoi(list.substr(at + 1)));
    }
    return numbers;
}

// The records of a written file, read as a model of products.
class WrittenModel {
public:
    explicit WrittenModel(const fs::path& file)
        : records_(CanonicalRecords(ReadTextWithoutCr(file))) {
        for (const auto& [number, record] : records_) {
            const std::vector<std::string> attributes = RecordAttributes(record);
            if (!attributes.empty() && attributes[0].size() > 2 && attributes[0][0] == '\'') {
                byId_.emplace(attributes[0].substr(1, attributes[0].size() - 2), number);
            }
        }
    }
    bool Has(const std::string& id) const { return byId_.count(id) != 0; }
    // Whether the product's owner history records a deletion (its audit trail's DeletionDate).
    bool MarkedDeleted(const std::string& id) const {
        const std::vector<std::string> product = RecordAttributes(Record(byId_.at(id)));
        const std::vector<std::string> history = RecordAttributes(Record(Reference(product.at(1))));
        if (history.size() < 5) return false;
        const std::vector<std::string> trail = RecordAttributes(Record(Reference(history[4])));
        return trail.size() > 1 && trail[1] != "$";
    }
    // The GlobalIds of the spatial elements whose containment relations list the product.
    std::set<std::string> Containers(const std::string& id) const {
        const int number = byId_.at(id);
        std::set<std::string> containers;
        for (const auto& [n, record] : records_) {
            if (RecordEntity(record) != "IFCRELCONTAINS") continue;
            const std::vector<std::string> rel = RecordAttributes(record);
            if (rel.size() < 7) continue;
            for (int related : References(rel[6])) {
                if (related == number) containers.insert(IdOf(Reference(rel[5])));
            }
        }
        return containers;
    }

private:
    const std::string& Record(int number) const {
        static const std::string kNone;
        const auto found = records_.find(number);
        return found == records_.end() ? kNone : found->second;
    }
    std::string IdOf(int number) const {
        const std::vector<std::string> attributes = RecordAttributes(Record(number));
        return attributes.empty() || attributes[0].size() < 2
                   ? std::string()
                   : attributes[0].substr(1, attributes[0].size() - 2);
    }

    std::map<int, std::string> records_;
    std::map<std::string, int> byId_;
};

struct EditCase {
    const char* name;
    const char* held;  // the file opened
    const char* twin;  // the file reloaded into; empty for a deletion saved into the held file
    const char* deletion;
    std::vector<std::string> deleted;  // products marked deleted in the written file
    std::vector<std::string> live;     // products not marked
    const char* kind;                  // the element kind the reopened file is counted in
    int reopened;                      // how many elements of that kind it holds
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class TectoraSaveStructuralEditsTest : public ::testing::TestWithParam<EditCase> {
protected:
    ToolRun Run(const std::string& arguments) {
        fs::create_directories(folder_ / "parts");
        return RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kHost + " " +
                                         arguments + kFixedRun + " --library-folder parts");
    }
    int Reopened(const std::string& file, const std::string& kind) {
        const ToolRun run = Run("open " + file + " --json reopened.json");
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        const nlohmann::json dump =
            nlohmann::json::parse(ReadTextWithoutCr(folder_ / "reopened.json"));
        const auto found = dump["elements"].find(kind);
        return found == dump["elements"].end() ? 0 : static_cast<int>(found->size());
    }
    // Saves the case: the deletion into the held file, or the reload into a copy of the twin.
    std::string Save(const EditCase& c) {
        fs::copy_file(kEdits + c.held, folder_ / "held.ifc");
        std::string written = "held.ifc";
        std::string arguments = "open held.ifc";
        if (*c.deletion != '\0') arguments += " --delete \"" + std::string(c.deletion) + "\"";
        if (*c.twin != '\0') {
            fs::copy_file(kEdits + c.twin, folder_ / "twin.ifc");
            std::ofstream(folder_ / "dialogs.txt", std::ios::binary)
                << kReloadOther << "file twin.ifc\n";
            arguments += " --dialogs dialogs.txt --save twin.ifc --method 4";
            written = "twin.ifc";
        } else {
            arguments += " --save held.ifc --method 5";
        }
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("save: written"), std::string::npos) << run.out;
        return written;
    }

    fs::path folder_;
};

// What hangs on a deleted or twin-only product is marked with it, what the host has is not, and
// the file opened again holds the host's elements only.
TEST_P(TectoraSaveStructuralEditsTest, NothingTheHostLacksStaysLive) {
    const EditCase& c = GetParam();
    folder_ = FreshTestFolder("tectora-structural-edits", c.name);
    const std::string written = Save(c);
    const WrittenModel model(folder_ / written);
    for (const std::string& id : c.deleted) {
        ASSERT_TRUE(model.Has(id)) << id;
        EXPECT_TRUE(model.MarkedDeleted(id)) << id << " stays live";
    }
    for (const std::string& id : c.live) {
        ASSERT_TRUE(model.Has(id)) << id;
        EXPECT_FALSE(model.MarkedDeleted(id)) << id << " is marked deleted";
    }
    EXPECT_EQ(Reopened(written, c.kind), c.reopened);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdit, TectoraSaveStructuralEditsTest,
    ::testing::Values(
        EditCase{"DeletedWallWithAnUnlistedWindow",
                 "delete-wall-A.ifc",
                 "",
                 "1:1",
                 {"WALL0000000000000001", "OPEN0000000000000001", "WIND0000000000000001"},
                 {"WALL0000000000000002", "STOR0000000000000001"},
                 "wall",
                 1},
        EditCase{"DeletedWallWithAListedWindow",
                 "delete-wall-A-listed.ifc",
                 "",
                 "1:1",
                 {"WALL0000000000000001", "OPEN0000000000000001", "WIND0000000000000001"},
                 {"WALL0000000000000002", "STOR0000000000000001"},
                 "wall",
                 1},
        EditCase{"TwinOnlyStorey",
                 "delete-wall-R-A.ifc",
                 "delete-wall-S-B.ifc",
                 "",
                 {"STOR0000000000000002", "WALL0000000000000001", "OPEN0000000000000001",
                  "WIND0000000000000001"},
                 {"WALL0000000000000002", "STOR0000000000000001"},
                 "wall",
                 1},
        EditCase{"TwinOnlyWallOnAHostStorey",
                 "delete-wall-R-A.ifc",
                 "delete-wall-R-B.ifc",
                 "",
                 {"WALL0000000000000001", "OPEN0000000000000001", "WIND0000000000000001"},
                 {"WALL0000000000000002", "STOR0000000000000001"},
                 "wall",
                 1},
        EditCase{"TwinOnlyHolesInHostWalls",
                 "delete-wall-A.ifc",
                 "twin-hole-B.ifc",
                 "",
                 {"OPEN0000000000000002", "WIND0000000000000002", "OPEN0000000000000003"},
                 {"WALL0000000000000001", "WALL0000000000000002", "OPEN0000000000000001",
                  "WIND0000000000000001"},
                 "window",
                 1},
        EditCase{"TwinOnlyStoreyAtAHostLevel",
                 "samelevel-A.ifc",
                 "addsame-B.ifc",
                 "",
                 {"COL00000000000000069", "STOR0000000000000009"},
                 {"COL00000000000000060", "COL00000000000000061", "STOR0000000000000001"},
                 "column",
                 2}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// The twin lists the host's column of storey 0 in storey 1 (at the same world place): the save
// lists it in storey 0 only, and the file opened again has it there without a base offset.
TEST(TectoraSaveStructuralEditsRestoreyTest, AnElementIsWrittenInTheStoreyTheHostHasItOn) {
    const fs::path folder = FreshTestFolder("tectora-structural-edits", "Restorey");
    fs::create_directories(folder / "parts");
    fs::copy_file(kEdits + "restorey-A.ifc", folder / "held.ifc");
    fs::copy_file(kEdits + "restorey-B.ifc", folder / "twin.ifc");
    std::ofstream(folder / "dialogs.txt", std::ios::binary) << kReloadOther << "file twin.ifc\n";
    const auto run = [&folder](const std::string& arguments) {
        const ToolRun done =
            RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kHost + " " + arguments +
                                      kFixedRun + " --library-folder parts");
        EXPECT_EQ(done.exitCode, 0) << done.out << done.err;
        return done;
    };
    run("open held.ifc --dialogs dialogs.txt --save twin.ifc --method 4");
    const WrittenModel model(folder / "twin.ifc");
    EXPECT_EQ(model.Containers("COLUMN00000000000001"),
              std::set<std::string>{"STOR0000000000000001"});
    EXPECT_EQ(model.Containers("COLUMN00000000000002"),
              std::set<std::string>{"STOR0000000000000002"});
    EXPECT_FALSE(model.MarkedDeleted("COLUMN00000000000001"));

    run("open twin.ifc --json reopened.json");
    const nlohmann::json dump = nlohmann::json::parse(ReadTextWithoutCr(folder / "reopened.json"));
    ASSERT_EQ(dump["elements"]["column"].size(), 2u);
    int onGround = 0;
    for (const nlohmann::json& column : dump["elements"]["column"]) {
        if (column["userData"].value("globalId", "") != "COLUMN00000000000001") continue;
        ++onGround;
        EXPECT_EQ(column.value("storey", -1), 0) << column.dump();
        EXPECT_NEAR(column.value("baseOffset", 99.0), 0.0, 1e-9) << column.dump();
    }
    EXPECT_EQ(onGround, 1);
}

}  // namespace structural_edits
