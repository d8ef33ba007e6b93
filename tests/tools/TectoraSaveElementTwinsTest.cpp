// Elements other than walls saved by "Reload other IFC file" into an edited twin of their file:
// what the twin holds as the file does keeps the twin's instance, what the twin holds elsewhere
// comes back where the host has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_element_twins_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/";

struct TwinCase {
    const char* source;
    const char* twin;
};

const TwinCase kTwins[] = {
    // On a moved and turned storey: a floor whose square hole is cut by an opening, and a roof
    // leaning down from its profile, both as the file has them; a floor drawn down with its
    // outline shifted, a roof leaning down moved along x, and a floor with two holes deleted.
    {"twin-slabs.ifc", "twin-slabs-twin.ifc"},
    // A site raised and turned, its shape a terrain the host holds as a mesh.
    {"twin-site-mesh.ifc", "twin-site-mesh-twin.ifc"},
    // Floors pointing down, each moved 2 along x in the twin.
    {"floor-pointing-down.ifc", "floor-pointing-down-twin.ifc"},
    // On a moved and turned storey: a hexagonal built-in turned, a box built-in moved and a
    // hexagonal proxy turned; each keeps its instance, placed where the host has it.
    {"twin-builtins.ifc", "twin-builtins-moved.ifc"},
    // Slabs written anew around the openings the twin holds as the file does: a floor whose
    // outline moved keeps its three openings (one in the floor's own placement, one round), a
    // flat roof slab whose outline moved keeps its one, and a floor whose outline and first
    // opening moved keeps the other, the moved one written where the host has its hole.
    {"twin-slab-holes.ifc", "twin-slab-holes-twin.ifc"},
    // Two round spaces, one moved and one turned in the twin: each comes back placed so that
    // its outline begins at the corner the host has first, not a quarter turn off.
    {"twin-round-spaces.ifc", "twin-round-spaces-twin.ifc"},
    // Two buildings whose storeys share their levels; a mesh proxy on the first building's top
    // storey, which the host holds on storey 0. The twin is the file itself: the mesh keeps its
    // instance, placement and all.
    {"twin-mesh-storey.ifc", "twin-mesh-storey-twin.ifc"},
    // A table of one faceted body, 0.8 mm longer in the twin: it comes back as the host has it.
    {"brep-table.ifc", "brep-table-twin-0.8mm.ifc"},
    // A ceiling on a turned placement whose outline the twin shifted within that placement: the
    // same outline elsewhere, yet placed back under the twin's body the ceiling's origin would
    // open 1.8 m off. It comes back with the host's body on the host's placement.
    {"covering-outline.ifc", "covering-outline-shifted-twin.ifc"},
};

class ElementTwins : public ::testing::TestWithParam<TwinCase> {};

TEST_P(ElementTwins, UneditedElementsKeepTheTwinsInstancesAndEditedOnesComeBack) {
    const TwinCase& c = GetParam();
    const std::string name = std::filesystem::path(c.source).stem().string();
    const std::string fault = CheckReloadOtherRoundTrip(
        kFixtures + c.source, kFixtures + c.twin, FreshTestFolder("element-twins", "twin-" + name),
        TwinKeep::kUneditedProducts);
    EXPECT_EQ(fault, "") << c.source;
}

std::string TwinName(const ::testing::TestParamInfo<TwinCase>& info) {
    return FixtureCaseName(info.param.source);
}

INSTANTIATE_TEST_SUITE_P(Twins, ElementTwins, ::testing::ValuesIn(kTwins), TwinName);

// The body of a product in canonical records: its faces and the coordinates of its distinct
// points (a point two shells share may be written once for each), as reached from its shape
// (the seventh attribute), sorted. Empty when the product is missing.
struct BodySummary {
    int faces = 0;
    std::vector<std::string> points;
};

BodySummary ProductBody(const std::map<int, std::string>& records, const std::string& globalId) {
    BodySummary body;
    std::vector<int> pending;
    for (const auto& [number, record] : records) {
        const std::vector<std::string> attributes = RecordAttributes(record);
        if (attributes.size() > 6 && attributes[0] == "'" + globalId + "'" &&
            attributes[6].starts_with("#")) {
            pending.push_back(std::stoi(attributes[6].substr(1)));
        }
    }
    std::set<int> seen;
    while (!pending.empty()) {
        const int number = pending.back();
        pending.pop_back();
        const auto found = records.find(number);
        if (!seen.insert(number).second || found == records.end()) continue;
        const std::string& record = found->second;
        const std::string entity = RecordEntity(record);
        if (entity == "IFCFACE") ++body.faces;
        if (entity == "IFCCARTESIANPOINT") body.points.push_back(RecordAttributes(record)[0]);
        for (std::size_t at = record.find('#', 1); at != std::string::npos;
             at = record.find('#', at + 1)) {
            pending.push_back(std::atoi(record.c_str() + at + 1));
        }
    }
    std::sort(body.points.begin(), body.points.end());
    body.points.erase(std::unique(body.points.begin(), body.points.end()), body.points.end());
    return body;
}

// A faceted body of furniture or a built-in the twin holds otherwise than the host, by as little
// as 0.8 mm or by a whole block, is written with the host's body, which is the source's; an
// unedited one keeps the twin's instance untouched.
struct BrepTwinCase {
    const char* source;
    const char* twin;
    bool edited;
    const char* why;
};

const BrepTwinCase kBrepTwins[] = {
    {"brep-table.ifc", "brep-table-twin-0.8mm.ifc", true,
     "the table is 0.8 mm longer in the twin: within the match that places a moved body, but a "
     "change"},
    {"brep-two-blocks.ifc", "brep-two-blocks-twin.ifc", true,
     "the host's body holds a second block beside the table, which the twin lacks: both blocks, "
     "12 faces, are written"},
    {"brep-table.ifc", "brep-table.ifc", false, "the twin is the source itself"},
    {"brep-cabinet.ifc", "brep-cabinet-twin-0.8mm.ifc", true,
     "the built-in is 0.8 mm longer in the twin: it stays the twin's built-in, with the host's "
     "body"},
    {"brep-cabinet.ifc", "brep-cabinet.ifc", false, "the built-in's twin is the source itself"},
};

class BrepTwins : public ::testing::TestWithParam<BrepTwinCase> {};

TEST_P(BrepTwins, AFacetedBodyIsWrittenAsTheHostHasItOrKeptWhereUnchanged) {
    const BrepTwinCase& c = GetParam();
    const std::filesystem::path folder =
        FreshTestFolder("brep-twins", std::filesystem::path(c.twin).stem().string());
    std::filesystem::copy_file(kFixtures + c.source, folder / "held.ifc");
    std::filesystem::copy_file(kFixtures + c.twin, folder / "other.ifc");
    std::ofstream(folder / "dialogs.txt", std::ios::binary)
        << kReloadOther << "file " << (folder / "other.ifc").string() << "\n";
    const ToolRun run = RunTool("cd " + folder.string() + " && " + LINTEL_BIN_DIR +
                                "/tectora --dialogs dialogs.txt open held.ifc --save out.ifc "
                                "--method 4 --library-folder parts");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::map<int, std::string> source =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + c.source));
    const std::map<int, std::string> twin = CanonicalRecords(ReadTextWithoutCr(kFixtures + c.twin));
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc"));
    const std::string table = "rvTable0000000000001";
    const BodySummary sourceBody = ProductBody(source, table);
    const BodySummary writtenBody = ProductBody(written, table);
    ASSERT_GT(sourceBody.faces, 0);
    EXPECT_EQ(writtenBody.faces, sourceBody.faces) << c.why;
    EXPECT_EQ(writtenBody.points, sourceBody.points) << c.why;
    const std::string kept = ProductsTouched(ResolvedProducts(twin), ResolvedProducts(written));
    if (c.edited) {
        EXPECT_NE(kept, "") << c.why;
    } else {
        EXPECT_EQ(kept, "") << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, BrepTwins, ::testing::ValuesIn(kBrepTwins),
                         [](const ::testing::TestParamInfo<BrepTwinCase>& info) {
                             std::string name = FixtureCaseName(info.param.twin);
                             for (char& c : name) c = c == '.' ? '_' : c;
                             return name;
                         });

// A slab moved in the twin (its placement's origin), with two openings that hang on it: one
// placed relative to the slab itself, one relative to the slab's placement.
struct MovedSlabCase {
    const char* source;
    const char* twin;
};

const MovedSlabCase kMovedSlabs[] = {
    {"floor-holes-rev.ifc", "floor-holes-rev-moved.ifc"},
    {"roof-slab-holes-rev.ifc", "roof-slab-holes-rev-moved.ifc"},
};

std::map<std::string, WorldFrame> SlabAndOpeningFrames(const std::filesystem::path& file) {
    static const std::set<std::string> kEntities = {"IFCFLOOR", "IFCROOFSLAB", "IFCOPENINGELEMENT"};
    return ProductWorldFrames(CanonicalRecords(ReadTextWithoutCr(file)), kEntities);
}

int RecordCount(const std::filesystem::path& file, const std::string& entity) {
    int count = 0;
    for (const auto& [number, record] : CanonicalRecords(ReadTextWithoutCr(file))) {
        if (record.find("=" + entity + "(") != std::string::npos) ++count;
    }
    return count;
}

class MovedSlabTwins : public ::testing::TestWithParam<MovedSlabCase> {};

// The slab comes back where the source has it and its openings with it, each keeping its
// instance: none is left where the twin had it, none written anew.
TEST_P(MovedSlabTwins, TheOpeningsHangingOnTheSlabComeBackWithIt) {
    const MovedSlabCase& c = GetParam();
    const std::filesystem::path folder =
        FreshTestFolder("moved-slab-twins", std::filesystem::path(c.source).stem().string());
    const std::string fault = CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + c.twin,
                                                        folder, TwinKeep::kUneditedProducts);
    ASSERT_EQ(fault, "") << c.source;
    const std::map<std::string, WorldFrame> before = SlabAndOpeningFrames(kFixtures + c.source);
    ASSERT_EQ(before.size(), 3u);
    const std::filesystem::path written = folder / "out.ifc";
    EXPECT_EQ(FrameDifference(before, SlabAndOpeningFrames(written)), "") << c.source;
    for (const char* entity : {"IFCOPENINGELEMENT", "IFCRELVOIDSELEMENT", "IFCAUDITTRAIL"}) {
        EXPECT_EQ(RecordCount(written, entity), RecordCount(kFixtures + c.source, entity))
            << entity;
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, MovedSlabTwins, ::testing::ValuesIn(kMovedSlabs),
                         [](const ::testing::TestParamInfo<MovedSlabCase>& info) {
                             return FixtureCaseName(info.param.source);
                         });

// An element that must come back from the twin with the host values the source's open gave it.
struct TwinValueCase {
    const char* source;
    const char* twin;
    const char* kind;  // the dump's element list
    const char* globalId;
};

const TwinValueCase kTwinValues[] = {
    // Three floors whose layer sets give the host its fills, one floor's outline shifted in the
    // twin. The floor written anew names one fill only: the fill table must still list every
    // host fill in the host's order, or on reopening a kept floor's fill gets another index.
    {"twin-fill-order.ifc", "twin-fill-order-twin.ifc", "slab", "1egXNN00000000000030"},
    // A flat roof slab placed at its first corner, its outline shifted in the twin: written
    // back, its placement stays on the host's pivot line, and the line does not move.
    {"twin-roof-pivot.ifc", "twin-roof-pivot-twin.ifc", "roof", "1egJUF00000000000014"},
    // Two buildings, the second 0.674 lower, whose storeys share their levels; a mesh proxy on
    // the first building's top storey, which the host holds on storey 0 over the first
    // building's base. It stays in the first building, at its level.
    {"twin-mesh-storey.ifc", "twin-mesh-storey-twin.ifc", "mesh", "1egYJG00000000000056"},
    // Two buildings, the second 0.524 higher, whose first storeys the host makes one; a column
    // of the first building deleted in the twin. Written anew, it goes back into its own
    // building's storey: at its level and on its layer.
    {"twin-column-two-buildings.ifc", "twin-column-two-buildings-twin.ifc", "column",
     "1egHZK00000000000025"},
};

// The element of that GlobalId in the dump's list of that kind; null when it holds none or more.
const nlohmann::json* DumpedElement(const nlohmann::json& dump, const char* kind,
                                    const char* globalId) {
    const nlohmann::json& lists = dump.at("elements");
    if (!lists.contains(kind)) return nullptr;
    const nlohmann::json* found = nullptr;
    for (const nlohmann::json& element : lists.at(kind)) {
        if (element.at("userData").value("globalId", "") != globalId) continue;
        if (found != nullptr) return nullptr;
        found = &element;
    }
    return found;
}

// The first difference between two dumped values, numbers to 1e-6; "" when there is none.
std::string FirstDifference(const nlohmann::json& a, const nlohmann::json& b,
                            const std::string& path) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        return std::fabs(x - y) <= 1e-6 ? "" : path + ": " + a.dump() + " -> " + b.dump();
    }
    if (a.type() != b.type() || a.size() != b.size()) {
        return path + ": " + a.dump() + " -> " + b.dump();
    }
    if (a.is_object()) {
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key)) return path + "." + key + " missing";
            const std::string found = FirstDifference(value, b.at(key), path + "." + key);
            if (!found.empty()) return found;
        }
        return "";
    }
    if (a.is_array()) {
        for (std::size_t k = 0; k < a.size(); ++k) {
            const std::string found =
                FirstDifference(a.at(k), b.at(k), path + "[" + std::to_string(k) + "]");
            if (!found.empty()) return found;
        }
        return "";
    }
    return a == b ? "" : path + ": " + a.dump() + " -> " + b.dump();
}

class TwinValueSave : public SaveRoundTripTest,
                      public ::testing::WithParamInterface<TwinValueCase> {
protected:
    TwinValueSave() : SaveRoundTripTest("twin-values", "extrusions/fixtures") {}
};

TEST_P(TwinValueSave, TheElementComesBackWithTheHostValuesOfTheSourcesOpen) {
    const TwinValueCase& c = GetParam();
    const ToolRun run = OpenAndSave(c.source, kReloadOther, c.twin);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const nlohmann::json source = OpenedDump(c.source, "source-parts");
    const nlohmann::json written = OpenedDump("out.ifc", "written-parts");
    const nlohmann::json* before = DumpedElement(source, c.kind, c.globalId);
    const nlohmann::json* after = DumpedElement(written, c.kind, c.globalId);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    nlohmann::json expected = *before;
    nlohmann::json found = *after;
    // The element's numbers in the host's lists and its instance in the file are the save's own.
    for (const char* key : {"index", "uniqueId", "userData"}) {
        expected.erase(key);
        found.erase(key);
    }
    EXPECT_EQ(FirstDifference(expected, found, c.kind), "");
}

std::string TwinValueName(const ::testing::TestParamInfo<TwinValueCase>& info) {
    return FixtureCaseName(info.param.source);
}

INSTANTIATE_TEST_SUITE_P(Twins, TwinValueSave, ::testing::ValuesIn(kTwinValues), TwinValueName);

class BuiltInTwinSave : public SaveRoundTripTest {
protected:
    BuiltInTwinSave() : SaveRoundTripTest("builtin-twin", "extrusions/fixtures") {}
};

// A built-in the twin deleted is written as a proxy under its GlobalId with the body the host
// holds: a new project made of the written file holds the object where the source's open has
// it, of a part with the same body (each open with a library folder of its own, so that the
// written proxy's body, not a part made before, gives the part). The part lists the body's
// numbers in the order its faces were written, so they compare as a sorted list.
TEST_F(BuiltInTwinSave, ABuiltInTheTwinDeletedComesBackWithItsBody) {
    const ToolRun run = OpenAndSave("twin-builtins.ifc", kReloadOther, "twin-builtins-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string id = "0TwinBuiltIns0000902";
    EXPECT_NE(Written().find("IFCPROXY ('" + id + "'"), std::string::npos);
    const ProjectSummary source = SummaryOfDump(OpenedDump("twin-builtins.ifc", "source-parts"));
    const ProjectSummary written = SummaryOfDump(OpenedDump("out.ifc", "written-parts"));
    ASSERT_EQ(source.elements.count(id), 1u);
    ASSERT_EQ(written.elements.count(id), 1u);
    // The frame (x, y, level, angle), then the numbers of the part's body.
    constexpr std::size_t kFrameValues = 4;
    std::vector<double> before = source.elements.at(id).second;
    std::vector<double> after = written.elements.at(id).second;
    ASSERT_EQ(after.size(), before.size());
    ASSERT_GT(before.size(), kFrameValues);
    std::sort(before.begin() + kFrameValues, before.end());
    std::sort(after.begin() + kFrameValues, after.end());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_NEAR(after[k], before[k], 1e-6) << k;
}

class MeshTwinSave : public SaveRoundTripTest {
protected:
    MeshTwinSave() : SaveRoundTripTest("mesh-twin", "extrusions/fixtures") {}
};

// Two buildings, the second 0.674 lower, whose storeys share their levels; a mesh proxy on the
// first building's top storey, which the host holds on storey 0 over the first building's base,
// deleted in the twin. Written anew, it goes into the first building's storey at level 0, its
// world points the source's, not 0.674 lower in the second building.
TEST_F(MeshTwinSave, AMeshTheTwinDeletedComesBackInItsOwnBuilding) {
    const ToolRun run = OpenAndSave("twin-mesh-storey.ifc", kReloadOther,
                                    "twin-mesh-storey-deleted-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string id = "1egYJG00000000000056";
    const std::map<int, std::string> source =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + "twin-mesh-storey.ifc"));
    const std::map<int, std::string> written = CanonicalRecords(Written());
    const auto before = ProductWorldPoints(source, id);
    const auto after = ProductWorldPoints(written, id);
    ASSERT_TRUE(before.has_value() && after.has_value());
    EXPECT_LE(PointSetDistance(*before, *after), 1e-6);
}

}  // namespace

}  // namespace tectora_save_element_twins_test
