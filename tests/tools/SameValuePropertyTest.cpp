// Seeded property of the save into a twin ("Reload other IFC file"): an element the twin holds
// moved, resized or turned by one unit of the file's last digit, by 0.1 mm or by 1e-4 rad is
// written with the host's geometry, at any distance from the origin, in metres, millimetres or
// feet, whatever precision the file's other directions are written with; a twin that is the
// opened file itself is left untouched. The generator edits the true geometry it drew.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace same_value_property {
namespace {

namespace fs = std::filesystem;

enum class Kind { Wall, Door, Window, Floor, RoofSlab, Column, Space };
enum class EditKind { None, LastDigit, TenthMillimetre, TenThousandthRadian };

// A length unit as the file writes it: its records, file units per metre, and the decimals the
// file writes its lengths with.
struct Unit {
    const char* name;
    double perMetre;
    int decimals;
};

const Unit kUnits[] = {{"m", 1.0, 6}, {"mm", 1000.0, 4}, {"ft", 1.0 / 0.3048, 6}};
const double kReaches[] = {0.0, 100.0, 1000.0, 10000.0};  // metres from the origin
const int kOtherDecimals[] = {4, 6};

// What the generator drew, in metres and radians: the element's frame and sizes, the unit and
// the decimals of the file's other direction.
struct Drawn {
    Kind kind = Kind::Wall;
    Unit unit = kUnits[0];
    int otherDecimals = 4;
    double originX = 0.0;
    double originY = 0.0;
    double angle = 0.0;
    double length = 0.0;  // wall length, floor, roof, space or column extent along the frame's X
    double width = 0.0;   // wall thickness, extent along Y
    double along = 0.0;   // a door's or window's middle from the wall's start
    double otherAngle = 0.0;
};

// The edit, applied to the drawn truth: which value moves, and how far (file units for the
// last digit, metres or radians otherwise).
enum class Target { MoveX, MoveY, Size, Turn };

// A length written with the file's decimals, as its digits: an integer count of units of the
// last digit, so that one unit more is exactly one unit more.
std::int64_t Units(double fileValue, int decimals) {
    return std::llround(fileValue * std::pow(10.0, decimals));
}

std::string UnitsText(std::int64_t units, int decimals) {
    const bool negative = units < 0;
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-units)
                                             : static_cast<std::uint64_t>(units);
    const std::uint64_t scale = static_cast<std::uint64_t>(std::llround(std::pow(10.0, decimals)));
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%0*llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / scale), decimals,
                  static_cast<unsigned long long>(magnitude % scale));
    return text;
}

// Writes the file of the drawn element, with the edit (extra units of the last digit on the
// target) on top of what was drawn.
class FileText {
public:
    FileText(const Drawn& drawn, Target target, std::int64_t extraUnits)
        : d_(drawn), target_(target), extra_(extraUnits) {}

    std::string Write() {
        Header();
        const int other = OtherWall();
        std::vector<int> contained = {other};
        Element(contained);
        std::string list;
        for (int k : contained) list += (list.empty() ? "#" : ",#") + std::to_string(k);
        Add("IFCRELCONTAINS('SV0000000000000000C4',#1,(),.F.,.F.,#31,(" + list +
            "),.BUILDINGSTOREYCONTAINER.,.F.)");
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('same value'),'2;1');\n"
               "FILE_NAME('sv.ifc','2026-01-01T00:00:00',('a'),('a'),'sv','sv','none');\n"
               "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n" +
               text_ + "ENDSEC;\nEND-ISO-10303-21;\n";
    }

private:
    int Add(const std::string& record) {
        const int number = next_++;
        text_ += "#" + std::to_string(number) + "=" + record + ";\n";
        return number;
    }

    // A GlobalId of 20 characters whose first 15 (all a dump keeps) tell it apart.
    std::string Id(const char* what) {
        char id[32];
        std::snprintf(id, sizeof id, "SV%.2s%05d", what, next_);
        return "'" + std::string(id) + std::string(20 - std::string(id).size(), '0') + "'";
    }

    // A length in metres, written with the file's decimals; the edit adds to the target's value.
    std::string Length(double metres, bool edited = false) const {
        return UnitsText(Units(metres * d_.unit.perMetre, d_.unit.decimals) + (edited ? extra_ : 0),
                         d_.unit.decimals);
    }

    static std::string Ratio(double value, int decimals) {
        return UnitsText(Units(value, decimals), decimals);
    }

    void Header() {
        next_ = 1;
        Add("IFCOWNERHISTORY(1,1,'SV',$,$)");
        const bool feet = std::string(d_.unit.name) == "ft";
        if (feet) {
            Add("IFCCONVERSIONBASEDUNIT(#90,.LENGTHUNIT.,'FOOT',#92)");
        } else {
            Add(std::string("IFCSIUNIT(*,.LENGTHUNIT.,") +
                (d_.unit.perMetre > 1.0 ? ".MILLI." : "$") + ",.METRE.)");
        }
        next_ = 3;
        Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
        Add("IFCUNITASSIGNMENT((#2,#3))");
        Add("IFCCARTESIANPOINT((0.,0.,0.))");
        Add("IFCDIRECTION((0.,0.,1.))");
        Add("IFCDIRECTION((1.,0.,0.))");
        Add("IFCAXIS2PLACEMENT3D(#5,#6,#7)");
        Add("IFCMATERIAL('Masonry',$)");
        Add("IFCPROJECTMATERIALREGISTRY((#9))");
        Add("IFCPERSON('Same','S',$,$,$,(),())");
        Add("IFCORGANIZATION('Same Office',(),(),$)");
        Add("IFCACTORROLE(.ARCHITECT.,$)");
        Add("IFCPERSONANDORGANIZATION(#11,#12,(#13))");
        Add("IFCREGISTEREDAPPLICATION('SV','sv',#12)");
        Add("IFCPROJECTTEAMREGISTRY((#14))");
        Add("IFCPROJECTAPPREGISTRY((#15))");
        Add("IFCPROJECT('SV0000000000000000P1',#1,(),(),(),#4,#16,#17,$,#8,#10)");
        Add("IFCREPRESENTATIONCONTEXT('SV0000000000000000X1',.DESIGN.,.PLAN.,3)");
        next_ = 23;
        Add("IFCLOCALPLACEMENT('SV0000000000000000L1',$,#8)");
        Add("IFCSITE('SV0000000000000000S1',#1,(),(),(),#23,$,$,$,.BUILDINGSITE.,(0,0,0),"
            "(0,0,0),0.,$,$)");
        Add("IFCRELCONTAINS('SV0000000000000000C1',#1,(),.F.,.F.,#18,(#24),.PROJECTCONTAINER.,"
            ".F.)");
        Add("IFCLOCALPLACEMENT('SV0000000000000000L2',#23,#8)");
        Add("IFCBUILDING('SV0000000000000000B1',#1,(),(),(),#26,$,$,$,.BUILDING.,$,$,$)");
        next_ = 30;
        Add("IFCLOCALPLACEMENT('SV0000000000000000L3',#26,#8)");
        Add("IFCBUILDINGSTOREY('SV0000000000000000T1',#1,(),(),(),#30,$,$,$,.BUILDINGSTOREY.,0.," +
            Length(3.0) + ",$,$)");
        Add("IFCRELCONTAINS('SV0000000000000000C2',#1,(),.F.,.F.,#27,(#31),.BUILDINGCONTAINER.,"
            ".F.)");
        Add("IFCRELCONTAINS('SV0000000000000000C3',#1,(),.F.,.F.,#24,(#27),.SITECONTAINER.,.F.)");
        if (feet) {
            next_ = 90;
            Add("IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0)");
            Add("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
            Add("IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#91)");
        }
        next_ = 100;
    }

    // A placement in the storey at (x, y, z) metres turned by angle about Z; the direction
    // written with the given decimals.
    int Placement(double x, double y, double z, double angle, int decimals, bool editedX,
                  bool editedY) {
        const int point = Add("IFCCARTESIANPOINT((" + Length(x, editedX) + "," +
                              Length(y, editedY) + "," + Length(z) + "))");
        const int direction = Add("IFCDIRECTION((" + Ratio(std::cos(angle), decimals) + "," +
                                  Ratio(std::sin(angle), decimals) + ",0.))");
        const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(point) + ",#6,#" +
                             std::to_string(direction) + ")");
        return Add("IFCLOCALPLACEMENT(" + Id("LP") + ",#30,#" + std::to_string(axes) + ")");
    }

    int Usage(double thickness) {
        const int layer = Add("IFCMATERIALLAYER(#9,0.," + Length(thickness) + ",1)");
        const int set = Add("IFCMATERIALLAYERSET('Set " + std::to_string(next_) + "',(#" +
                            std::to_string(layer) + "))");
        return Add("IFCMATERIALLAYERSETUSAGE(#" + std::to_string(set) + ",0.,.T.)");
    }

    // A rectangle profile centred at (cx, cy) metres.
    int Rectangle(double cx, double cy, const std::string& xDim, const std::string& yDim) {
        const int centre = Add("IFCCARTESIANPOINT((" + Length(cx) + "," + Length(cy) + "))");
        const int direction = Add("IFCDIRECTION((1.,0.))");
        const int place = Add("IFCAXIS2PLACEMENT2D(#" + std::to_string(centre) + ",#" +
                              std::to_string(direction) + ")");
        return Add("IFCRECTANGLEPROFILEDEF(#" + std::to_string(place) + ",.AREA.," + xDim + "," +
                   yDim + ")");
    }

    // The product shape of one segment of the profile extruded by depth from the given axes.
    int Shape(int profile, const std::string& depth, int axes, const char* descriptor) {
        const int segment = Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + depth + ",#" +
                                std::to_string(axes) + ",#" + std::to_string(profile) + ")");
        const int solid = Add("IFCATTDRIVENEXTRUDEDSOLID((#" + std::to_string(segment) + "))");
        const int representation = Add("IFCSHAPEREPRESENTATION((#" + std::to_string(solid) +
                                       "),#19,.STANDARD.,'Body')");
        return Add("IFCPRODUCTSHAPE(" + Id("PS") + ",(#" + std::to_string(representation) +
                   "),'" + descriptor + "')");
    }

    // A wall from its placement, `length` long along X, standing on the storey 3 m high with
    // its layer to the left of its line.
    int WallRecords(int placement, const std::string& length, double thickness) {
        const int usage = Usage(thickness);
        const int profile = Rectangle(1.5, -thickness / 2.0, Length(3.0), Length(thickness));
        const int origin = Add("IFCCARTESIANPOINT((0.,0.,0.))");
        const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(origin) + ",#7,#6)");
        const int shape = Shape(profile, length, axes, "Wall");
        return Add("IFCWALL(" + Id("WA") + ",#1,(),(),(),#" + std::to_string(placement) + ",#" +
                   std::to_string(shape) + ",$,$,*,.SOLIDWALL.,#" + std::to_string(usage) +
                   ",$,$)");
    }

    // Far from the element, a wall whose direction carries the file's coarse decimals.
    int OtherWall() {
        const int placement = Placement(-60.0, -60.0, 0.0, d_.otherAngle, d_.otherDecimals,
                                        false, false);
        return WallRecords(placement, Length(4.0), 0.2);
    }

    void Element(std::vector<int>& contained) {
        const bool moveX = target_ == Target::MoveX;
        const bool moveY = target_ == Target::MoveY;
        const bool size = target_ == Target::Size;
        const bool filled = d_.kind == Kind::Door || d_.kind == Kind::Window;
        // A filled wall's edits move or resize its door or window; only a turn is the wall's.
        const int placement = Placement(d_.originX, d_.originY, IsRoof() ? 2.5 : 0.0, d_.angle,
                                        10, moveX && !filled, moveY && !filled);
        const std::string p = "#" + std::to_string(placement);
        switch (d_.kind) {
            case Kind::Wall:
                contained.push_back(WallRecords(placement, Length(d_.length, size), d_.width));
                return;
            case Kind::Door:
            case Kind::Window: {
                const int wall = WallRecords(placement, Length(d_.length), d_.width);
                contained.push_back(wall);
                contained.push_back(Filling(wall, placement, moveX || moveY, size));
                return;
            }
            case Kind::Floor:
            case Kind::RoofSlab:
            case Kind::Space:
            case Kind::Column: {
                const int profile = Rectangle(d_.length / 2.0, d_.width / 2.0,
                                              Length(d_.length, size), Length(d_.width));
                const double depth = d_.kind == Kind::Space ? 2.5 : IsSlab() ? 0.25 : 3.0;
                const int shape = Shape(profile, Length(depth), 8, Descriptor());
                const std::string s = "#" + std::to_string(shape);
                if (d_.kind == Kind::Space) {
                    contained.push_back(Add("IFCSPACE(" + Id("SP") + ",#1,(),(),()," + p + "," +
                                            s + ",$,$,.OCCUPIED.,(),$,$,$,$)"));
                } else if (d_.kind == Kind::Column) {
                    contained.push_back(Add("IFCCOLUMN(" + Id("CO") + ",#1,(),(),()," + p + "," +
                                            s + ",$,$,$,.SIMPLECOLUMN.,$,$)"));
                } else {
                    const std::string usage = "#" + std::to_string(Usage(depth));
                    contained.push_back(Add(
                        d_.kind == Kind::Floor
                            ? "IFCFLOOR(" + Id("FL") + ",#1,(),(),()," + p + "," + s +
                                  ",$,$,*,.SOLIDFLOOR.," + usage + ",$,$)"
                            : "IFCROOFSLAB(" + Id("RS") + ",#1,(),(),()," + p + "," + s +
                                  ",$,$,*,.SOLIDSLAB.," + usage + ",$,$)"));
                }
                return;
            }
        }
    }

    // An opening through the wall (placed in the wall's placement) and its door or window
    // (placed relative to the wall), 1 m wide; a door 2.1 m high from the floor, a window
    // 1.2 m from a sill of 0.9 m. The edit moves both along the wall or widens both.
    int Filling(int wall, int wallPlacement, bool moved, bool widened) {
        const bool door = d_.kind == Kind::Door;
        const double height = door ? 2.1 : 1.2;
        const double sill = door ? 0.0 : 0.9;
        const int openingPlacement = Add("IFCLOCALPLACEMENT(" + Id("LO") + ",#" +
                                         std::to_string(wallPlacement) + ",#8)");
        const int centre = Add("IFCCARTESIANPOINT((" + Length(d_.along, moved) + "," +
                               Length(d_.width + 0.05) + "," + Length(sill + height / 2.0) +
                               "))");
        const int down = Add("IFCDIRECTION((0.,-1.,0.))");
        const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(centre) + ",#" +
                             std::to_string(down) + ",#7)");
        const int profile = Rectangle(0.0, 0.0, Length(1.0, widened), Length(height));
        const int shape = Shape(profile, Length(d_.width + 0.1), axes, "Opening");
        const int opening = Add("IFCOPENINGELEMENT(" + Id("OP") + ",#1,(),(),(),#" +
                                std::to_string(openingPlacement) + ",#" + std::to_string(shape) +
                                ",$,$,.OPENING.,$)");
        Add("IFCRELVOIDSELEMENT(" + Id("RV") + ",#1,(),.T.,.F.,#" + std::to_string(wall) + ",#" +
            std::to_string(opening) + ")");
        const int point = Add("IFCCARTESIANPOINT((" + Length(d_.along, moved) + ",0.," +
                              Length(sill) + "))");
        const int leafAxes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(point) + ",#6,#7)");
        const int leafPlacement = Add("IFCLOCALPLACEMENT(" + Id("LL") + ",#" +
                                      std::to_string(wall) + ",#" + std::to_string(leafAxes) +
                                      ")");
        const int leaf =
            Add(door ? "IFCDOOR(" + Id("DO") + ",#1,(),(),(),#" + std::to_string(leafPlacement) +
                           ",$,$,$,$,.SINGLESWING.)"
                     : "IFCWINDOW(" + Id("WI") + ",#1,(),(),(),#" +
                           std::to_string(leafPlacement) + ",$,$,$,$,.CASEMENT.)");
        Add("IFCRELFILLSELEMENT(" + Id("RF") + ",#1,(),.T.,.F.,#" + std::to_string(opening) +
            ",#" + std::to_string(leaf) + ")");
        return leaf;
    }

    bool IsSlab() const { return d_.kind == Kind::Floor || d_.kind == Kind::RoofSlab; }
    bool IsRoof() const { return d_.kind == Kind::RoofSlab; }
    const char* Descriptor() const {
        switch (d_.kind) {
            case Kind::Floor: return "Floor";
            case Kind::RoofSlab: return "Roof Slab";
            case Kind::Space: return "Space";
            default: return "Column";
        }
    }

    Drawn d_;
    Target target_;
    std::int64_t extra_;
    int next_ = 1;
    std::string text_;
};

const char* KindName(Kind kind) {
    static const char* const kNames[] = {"wall",  "door",   "window", "floor",
                                         "roof slab", "column", "space"};
    return kNames[static_cast<int>(kind)];
}

const char* EditName(EditKind edit) {
    static const char* const kNames[] = {"none", "one unit of the last digit", "0.1 mm",
                                         "1e-4 rad"};
    return kNames[static_cast<int>(edit)];
}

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
    d.length = kind == Kind::Column ? 0.3 + 0.3 * unit(random) : 3.0 + 17.0 * unit(random);
    d.width = kind == Kind::Column ? 0.3 + 0.3 * unit(random)
              : kind == Kind::Wall || filled ? 0.1 + 0.3 * unit(random)
                                             : 3.0 + 10.0 * unit(random);
    if (filled) d.length = std::max(d.length, 4.0);
    d.along = 1.0 + (d.length - 2.0) * unit(random);

    const Target moves[] = {Target::MoveX, Target::MoveY, Target::Size};
    c.edit = edit;
    c.target = edit == EditKind::TenThousandthRadian ? Target::Turn : moves[(variant + k) % 3];
    if (filled && c.target == Target::MoveY) c.target = Target::MoveX;
    c.source = FileText(d, c.target, 0).Write();
    Drawn edited = d;
    std::int64_t extra = 0;
    const double unitLength = std::pow(10.0, -d.unit.decimals) / d.unit.perMetre;
    switch (edit) {
        case EditKind::None:
            break;
        case EditKind::LastDigit:
            // A rectangle's size grows about its middle: each side moves half a unit.
            extra = 1;
            c.shift = c.target == Target::Size ? unitLength / 2.0 : unitLength;
            break;
        case EditKind::TenthMillimetre: {
            // 0.1 mm on the truth; the file writes it to its last digit.
            constexpr double kTenth = 1e-4;
            if (c.target == Target::MoveX) edited.originX += kTenth;
            if (c.target == Target::MoveY) edited.originY += kTenth;
            if (c.target == Target::Size) edited.length += kTenth;
            if (filled && c.target == Target::MoveX) {
                edited.originX = d.originX;
                edited.along += kTenth;
            }
            if (filled && c.target == Target::Size) {
                edited.length = d.length;
                extra = Units(kTenth * d.unit.perMetre, d.unit.decimals);
            }
            c.shift = (c.target == Target::Size ? kTenth / 2.0 : kTenth) - unitLength;
            break;
        }
        case EditKind::TenThousandthRadian:
            edited.angle += 1e-4;
            c.shift = 1e-4 * std::min(d.length, d.width) / 2.0;
            break;
    }
    c.twin = FileText(edited, c.target, extra).Write();
    return c;
}

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

ToolRun Run(const fs::path& folder, const std::string& arguments) {
    return RunToolKeepingErrorsApart(
        "cd '" + folder.string() + "' && " + kTool + " " + arguments +
        " --clock 2003-07-04T10:20:30 --guid-seed 1 --library-folder parts --options-folder .");
}

std::map<std::string, std::string> Resolved(const std::string& text) {
    return ResolvedProducts(CanonicalRecords(text));
}

// The GlobalId of the product the edit is about: the door or window moved, the opening widened,
// the wall turned, else the drawn element (the last of its kind the file holds).
std::string EditedId(const std::map<std::string, std::string>& products, const Case& c) {
    const bool filled = c.drawn.kind == Kind::Door || c.drawn.kind == Kind::Window;
    const std::string prefix =
        filled && c.target == Target::Size ? "SVOP"
        : filled && c.target != Target::Turn ? (c.drawn.kind == Kind::Door ? "SVDO" : "SVWI")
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
    fs::create_directories(folder / "parts");
    std::ofstream(folder / "source.ifc", std::ios::binary) << c.source;
    std::ofstream(folder / "out.ifc", std::ios::binary) << c.twin;
    std::ofstream(folder / "reload.txt", std::ios::binary)
        << "32610 click 6\n32610 click 1\nfile " + (folder / "out.ifc").string() + "\n";
    const ToolRun save = Run(folder, "--dialogs reload.txt open source.ifc --save out.ifc "
                                     "--method 4 --json host.json");
    if (save.exitCode != 0) return "the reload save failed:\n" + save.out + save.err;
    const std::string written = ReadTextWithoutCr(folder / "out.ifc");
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
                return element + " is not where the host has it: value " + std::to_string(n) +
                       " " + std::to_string(again->second.second[n]) + " against " +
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
                EXPECT_EQ(RunCase(c, folder), "") << "seed " << seed << ": " << c.Describe()
                                                  << " (files in " << folder << ")";
            }
        }
    }
}

}  // namespace
}  // namespace same_value_property
