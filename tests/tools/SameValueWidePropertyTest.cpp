// Seeded property of the save into a twin ("Reload other IFC file"), the wide table: every kind
// of element meets every unit (metres, millimetres, feet, inches; angles in radians or degrees;
// feet on sixty-fourths and on sixteenths of an inch, whose walls have three layers), reach from
// the origin and decimals of the file's other direction, all kinds of one combination in one
// file, each with its own edit (one unit of the last digit or one raster step, 0.1 mm or two
// raster steps, 1e-4 rad, a block added to a B-rep body), turn and sizes. Each edited element is
// written with the host's geometry, within a third of what the edit moved; a twin that is the
// opened file itself is left untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SameValueFiles.h"
#include "tests/tools/SavedFileText.h"

namespace same_value_wide_property {
namespace {

namespace fs = std::filesystem;
using namespace same_value_property;

// Rows held back until the save compares B-rep bodies both ways and to the file's precision:
// furniture, built-ins and proxies with B-rep bodies moved, turned or resized by less than a
// millimetre, and a built-in with a block added to its body, which the save now keeps as the
// twin has them.
constexpr bool kBrepBodiesComparedWhole = true;
// Rows held back until design grids are written to the file's precision and an unedited grid is
// kept: every edit of a grid (its axes are written to 0.1 mm), and the grid of the unedited twin
// (its placement is written anew).
constexpr bool kDesignGridsKeptExactly = true;
bool HasBrepBody(Kind kind) {
    return kind == Kind::Furniture || kind == Kind::BuiltIn || kind == Kind::Proxy;
}

// The edits drawn for a kind: a block added only to the kinds with B-rep bodies.
std::vector<EditKind> EditsOf(Kind kind) {
    std::vector<EditKind> edits = {EditKind::LastDigit, EditKind::TenthMillimetre,
                                   EditKind::TenThousandthRadian};
    if (HasBrepBody(kind)) edits.push_back(EditKind::BlockAdded);
    return edits;
}

// Whether an edited row waits for a fault another change mends (see the switches above).
bool IsHeldBack(Kind kind, EditKind edit) {
    const bool brepKept =
        HasBrepBody(kind) && (edit != EditKind::BlockAdded || kind == Kind::BuiltIn);
    return (brepKept && !kBrepBodiesComparedWhole) ||
           (kind == Kind::Grid && !kDesignGridsKeptExactly);
}

// Whether the unedited twin's products of an element wait for a fault another change mends.
bool IsKeepHeldBack(const Drawn& drawn) {
    return drawn.kind == Kind::Grid && !kDesignGridsKeptExactly;
}

// The resolved products of an IFC text but those named.
std::map<std::string, std::string> ResolvedBut(const std::string& text,
                                               const std::set<std::string>& left) {
    std::map<std::string, std::string> products = Resolved(text);
    std::erase_if(products, [&](const auto& product) { return left.contains(product.first); });
    return products;
}

const char* const kLeafRelationNames[] = {"wall", "opening", "storey", "building"};

// One element of a wide file: its source and twin sides and the edit between them.
struct WideElement {
    Placed source;
    Placed twin;
    EditKind edit = EditKind::None;
    double shift = 0.0;
    std::string Describe() const {
        const Drawn& d = source.drawn;
        char text[256];
        std::snprintf(text, sizeof text,
                      "%s, edit %s (target %d), %.0f m out, %s%s, other direction %d decimals, "
                      "leaf in the %s",
                      KindName(d.kind), EditName(edit), static_cast<int>(source.target),
                      std::hypot(d.originX, d.originY), d.unit.name,
                      d.unit.degrees ? " and degrees" : "", d.otherDecimals,
                      kLeafRelationNames[static_cast<int>(d.leaf)]);
        return text;
    }
};

// The elements of combination `index`: one of each kind, 30 m apart across the bearing of the
// reach, each edited by the edit its kind meets next.
std::vector<WideElement> DrawWideElements(int index, const Unit& unit, double reach,
                                          int otherDecimals) {
    std::mt19937 random(static_cast<std::uint32_t>(index) + 1);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const double bearing = 2.0 * std::numbers::pi * uniform(random);
    const double otherAngle = 2.0 * std::numbers::pi * uniform(random);
    std::vector<WideElement> elements;
    for (int k = 0; k <= static_cast<int>(Kind::Grid); ++k) {
        WideElement element;
        Drawn& d = element.source.drawn;
        d.kind = static_cast<Kind>(k);
        d.unit = unit;
        d.otherDecimals = otherDecimals;
        d.otherAngle = otherAngle;
        d.originX = reach * std::cos(bearing) - 30.0 * k * std::sin(bearing);
        d.originY = reach * std::sin(bearing) + 30.0 * k * std::cos(bearing);
        d.angle = 2.0 * std::numbers::pi * uniform(random);
        d.leaf = static_cast<LeafRelation>((index + k) % 4);
        DrawSizes(random, d);
        // A wall's layer lies half its thickness off its line: the thickness is an even count of
        // steps (of the raster, else of the last digit), so that the file can write both.
        const double step = StepMetres(unit);
        d.width = 2.0 * step * std::round(d.width / (2.0 * step));
        const std::vector<EditKind> edits = EditsOf(d.kind);
        element.edit = edits[(index + k) % edits.size()];
        const bool filled = d.kind == Kind::Door || d.kind == Kind::Window;
        const Target moves[] = {Target::MoveX, Target::MoveY, Target::Size};
        Target& target = element.source.target;
        target = element.edit == EditKind::TenThousandthRadian ? Target::Turn : moves[random() % 3];
        if (filled && target == Target::MoveY) target = Target::MoveX;
        const Edit edit = EditOf(d, element.edit, element.source.target);
        element.twin = {edit.edited, element.source.target, edit.extra, edit.blockAdded};
        element.shift = edit.shift;
        elements.push_back(element);
    }
    return elements;
}

// The GlobalIds of an element's records that stand for a product.
std::vector<std::string> ProductIds(const std::vector<std::string>& globalIds) {
    static const std::set<std::string> kProducts = {"SVWA", "SVOP", "SVDO", "SVWI", "SVFL",
                                                    "SVRS", "SVCO", "SVSP", "SVBE", "SVCV",
                                                    "SVFU", "SVBI", "SVPX", "SVDG"};
    std::vector<std::string> products;
    for (const std::string& id : globalIds) {
        if (kProducts.contains(id.substr(0, 4))) products.push_back(id);
    }
    return products;
}

// "" when the written file holds each product of the element with the source's world geometry
// (within a third of the edit's shift) and the twin differs from it, else what went wrong.
std::string ElementFault(const WideElement& element, const std::vector<std::string>& ids,
                         const std::map<int, std::string>& source,
                         const std::map<int, std::string>& twin,
                         const std::map<int, std::string>& written) {
    // An opening is written through its wall's thickness, whatever depth the file gave it: its
    // points are compared in the wall's plane. A leaf is written at a height of the export's
    // own: its points are compared in plan.
    const std::vector<std::string> products = ProductIds(ids);
    const auto wall = std::find_if(products.begin(), products.end(),
                                   [](const std::string& id) { return id.starts_with("SVWA"); });
    const std::optional<WorldFrame> wallFrame =
        wall == products.end() ? std::nullopt : ProductWorldFrame(source, *wall);
    const double cosine = wallFrame ? wallFrame->xAxis[0] : 1.0;
    const double sine = wallFrame ? wallFrame->xAxis[1] : 0.0;
    const auto points = [&](const std::map<int, std::string>& records, const std::string& id) {
        auto found = ProductWorldPoints(records, id);
        const bool opening = id.starts_with("SVOP");
        const bool leaf = id.starts_with("SVDO") || id.starts_with("SVWI");
        if (!found) return found;
        for (std::array<double, 3>& p : *found) {
            if (opening) {
                const double across = -p[0] * sine + p[1] * cosine;
                p = {p[0] + across * sine, p[1] - across * cosine, p[2]};
            } else if (leaf) {
                p[2] = 0.0;
            }
        }
        return found;
    };
    double twinMoved = 0.0;
    for (const std::string& id : products) {
        const auto truth = points(source, id);
        const auto edited = points(twin, id);
        if (!truth || !edited) return "the generator's " + id + " cannot be read";
        twinMoved = std::max(twinMoved, PointSetDistance(*truth, *edited));
        const auto kept = points(written, id);
        if (!kept) return id + " is missing or unreadable in the written file";
        // Held below the edit, so that a product written where the twin has it is seen: a third
        // of the edit's shift. A door or window the host holds as the open found it stands at the
        // frame the open read its leaf in, whatever the twin did to it or its wall.
        const double off = PointSetDistance(*truth, *kept);
        if (off > element.shift / 3.0) {
            char text[200];
            std::snprintf(text, sizeof text, " stands %.3g m from the source's (the twin's %.3g m)",
                          off, PointSetDistance(*edited, *kept));
            return id + text;
        }
    }
    return twinMoved < 0.9 * element.shift ? "the twin does not differ" : "";
}

#ifdef LINTEL_SANITIZE
constexpr int kWideStride = 4;  // every fourth combination
#else
constexpr int kWideStride = 1;
#endif

TEST(SameValuePropertyTest, EveryKindMeetsEveryUnitReachAndDecimals) {
    int index = 0;
    for (const Unit& unit : kUnits) {
        for (const double reach : kReaches) {
            for (const int otherDecimals : kOtherDecimals) {
                if (index++ % kWideStride != 0) continue;
                const std::vector<WideElement> elements =
                    DrawWideElements(index, unit, reach, otherDecimals);
                std::vector<Placed> sourceSide, twinSide;
                for (const WideElement& element : elements) {
                    sourceSide.push_back(element.source);
                    twinSide.push_back(element.twin);
                }
                FileText sourceText(sourceSide, true);
                const std::string source = sourceText.Write();
                const std::string twin = FileText(twinSide, true).Write();
                const std::string name = "combination" + std::to_string(index);
                std::string failure;
                const fs::path folder = FreshTestFolder("same-value-wide", name + "-edited");
                const std::optional<std::string> saved =
                    SaveIntoTwin(source, twin, folder, failure);
                ASSERT_TRUE(saved) << name << ": " << failure << " (files in " << folder << ")";
                const std::map<int, std::string> sourceRecords = CanonicalRecords(source);
                const std::map<int, std::string> twinRecords = CanonicalRecords(twin);
                const std::map<int, std::string> written = CanonicalRecords(*saved);
                for (std::size_t e = 0; e < elements.size(); ++e) {
                    if (IsHeldBack(elements[e].source.drawn.kind, elements[e].edit)) continue;
                    EXPECT_EQ(ElementFault(elements[e], sourceText.GlobalIds()[e], sourceRecords,
                                           twinRecords, written),
                              "")
                        << name << ": " << elements[e].Describe() << " (files in " << folder << ")";
                }
                const fs::path same = FreshTestFolder("same-value-wide", name + "-unedited");
                const std::optional<std::string> kept = SaveIntoTwin(source, source, same, failure);
                ASSERT_TRUE(kept) << name << ": " << failure << " (files in " << same << ")";
                std::set<std::string> left;
                for (std::size_t e = 0; e < elements.size(); ++e) {
                    if (!IsKeepHeldBack(elements[e].source.drawn)) continue;
                    const std::vector<std::string>& ids = sourceText.GlobalIds()[e];
                    left.insert(ids.begin(), ids.end());
                }
                EXPECT_EQ(ProductsTouched(ResolvedBut(source, left), ResolvedBut(*kept, left)), "")
                    << name << ": a save into the opened file itself (files in " << same << ")";
            }
        }
    }
}

}  // namespace
}  // namespace same_value_wide_property
