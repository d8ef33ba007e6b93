// Seeded property of "Reload other IFC file" between a drawn file and its twin, which edits one
// attribute of one product (a placement along, across or up; a body; a wall's layers under the
// same name; an opening's depth or offset; a leaf's body or sill; a section; a product another
// is placed on), in every unit, on rasters and with decimals drawn per coordinate: reloaded both
// ways, every product the other file edited stands as the host has it (as the save writing every
// element anew puts it) and every other product keeps the other file's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/ReloadDecisions.h"
#include "tests/tools/SameValueFiles.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace twin_reload_property {
namespace {

namespace fs = std::filesystem;
using namespace same_value_property;
using namespace reload_decisions;

// How a door's or window's leaf is placed when its opening or wall is edited: drawn for each
// seed, with a body on the wall's placement, or without one on the wall's, the opening's or the
// storey's.
enum class LeafForm { Drawn, Body, InWall, InOpening, InStorey };

// One edit the twins make: its name, the kind of the product edited, the attribute, whether the
// product is the column placed on the floor, and the form of the leaf of a door or window.
struct EditRow {
    const char* name;
    Kind kind;
    Target target;
    bool carried = false;
    LeafForm leaf = LeafForm::Drawn;
    // Where the opening of a door or window is placed.
    OpeningOn opening = OpeningOn::OwnPlacement;
};

const EditRow kEdits[] = {
    {"wall moved along x", Kind::Wall, Target::MoveX},
    {"wall moved along y", Kind::Wall, Target::MoveY},
    {"wall raised", Kind::Wall, Target::MoveUp},
    {"wall longer", Kind::Wall, Target::Size},
    {"wall turned", Kind::Wall, Target::Turn},
    {"wall's two layers split otherwise", Kind::Wall, Target::LayerSplit},
    {"wall thicker", Kind::Wall, Target::Thicker},
    {"door slid along its wall, leaf in the storey", Kind::Door, Target::MoveX, false,
     LeafForm::InStorey},
    {"door slid along its wall, leaf with a body", Kind::Door, Target::MoveX, false,
     LeafForm::Body},
    {"door's opening wider, leaf in the storey", Kind::Door, Target::Size, false,
     LeafForm::InStorey},
    {"door's opening wider, leaf with a body", Kind::Door, Target::Size, false, LeafForm::Body},
    {"door's opening wider, leaf on the opening", Kind::Door, Target::Size, false,
     LeafForm::InOpening},
    {"door's wall thicker, leaf in the storey", Kind::Door, Target::Thicker, false,
     LeafForm::InStorey},
    {"door's wall thicker, leaf on the wall", Kind::Door, Target::Thicker, false, LeafForm::InWall},
    {"door's opening deeper", Kind::Door, Target::OpeningDepth},
    {"door's opening moved across its wall", Kind::Door, Target::OpeningAcross},
    {"door's body wider", Kind::Door, Target::LeafBody, false, LeafForm::Body},
    {"window slid along its wall, leaf in the storey", Kind::Window, Target::MoveX, false,
     LeafForm::InStorey},
    {"window slid along its wall, leaf with a body", Kind::Window, Target::MoveX, false,
     LeafForm::Body},
    {"window's opening wider, leaf in the storey", Kind::Window, Target::Size, false,
     LeafForm::InStorey},
    {"window's opening wider, leaf on the opening", Kind::Window, Target::Size, false,
     LeafForm::InOpening},
    {"window's wall thicker, leaf on the wall", Kind::Window, Target::Thicker, false,
     LeafForm::InWall},
    {"window's opening deeper", Kind::Window, Target::OpeningDepth},
    {"window's opening moved across its wall", Kind::Window, Target::OpeningAcross},
    {"window's body wider", Kind::Window, Target::LeafBody, false, LeafForm::Body},
    {"window's sill raised", Kind::Window, Target::Sill, false, LeafForm::Body},
    {"floor moved along x, a column placed on it", Kind::Floor, Target::MoveX},
    {"floor raised, a column placed on it", Kind::Floor, Target::MoveUp},
    {"floor longer", Kind::Floor, Target::Size},
    {"column moved on the floor it is placed on", Kind::Column, Target::MoveX, true},
    {"column turned on the floor it is placed on", Kind::Column, Target::Turn, true},
    {"column's section wider", Kind::Column, Target::Profile},
    {"roof slab raised", Kind::RoofSlab, Target::MoveUp},
    {"roof slab's profile wider", Kind::RoofSlab, Target::Profile},
    {"space longer", Kind::Space, Target::Size},
    {"beam's section wider", Kind::Beam, Target::Profile},
    {"beam raised", Kind::Beam, Target::MoveUp},
    {"covering moved along y", Kind::Covering, Target::MoveY},
    {"furniture moved along x", Kind::Furniture, Target::MoveX},
    {"built-in's body longer", Kind::BuiltIn, Target::Size},
    {"proxy turned", Kind::Proxy, Target::Turn},
    // A wall thicker with the opening cut through it face to face, the opening placed each way.
    {"door's wall thicker with its opening on a placement of its own", Kind::Door,
     Target::ThickerWithOpening},
    {"door's wall thicker with its opening on the wall's placement", Kind::Door,
     Target::ThickerWithOpening, false, LeafForm::Drawn, OpeningOn::WallPlacement},
    {"door's wall thicker with its opening on the wall", Kind::Door, Target::ThickerWithOpening,
     false, LeafForm::Drawn, OpeningOn::WallObject},
    {"window's wall thicker with its opening on a placement of its own", Kind::Window,
     Target::ThickerWithOpening},
    {"window's wall thicker with its opening on the wall's placement", Kind::Window,
     Target::ThickerWithOpening, false, LeafForm::Drawn, OpeningOn::WallPlacement},
    {"window's wall thicker with its opening on the wall", Kind::Window, Target::ThickerWithOpening,
     false, LeafForm::Drawn, OpeningOn::WallObject},
};

// The seeds are split into shards that ctest runs side by side; seed s draws the row s modulo
// their count, so that every row meets each unit twice.
#ifdef LINTEL_SANITIZE
// Each row once.
constexpr std::uint32_t kShards = 4;
constexpr std::uint32_t kSeedsPerShard = 11;
#else
constexpr std::uint32_t kShards = 8;
constexpr std::uint32_t kSeedsPerShard = 76;
#endif

// How far an edit moves its attribute (m): from a tenth of a millimetre to 12 cm, in whole steps
// of the unit, and at least one step of the fewest decimals a coordinate is written with.
const double kEditSizes[] = {1e-4, 1e-3, 0.01, 0.05, 0.12};

// One drawn pair: the source's and the twin's elements, the element edited and what describes
// the draw for a replay.
struct Pair {
    std::vector<Placed> source;
    std::vector<Placed> twin;
    bool buildingFrame = false;
    std::string description;
};

const char* const kLeafRelationNames[] = {"wall's placement", "opening's placement", "storey",
                                          "building"};

// The kinds of a file in their order: one of each, and a second column placed on the floor.
struct Slot {
    Kind kind;
    bool carried;
};
const Slot kSlots[] = {{Kind::Wall, false},     {Kind::Door, false},      {Kind::Window, false},
                       {Kind::Floor, false},    {Kind::Column, true},     {Kind::RoofSlab, false},
                       {Kind::Column, false},   {Kind::Space, false},     {Kind::Beam, false},
                       {Kind::Covering, false}, {Kind::Furniture, false}, {Kind::BuiltIn, false},
                       {Kind::Proxy, false},    {Kind::Grid, false}};

Pair DrawPair(std::uint32_t seed, const EditRow& row) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const std::size_t rows = std::size(kEdits);
    const Unit& unit = kUnits[(seed / rows) % std::size(kUnits)];
    const double reach = kReaches[random() % std::size(kReaches)];
    const int otherDecimals = kOtherDecimals[random() % std::size(kOtherDecimals)];
    // Each coordinate of a placement's point with the unit's decimals, two fewer or three more.
    std::array<int, 3> pointDecimals{};
    for (int& decimals : pointDecimals) {
        const int choice = static_cast<int>(random() % 3);
        decimals = choice == 0 ? 0 : choice == 1 ? unit.decimals - 2 : unit.decimals + 3;
    }
    const double bearing = 2.0 * std::numbers::pi * uniform(random);
    const double otherAngle = 2.0 * std::numbers::pi * uniform(random);
    const double step = StepMetres(unit);
    // An edit moves a coordinate by at least one step of the fewest decimals it is written with.
    int fewest = unit.decimals;
    for (const int decimals : pointDecimals) {
        if (decimals != 0) fewest = std::min(fewest, decimals);
    }
    const double coarsest = std::max(step, std::pow(10.0, -fewest) / unit.perMetre);
    const double size = std::max(coarsest, kEditSizes[random() % std::size(kEditSizes)]);
    const std::int64_t steps = std::llround(std::ceil(size / step - 1e-9));
    Pair pair;
    pair.buildingFrame = random() % 2 == 0;
    std::string edited = "nothing";
    for (std::size_t k = 0; k < std::size(kSlots); ++k) {
        Drawn d;
        d.kind = kSlots[k].kind;
        d.unit = unit;
        d.otherDecimals = otherDecimals;
        d.otherAngle = otherAngle;
        d.pointDecimals = pointDecimals;
        d.originX = reach * std::cos(bearing) - 30.0 * k * std::sin(bearing);
        d.originY = reach * std::sin(bearing) + 30.0 * k * std::cos(bearing);
        d.angle = 2.0 * std::numbers::pi * uniform(random);
        d.leaf = static_cast<LeafRelation>(random() % 4);
        d.leafBody = random() % 2 == 0;
        d.layers = random() % 2 == 0 ? 2 : 0;
        DrawSizes(random, d);
        // A wall's layers lie half its thickness off its line: an even count of steps.
        d.width = 2.0 * step * std::max(2.0, std::round(d.width / (2.0 * step)));
        if (kSlots[k].carried) {
            // On the floor's top, near its corner, in the floor's frame.
            d.placedOnPrevious = true;
            d.originX = 1.0 + uniform(random);
            d.originY = 1.0 + uniform(random);
            d.z = 0.25;
        }
        Placed source{d, row.target, 0, false};
        Placed twin = source;
        if (d.kind == row.kind && kSlots[k].carried == row.carried) {
            Drawn& s = source.drawn;
            if (row.target == Target::LayerSplit) s.layers = 2;
            if (row.leaf != LeafForm::Drawn) s.leafBody = row.leaf == LeafForm::Body;
            if (row.leaf == LeafForm::InWall) s.leaf = LeafRelation::Wall;
            if (row.leaf == LeafForm::InOpening) s.leaf = LeafRelation::Opening;
            if (row.leaf == LeafForm::InStorey) s.leaf = LeafRelation::Storey;
            if (row.target == Target::ThickerWithOpening) {
                s.openingFlush = true;
                s.openingOn = row.opening;
            }
            const Edit edit = AttributeEditOf(s, row.target, steps);
            twin = {edit.edited, row.target, edit.extra, false};
            const bool filled = d.kind == Kind::Door || d.kind == Kind::Window;
            const std::string leaf = !filled ? ""
                                     : s.leafBody
                                         ? " (its leaf with a body on the wall's placement)"
                                         : std::string(" (its leaf placed in the ") +
                                               kLeafRelationNames[static_cast<int>(s.leaf)] + ")";
            char text[200];
            std::snprintf(text, sizeof text, "%s%s: %s by %lld steps (%.4g m)", row.name,
                          leaf.c_str(), TargetName(row.target), static_cast<long long>(steps),
                          edit.shift);
            edited = text;
        }
        pair.source.push_back(source);
        pair.twin.push_back(twin);
    }
    char text[400];
    std::snprintf(text, sizeof text,
                  "seed %u: %s; unit %s (%d decimals, raster %d%s), point decimals %d %d %d, "
                  "%.0f m out, other direction %d decimals%s",
                  seed, edited.c_str(), unit.name, unit.decimals, unit.raster,
                  unit.degrees ? ", degrees" : "", pointDecimals[0], pointDecimals[1],
                  pointDecimals[2], reach, otherDecimals,
                  pair.buildingFrame ? ", building moved and turned" : "");
    pair.description = text;
    return pair;
}

// The elements of the files, the openings and design grids with them; the placements, shapes
// and other rooted records they refer to are a part of each.
const std::set<std::string> kProducts = {
    "IFCWALL",      "IFCOPENINGELEMENT", "IFCDOOR",  "IFCWINDOW",    "IFCFLOOR",
    "IFCCOLUMN",    "IFCROOFSLAB",       "IFCSPACE", "IFCBEAM",      "IFCCOVERING",
    "IFCFURNITURE", "IFCBUILTIN",        "IFCPROXY", "IFCDESIGNGRID"};

// The products of the file, each resolved with all it refers to.
std::map<std::string, std::string> ResolvedFile(const fs::path& path) {
    const std::map<int, std::string> records = CanonicalRecords(ReadTextWithoutCr(path), 17);
    std::map<std::string, std::string> resolved = ResolvedProducts(records);
    const std::set<std::string> products = ProductsOf(records, kProducts);
    std::erase_if(resolved, [&](const auto& product) { return !products.contains(product.first); });
    return resolved;
}

// Reloads `from` into a copy of `into`: "" when every product the two files hold otherwise
// stands as the host has it and every other product of `into` keeps its records, else the fault.
// With leavesWithOpenings, a door or window goes with the opening it fills where that is edited.
std::string ReloadFault(const fs::path& from, const fs::path& into, const fs::path& folder,
                        const std::string& name, bool leavesWithOpenings = false) {
    const fs::path other = folder / (name + "-other.ifc");
    fs::copy_file(into, other, fs::copy_options::overwrite_existing);
    const std::map<int, std::string> reloaded =
        Saved(from, folder, name + "-reloaded", ReloadScript(other));
    const std::map<int, std::string> anew =
        Saved(from, folder, name + "-anew", reload_decisions::kNoReloading);
    const std::map<std::string, std::string> fromProducts = ResolvedFile(from);
    const std::map<std::string, std::string> intoProducts = ResolvedFile(into);
    std::set<std::string> edited;
    std::map<std::string, std::string> unedited;
    for (const auto& [id, text] : intoProducts) {
        const auto same = fromProducts.find(id);
        if (same == fromProducts.end() || same->second != text) {
            edited.insert(id);
        } else {
            unedited.emplace(id, text);
        }
    }
    if (edited.empty()) return "the two files hold every product alike";
    if (leavesWithOpenings) {
        AddFillingsOfEditedOpenings(CanonicalRecords(ReadTextWithoutCr(into), 17), edited);
        std::erase_if(unedited,
                      [&](const auto& product) { return edited.contains(product.first); });
    }
    const std::map<int, std::string> source = CanonicalRecords(ReadTextWithoutCr(from), 17);
    if (std::string fault = EditedAsTheHostHasThem(reloaded, anew, edited, &source);
        !fault.empty()) {
        return "edited: " + fault;
    }
    const std::map<std::string, std::string> written = ResolvedProducts(reloaded);
    for (const auto& [id, text] : unedited) {
        if (!written.contains(id)) return "unedited: " + id + " is lost";
    }
    if (std::string fault = ProductsTouched(unedited, written); !fault.empty()) {
        return "unedited: " + fault;
    }
    return "";
}

class TwinReloadProperty : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(TwinReloadProperty, EditedProductsAreTheHostsAndTheRestKeepTheOtherFilesRecords) {
    for (std::uint32_t k = 0; k < kSeedsPerShard; ++k) {
        const std::uint32_t seed = GetParam() * kSeedsPerShard + k + 1;
        const EditRow& row = kEdits[seed % std::size(kEdits)];
        const Pair pair = DrawPair(seed, row);
        const fs::path folder = FreshTestFolder("twin-reload", "seed" + std::to_string(seed));
        std::ofstream(folder / "source.ifc", std::ios::binary)
            << FileText(pair.source, pair.buildingFrame).Write();
        std::ofstream(folder / "twin.ifc", std::ios::binary)
            << FileText(pair.twin, pair.buildingFrame).Write();
        const bool withOpenings = row.target == Target::ThickerWithOpening;
        EXPECT_EQ(ReloadFault(folder / "source.ifc", folder / "twin.ifc", folder, "into-twin",
                              withOpenings),
                  "")
            << pair.description << ": the source reloaded into the twin (files in " << folder
            << ")";
        EXPECT_EQ(ReloadFault(folder / "twin.ifc", folder / "source.ifc", folder, "into-source",
                              withOpenings),
                  "")
            << pair.description << ": the twin reloaded into the source (files in " << folder
            << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, TwinReloadProperty, ::testing::Range(0u, kShards));

// ---- Twins that only respell the file ----

// The text with every real of its DATA section, outside a text, written with the format: "%.16E"
// gives 17 significant digits (the same doubles), "%.14E" 15. With `nudged` each real but 0 is
// first moved one unit in the last place of a double up, as a writer's round-off moves it.
std::string RespelledReals(const std::string& text, const char* format, bool nudged = false) {
    const std::size_t data = text.find("DATA;");
    std::string out = text.substr(0, data);
    bool inText = false;
    for (std::size_t k = data; k < text.size();) {
        const char c = text[k];
        if (c == '\'') inText = !inText;
        const char before = out.empty() ? '\n' : out.back();
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) || c == '-';
        if (inText || !starts || (before != '(' && before != ',')) {
            out += text[k++];
            continue;
        }
        std::size_t end = k + 1;
        while (end < text.size() && std::string("0123456789.E+-").find(text[end]) != std::string::npos) {
            ++end;
        }
        const std::string number = text.substr(k, end - k);
        if (number.find('.') == std::string::npos) {
            out += number;
        } else {
            char spelled[48];
            double value = std::stod(number);
            if (nudged && value != 0.0) value = std::nextafter(value, 2.0 * value);
            std::snprintf(spelled, sizeof spelled, format, value);
            out += spelled;
        }
        k = end;
    }
    return out;
}

// Reloads `from` into a copy of `into`, which holds every product alike: "" when every product
// of `into` keeps its records, else the fault.
std::string RespelledReloadFault(const fs::path& from, const fs::path& into,
                                 const fs::path& folder, const std::string& name) {
    const fs::path other = folder / (name + "-other.ifc");
    fs::copy_file(into, other, fs::copy_options::overwrite_existing);
    const std::map<int, std::string> reloaded =
        Saved(from, folder, name + "-reloaded", ReloadScript(other));
    const std::map<std::string, std::string> intoProducts = ResolvedFile(into);
    if (intoProducts.empty()) return "the other file holds no product";
    const std::map<std::string, std::string> written = ResolvedProducts(reloaded);
    for (const auto& [id, text] : intoProducts) {
        if (!written.contains(id)) return id + " is lost";
    }
    return ProductsTouched(intoProducts, written);
}

class RespelledTwinReloadProperty : public ::testing::TestWithParam<std::uint32_t> {};

// A drawn file and its twin that only respells it, reloaded both ways: no product was edited, and
// every one keeps the other file's records. The twin writes every real with 17 significant
// digits (the same doubles), or, of a source whose every real lies one unit in the last place of
// a double off what it was drawn as, with 15.
TEST_P(RespelledTwinReloadProperty, EveryProductKeepsTheOtherFilesRecords) {
#ifdef LINTEL_SANITIZE
    constexpr std::uint32_t kSeeds = 2;
#else
    constexpr std::uint32_t kSeeds = 8;
#endif
    for (std::uint32_t k = 0; k < kSeeds; ++k) {
        const std::uint32_t seed = 50000 + GetParam() * kSeeds + k;
        const Pair pair = DrawPair(seed, kEdits[seed % std::size(kEdits)]);
        const std::string drawn = FileText(pair.source, pair.buildingFrame).Write();
        for (const char* format : {"%.14E", "%.16E"}) {
            const bool fifteen = std::string(format) == "%.14E";
            const std::string source = fifteen ? RespelledReals(drawn, "%.16E", true) : drawn;
            const fs::path folder = FreshTestFolder(
                "twin-respelled", "seed" + std::to_string(seed) + (fifteen ? "-15" : "-17"));
            std::ofstream(folder / "source.ifc", std::ios::binary) << source;
            std::ofstream(folder / "twin.ifc", std::ios::binary) << RespelledReals(source, format);
            const std::string trace = pair.description + ", every real written with " + format +
                                      " (files in " + folder.string() + ")";
            EXPECT_EQ(RespelledReloadFault(folder / "source.ifc", folder / "twin.ifc", folder,
                                           "into-twin"),
                      "")
                << trace << ": the source reloaded into the twin";
            EXPECT_EQ(RespelledReloadFault(folder / "twin.ifc", folder / "source.ifc", folder,
                                           "into-source"),
                      "")
                << trace << ": the twin reloaded into the source";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RespelledTwinReloadProperty, ::testing::Range(0u, 2u));

// ---- end of the twins that only respell the file ----

}  // namespace
}  // namespace twin_reload_property
