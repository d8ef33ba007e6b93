// SameValueFiles: the files of the seeded property of the save into a twin ("Reload other IFC
// file"): what the generator draws of an element, the edit a twin makes of it, and the writer of
// the source and twin files in any unit, reach and decimals; and the run that saves a source
// into its twin.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/IfcText.h"
#include "tests/tools/ToolRun.h"

namespace same_value_property {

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

// Where a door's or window's opening is placed: on a placement of its own in the wall's, on the
// wall's placement itself, or on the wall object.
enum class OpeningOn { OwnPlacement, WallPlacement, WallObject };

// A length unit as the file writes it: its records, file units per metre, the decimals the file
// writes its lengths with, whether its plane angle unit is the degree, and the raster its lengths
// lie on (steps a file unit: 768 for feet on sixty-fourths of an inch), whose steps the decimals
// round; 0 for lengths on the last decimal. A file on a raster gives its walls three layers.
struct Unit {
    const char* name;
    double perMetre;
    int decimals;
    bool degrees = false;
    int raster = 0;
};

// The first three are those of the first table; the wide table meets all seven.
inline const Unit kUnits[] = {{"m", 1.0, 6},
                              {"mm", 1000.0, 4},
                              {"ft", 1.0 / 0.3048, 6},
                              {"ft", 1.0 / 0.3048, 6, true},
                              {"in", 1.0 / 0.0254, 4, true},
                              {"ft", 1.0 / 0.3048, 9, true, 768},
                              {"ft", 1.0 / 0.3048, 6, false, 192}};
inline const double kReaches[] = {0.0, 100.0, 1000.0, 10000.0};  // metres from the origin
inline const int kOtherDecimals[] = {4, 6};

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
    // What the edits of one attribute move; each left as it is writes the file as before.
    double z = 0.0;              // the placement raised above the kind's own height
    int layers = 0;              // a wall's layers: 0 one (three on a raster), 2 two halves
    double layerShift = 0.0;     // of two layers, taken from the second and given to the first
    double wallGrowth = 0.0;     // a wall's body and layers thicker, its opening as drawn
    double openingDeeper = 0.0;  // the opening deeper than the wall and 0.05 m beyond each face
    double openingAcross = 0.0;  // the opening's centre moved across its wall
    // The opening cut through its wall face to face, growing with it, rather than 0.05 m beyond
    // each face; placed as openingOn says.
    bool openingFlush = false;
    OpeningOn openingOn = OpeningOn::OwnPlacement;
    // A leaf with a body, placed on its wall's placement and its body placed by its segment:
    // the body's width and how far above the sill it stands.
    bool leafBody = false;
    double leafBodyWidth = 0.9;
    double leafBodyRaise = 0.0;
    // Placed relative to the placement of the element drawn before it, at (originX, originY).
    bool placedOnPrevious = false;
    // The decimals the placement's point writes its x, y and z with; 0 for the unit's.
    std::array<int, 3> pointDecimals{};
};

// The edit, applied to the drawn truth: which value moves, and how far (file units for the
// last digit, metres or radians otherwise).
// The edits of one attribute, each on the kinds it names: the placement raised; a wall's two
// layers split otherwise at the same total; a wall thicker with its opening as it was; an
// opening deeper or moved across its wall; a leaf's body wider or raised (the sill); a section's
// other side (a column's, beam's, slab's, space's or covering's profile).
enum class Target {
    MoveX,
    MoveY,
    Size,
    Turn,
    MoveUp,
    LayerSplit,
    Thicker,
    OpeningDepth,
    OpeningAcross,
    LeafBody,
    Sill,
    Profile,
    // A wall thicker with the opening cut through it face to face (Drawn::openingFlush).
    ThickerWithOpening
};

// A length written with the file's decimals, as its digits: an integer count of units of the
// last digit, so that one unit more is exactly one unit more.
std::int64_t Units(double fileValue, int decimals);
std::string UnitsText(std::int64_t units, int decimals);
// A length of `fileValue` file units as the file writes it, `extra` steps (of the unit's raster,
// else of its last digit) added.
std::string LengthText(const Unit& unit, double fileValue, std::int64_t extra);
// One step of the lengths a file of the unit writes (metres): of its raster, else of its last
// digit.
double StepMetres(const Unit& unit);

// One element of a file: what was drawn, and the edit on top of it (extra steps of the raster or
// the last digit on the target, or a block added to its B-rep body).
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
        return LengthText(d_.unit, metres * d_.unit.perMetre, edited ? extra_ : 0);
    }

    // A coordinate of a placement's point, with the decimals drawn for its axis.
    std::string PointLength(int axis, double metres, bool edited) const {
        Unit unit = d_.unit;
        if (d_.pointDecimals[axis] != 0) unit.decimals = d_.pointDecimals[axis];
        return LengthText(unit, metres * unit.perMetre, edited ? extra_ : 0);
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
        const bool twoLayers = std::any_of(elements_.begin(), elements_.end(),
                                           [](const Placed& e) { return e.drawn.layers == 2; });
        if (d_.unit.raster != 0 || twoLayers) {
            text_ += "#98=IFCMATERIAL('Insulation',$);\n#99=IFCMATERIAL('Plaster',$);\n";
        }
        Add(d_.unit.raster != 0 || twoLayers ? "IFCPROJECTMATERIALREGISTRY((#9,#98,#99))"
                                             : "IFCPROJECTMATERIALREGISTRY((#9))");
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
        const int point = Add("IFCCARTESIANPOINT((" + PointLength(0, x, editedX) + "," +
                              PointLength(1, y, editedY) + "," + PointLength(2, z, false) + "))");
        const int direction = Add("IFCDIRECTION((" + Ratio(std::cos(angle), decimals) + "," +
                                  Ratio(std::sin(angle), decimals) + ",0.))");
        const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(point) + ",#6,#" +
                             std::to_string(direction) + ")");
        return Add("IFCLOCALPLACEMENT(" + Id("LP") + ",#" + std::to_string(relativeTo) + ",#" +
                   std::to_string(axes) + ")");
    }

    int Usage(double thickness) {
        const int layer = Add("IFCMATERIALLAYER(#9,0.," + Length(thickness) + ",1)");
        return SetUsage("#" + std::to_string(layer));
    }

    int SetUsage(const std::string& layers) {
        const int set =
            Add("IFCMATERIALLAYERSET('Set " + std::to_string(next_) + "',(" + layers + "))");
        return Add("IFCMATERIALLAYERSETUSAGE(#" + std::to_string(set) + ",0.,.T.)");
    }

    // A wall's usage: on a raster, three layers of whole steps, each written with the file's
    // decimals, so that their sum misses the body's thickness by the rounding of those digits.
    // Of two layers, each half of the thickness, with the split's shift, at the same total.
    int WallUsage(double thickness) {
        const int raster = d_.unit.raster;
        if (d_.layers == 2) {
            const double first = thickness / 2.0 + d_.layerShift;
            const int one = Add("IFCMATERIALLAYER(#9,0.," + Length(first) + ",1)");
            const int two = Add("IFCMATERIALLAYER(#98," + Length(first) + "," +
                                Length(thickness - first) + ",2)");
            return SetUsage("#" + std::to_string(one) + ",#" + std::to_string(two));
        }
        if (raster == 0) return Usage(thickness);
        const std::int64_t steps = std::llround(thickness * d_.unit.perMetre * raster);
        const std::int64_t thick[] = {steps / 3, steps / 3, steps - 2 * (steps / 3)};
        const char* const materials[] = {"#9", "#98", "#99"};
        const auto text = [&](std::int64_t count) {
            return LengthText(d_.unit, static_cast<double>(count) / raster, 0);
        };
        std::string layers;
        std::int64_t offset = 0;
        for (int k = 0; k < 3; ++k) {
            const int layer =
                Add(std::string("IFCMATERIALLAYER(") + materials[k] + "," + text(offset) + "," +
                    text(thick[k]) + "," + std::to_string(k + 1) + ")");
            layers += (layers.empty() ? "#" : ",#") + std::to_string(layer);
            offset += thick[k];
        }
        return SetUsage(layers);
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
        const int usage = WallUsage(thickness);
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
        const double z = (IsRoof() ? 2.5 : d_.kind == Kind::Beam ? 2.6 : 0.0) + d_.z;
        const int carrier = d_.placedOnPrevious && previous_ != 0 ? previous_ : 30;
        // A filled wall's edits move or resize its door or window; only a turn is the wall's.
        const int placement = Placement(d_.originX, d_.originY, z, d_.angle, 10, moveX && !filled,
                                        moveY && !filled, carrier);
        previous_ = placement;
        const std::string p = "#" + std::to_string(placement);
        switch (d_.kind) {
            case Kind::Wall:
                contained.push_back(
                    WallRecords(placement, Length(d_.length, size), d_.width + d_.wallGrowth));
                return;
            case Kind::Door:
            case Kind::Window: {
                const int wall =
                    WallRecords(placement, Length(d_.length), d_.width + d_.wallGrowth);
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
            d_.openingOn == OpeningOn::WallPlacement ? wallPlacement
            : d_.openingOn == OpeningOn::WallObject
                ? Add("IFCLOCALPLACEMENT(" + Id("LO") + ",#" + std::to_string(wall) + ",#8)")
                : Add("IFCLOCALPLACEMENT(" + Id("LO") + ",#" + std::to_string(wallPlacement) +
                      ",#8)");
        // Beyond each face by 0.05 m, or from face to face of the wall as thick as it is drawn.
        const double beyond = d_.openingFlush ? 0.0 : 0.05;
        const double thickness = d_.openingFlush ? d_.width + d_.wallGrowth : d_.width;
        const int centre = Add("IFCCARTESIANPOINT((" + Length(d_.along, moved) + "," +
                               Length(thickness + beyond + d_.openingAcross) + "," +
                               Length(sill + height / 2.0) + "))");
        const int down = Add("IFCDIRECTION((0.,-1.,0.))");
        const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(centre) + ",#" +
                             std::to_string(down) + ",#7)");
        const int profile = Rectangle(0.0, 0.0, Length(1.0, widened), Length(height));
        const int shape =
            Shape(profile, Length(thickness + 2.0 * beyond + d_.openingDeeper), axes, "Opening");
        const int opening = Add("IFCOPENINGELEMENT(" + Id("OP") + ",#1,(),(),(),#" +
                                std::to_string(openingPlacement) + ",#" + std::to_string(shape) +
                                ",$,$,.OPENING.,$)");
        Add("IFCRELVOIDSELEMENT(" + Id("RV") + ",#1,(),.T.,.F.,#" + std::to_string(wall) + ",#" +
            std::to_string(opening) + ")");
        const int leafPlacement =
            d_.leafBody ? wallPlacement : LeafPlacement(wall, openingPlacement, sill, moved);
        const std::string body =
            d_.leafBody ? "#" + std::to_string(LeafBody(door, sill, height, moved)) : "$";
        const std::string rest = "#" + std::to_string(leafPlacement) + "," + body + ",$,$,$,";
        const int leaf =
            Add(door ? "IFCDOOR(" + Id("DO") + ",#1,(),(),()," + rest + ".SINGLESWING.)"
                     : "IFCWINDOW(" + Id("WI") + ",#1,(),(),()," + rest + ".CASEMENT.)");
        Add("IFCRELFILLSELEMENT(" + Id("RF") + ",#1,(),.T.,.F.,#" + std::to_string(opening) + ",#" +
            std::to_string(leaf) + ")");
        return leaf;
    }

    // A leaf's body in its wall's frame: a slab 0.05 m thick in the middle of the wall, as wide as
    // drawn, standing on the sill (raised as drawn) to the opening's height.
    int LeafBody(bool door, double sill, double height, bool moved) {
        const int profile = Rectangle(0.0, 0.0, Length(d_.leafBodyWidth), Length(0.05));
        const int point =
            Add("IFCCARTESIANPOINT((" + Length(d_.along, moved) + "," + Length(d_.width / 2.0) +
                "," + Length(sill + d_.leafBodyRaise) + "))");
        const int axes = Add("IFCAXIS2PLACEMENT3D(#" + std::to_string(point) + ",#6,#7)");
        return Shape(profile, Length(height), axes, door ? "Door" : "Window");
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
    int previous_ = 0;  // the placement of the element written last
    std::vector<std::vector<std::string>> globalIds_;
    int next_ = 1;
    int idCount_ = 0;
    std::string text_;
};

const char* KindName(Kind kind);
const char* EditName(EditKind edit);

// Draws the element's sizes in metres: a column's section, a wall's, beam's or B-rep body's
// width, a slab's, space's, covering's or grid's extent; a door's or window's place along
// its wall.
void DrawSizes(std::mt19937& random, Drawn& d);

// The twin's side of an edit: what was drawn with the edit on it, the extra steps (of the raster,
// else of the last digit) on the target, and the smallest distance the edit moves any point of
// the element (m). On a raster an edit of 0.1 mm, below its step, moves the target two steps.
struct Edit {
    Drawn edited;
    std::int64_t extra = 0;
    bool blockAdded = false;
    double shift = 0.0;
};

Edit EditOf(const Drawn& d, EditKind edit, Target target);
// The twin's side of an edit of one attribute by whole steps of the unit (of its raster, else of
// its last digit): the attribute the target names moved by `steps` steps (a wall's thickness by
// twice that, so that its middle stays on a step; a layer split at most to one step short of the
// second layer's whole). The shift is the distance the attribute moved (m).
Edit AttributeEditOf(const Drawn& d, Target target, std::int64_t steps);
const char* TargetName(Target target);

// The host run in the folder with the fixed clock and GUIDs of these tests.
ToolRun Run(const std::filesystem::path& folder, const std::string& arguments);

std::map<std::string, std::string> Resolved(const std::string& text);

// Opens the source in the folder and saves it into the twin (out.ifc) with "Reload other IFC
// file", the host's values dumped to host.json; the written file's text, or none with what the
// host printed.
std::optional<std::string> SaveIntoTwin(const std::string& source, const std::string& twin,
                                        const std::filesystem::path& folder, std::string& failure);

}  // namespace same_value_property
