// SameValueFiles: the digits, names, draws, edits and reload runs of the seeded property of the
// save into a twin.
#include "tests/tools/SameValueFiles.h"

#include <algorithm>
#include <fstream>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"

namespace same_value_property {

namespace fs = std::filesystem;

std::int64_t Units(double fileValue, int decimals) {
    return std::llround(fileValue * std::pow(10.0, decimals));
}

std::string UnitsText(std::int64_t units, int decimals) {
    const bool negative = units < 0;
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-units) : static_cast<std::uint64_t>(units);
    const std::uint64_t scale = static_cast<std::uint64_t>(std::llround(std::pow(10.0, decimals)));
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%0*llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / scale), decimals,
                  static_cast<unsigned long long>(magnitude % scale));
    return text;
}

std::string LengthText(const Unit& unit, double fileValue, std::int64_t extra) {
    if (unit.raster == 0) return UnitsText(Units(fileValue, unit.decimals) + extra, unit.decimals);
    const std::int64_t steps = std::llround(fileValue * unit.raster) + extra;
    return UnitsText(Units(static_cast<double>(steps) / unit.raster, unit.decimals), unit.decimals);
}

double StepMetres(const Unit& unit) {
    const double step = unit.raster != 0 ? 1.0 / unit.raster : std::pow(10.0, -unit.decimals);
    return step / unit.perMetre;
}

const char* KindName(Kind kind) {
    static const char* const kNames[] = {"wall",     "door",  "window",     "floor",    "roof slab",
                                         "column",   "space", "beam",       "covering", "furniture",
                                         "built-in", "proxy", "design grid"};
    return kNames[static_cast<int>(kind)];
}

const char* EditName(EditKind edit) {
    static const char* const kNames[] = {"none", "one unit of the last digit", "0.1 mm", "1e-4 rad",
                                         "a block added"};
    return kNames[static_cast<int>(edit)];
}

void DrawSizes(std::mt19937& random, Drawn& d) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const bool filled = d.kind == Kind::Door || d.kind == Kind::Window;
    const bool brep = d.kind == Kind::Furniture || d.kind == Kind::BuiltIn || d.kind == Kind::Proxy;
    const bool narrow = d.kind == Kind::Wall || filled || d.kind == Kind::Beam;
    d.length = d.kind == Kind::Column ? 0.3 + 0.3 * unit(random)
               : brep                 ? 0.5 + 1.5 * unit(random)
                                      : 3.0 + 17.0 * unit(random);
    d.width = d.kind == Kind::Column ? 0.3 + 0.3 * unit(random)
              : narrow               ? 0.1 + 0.3 * unit(random)
              : brep                 ? 0.4 + 0.6 * unit(random)
                                     : 3.0 + 10.0 * unit(random);
    if (filled) d.length = std::max(d.length, 4.0);
    d.along = 1.0 + (d.length - 2.0) * unit(random);
}

Edit EditOf(const Drawn& d, EditKind edit, Target target) {
    const bool filled = d.kind == Kind::Door || d.kind == Kind::Window;
    Edit e{d};
    const double unitLength = StepMetres(d.unit);
    switch (edit) {
        case EditKind::None:
            break;
        case EditKind::LastDigit:
            // A rectangle's size grows about its middle: each side moves half a step.
            e.extra = 1;
            e.shift = target == Target::Size ? unitLength / 2.0 : unitLength;
            break;
        case EditKind::TenthMillimetre: {
            if (d.unit.raster != 0) {
                e.extra = 2;
                e.shift = target == Target::Size ? unitLength : 2.0 * unitLength;
                break;
            }
            // 0.1 mm on the truth; the file writes it to its last digit.
            constexpr double kTenth = 1e-4;
            if (target == Target::MoveX) e.edited.originX += kTenth;
            if (target == Target::MoveY) e.edited.originY += kTenth;
            if (target == Target::Size) e.edited.length += kTenth;
            if (filled && target == Target::MoveX) {
                e.edited.originX = d.originX;
                e.edited.along += kTenth;
            }
            if (filled && target == Target::Size) {
                e.edited.length = d.length;
                e.extra = Units(kTenth * d.unit.perMetre, d.unit.decimals);
            }
            e.shift = (target == Target::Size ? kTenth / 2.0 : kTenth) - unitLength;
            break;
        }
        case EditKind::TenThousandthRadian:
            e.edited.angle += 1e-4;
            e.shift = 1e-4 * std::min(d.length, d.width) / 2.0;
            break;
        case EditKind::BlockAdded:
            // The block stands 0.3 m beyond the body's end.
            e.blockAdded = true;
            e.shift = 0.3;
            break;
    }
    return e;
}

const char* TargetName(Target target) {
    static const char* const kNames[] = {"placement x",
                                         "placement y",
                                         "body size",
                                         "turn",
                                         "placement up",
                                         "layers split",
                                         "wall thicker",
                                         "opening deeper",
                                         "opening across",
                                         "leaf body wider",
                                         "leaf body raised",
                                         "section's other side",
                                         "wall thicker with its opening"};
    return kNames[static_cast<int>(target)];
}

Edit AttributeEditOf(const Drawn& d, Target target, std::int64_t steps) {
    const bool filled = d.kind == Kind::Door || d.kind == Kind::Window;
    const double step = StepMetres(d.unit);
    const double moved = static_cast<double>(steps) * step;
    Edit e{d};
    e.shift = moved;
    switch (target) {
        case Target::MoveX:
            (filled ? e.edited.along : e.edited.originX) += moved;
            break;
        case Target::MoveY:
            e.edited.originY += moved;
            break;
        case Target::Size:
            // A door's or window's size is its opening's width, written with the steps added.
            if (filled) {
                e.extra = steps;
            } else {
                e.edited.length += moved;
            }
            break;
        case Target::Turn:
            // The far end of the body moves by about the steps.
            e.edited.angle += moved / std::max({d.length, d.width, 1.0});
            break;
        case Target::MoveUp:
            e.edited.z += moved;
            break;
        case Target::LayerSplit: {
            const double whole = std::floor(d.width / 2.0 / step + 0.5) - 1.0;
            e.edited.layerShift += std::min(moved, std::max(whole, 1.0) * step);
            e.shift = e.edited.layerShift - d.layerShift;
            break;
        }
        case Target::Thicker:
        case Target::ThickerWithOpening:
            e.edited.wallGrowth += 2.0 * moved;
            e.shift = 2.0 * moved;
            break;
        case Target::OpeningDepth:
            e.edited.openingDeeper += moved;
            break;
        case Target::OpeningAcross:
            e.edited.openingAcross += moved;
            break;
        case Target::LeafBody:
            e.edited.leafBodyWidth += moved;
            break;
        case Target::Sill:
            e.edited.leafBodyRaise += moved;
            break;
        case Target::Profile:
            e.edited.width += moved;
            break;
    }
    return e;
}

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

}  // namespace

ToolRun Run(const fs::path& folder, const std::string& arguments) {
    return RunToolKeepingErrorsApart(
        "cd '" + folder.string() + "' && " + kTool + " " + arguments +
        " --clock 2003-07-04T10:20:30 --guid-seed 1 --library-folder parts --options-folder .");
}

std::map<std::string, std::string> Resolved(const std::string& text) {
    return ResolvedProducts(CanonicalRecords(text));
}

std::optional<std::string> SaveIntoTwin(const std::string& source, const std::string& twin,
                                        const fs::path& folder, std::string& failure) {
    fs::create_directories(folder / "parts");
    std::ofstream(folder / "source.ifc", std::ios::binary) << source;
    std::ofstream(folder / "out.ifc", std::ios::binary) << twin;
    std::ofstream(folder / "reload.txt", std::ios::binary)
        << "32610 click 6\n32610 click 1\nfile " + (folder / "out.ifc").string() + "\n";
    const ToolRun save = Run(folder,
                             "--dialogs reload.txt open source.ifc --save out.ifc "
                             "--method 4 --json host.json");
    if (save.exitCode != 0) {
        failure = "the reload save failed:\n" + save.out + save.err;
        return std::nullopt;
    }
    return ReadTextWithoutCr(folder / "out.ifc");
}

}  // namespace same_value_property
