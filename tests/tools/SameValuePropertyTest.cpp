// Seeded property of the save into a twin ("Reload other IFC file"): an element the twin holds
// moved, resized or turned by one unit of the file's last digit, by 0.1 mm or by 1e-4 rad, or
// with a block added to its B-rep body, is written with the host's geometry, at any distance from
// the origin, in metres, millimetres, feet or inches (angles in radians or degrees), whatever
// precision the file's other directions are written with; a twin that is the opened file itself
// is left untouched. The generator edits the true geometry it drew. A first table draws one
// element a file; a wide one meets every kind with every unit, reach and decimals.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/IfcText.h"
#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace same_value_property {
namespace {

namespace fs = std::filesystem;

enum class Kind {
    Wall,
    Door,
    Window,
    Floor,
    RoofSlab,
    Column,
    Space,
    Beam,
    Covering,
    Furniture,
    BuiltIn,
    Proxy,
    Grid
};
// A block added puts a second faceted B-rep beside the body's first (kinds with B-rep bodies).
enum class EditKind { None, LastDigit, TenthMillimetre, TenThousandthRadian, BlockAdded };
// What a door's or window's leaf is placed relative to.
enum class LeafRelation { Wall, Opening, Storey, Building };

// A length unit as the file writes it: its records, file units per metre, the decimals the file
// writes its lengths with, and whether its plane angle unit is the degree.
struct Unit {
    const char* name;
    double perMetre;
    int decimals;
    bool degrees = false;
};

// The first three are those of the first table; the wide table meets all five.
const Unit kUnits[] = {{"m", 1.0, 6},
                       {"mm", 1000.0, 4},
                       {"ft", 1.0 / 0.3048, 6},
                       {"ft", 1.0 / 0.3048, 6, true},
                       {"in", 1.0 / 0.0254, 4, true}};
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
    LeafRelation leaf = LeafRelation::Wall;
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
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-units) : static_cast<std::uint64_t>(units);
    const std::uint64_t scale = static_cast<std::uint64_t>(std::llround(std::pow(10.0, decimals)));
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%0*llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / scale), decimals,
                  static_cast<unsigned long long>(magnitude % scale));
    return text;
}

// One element of a file: what was drawn, and the edit on top of it (extra units of the last
// digit on the target, or a block added to its B-rep body).
struct Placed {
    Drawn drawn;
    Target target = Target::MoveX;
    std::int64_t extra = 0;
    bool blockAdded = false;
};

// Writes the file of the drawn elements, each with its edit, in the unit and with the other
// direction of the first; remembers the GlobalIds each element's records hold.
class FileText {
public:
    FileText(const Drawn& drawn, Target target, std::int64_t extraUnits)
        : FileText(std::vector<Placed>{{drawn, target, extraUnits, false}}) {}
    // With a building frame, the building (and the storey with it) stands moved and turned on
    // the site.
    explicit FileText(std::vector<Placed> elements, bool buildingFrame = false)
        : elements_(std::move(elements)),
          d_(elements_.front().drawn),
          buildingFrame_(buildingFrame) {}

    std::string Write() {
        Header();
        const int other = OtherWall();
        std::vector<int> contained = {other};
        globalIds_.assign(elements_.size(), {});
        for (current_ = 0; current_ < static_cast<int>(elements_.size()); ++current_) {
            const Placed& placed = elements_[current_];
            d_ = placed.drawn;
            target_ = placed.target;
            extra_ = placed.extra;
            blockAdded_ = placed.blockAdded;
            Element(contained);
        }
        current_ = -1;
        std::string list;
        for (int k : contained) list += (list.empty() ? "#" : ",#") + std::to_string(k);
        Add("IFCRELCONTAINS('SV0000000000000000C4',#1,(),.F.,.F.,#31,(" + list +
            "),.BUILDINGSTOREYCONTAINER.,.F.)");
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('same value'),'2;1');\n"
               "FILE_NAME('sv.ifc','2026-01-01T00:00:00',('a'),('a'),'sv','sv','none');\n"
               "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n" +
               text_ + "ENDSEC;\nEND-ISO-10303-21;\n";
    }

    // The GlobalIds of the records of each element, after Write.
    const std::vector<std::vector<std::string>>& GlobalIds() const { return globalIds_; }

private:
    int Add(const std::string& record) {
        const int number = next_++;
        text_ += "#" + std::to_string(number) + "=" + record + ";\n";
        return number;
    }

    // A GlobalId of 20 characters whose first 15 (all a dump keeps) tell it apart; counted
    // apart from the records, so that a twin with records added keeps every GlobalId.
    std::string Id(const char* what) {
        char id[32];
        std::snprintf(id, sizeof id, "SV%.2s%05d", what, idCount_++);
        const std::string globalId =
            std::string(id) + std::string(20 - std::string(id).size(), '0');
        if (current_ >= 0) globalIds_[current_].push_back(globalId);
        return "'" + globalId + "'";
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
        const ifc_text::LengthUnit length{d_.unit.name, 1.0 / d_.unit.perMetre};
        text_ += ifc_text::LengthUnitRecords(length, 2, 90);
        if (d_.unit.degrees) {
            text_ +=
                "#93=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n"
                "#94=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
                "#95=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.0174532925199433),#94);\n"
                "#3=IFCCONVERSIONBASEDUNIT(#93,.PLANEANGLEUNIT.,'DEGREE',#95);\n";
        } else {
            text_ += "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n";
        }
        next_ = 4;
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
        if (buildingFrame_) {
            text_ += "#96=IFCCARTESIANPOINT((" + Length(12.5) + "," + Length(-7.25) +
                     ",0.));\n"
                     "#97=IFCDIRECTION((0.6,0.8,0.));\n#28=IFCAXIS2PLACEMENT3D(#96,#6,#97);\n";
        }
        Add(std::string("IFCLOCALPLACEMENT('SV0000000000000000L2',#23,") +
            (buildingFrame_ ? "#28)" : "#8)"));
        Add("IFCBUILDING('SV0000000000000000B1',#1,(),(),(),#26,$,$,$,.BUILDING.,$,$,$)");
        next_ = 30;
        Add("IFCLOCALPLACEMENT('SV0000000000000000L3',#26,#8)");
        Add("IFCBUILDINGSTOREY('SV0000000000000000T1',#1,(),(),(),#30,$,$,$,.BUILDINGSTOREY.,0.," +
            Length(3.0) + ",$,$)");
        Add("IFCRELCONTAINS('SV0000000000000000C2',#1,(),.F.,.F.,#27,(#31),.BUILDINGCONTAINER.,"
            ".F.)");
        Add("IFCRELCONTAINS('SV0000000000000000C3',#1,(),.F.,.F.,#24,(#27),.SITECONTAINER.,.F.)");
        next_ = 100;
    }

    // A placement in the storey at (x, y, z) metres turned by angle about Z; the direction
    // written with the given decimals.
    int Placement(double x, double y, double z, double angle, int decimals, bool editedX,
                  bool editedY, int relativeTo = 30) {
        const int point = Add("IFCCARTESIANPOINT((" + Length(x, editedX) + "," +
                              Length(y, editedY) + "," + Length(z) + "))");
        const int direction = Add("IFCDIRECTION((" + Ratio(std::cos(angle), decimals) + "," +
                                  Ratio(std::sin(angle), decimals) + ",0.))");
        const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(point) + ",#6,#" +
                             std::to_string(direction) + ")");
        return Add("IFCLOCALPLACEMENT(" + Id("LP") + ",#" + std::to_string(relativeTo) + ",#" +
                   std::to_string(axes) + ")");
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

    int ProductShape(const std::string& items, const char* type, const std::string& descriptor) {
        const int representation =
            Add("IFCSHAPEREPRESENTATION((" + items + "),#19," + type + ",'Body')");
        return Add("IFCPRODUCTSHAPE(" + Id("PS") + ",(#" + std::to_string(representation) + ")," +
                   descriptor + ")");
    }

    // The product shape of one segment of the profile extruded by depth from the given axes.
    int Shape(int profile, const std::string& depth, int axes, const char* descriptor) {
        const int segment = Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + depth + ",#" +
                                std::to_string(axes) + ",#" + std::to_string(profile) + ")");
        const int solid = Add("IFCATTDRIVENEXTRUDEDSOLID((#" + std::to_string(segment) + "))");
        return ProductShape("#" + std::to_string(solid), ".STANDARD.",
                            "'" + std::string(descriptor) + "'");
    }

    // A faceted B-rep box from (x0, 0, 0) to (x1, width, height) metres; the size edit moves its
    // faces at x1.
    int Box(double x0, double x1, double width, double height, bool sized) {
        std::array<int, 8> corner{};
        for (int k = 0; k < 8; ++k) {
            corner[k] =
                Add("IFCCARTESIANPOINT((" + ((k & 1) != 0 ? Length(x1, sized) : Length(x0)) + "," +
                    Length((k & 2) != 0 ? width : 0.0) + "," + Length((k & 4) != 0 ? height : 0.0) +
                    "))");
        }
        // Each face's corners, counterclockwise seen from outside.
        static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        std::string faces;
        for (const auto& face : kFaces) {
            std::string loop;
            for (int k : face) loop += (loop.empty() ? "#" : ",#") + std::to_string(corner[k]);
            const int polyLoop = Add("IFCPOLYLOOP((" + loop + "))");
            const int bound = Add("IFCFACEOUTERBOUND(#" + std::to_string(polyLoop) + ",.T.)");
            faces += (faces.empty() ? "#" : ",#") +
                     std::to_string(Add("IFCFACE((#" + std::to_string(bound) + "))"));
        }
        const int shell = Add("IFCCLOSEDSHELL((" + faces + "))");
        return Add("IFCFACETEDBREP(#" + std::to_string(shell) + ")");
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
        const int placement =
            Placement(-60.0, -60.0, 0.0, d_.otherAngle, d_.otherDecimals, false, false);
        return WallRecords(placement, Length(4.0), 0.2);
    }

    void Element(std::vector<int>& contained) {
        const bool moveX = target_ == Target::MoveX;
        const bool moveY = target_ == Target::MoveY;
        const bool size = target_ == Target::Size;
        const bool filled = d_.kind == Kind::Door || d_.kind == Kind::Window;
        const double z = IsRoof() ? 2.5 : d_.kind == Kind::Beam ? 2.6 : 0.0;
        // A filled wall's edits move or resize its door or window; only a turn is the wall's.
        const int placement =
            Placement(d_.originX, d_.originY, z, d_.angle, 10, moveX && !filled, moveY && !filled);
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
            case Kind::Grid:
                Grid(placement, size);
                return;
            case Kind::Furniture:
            case Kind::BuiltIn:
            case Kind::Proxy:
                contained.push_back(BrepElement(p, size));
                return;
            case Kind::Beam: {
                // Along the placement's X, its section centred on that line.
                const int profile = Rectangle(0.0, 0.0, Length(0.4), Length(d_.width));
                const int origin = Add("IFCCARTESIANPOINT((0.,0.,0.))");
                const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(origin) + ",#7,#6)");
                const int shape = Shape(profile, Length(d_.length, size), axes, "Beam");
                contained.push_back(Product("IFCBEAM", "BE", p, "#" + std::to_string(shape),
                                            ",$,$,$,.SIMPLEBEAM.,$,$"));
                return;
            }
            default:
                contained.push_back(Extruded(p, size));
                return;
        }
    }

    // A product record: its GlobalId, owner history and empty lists, placement, shape and the
    // rest of its attributes.
    int Product(const char* entity, const char* tag, const std::string& placement,
                const std::string& shape, const std::string& rest) {
        return Add(std::string(entity) + "(" + Id(tag) + ",#1,(),(),()," + placement + "," + shape +
                   rest + ")");
    }

    // A floor, roof slab, space, column or covering: a rectangle from the placement's origin
    // extruded upwards.
    int Extruded(const std::string& p, bool size) {
        const int profile =
            Rectangle(d_.length / 2.0, d_.width / 2.0, Length(d_.length, size), Length(d_.width));
        const double depth = d_.kind == Kind::Space      ? 2.5
                             : IsSlab()                  ? 0.25
                             : d_.kind == Kind::Covering ? 0.02
                                                         : 3.0;
        const int shape = Shape(profile, Length(depth), 8, Descriptor());
        const std::string s = "#" + std::to_string(shape);
        switch (d_.kind) {
            case Kind::Space:
                return Product("IFCSPACE", "SP", p, s, ",$,$,.OCCUPIED.,(),$,$,$,$");
            case Kind::Column:
                return Product("IFCCOLUMN", "CO", p, s, ",$,$,$,.SIMPLECOLUMN.,$,$");
            case Kind::Covering:
                return Product("IFCCOVERING", "CV", p, s,
                               ",$,$,*,.FLOORING.,#" + std::to_string(Usage(depth)) + ",$");
            case Kind::Floor:
                return Product("IFCFLOOR", "FL", p, s,
                               ",$,$,*,.SOLIDFLOOR.,#" + std::to_string(Usage(depth)) + ",$,$");
            default:
                return Product("IFCROOFSLAB", "RS", p, s,
                               ",$,$,*,.SOLIDSLAB.,#" + std::to_string(Usage(depth)) + ",$,$");
        }
    }

    // Furniture, a built-in or a proxy whose body is a faceted B-rep box, 0.8 m high; the block
    // added stands a little beyond its end.
    int BrepElement(const std::string& p, bool size) {
        std::string items = "#" + std::to_string(Box(0.0, d_.length, d_.width, 0.8, size));
        if (blockAdded_) {
            items +=
                ",#" + std::to_string(Box(d_.length + 0.3, d_.length + 0.6, d_.width, 0.5, false));
        }
        const std::string s = "#" + std::to_string(ProductShape(items, ".ARBITRARY.", "$"));
        switch (d_.kind) {
            case Kind::Furniture:
                return Product("IFCFURNITURE", "FU", p, s, ",$,$,$,.TABLE.,$");
            case Kind::BuiltIn:
                return Product("IFCBUILTIN", "BI", p, s, ",$,$,$,.CABINET.");
            default:
                return Product("IFCPROXY", "PX", ".PRODUCT.," + p, s, "");
        }
    }

    // A design grid of two axes along X (at 0 and the width) and two along Y (at 0 and the
    // length); the size edit lengthens the first and moves the second of the last two.
    void Grid(int placement, bool size) {
        const int grid =
            Add("IFCDESIGNGRID(" + Id("DG") + ",'Grid',#" + std::to_string(placement) + ")");
        const int level = Add("IFCGRIDLEVEL(" + Id("GL") + ",#" + std::to_string(grid) + "," +
                              Length(0.0) + ",'Level')");
        const auto axis = [&](const char* tag, double x0, double y0, double x1, double y1,
                              bool sized) {
            const int start = Add("IFCCARTESIANPOINT((" + Length(x0, sized && x0 > 0.0) + "," +
                                  Length(y0) + "))");
            const int end =
                Add("IFCCARTESIANPOINT((" + Length(x1, sized) + "," + Length(y1) + "))");
            const int line =
                Add("IFCPOLYLINE((#" + std::to_string(start) + ",#" + std::to_string(end) + "))");
            Add("IFCGRIDAXIS(" + Id("GA") + ",#" + std::to_string(level) + ",'" + tag + "',#" +
                std::to_string(line) + ",.T.)");
        };
        axis("A", 0.0, 0.0, d_.length, 0.0, size);
        axis("B", 0.0, d_.width, d_.length, d_.width, false);
        axis("1", 0.0, 0.0, 0.0, d_.width, false);
        axis("2", d_.length, 0.0, d_.length, d_.width, size);
    }

    // An opening through the wall (placed in the wall's placement) and its door or window
    // (placed relative to the wall, the opening, the storey or the building), 1 m wide; a door
    // 2.1 m high from the floor, a window 1.2 m from a sill of 0.9 m. The edit moves both along
    // the wall (the leaf of a storey or the building along X) or widens both.
    int Filling(int wall, int wallPlacement, bool moved, bool widened) {
        const bool door = d_.kind == Kind::Door;
        const double height = door ? 2.1 : 1.2;
        const double sill = door ? 0.0 : 0.9;
        const int openingPlacement =
            Add("IFCLOCALPLACEMENT(" + Id("LO") + ",#" + std::to_string(wallPlacement) + ",#8)");
        const int centre = Add("IFCCARTESIANPOINT((" + Length(d_.along, moved) + "," +
                               Length(d_.width + 0.05) + "," + Length(sill + height / 2.0) + "))");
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
        const int leafPlacement = LeafPlacement(wall, openingPlacement, sill, moved);
        const int leaf = Add(door ? "IFCDOOR(" + Id("DO") + ",#1,(),(),(),#" +
                                        std::to_string(leafPlacement) + ",$,$,$,$,.SINGLESWING.)"
                                  : "IFCWINDOW(" + Id("WI") + ",#1,(),(),(),#" +
                                        std::to_string(leafPlacement) + ",$,$,$,$,.CASEMENT.)");
        Add("IFCRELFILLSELEMENT(" + Id("RF") + ",#1,(),.T.,.F.,#" + std::to_string(opening) + ",#" +
            std::to_string(leaf) + ")");
        return leaf;
    }

    // The leaf's placement at the sill, `along` the wall from its start: in the wall's frame
    // (the wall's and the opening's placements share it), or in the storey's or the building's,
    // which are one.
    int LeafPlacement(int wall, int openingPlacement, double sill, bool moved) {
        const std::string relativeTo = d_.leaf == LeafRelation::Wall ? std::to_string(wall)
                                       : d_.leaf == LeafRelation::Opening
                                           ? std::to_string(openingPlacement)
                                       : d_.leaf == LeafRelation::Storey ? "30"
                                                                         : "26";
        if (d_.leaf == LeafRelation::Wall || d_.leaf == LeafRelation::Opening) {
            const int point =
                Add("IFCCARTESIANPOINT((" + Length(d_.along, moved) + ",0.," + Length(sill) + "))");
            const int leafAxes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(point) + ",#6,#7)");
            return Add("IFCLOCALPLACEMENT(" + Id("LL") + ",#" + relativeTo + ",#" +
                       std::to_string(leafAxes) + ")");
        }
        const int placement = Placement(d_.originX + d_.along * std::cos(d_.angle),
                                        d_.originY + d_.along * std::sin(d_.angle), sill, d_.angle,
                                        10, moved, false, std::stoi(relativeTo));
        return placement;
    }

    bool IsSlab() const { return d_.kind == Kind::Floor || d_.kind == Kind::RoofSlab; }
    bool IsRoof() const { return d_.kind == Kind::RoofSlab; }
    const char* Descriptor() const {
        switch (d_.kind) {
            case Kind::Floor:
                return "Floor";
            case Kind::RoofSlab:
                return "Roof Slab";
            case Kind::Space:
                return "Space";
            case Kind::Covering:
                return "Covering";
            default:
                return "Column";
        }
    }

    std::vector<Placed> elements_;
    Drawn d_;
    Target target_ = Target::MoveX;
    std::int64_t extra_ = 0;
    bool blockAdded_ = false;
    bool buildingFrame_ = false;
    int current_ = -1;
    std::vector<std::vector<std::string>> globalIds_;
    int next_ = 1;
    int idCount_ = 0;
    std::string text_;
};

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

// Draws the element's sizes in metres: a column's section, a wall's, beam's or B-rep body's
// width, a slab's, space's, covering's or grid's extent; a door's or window's place along
// its wall.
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

// The twin's side of an edit: what was drawn with the edit on it, the extra units of the last
// digit on the target, and the smallest distance the edit moves any point of the element (m).
struct Edit {
    Drawn edited;
    std::int64_t extra = 0;
    bool blockAdded = false;
    double shift = 0.0;
};

Edit EditOf(const Drawn& d, EditKind edit, Target target) {
    const bool filled = d.kind == Kind::Door || d.kind == Kind::Window;
    Edit e{d};
    const double unitLength = std::pow(10.0, -d.unit.decimals) / d.unit.perMetre;
    switch (edit) {
        case EditKind::None:
            break;
        case EditKind::LastDigit:
            // A rectangle's size grows about its middle: each side moves half a unit.
            e.extra = 1;
            e.shift = target == Target::Size ? unitLength / 2.0 : unitLength;
            break;
        case EditKind::TenthMillimetre: {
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

// Opens the source in the folder and saves it into the twin (out.ifc) with "Reload other IFC
// file", the host's values dumped to host.json; the written file's text, or none with what the
// host printed.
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

// The wide table: every kind meets every unit, reach and decimals of the other direction, all
// kinds of one combination in one file, each with its own edit, turn and sizes.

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
        // units of the last digit, so that the file can write both.
        const double step = std::pow(10.0, -unit.decimals) / unit.perMetre;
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
    const Unit& unit = element.source.drawn.unit;
    const double unitLength = std::pow(10.0, -unit.decimals) / unit.perMetre;
    double twinMoved = 0.0;
    for (const std::string& id : products) {
        const auto truth = points(source, id);
        const auto edited = points(twin, id);
        if (!truth || !edited) return "the generator's " + id + " cannot be read";
        twinMoved = std::max(twinMoved, PointSetDistance(*truth, *edited));
        const auto kept = points(written, id);
        if (!kept) return id + " is missing or unreadable in the written file";
        // A leaf is placed by several numbers the file rounds, which the host cannot all keep:
        // it is held to three units of the last digit.
        const bool leaf = id.starts_with("SVDO") || id.starts_with("SVWI");
        const double off = PointSetDistance(*truth, *kept);
        if (off > std::max(element.shift / 3.0, leaf ? 3.0 * unitLength : 0.0)) {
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
}  // namespace same_value_property
