// Seeded property of the save into a twin ("Reload other IFC file"): an element the twin holds
// moved, resized or turned by one unit of the file's last digit, by 0.1 mm or by 1e-4 rad is
// written with the host's geometry, at any distance from the origin, in metres, millimetres or
// feet, whatever precision the file's other directions are written with; a twin that is the
// opened file itself is left untouched. The generator (SameValueFiles) edits the true geometry it
// drew. This table draws one element a file; the wide one (SameValueWidePropertyTest) meets every
// kind with every unit, reach and decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SameValueFiles.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace same_value_property {
namespace {

namespace fs = std::filesystem;

// One drawn case: the source file, its twin with the edit, and what the edit moved (metres).
struct Case {
    Drawn drawn;
    EditKind edit = EditKind::None;
    Target target = Target::MoveX;
    std::string source;
    std::string twin;
    double shift = 0.0;  // the smallest distance the edit moves any point of the element (m)
    std::string Describe() const {
        char text[256];
        std::snprintf(text, sizeof text,
                      "%s, edit %s (target %d), %.0f m out, %s, other direction %d decimals",
                      KindName(drawn.kind), EditName(edit), static_cast<int>(target),
                      std::hypot(drawn.originX, drawn.originY), drawn.unit.name,
                      drawn.otherDecimals);
        return text;
    }
};

Case DrawCase(std::mt19937& random, Kind kind, EditKind edit, int variant) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Case c;
    Drawn& d = c.drawn;
    d.kind = kind;
    const int k = static_cast<int>(kind);
    const int e = static_cast<int>(edit);
    d.unit = kUnits[(variant + k + e) % 3];
    d.otherDecimals = kOtherDecimals[(variant + e) % 2];
    const double reach = kReaches[(variant + 2 * k + e) % 4];
    const double bearing = 2.0 * std::numbers::pi * unit(random);
    d.originX = reach * std::cos(bearing);
    d.originY = reach * std::sin(bearing);
    d.angle = 2.0 * std::numbers::pi * unit(random);
    d.otherAngle = 2.0 * std::numbers::pi * unit(random);
    const bool filled = kind == Kind::Door || kind == Kind::Window;
    DrawSizes(random, d);

    const Target moves[] = {Target::MoveX, Target::MoveY, Target::Size};
    c.edit = edit;
    c.target = edit == EditKind::TenThousandthRadian ? Target::Turn : moves[(variant + k) % 3];
    if (filled && c.target == Target::MoveY) c.target = Target::MoveX;
    c.source = FileText(d, c.target, 0).Write();
    const Edit twin = EditOf(d, edit, c.target);
    c.shift = twin.shift;
    c.twin = FileText(twin.edited, c.target, twin.extra).Write();
    return c;
}

// The GlobalId of the product the edit is about: the door or window moved, the opening widened,
// the wall turned, else the drawn element (the last of its kind the file holds).
std::string EditedId(const std::map<std::string, std::string>& products, const Case& c) {
    const bool filled = c.drawn.kind == Kind::Door || c.drawn.kind == Kind::Window;
    const std::string prefix = filled && c.target == Target::Size ? "SVOP"
                               : filled && c.target != Target::Turn
                                   ? (c.drawn.kind == Kind::Door ? "SVDO" : "SVWI")
                               : c.drawn.kind == Kind::Wall || filled ? "SVWA"
                               : c.drawn.kind == Kind::Floor          ? "SVFL"
                               : c.drawn.kind == Kind::RoofSlab       ? "SVRS"
                               : c.drawn.kind == Kind::Column         ? "SVCO"
                                                                      : "SVSP";
    std::string found;
    for (const auto& [id, text] : products) {
        if (id.rfind(prefix, 0) == 0) found = id;
    }
    return found;
}

// "" when the reload road handles the case as it must, else what it did wrong.
std::string RunCase(const Case& c, const fs::path& folder) {
    std::string failure;
    const std::optional<std::string> saved = SaveIntoTwin(c.source, c.twin, folder, failure);
    if (!saved) return failure;
    const std::string& written = *saved;
    const std::map<std::string, std::string> before = Resolved(c.twin);
    const std::map<std::string, std::string> after = Resolved(written);
    if (c.edit == EditKind::None) {
        const std::string touched = ProductsTouched(before, after);
        return touched.empty() ? "" : "a save into the opened file itself touched " + touched;
    }
    const std::string id = EditedId(before, c);
    if (id.empty() || !after.contains(id)) return "the written file lost the edited element";
    if (before.at(id) == Resolved(c.source).at(id)) return "the twin does not differ";
    if (after.at(id) == before.at(id)) return "the edited " + id + " was left as the twin has it";
    // The file written holds the host's geometry: opened again it gives the host's values.
    const ToolRun reopen = Run(folder, "open out.ifc --json reopened.json");
    if (reopen.exitCode != 0) return "the written file does not open:\n" + reopen.out;
    const auto dump = [&](const char* name) {
        return SummaryOfDump(nlohmann::json::parse(ReadTextWithoutCr(folder / name)));
    };
    const ProjectSummary host = dump("host.json");
    const ProjectSummary reopened = dump("reopened.json");
    for (const auto& [element, value] : host.elements) {
        const auto again = reopened.elements.find(element);
        if (again == reopened.elements.end()) return element + " is missing after the reopen";
        if (again->second.second.size() != value.second.size()) return element + " differs";
        for (std::size_t n = 0; n < value.second.size(); ++n) {
            if (std::fabs(again->second.second[n] - value.second[n]) > c.shift / 3.0) {
                return element + " is not where the host has it: value " + std::to_string(n) + " " +
                       std::to_string(again->second.second[n]) + " against " +
                       std::to_string(value.second[n]);
            }
        }
    }
    return "";
}

#ifdef LINTEL_SANITIZE
constexpr std::uint32_t kSeeds = 1;
#else
constexpr std::uint32_t kSeeds = 2;
#endif

TEST(SameValuePropertyTest, EveryEditIsWrittenAndAnUneditedTwinIsLeftAlone) {
    const Kind kinds[] = {Kind::Wall,     Kind::Door,   Kind::Window, Kind::Floor,
                          Kind::RoofSlab, Kind::Column, Kind::Space};
    const EditKind edits[] = {EditKind::None, EditKind::LastDigit, EditKind::TenthMillimetre,
                              EditKind::TenThousandthRadian};
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        std::mt19937 random(seed);
        for (const Kind kind : kinds) {
            for (const EditKind edit : edits) {
                const Case c = DrawCase(random, kind, edit, static_cast<int>(seed));
                const fs::path folder = FreshTestFolder(
                    "same-value-property", "seed" + std::to_string(seed) + "-" +
                                               std::to_string(static_cast<int>(kind)) + "-" +
                                               std::to_string(static_cast<int>(edit)));
                EXPECT_EQ(RunCase(c, folder), "")
                    << "seed " << seed << ": " << c.Describe() << " (files in " << folder << ")";
            }
        }
    }
}

}  // namespace
}  // namespace same_value_property
