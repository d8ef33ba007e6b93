// End-to-end runs of `tectora` that save an opened project back into its file: an element deleted
// in the host stays deleted after the file is opened again, a product the open made no element of
// stays as it was, elements on storeys that the open merged stay, as do those storeys, a site
// whose terrain the user deleted stays without it, and saving an unchanged project again adds no
// instance; a deletion saved into the file stays through a reload of the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_deletions_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kTests = std::string(LINTEL_TEST_DIR) + "/";
const std::string kHouse = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";
const std::string kFixed = " --clock 2003-07-04T10:20:30 --guid-seed 1";

// Runs the tool in the folder with a library folder of its own; the run must succeed.
std::string RunIn(const fs::path& folder, const std::string& arguments) {
    fs::create_directories(folder / "parts");
    const ToolRun run = RunToolKeepingErrorsApart("cd " + folder.string() + " && " + kTool +
                                                  " " + arguments + kFixed +
                                                  " --library-folder parts");
    EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.out << run.err;
    return run.out;
}

// The number of host elements of the kind ("wall", "column", ...) that opening the file makes.
int OpenedCount(const fs::path& folder, const std::string& file, const std::string& kind) {
    const fs::path json = folder / (fs::path(file).stem().string() + ".json");
    RunIn(folder, "open " + file + " --json " + json.string());
    const nlohmann::json dump = nlohmann::json::parse(ReadTextWithoutCr(json));
    const auto found = dump["elements"].find(kind);
    return found == dump["elements"].end() ? 0 : static_cast<int>(found->size());
}

int InstanceCount(const fs::path& file) {
    static const std::regex kRecord("^#[0-9]+ *=", std::regex::multiline);
    const std::string text = ReadTextWithoutCr(file);
    return static_cast<int>(std::distance(
        std::sregex_iterator(text.begin(), text.end(), kRecord), std::sregex_iterator()));
}

fs::path CopyInto(const fs::path& folder, const std::string& source, const std::string& name) {
    fs::copy_file(source, folder / name, fs::copy_options::overwrite_existing);
    return folder / name;
}

struct DeletionCase {
    const char* name;
    std::string source;
    const char* selection;  // as `--delete` names it
    const char* kind;       // the dump's element kind
    bool intoNewFile;       // saved into a new file rather than into the file opened
};

void PrintTo(const DeletionCase& c, std::ostream* out) { *out << c.name; }

class TectoraSaveDeletionsTest : public ::testing::TestWithParam<DeletionCase> {};

// The held file is re-read by the save ("Reload original", the dialog's choice without script),
// then the deleted element must be marked deleted in it, whatever the containment relations of
// the file say.
TEST_P(TectoraSaveDeletionsTest, ADeletedElementStaysDeletedAfterTheSave) {
    const DeletionCase& c = GetParam();
    const fs::path folder = FreshTestFolder("tectora-save-deletions", c.name);
    CopyInto(folder, c.source, "work.ifc");
    const int before = OpenedCount(folder, "work.ifc", c.kind);
    ASSERT_GT(before, 0);
    const std::string saved = c.intoNewFile ? "saved.ifc" : "work.ifc";
    const std::string out = RunIn(folder, "open work.ifc --delete \"" + std::string(c.selection) +
                                              "\" --save " + saved + " --method 5");
    EXPECT_NE(out.find("save: written"), std::string::npos) << out;
    EXPECT_EQ(OpenedCount(folder, saved, c.kind), before - 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, TectoraSaveDeletionsTest,
    ::testing::Values(
        DeletionCase{"Wall", kHouse, "1:1", "wall", false},
        DeletionCase{"Column", kHouse, "2:1", "column", false},
        DeletionCase{"Beam", kHouse, "3:1", "beam", false},
        DeletionCase{"Window", kHouse, "4:1", "window", false},
        DeletionCase{"Door", kHouse, "5:1", "door", false},
        DeletionCase{"Slab", kHouse, "8:1", "slab", false},
        DeletionCase{"Roof", kHouse, "9:1", "roof", false},
        DeletionCase{"Zone", kHouse, "17:1", "zone", false},
        DeletionCase{"ColumnIntoANewFile", kHouse, "2:1", "column", true},
        DeletionCase{"ExtrudedColumn", kTests + "extrusions/fixtures/extrusions.ifc", "2:1",
                     "column", false},
        DeletionCase{"Object", kTests + "extrusions/fixtures/extrusions.ifc", "6:1", "object",
                     false},
        DeletionCase{"WallOfAnotherFile", kTests + "walls/fixtures/walls.ifc", "1:1", "wall",
                     false},
        DeletionCase{"ZoneOfRelationsThatContain",
                     kTests + "exchange/fixtures/space-extruded.ifc", "17:1", "zone", false},
        DeletionCase{"DesignGrid", kTests + "grids/fixtures/grid.ifc", "6:1", "object", false}),
    [](const ::testing::TestParamInfo<DeletionCase>& info) { return info.param.name; });

// The fixture's products that the open makes no element of, by instance number: a furniture, a
// proxy and a column of shapes it cannot make, a proxy without placement or shape, a floor of a
// two-point outline, a wall without shape and an opening that voids nothing. Its column #41 is
// made.
constexpr int kUnmade[] = {50, 51, 52, 53, 70, 75, 78};
constexpr int kMadeColumn = 41;
constexpr int kStoreyContainment = 99;
const std::string kUnmadeFixture = kTests + "tools/fixtures/unmade-beside-column.ifc";

// A road of the save: the arguments after `--save` with the file they write, and the script of
// the synchronize dialog (which picks twin.ifc, a copy of the file opened, when it reloads
// another file).
struct SaveRoad {
    const char* name;
    const char* written;
    const char* method;
    std::string dialogs;
};

const SaveRoad kRoads[] = {
    {"IntoItself", "work.ifc", "5", ""},
    {"IntoATwin", "out.ifc", "4", std::string(kReloadOther) + "file twin.ifc\n"},
    {"IntoANewFile", "out.ifc", "4", kReloadOriginal},
};

void PrintTo(const SaveRoad& road, std::ostream* out) { *out << road.name; }

class TectoraSaveUnmadeTest
    : public ::testing::TestWithParam<std::tuple<SaveRoad, bool /* column deleted */>> {};

// Whatever the road, each product the open made nothing of keeps its record whole (instance,
// GlobalId, owner history: it is not marked deleted) and its place in the storey's containment;
// only the column, when the user deleted it, leaves the file.
TEST_P(TectoraSaveUnmadeTest, ProductsTheOpenMadeNothingOfStayAsTheyWere) {
    const auto& [road, columnDeleted] = GetParam();
    const fs::path folder = FreshTestFolder(
        "tectora-save-unmade", std::string(road.name) + (columnDeleted ? "Deleted" : "Unchanged"));
    CopyInto(folder, kUnmadeFixture, "work.ifc");
    CopyInto(folder, kUnmadeFixture, "twin.ifc");
    std::ofstream(folder / "dialogs.txt", std::ios::binary) << road.dialogs;
    const std::string out = RunIn(
        folder, "open work.ifc" + std::string(columnDeleted ? " --delete \"2:1\"" : "") +
                    " --dialogs dialogs.txt --save " + road.written + " --method " + road.method);
    EXPECT_NE(out.find("save: written"), std::string::npos) << out;

    const std::map<int, std::string> source = CanonicalRecords(ReadTextWithoutCr(kUnmadeFixture));
    std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / road.written));
    for (int kept : kUnmade) EXPECT_EQ(written[kept], source.at(kept)) << "#" << kept;
    EXPECT_EQ(written[kStoreyContainment], source.at(kStoreyContainment));
    if (columnDeleted) {
        EXPECT_NE(written[kMadeColumn], source.at(kMadeColumn)) << "the column is marked deleted";
    }
    EXPECT_EQ(OpenedCount(folder, road.written, "column"), columnDeleted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoad, TectoraSaveUnmadeTest,
    ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::Bool()),
    [](const ::testing::TestParamInfo<TectoraSaveUnmadeTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "ColumnDeleted" : "Unchanged");
    });

// Of the fixture's four design grids the open makes two (#30 and #50). The first save gives the
// file a building, so that the second one re-reads it whole; the made grid the user deleted then
// leaves the file with its level and axis, while the grids the open could make nothing of stay.
TEST(TectoraSaveGridsTest, OnlyTheMadeGridTheUserDeletedLeavesTheFile) {
    const fs::path folder = FreshTestFolder("tectora-save-deletions", "GridsBesideUnreadableOnes");
    const std::string fixture = kTests + "grids/fixtures/grid-bad.ifc";
    CopyInto(folder, fixture, "work.ifc");
    ASSERT_EQ(OpenedCount(folder, "work.ifc", "object"), 2);
    RunIn(folder, "open work.ifc --save work.ifc --method 5");
    RunIn(folder, "open work.ifc --delete \"6:1\" --save work.ifc --method 5");
    EXPECT_EQ(OpenedCount(folder, "work.ifc", "object"), 1);

    const std::map<int, std::string> source = CanonicalRecords(ReadTextWithoutCr(fixture));
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "work.ifc"));
    for (int gone : {30, 31, 32}) EXPECT_EQ(written.count(gone), 0u) << "#" << gone;
    for (int kept : {20, 21, 24, 40, 41, 42, 44, 50, 51, 57, 58, 59}) {
        ASSERT_EQ(written.count(kept), 1u) << "#" << kept;
        EXPECT_EQ(written.at(kept), source.at(kept)) << "#" << kept;
    }
}

// The open merges two storeys at one level into one host storey; the save keeps both storeys
// with the element each contains, in the file opened and in a new file.
TEST(TectoraSaveStoreysTest, TwoStoreysAtOneLevelKeepTheirElements) {
    const fs::path folder = FreshTestFolder("tectora-save-deletions", "StoreysAtOneLevel");
    CopyInto(folder, kTests + "tools/fixtures/storeys-one-level.ifc", "work.ifc");
    ASSERT_EQ(OpenedCount(folder, "work.ifc", "column"), 2);
    RunIn(folder, "open work.ifc --save saved.ifc --method 5");
    EXPECT_EQ(OpenedCount(folder, "saved.ifc", "column"), 2);
    RunIn(folder, "open work.ifc --save work.ifc --method 5");
    EXPECT_EQ(OpenedCount(folder, "work.ifc", "column"), 2);
    const std::string text = ReadTextWithoutCr(folder / "work.ifc");
    EXPECT_EQ(text.find("IFCAUDITTRAIL"), std::string::npos) << "nothing was marked deleted";
    // A column deleted from the merged storey still leaves the file.
    RunIn(folder, "open work.ifc --delete \"2:1\" --save work.ifc --method 5");
    EXPECT_EQ(OpenedCount(folder, "work.ifc", "column"), 1);
}

// A save of a file whose storeys share a level, with the elements the user deleted.
struct LevelStoreysCase {
    const char* name;
    const char* fixture;  // below tests/tools/fixtures
    const char* deleted;  // as `--delete` names it; empty for none
    bool intoNewFile;
    int columns;                 // the columns the written file opens with
    std::vector<int> unchanged;  // the records written as the fixture has them
};

void PrintTo(const LevelStoreysCase& c, std::ostream* out) { *out << c.name; }

class TectoraSaveLevelStoreysTest : public ::testing::TestWithParam<LevelStoreysCase> {};

// The open merges the two storeys at one level into one host storey, which stands for both: a
// save keeps both storeys as they were (never marked deleted), with what the open made nothing of
// on either, whichever of their elements the user deleted.
TEST_P(TectoraSaveLevelStoreysTest, BothStoreysStayWhateverTheirElements) {
    const LevelStoreysCase& c = GetParam();
    const fs::path folder = FreshTestFolder("tectora-save-level-storeys", c.name);
    const std::string fixture = kTests + "tools/fixtures/" + c.fixture;
    CopyInto(folder, fixture, "work.ifc");
    const std::string saved = c.intoNewFile ? "saved.ifc" : "work.ifc";
    const std::string deletion =
        *c.deleted != '\0' ? " --delete \"" + std::string(c.deleted) + "\"" : "";
    RunIn(folder, "open work.ifc" + deletion + " --save " + saved + " --method 5");

    const std::map<int, std::string> source = CanonicalRecords(ReadTextWithoutCr(fixture));
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / saved));
    for (int kept : c.unchanged) {
        ASSERT_EQ(written.count(kept), 1u) << "#" << kept;
        EXPECT_EQ(written.at(kept), source.at(kept)) << "#" << kept;
    }
    EXPECT_EQ(OpenedCount(folder, saved, "column"), c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, TectoraSaveLevelStoreysTest,
    ::testing::Values(
        LevelStoreysCase{"FirstColumnDeleted", "storeys-one-level.ifc", "2:1", false, 1,
                         {21, 23, 48, 49}},
        LevelStoreysCase{"BothColumnsDeleted", "storeys-one-level.ifc", "2:1 2:2", false, 0,
                         {21, 23, 48, 49}},
        LevelStoreysCase{"BothColumnsDeletedIntoANewFile", "storeys-one-level.ifc", "2:1 2:2",
                         true, 0, {21, 23, 48, 49}},
        LevelStoreysCase{"UnmadeBesideAColumn", "storeys-one-level-unmade.ifc", "", false, 1,
                         {21, 23, 41, 47, 48, 49}},
        LevelStoreysCase{"UnmadeBesideAColumnIntoANewFile", "storeys-one-level-unmade.ifc", "",
                         true, 1, {21, 23, 41, 47, 48, 49}},
        LevelStoreysCase{"UnmadeBesideADeletedColumn", "storeys-one-level-unmade.ifc", "2:1",
                         false, 0, {21, 23, 41, 48, 49}}),
    [](const ::testing::TestParamInfo<LevelStoreysCase>& info) { return info.param.name; });

// A site whose terrain the open made a host element of (a mesh from its parameters, else an
// object), deleted by the user.
struct SiteCase {
    const char* name;
    const char* fixture;  // below tests/exchange/fixtures
    const char* deleted;  // as `--delete` names it
    const char* kind;     // the dump's element kind
    bool intoNewFile;
};

void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

class TectoraSaveSiteTest : public ::testing::TestWithParam<SiteCase> {};

// The fixtures' site #53 holds the building #55 with its storey #57, and its shape #52 (one
// representation #51) is the terrain. The site stays, with its GlobalId, placement, parameters
// and building; only the shape leaves it and the file, so that no element comes back on the next
// open.
constexpr int kSite = 53;
constexpr int kSiteShape = 52;
constexpr int kSiteRepresentation = 51;

TEST_P(TectoraSaveSiteTest, TheDeletedTerrainLeavesTheSiteWhichStays) {
    const SiteCase& c = GetParam();
    const fs::path folder = FreshTestFolder("tectora-save-site", c.name);
    const std::string fixture = kTests + "exchange/fixtures/" + c.fixture;
    CopyInto(folder, fixture, "work.ifc");
    ASSERT_EQ(OpenedCount(folder, "work.ifc", c.kind), 1);
    const std::string saved = c.intoNewFile ? "saved.ifc" : "work.ifc";
    RunIn(folder, "open work.ifc --delete \"" + std::string(c.deleted) + "\" --save " + saved +
                      " --method 5");
    EXPECT_EQ(OpenedCount(folder, saved, c.kind), 0);

    const std::map<int, std::string> source = CanonicalRecords(ReadTextWithoutCr(fixture));
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / saved));
    std::string site = source.at(kSite);
    const std::string shape = ",#" + std::to_string(kSiteShape) + ",";
    ASSERT_NE(site.find(shape), std::string::npos);
    site.replace(site.find(shape), shape.size(), ",$,");
    ASSERT_EQ(written.count(kSite), 1u);
    EXPECT_EQ(written.at(kSite), site);
    EXPECT_EQ(written.count(kSiteShape), 0u);
    EXPECT_EQ(written.count(kSiteRepresentation), 0u);
    for (int kept : {54, 55, 56, 57, 71, 72}) {
        ASSERT_EQ(written.count(kept), 1u) << "#" << kept;
        EXPECT_EQ(written.at(kept), source.at(kept)) << "#" << kept;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, TectoraSaveSiteTest,
    ::testing::Values(SiteCase{"Mesh", "site-mesh.ifc", "10:1", "mesh", false},
                      SiteCase{"MeshIntoANewFile", "site-mesh.ifc", "10:1", "mesh", true},
                      SiteCase{"Object", "site-brep.ifc", "6:1", "object", false},
                      SiteCase{"ObjectIntoANewFile", "site-brep.ifc", "6:1", "object", true}),
    [](const ::testing::TestParamInfo<SiteCase>& info) { return info.param.name; });

// Elements of a file that a site, a building or a storey contains, deleted by the user: with the
// storey they stand on, or alone.
struct ContainedDeletionCase {
    const char* name;
    const char* fixture;   // below tests/exchange/fixtures
    const char* deleted;   // as `--delete` names it
    std::vector<std::string> gone;  // the GlobalIds of the elements deleted
    bool intoNewFile;
};

void PrintTo(const ContainedDeletionCase& c, std::ostream* out) { *out << c.name; }

// The GlobalIds of the host elements of a dump.
std::set<std::string> DumpedGlobalIds(const fs::path& json) {
    const nlohmann::json dump = nlohmann::json::parse(ReadTextWithoutCr(json));
    std::set<std::string> ids;
    for (const auto& [kind, elements] : dump["elements"].items()) {
        for (const nlohmann::json& element : elements) {
            const nlohmann::json data = element.value("userData", nlohmann::json::object());
            if (data.contains("globalId")) ids.insert(data["globalId"].get<std::string>());
        }
    }
    return ids;
}

// The GlobalIds of the host elements of a file's open.
std::set<std::string> OpenedGlobalIds(const fs::path& folder, const std::string& file) {
    const fs::path json = folder / (fs::path(file).stem().string() + "-ids.json");
    RunIn(folder, "open " + file + " --json " + json.string());
    return DumpedGlobalIds(json);
}

// The record a reference "#n" names, "" when there is none.
std::string Referenced(const std::map<int, std::string>& records, const std::string& reference) {
    if (reference.size() < 2 || reference[0] != '#') return "";
    const auto found = records.find(std::stoi(reference.substr(1)));
    return found == records.end() ? "" : found->second;
}

// Whether the product of that GlobalId is in the records with an owner history whose audit
// trail records a deletion: a deletion date, user and application, each set.
bool IsMarkedDeleted(const std::map<int, std::string>& records, const std::string& globalId) {
    static const std::regex kProduct("^#[0-9]+=[A-Z0-9]+\\('([^']*)',(#[0-9]+),");
    static const std::regex kHistory("^#[0-9]+=IFCOWNERHISTORY\\(.*,(#[0-9]+)\\);$");
    static const std::regex kTrail(
        "^#[0-9]+=IFCAUDITTRAIL\\(([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),");
    for (const auto& [number, record] : records) {
        std::smatch product;
        if (!std::regex_search(record, product, kProduct) || product[1] != globalId) continue;
        std::smatch history;
        const std::string owner = Referenced(records, product[2]);
        if (!std::regex_search(owner, history, kHistory)) return false;
        std::smatch trail;
        const std::string audit = Referenced(records, history[1]);
        if (!std::regex_search(audit, trail, kTrail)) return false;
        for (int deletion : {2, 4, 6}) {
            if (trail[deletion] == "$" || trail[deletion] == "2147483647") return false;
        }
        return true;
    }
    return false;
}

int CheckErrors(const fs::path& file) {
    static const std::regex kErrors("errors: ([0-9]+)");
    const ToolRun run = RunToolKeepingErrorsApart(kTool + " check " + file.string());
    std::smatch count;
    return std::regex_search(run.out, count, kErrors) ? std::stoi(count[1].str()) : -1;
}

class TectoraSaveContainedDeletionTest : public ::testing::TestWithParam<ContainedDeletionCase> {};

// Wherever the file contains the element, the save marks it deleted as the host has it, and
// neither the next open nor the open after one more save makes it again; the file stays as clean
// as the source for `tectora check`.
TEST_P(TectoraSaveContainedDeletionTest, TheDeletedElementStaysDeleted) {
    const ContainedDeletionCase& c = GetParam();
    const fs::path folder = FreshTestFolder("tectora-save-contained-deletions", c.name);
    const fs::path fixture = kTests + "exchange/fixtures/" + c.fixture;
    CopyInto(folder, fixture.string(), "work.ifc");
    const std::set<std::string> before = OpenedGlobalIds(folder, "work.ifc");
    for (const std::string& id : c.gone) ASSERT_EQ(before.count(id), 1u) << id;
    const std::string saved = c.intoNewFile ? "saved.ifc" : "work.ifc";
    // The dump is written when the run ends: the project as the host holds it after the
    // deletion.
    const std::string out = RunIn(folder, "open work.ifc --delete \"" + std::string(c.deleted) +
                                              "\" --save " + saved +
                                              " --method 5 --json deleted.json");
    EXPECT_NE(out.find("save: written"), std::string::npos) << out;
    EXPECT_EQ(CheckErrors(folder / saved), CheckErrors(fixture));
    const std::set<std::string> expected = DumpedGlobalIds(folder / "deleted.json");
    for (const std::string& id : c.gone) ASSERT_EQ(expected.count(id), 0u) << id;
    ASSERT_LT(expected.size(), before.size());

    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / saved));
    for (const std::string& id : c.gone) EXPECT_TRUE(IsMarkedDeleted(written, id)) << id;
    EXPECT_EQ(OpenedGlobalIds(folder, saved), expected);
    // The file saved once more from its own open still holds the deletion.
    RunIn(folder, "open " + saved + " --save " + saved + " --method 5");
    EXPECT_EQ(CheckErrors(folder / saved), CheckErrors(fixture));
    EXPECT_EQ(OpenedGlobalIds(folder, saved), expected);
}

// A column that the site contains beside the building (its placement the site's), the same
// column contained in the building, and a storey deleted with the floor and the space the site
// contains that stand on it.
const std::vector<std::string> kColumn = {"00000000000000COL001"};
const std::vector<std::string> kSiteFloorAndSpace = {"5eWEEG00000000000250",
                                                     "5eWEEG00000000000276"};

INSTANTIATE_TEST_SUITE_P(
    Containers, TectoraSaveContainedDeletionTest,
    ::testing::Values(
        ContainedDeletionCase{"SiteColumn", "delete-site-element.ifc", "2:1", kColumn, false},
        ContainedDeletionCase{"SiteColumnIntoANewFile", "delete-site-element.ifc", "2:1",
                              kColumn, true},
        ContainedDeletionCase{"BuildingColumn", "delete-building-element.ifc", "2:1", kColumn,
                              false},
        ContainedDeletionCase{"BuildingColumnIntoANewFile", "delete-building-element.ifc", "2:1",
                              kColumn, true},
        ContainedDeletionCase{"StoreyWithSiteElements", "delete-storey-site-elements.ifc",
                              "storey:0", kSiteFloorAndSpace, false},
        ContainedDeletionCase{"StoreyWithSiteElementsIntoANewFile",
                              "delete-storey-site-elements.ifc", "storey:0", kSiteFloorAndSpace,
                              true}),
    [](const ::testing::TestParamInfo<ContainedDeletionCase>& info) { return info.param.name; });

// An element deleted and saved into the file opened, with the GlobalIds the deletion marks.
struct DeletionThenReloadCase {
    const char* name;
    std::string source;
    const char* deleted;  // as `--delete` names it
    std::vector<std::string> gone;
    // The project opened from the file is stored and opened again from its own store before
    // the reload.
    bool reopened = false;
};

void PrintTo(const DeletionThenReloadCase& c, std::ostream* out) { *out << c.name; }

class TectoraSaveDeletionThenReloadTest
    : public ::testing::TestWithParam<DeletionThenReloadCase> {};

// A deletion saved into the file opened stays in it when that file is opened again and saved
// through "Reload other IFC file" into a copy of the file as it was before the deletion: the
// deleted element, with what hangs on it, is marked deleted in the file written, and its open
// makes the elements of the file deleted from, no more.
TEST_P(TectoraSaveDeletionThenReloadTest, TheDeletionSavedIntoTheFileStaysThroughAReload) {
    const DeletionThenReloadCase& c = GetParam();
    const fs::path folder = FreshTestFolder("tectora-save-deletion-then-reload", c.name);
    CopyInto(folder, c.source, "work.ifc");
    CopyInto(folder, c.source, "twin.ifc");
    std::ofstream(folder / "dialogs.txt", std::ios::binary) << kReloadOther << "file twin.ifc\n";
    RunIn(folder, "open work.ifc --delete \"" + std::string(c.deleted) +
                      "\" --save work.ifc --method 5");
    const std::set<std::string> expected = OpenedGlobalIds(folder, "work.ifc");
    for (const std::string& id : c.gone) ASSERT_EQ(expected.count(id), 0u) << id;

    const std::string out =
        RunIn(folder, "open work.ifc --dialogs dialogs.txt" +
                          std::string(c.reopened ? " --reopen" : "") + " --save out.ifc --method 4");
    EXPECT_NE(out.find("save: written"), std::string::npos) << out;
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc"));
    for (const std::string& id : c.gone) EXPECT_TRUE(IsMarkedDeleted(written, id)) << id;
    EXPECT_EQ(OpenedGlobalIds(folder, "out.ifc"), expected);
}

// Every kind a deletion leaves marked in the file: a column and a beam, a wall with the door and
// window in its holes, a floor with its holes, a space with its boundaries, and the storey at
// level 0 with its column (the project opened again has a storey of its own at that level, which
// stands for none of the file's).
INSTANTIATE_TEST_SUITE_P(
    DeletedKinds, TectoraSaveDeletionThenReloadTest,
    ::testing::Values(
        DeletionThenReloadCase{"Column", kTests + "tools/fixtures/reload/deleted-then-reloaded.ifc",
                               "2:1", {"COLUMN00000000000000"}},
        DeletionThenReloadCase{"Beam", kHouse, "3:1", {"3hExampleHouse000070"}},
        DeletionThenReloadCase{"WallWithItsDoor",
                               kHouse,
                               "1:1",
                               {"3hExampleHouse000017", "3hExampleHouse000032",
                                "3hExampleHouse000036", "3hExampleHouse000044"}},
        DeletionThenReloadCase{"FloorWithHoles",
                               kTests + "tools/fixtures/edits/twin-floor-holes-A.ifc",
                               "8:1",
                               {"5eNPYT00000000000012", "5eNPYT00000000000024",
                                "5eNPYT00000000000032"}},
        DeletionThenReloadCase{"SpaceWithItsBoundaries",
                               kHouse,
                               "17:1",
                               {"3hExampleHouse000081", "3hExampleHouse000071",
                                "3hExampleHouse000073", "3hExampleHouse000075",
                                "3hExampleHouse000077"}},
        DeletionThenReloadCase{"StoreyAtLevel0WithItsColumn",
                               kTests + "tools/fixtures/edits/restorey-A.ifc",
                               "storey:0",
                               {"STOR0000000000000001", "COLUMN00000000000001"}},
        // The storeys the file marks deleted are kept with the project.
        DeletionThenReloadCase{"StoreyAtLevel0WithItsColumnInTheProjectOpenedAgain",
                               kTests + "tools/fixtures/edits/restorey-A.ifc",
                               "storey:0",
                               {"STOR0000000000000001", "COLUMN00000000000001"},
                               true}),
    [](const ::testing::TestParamInfo<DeletionThenReloadCase>& info) { return info.param.name; });

// A storey deleted and the file saved into itself, with products of other storeys the save must
// leave as the file has them.
struct StoreyDeletionCase {
    const char* name;
    const char* fixture;  // below tests/tools/fixtures
    const char* storey;   // as `--delete` names it
    std::vector<std::string> untouched;
};

void PrintTo(const StoreyDeletionCase& c, std::ostream* out) { *out << c.name; }

class TectoraSaveStoreyDeletionTest : public ::testing::TestWithParam<StoreyDeletionCase> {};

// The storeys above the deleted one move down the host's list; their elements are not edited for
// that, and their products keep every record, placement and shape the file gave them.
TEST_P(TectoraSaveStoreyDeletionTest, ProductsOfOtherStoreysStayAsTheFileHasThem) {
    const StoreyDeletionCase& c = GetParam();
    const fs::path folder = FreshTestFolder("tectora-save-storey-deletion", c.name);
    const std::string fixture = kTests + "tools/fixtures/" + c.fixture;
    CopyInto(folder, fixture, "work.ifc");
    const std::string out =
        RunIn(folder, "open work.ifc --delete " + std::string(c.storey) +
                          " --save work.ifc --method 5");
    EXPECT_NE(out.find("save: written"), std::string::npos) << out;
    const std::map<std::string, std::string> before =
        ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(fixture)));
    const std::map<std::string, std::string> after =
        ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(folder / "work.ifc")));
    for (const std::string& id : c.untouched) {
        ASSERT_EQ(before.count(id), 1u) << id;
        ASSERT_EQ(after.count(id), 1u) << id;
        EXPECT_EQ(after.at(id), before.at(id)) << id;
    }
}

// A wall on a storey of the second of three buildings, above the one deleted (the first of the
// third building, or of the first): the host holds it 0.4 m along its line from where the file
// has it, so that a comparison with the file would write its placement anew.
INSTANTIATE_TEST_SUITE_P(
    Storeys, TectoraSaveStoreyDeletionTest,
    ::testing::Values(StoreyDeletionCase{"OfAnotherBuilding",
                                         "reload/storey-delete-rewrites-wall.ifc",
                                         "storey:1",
                                         {"5zU5L7Kqa1LsP5bfPNrC"}},
                      StoreyDeletionCase{"FirstOfTheFirstBuilding",
                                         "reload/storey-delete-rewrites-wall.ifc",
                                         "storey:0",
                                         {"5zU5L7Kqa1LsP5bfPNrC"}}),
    [](const ::testing::TestParamInfo<StoreyDeletionCase>& info) { return info.param.name; });

class TectoraSaveAgainTest : public ::testing::TestWithParam<std::string> {};

// Each save writes into the file it opened; the second one writes exactly as many instances as
// the first, and the first adds none to a file this system wrote.
TEST_P(TectoraSaveAgainTest, SavingAnUnchangedProjectAgainAddsNoInstance) {
    const fs::path folder =
        FreshTestFolder("tectora-save-again", fs::path(GetParam()).stem().string());
    const fs::path work = CopyInto(folder, kTests + GetParam(), "work.ifc");
    RunIn(folder, "open work.ifc --save work.ifc --method 5");
    const int first = InstanceCount(work);
    RunIn(folder, "open work.ifc --save work.ifc --method 5");
    EXPECT_EQ(InstanceCount(work), first);
    RunIn(folder, "open work.ifc --save work.ifc --method 5");
    EXPECT_EQ(InstanceCount(work), first);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TectoraSaveAgainTest,
                         ::testing::Values("walls/fixtures/doors-windows.ifc",
                                           "grids/fixtures/grid.ifc",
                                           "extrusions/fixtures/spaces.ifc",
                                           "tools/fixtures/storeys-one-level.ifc"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return FixtureCaseName(info.param);
                         });

}  // namespace

}  // namespace tectora_save_deletions_test
