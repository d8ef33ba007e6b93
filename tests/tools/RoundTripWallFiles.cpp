// RoundTripWallFiles: seeded IFC 1.5.1 files of walls with openings.
#include "tests/tools/RoundTripWallFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/support/IfcText.h"

namespace {

// Walls stand this far apart (metres), so that none meets another.
constexpr double kCell = 60.0;

// The instances of a file, numbered from 1 in the order they are added. Lengths are given in
// metres and written in the file's unit with 9 decimals; the coordinates of points and the
// ratios of directions with the decimals they are rounded to, if any.
class Writer : public ifc_text::RecordText {
public:
    Writer(double unitsPerMetre, int roundedDecimals)
        : RecordText(1, Style(roundedDecimals), Style(roundedDecimals)),
          unitsPerMetre_(unitsPerMetre) {}
    std::string Metres(double metres) const { return Style(0).Text(metres * unitsPerMetre_); }
    int PointInMetres(double x, double y) { return Point(x * unitsPerMetre_, y * unitsPerMetre_); }
    int PointInMetres(double x, double y, double z) {
        return Point(x * unitsPerMetre_, y * unitsPerMetre_, z * unitsPerMetre_);
    }
    // A GlobalId of 20 characters, the kind's letter and a running number.
    std::string Id(char kind) {
        char text[32];
        std::snprintf(text, sizeof text, "'0%c%018d'", kind, ++ids_);
        return text;
    }
    // Ids from here on count from base: an element keeps its GlobalId in a twin that leaves
    // out elements before it.
    void SetIdBase(int base) { ids_ = base; }

private:
    static ifc_text::RealStyle Style(int roundedDecimals) {
        return ifc_text::RealStyle::FixedDecimals(roundedDecimals > 0 ? roundedDecimals : 9);
    }
    double unitsPerMetre_;
    int ids_ = 0;
};

struct Random {
    explicit Random(std::uint32_t seed) : engine(seed) {}
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine);
    }
    int Integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    // A value rounded to a tenth of a millimetre, so that files in millimetres and in metres
    // write the same walls.
    double Length(double low, double high) { return std::round(Uniform(low, high) * 1e4) / 1e4; }
    std::mt19937 engine;
};

struct Hole {
    double x, z, width, height;
    int index;
    // How far the hole's extrusion begins before the face it is cut from, and how far it runs
    // beyond the other face.
    double before = 0.0, beyond = 0.0;
};

enum class FillingKind { None, Door, Window };

// The door or window that fills a hole, drawn from a stream of its own so that the walls and
// holes of a seed stay as they are.
struct Filling {
    FillingKind kind = FillingKind::None;
    // The type definition's shared set and the occurrence set that overrides its nominal width;
    // without a type set the filling has no property sets at all.
    bool typeSet = false;
    bool occurrenceSet = false;
    double nominalWidth = 0.0, nominalHeight = 0.0, occurrenceWidth = 0.0;
    // The leaf's distance from the face it is framed from (0: flush), and whether it is framed
    // from the face the hole is cut from or from the other one.
    double inset = 0.0;
    bool fromOtherFace = false;
    // A faceted B-rep leaf of this depth, 0 for a filling without body.
    double leafDepth = 0.0;
};

// A nominal size as the opening's, or up to 0.3 m smaller.
double NominalSize(Random& random, double size) {
    return random.Chance(0.5) ? size : std::max(0.1, size - random.Length(0.01, 0.3));
}

Filling DrawFilling(Random& random, const Hole& hole, double thickness) {
    Filling filling;
    const int kind = random.Integer(0, 9);
    if (kind < 4) return filling;
    filling.kind = kind < 7 ? FillingKind::Door : FillingKind::Window;
    filling.typeSet = random.Chance(0.7);
    filling.occurrenceSet = filling.typeSet && random.Chance(0.4);
    filling.nominalWidth = NominalSize(random, hole.width);
    filling.nominalHeight = NominalSize(random, hole.height);
    filling.occurrenceWidth = NominalSize(random, hole.width);
    const int insetChoice = random.Integer(0, 3);
    if (insetChoice == 1) filling.inset = std::min(0.05, thickness / 2.0);
    if (insetChoice >= 2) filling.inset = random.Length(0.01, thickness - 0.01);
    filling.fromOtherFace = random.Chance(0.3);
    if (random.Chance(0.4)) filling.leafDepth = std::min(0.05, thickness / 2.0);
    return filling;
}

// The six faces of a box from the origin to (x, y, z), each an outer bound of a polyloop.
int AddBoxBrep(Writer& w, double x, double y0, double y1, double z) {
    const double xs[] = {0.0, x};
    const double ys[] = {y0, y1};
    const double zs[] = {0.0, z};
    int corner[2][2][2];
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i) {
                corner[i][j][k] = w.PointInMetres(xs[i], ys[j], zs[k]);
            }
        }
    }
    const auto face = [&](int a, int b, int c, int d) {
        const int loop = w.Add("IFCPOLYLOOP((" + Writer::Ref(a) + "," + Writer::Ref(b) + "," +
                               Writer::Ref(c) + "," + Writer::Ref(d) + "))");
        const int bound = w.Add("IFCFACEOUTERBOUND(" + Writer::Ref(loop) + ",.T.)");
        return Writer::Ref(w.Add("IFCFACE((" + Writer::Ref(bound) + "))"));
    };
    const auto c = [&](int i, int j, int k) { return corner[i][j][k]; };
    const std::string faces[] = {
        face(c(0, 0, 0), c(0, 1, 0), c(1, 1, 0), c(1, 0, 0)),  // bottom
        face(c(0, 0, 1), c(1, 0, 1), c(1, 1, 1), c(0, 1, 1)),  // top
        face(c(0, 0, 0), c(1, 0, 0), c(1, 0, 1), c(0, 0, 1)),
        face(c(1, 0, 0), c(1, 1, 0), c(1, 1, 1), c(1, 0, 1)),
        face(c(1, 1, 0), c(0, 1, 0), c(0, 1, 1), c(1, 1, 1)),
        face(c(0, 1, 0), c(0, 0, 0), c(0, 0, 1), c(0, 1, 1)),
    };
    const int shell = w.Add("IFCCLOSEDSHELL((" + faces[0] + "," + faces[1] + "," + faces[2] + "," +
                            faces[3] + "," + faces[4] + "," + faces[5] + "))");
    return w.Add("IFCFACETEDBREP(" + Writer::Ref(shell) + ")");
}

// What a filling is written into: the file's shared instances, the hole, and the leaf's frame in
// the wall's: its origin and its X axis (Z up), whose Y runs into the wall.
struct FillingPlace {
    int owner, context, zAxis;
    int opening;
    double x, y, bottom;
    int leafXAxis;
    double thickness;
};

// The door or window, its placement beside the opening's, its property sets, its leaf and the
// relation that makes it fill the opening.
void AddFilling(Writer& w, const Hole& hole, const Filling& filling, const FillingPlace& at) {
    const auto Ref = &Writer::Ref;
    const bool door = filling.kind == FillingKind::Door;
    const std::string setName = door ? "Pset_DoorSglSwing" : "Pset_WindowCasement";
    const std::string commonName = door ? "CommonDoorProperties" : "CommonWindowProperties";
    const std::string entity = door ? "IfcDoor" : "IfcWindow";
    std::string typeDefinitions, occurrenceSets;
    if (filling.typeSet) {
        const int width = w.Add("IFCSIMPLEPROPERTY('NominalWidth',IFCPOSITIVELENGTHMEASURE(" +
                                w.Metres(filling.nominalWidth) + "))");
        const int height = w.Add("IFCSIMPLEPROPERTY('NominalHeight',IFCPOSITIVELENGTHMEASURE(" +
                                 w.Metres(filling.nominalHeight) + "))");
        const int common = w.Add("IFCPROPERTYSET(" + w.Id('S') + ",'" + commonName + "',(" +
                                 Ref(width) + "," + Ref(height) + "))");
        const int shared = w.Add("IFCSHAREDPROPERTYSET(" + w.Id('S') + ",'" + setName + "',(" +
                                 Ref(common) + "))");
        const int typeDefinition =
            w.Add("IFCPROPERTYTYPEDEF(" + w.Id('T') + "," + Ref(at.owner) + ",'" + setName + "','" +
                  entity + "','" + entity + "',$,.CROSSDOMAIN.,(" + Ref(shared) + "),$)");
        typeDefinitions = Ref(typeDefinition);
        if (filling.occurrenceSet) {
            const int wider = w.Add("IFCSIMPLEPROPERTY('NominalWidth',IFCPOSITIVELENGTHMEASURE(" +
                                    w.Metres(filling.occurrenceWidth) + "))");
            const int own = w.Add("IFCPROPERTYSET(" + w.Id('S') + ",'" + commonName + "',(" +
                                  Ref(wider) + "))");
            occurrenceSets = Ref(w.Add("IFCOCCURRENCEPROPERTYSET(" + w.Id('S') + ",'" + setName +
                                       "',(" + Ref(own) + ")," + Ref(typeDefinition) + ")"));
        }
    }
    const int point = w.PointInMetres(at.x, at.y, at.bottom);
    const int axes = w.Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(at.zAxis) + "," +
                           Ref(at.leafXAxis) + ")");
    const int place =
        w.Add("IFCLOCALPLACEMENT(" + w.Id('L') + "," + Ref(at.opening) + "," + Ref(axes) + ")");
    std::string shape = "$";
    if (filling.leafDepth > 0.0) {
        // The leaf lies inside the wall: into it from the face it is framed from, unless it is
        // flush with the other face.
        const double room = at.thickness - filling.inset;
        const double y0 = room >= filling.leafDepth ? 0.0 : -filling.leafDepth;
        const int brep = AddBoxBrep(w, hole.width, y0, y0 + filling.leafDepth, hole.height);
        const int leaf = w.Add("IFCSHAPEREPRESENTATION((" + Ref(brep) + ")," + Ref(at.context) +
                               ",.STANDARD.,'Leaf')");
        shape = Ref(w.Add("IFCPRODUCTSHAPE(" + w.Id('H') + ",(" + Ref(leaf) + "),'" +
                          (door ? "Door" : "Window") + "')"));
    }
    const int element =
        w.Add((door ? "IFCDOOR(" : "IFCWINDOW(") + w.Id(door ? 'D' : 'N') + "," + Ref(at.owner) +
              ",(" + typeDefinitions + "),(" + occurrenceSets + "),()," + Ref(place) + "," + shape +
              ",$,$,$," + (door ? ".SINGLESWING." : ".CASEMENT.") + ")");
    w.Add("IFCRELFILLSELEMENT(" + w.Id('J') + "," + Ref(at.owner) + ",(),.T.,.F.," +
          Ref(at.opening) + "," + Ref(element) + ")");
}

// What a hole is written into: the file's shared instances and its wall.
struct HoleShared {
    int owner, context, identity, xAxis2, wall;
};

// The opening of a hole, its profile the hole's width along its segment's x and its height up,
// voiding the wall; place writes the segment's point and axes and answers the axes. Answers the
// opening.
int AddOpening(Writer& w, const HoleShared& at, const Hole& hole, const std::function<int()>& place,
               double depth) {
    const auto Ref = &Writer::Ref;
    const int openingPlace =
        w.Add("IFCLOCALPLACEMENT(" + w.Id('L') + "," + Ref(at.wall) + "," + Ref(at.identity) + ")");
    const int cornerPoint = w.Point(0.0, 0.0);
    const int profilePlace =
        w.Add("IFCAXIS2PLACEMENT2D(" + Ref(cornerPoint) + "," + Ref(at.xAxis2) + ")");
    const int profile = w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profilePlace) + ",.AREA.," +
                              w.Metres(hole.width) + "," + w.Metres(hole.height) + ")");
    const int axes = place();
    const int segment = w.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + w.Metres(depth) + "," +
                              Ref(axes) + "," + Ref(profile) + ")");
    const int solid = w.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
    const int representation = w.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + ")," +
                                     Ref(at.context) + ",.STANDARD.,'Opening')");
    const int shape =
        w.Add("IFCPRODUCTSHAPE(" + w.Id('H') + ",(" + Ref(representation) + "),'Opening')");
    const int opening =
        w.Add("IFCOPENINGELEMENT(" + w.Id('O') + "," + Ref(at.owner) + ",(),(),()," +
              Ref(openingPlace) + "," + Ref(shape) + ",$,$,.OPENING.,$)");
    w.Add("IFCRELVOIDSELEMENT(" + w.Id('V') + "," + Ref(at.owner) + ",(),.T.,.F.," + Ref(at.wall) +
          "," + Ref(opening) + ")");
    return opening;
}

// A plan point (file-independent metres).
struct P2 {
    double x, y;
};

}  // namespace

std::string GenerateWallFile(const WallFileOptions& options) {
    Random random(options.seed);
    // The twin's edits come from a stream of their own: the walls are drawn the same. So do the
    // doors and windows and the twin's edits of them.
    Random edits(options.seed ^ 0x5eed5eedu);
    Random fills(options.seed ^ 0xf111f111u);
    Random fillEdits(options.seed ^ 0x0ed17ed1u);
    // So are the holes deeper than their wall, and the holes of curved walls with their doors
    // and windows.
    Random deeper(options.seed ^ 0xdee9dee9u);
    Random arcHoles(options.seed ^ 0xa4c40135u);
    Random arcFills(options.seed ^ 0xa4cf111u);
    Random arcFillEdits(options.seed ^ 0xa4ced17u);
    const bool millimetres = random.Chance(0.5);
    const double f = millimetres ? 1000.0 : 1.0;
    Writer w(f, options.roundedDecimals);
    const auto Ref = &Writer::Ref;

    const int owner = w.Add("IFCOWNERHISTORY(1,1,'TEST',$,$)");
    const int lengthUnit = w.Add(millimetres ? "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)"
                                             : "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
    const int angleUnit = w.Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int units = w.Add("IFCUNITASSIGNMENT((" + Ref(lengthUnit) + "," + Ref(angleUnit) + "))");
    const int origin = w.Point(0.0, 0.0, 0.0);
    const int zAxis = w.Direction(0.0, 0.0, 1.0);
    const int xAxis = w.Direction(1.0, 0.0, 0.0);
    const int minusY = w.Direction(0.0, -1.0, 0.0);
    const int minusX = w.Direction(-1.0, 0.0, 0.0);
    const int xAxis2 = w.Direction(1.0, 0.0);
    const int identity =
        w.Add("IFCAXIS2PLACEMENT3D(" + Ref(origin) + "," + Ref(zAxis) + "," + Ref(xAxis) + ")");
    const int person = w.Add("IFCPERSON('Tester','Tess',$,$,$,(),())");
    const int address = w.Add(
        "IFCADDRESS($,('Test Street 1'),'Testtown',$,'12345','Test Country',(),(),"
        "('test@example.invalid'),$,$,$)");
    const int role = w.Add("IFCACTORROLE(.ARCHITECT.,$)");
    const int organization = w.Add("IFCORGANIZATION('Test Architects',(" + Ref(address) + "),(" +
                                   Ref(role) + "),'Generated test')");
    const int personOrg = w.Add("IFCPERSONANDORGANIZATION(" + Ref(person) + "," +
                                Ref(organization) + ",(" + Ref(role) + "))");
    const int application =
        w.Add("IFCREGISTEREDAPPLICATION('TEST','Generated test'," + Ref(organization) + ")");
    const int team = w.Add("IFCPROJECTTEAMREGISTRY((" + Ref(personOrg) + "))");
    const int apps = w.Add("IFCPROJECTAPPREGISTRY((" + Ref(application) + "))");
    const int material = w.Add("IFCMATERIAL('Brick',$)");
    const int materials = w.Add("IFCPROJECTMATERIALREGISTRY((" + Ref(material) + "))");
    const int project =
        w.Add("IFCPROJECT(" + w.Id('P') + "," + Ref(owner) + ",(),(),()," + Ref(units) + "," +
              Ref(team) + "," + Ref(apps) + ",$," + Ref(identity) + "," + Ref(materials) + ")");
    const int context = w.Add("IFCREPRESENTATIONCONTEXT(" + w.Id('C') + ",.DESIGN.,.PLAN.,3)");
    const int sitePlace = w.Add("IFCLOCALPLACEMENT(" + w.Id('L') + ",$," + Ref(identity) + ")");
    const int site = w.Add("IFCSITE(" + w.Id('S') + "," + Ref(owner) + ",(),(),()," +
                           Ref(sitePlace) + ",$,$,$,.BUILDINGSITE.,(52,21,0),(4,53,0),0.,$,$)");
    const int buildingPlace =
        w.Add("IFCLOCALPLACEMENT(" + w.Id('L') + "," + Ref(site) + "," + Ref(identity) + ")");
    const int building = w.Add("IFCBUILDING(" + w.Id('B') + "," + Ref(owner) + ",(),(),()," +
                               Ref(buildingPlace) + ",$,$,$,.BUILDING.,$,$,$)");
    w.Add("IFCRELCONTAINS(" + w.Id('R') + "," + Ref(owner) + ",(),.F.,.F.," + Ref(project) + ",(" +
          Ref(site) + "),.PROJECTCONTAINER.,.F.)");
    w.Add("IFCRELCONTAINS(" + w.Id('R') + "," + Ref(owner) + ",(),.F.,.F.," + Ref(site) + ",(" +
          Ref(building) + "),.SITECONTAINER.,.F.)");

    const int storeyCount = random.Integer(1, 2);
    std::vector<int> storeys;
    std::string storeyList;
    double elevation = random.Chance(0.3) ? 0.0 : random.Length(-3.0, 10.0);
    for (int s = 0; s < storeyCount; ++s) {
        const int point = w.PointInMetres(0.0, 0.0, elevation);
        const int axes =
            w.Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(zAxis) + "," + Ref(xAxis) + ")");
        const int place =
            w.Add("IFCLOCALPLACEMENT(" + w.Id('L') + "," + Ref(building) + "," + Ref(axes) + ")");
        storeys.push_back(w.Add("IFCBUILDINGSTOREY(" + w.Id('F') + "," + Ref(owner) + ",(),(),()," +
                                Ref(place) + ",$,$,$,.BUILDINGSTOREY.," + w.Metres(elevation) +
                                "," + w.Metres(3.0) + ",$,$)"));
        storeyList += (s > 0 ? "," : "") + Ref(storeys.back());
        elevation += random.Length(3.0, 8.0);
    }
    w.Add("IFCRELCONTAINS(" + w.Id('R') + "," + Ref(owner) + ",(),.F.,.F.," + Ref(building) + ",(" +
          storeyList + "),.BUILDINGCONTAINER.,.F.)");

    std::vector<std::string> contained(storeys.size());
    const int wallCount = random.Integer(1, 6);
    static const double kAngles[] = {0.0, 90.0, 180.0, 270.0, 45.0, 30.5};
    for (int k = 0; k < wallCount; ++k) {
        const int storey = random.Integer(0, storeyCount - 1);
        const bool curved = random.Chance(0.25);
        const int angleChoice = random.Integer(0, 6);
        const double degrees = angleChoice < 6 ? kAngles[angleChoice]
                                               : std::round(random.Uniform(0.0, 360.0) * 100) / 100;
        const double length = random.Length(0.5, 20.0);
        const double thickness = random.Length(0.05, 0.5);
        const double height = random.Length(2.0, 5.0);
        const double baseOffset = random.Chance(0.4) ? 0.0 : random.Length(-0.5, 1.0);
        // 0: the placement holds the base offset, 1: the segment, 2: the profile.
        const int baseHolder = random.Integer(0, 2);
        // The profile's corner across the line (its y): centred, on either face, or off it.
        const int lineChoice = random.Integer(0, 3);
        double across = -thickness / 2.0;
        if (lineChoice == 1) across = 0.0;
        if (lineChoice == 2) across = -thickness;
        if (lineChoice == 3) across = random.Chance(0.5) ? 0.2 : -thickness - 0.2;
        const bool sense = random.Chance(0.5);
        const double sweep = random.Uniform(10.0, 270.0) * std::numbers::pi / 180.0;
        const double radius = random.Length(std::max(1.0, 2.0 * thickness), 10.0);
        const bool turnsLeft = random.Chance(0.5);
        const int openingCount = curved ? 0 : random.Integer(0, 3);
        std::vector<Hole> holes;
        for (int h = 0; h < openingCount; ++h) {
            // Each hole has a third of the wall to itself.
            const double slot = length / openingCount;
            const double width = random.Length(0.3, 1.5);
            const double tall = random.Length(0.3, 2.2);
            if (width + 0.2 > slot || tall + 0.4 > height) continue;
            holes.push_back({h * slot + random.Length(0.1, slot - width - 0.1),
                             random.Length(0.2, height - tall - 0.1), width, tall, h});
        }
        // A curved wall's holes, placed along its inner face, which is its reference arc.
        const int arcCount = curved ? arcHoles.Integer(0, 3) : 0;
        for (int h = 0; h < arcCount; ++h) {
            const double slot = radius * sweep / arcCount;
            const double width = arcHoles.Length(0.3, 1.5);
            const double tall = arcHoles.Length(0.3, 2.2);
            if (width + 0.2 > slot || tall + 0.4 > height) continue;
            holes.push_back({h * slot + arcHoles.Length(0.1, slot - width - 0.1),
                             arcHoles.Length(0.2, height - tall - 0.1), width, tall, h});
        }
        std::vector<Filling> fillings;
        for (Hole& hole : holes) {
            if (curved) {
                fillings.push_back(DrawFilling(arcFills, hole, thickness));
            } else {
                if (deeper.Chance(0.3)) {
                    hole.before = deeper.Length(0.01, 0.1);
                    hole.beyond = deeper.Length(0.0, 0.1);
                }
                fillings.push_back(DrawFilling(fills, hole, thickness));
            }
            if (options.setsOfHoleSize) {
                Filling& filling = fillings.back();
                filling.nominalWidth = filling.occurrenceWidth = hole.width;
                filling.nominalHeight = hole.height;
            }
            // The twin leaves out a door or window, or sets its leaf elsewhere.
            Random& edit = curved ? arcFillEdits : fillEdits;
            const bool dropped = edit.Chance(0.2);
            const bool moved = edit.Chance(0.2);
            const double inset = edit.Length(0.0, thickness);
            if (!options.twin) continue;
            if (dropped) fillings.back().kind = FillingKind::None;
            if (moved) fillings.back().inset = inset;
        }

        double shift = 0.0;
        double thicker = 0.0;
        if (options.twin) {
            if (edits.Chance(0.15)) continue;
            if (edits.Chance(0.3)) shift = 1.0;
            if (edits.Chance(0.2)) thicker = 0.05;
            for (std::size_t h = holes.size(); h-- > 0;) {
                if (!edits.Chance(0.3)) continue;
                holes.erase(holes.begin() + static_cast<std::ptrdiff_t>(h));
                fillings.erase(fillings.begin() + static_cast<std::ptrdiff_t>(h));
            }
        }
        const double t = thickness + thicker;
        const double placementZ = baseHolder == 0 ? baseOffset : 0.0;
        const double segmentZ = baseHolder == 1 ? baseOffset : 0.0;
        const double profileX = baseHolder == 2 ? baseOffset : 0.0;

        w.SetIdBase(1000 * (k + 1));
        const double radians = degrees * std::numbers::pi / 180.0;
        const int wallPoint = w.PointInMetres((k % 4) * kCell + shift, (k / 4) * kCell, placementZ);
        const int wallDirection = w.Direction(std::cos(radians), std::sin(radians), 0.0);
        const int wallAxes = w.Add("IFCAXIS2PLACEMENT3D(" + Ref(wallPoint) + "," + Ref(zAxis) +
                                   "," + Ref(wallDirection) + ")");
        const int wallPlace =
            w.Add("IFCLOCALPLACEMENT(" + w.Id('L') + "," +
                  Ref(storeys[static_cast<std::size_t>(storey)]) + "," + Ref(wallAxes) + ")");
        const int layer = w.Add("IFCMATERIALLAYER(" + Ref(material) + ",0.," + w.Metres(t) + ",1)");
        const int layerSet = w.Add("IFCMATERIALLAYERSET('Brick',(" + Ref(layer) + "))");
        const int usage = w.Add("IFCMATERIALLAYERSETUSAGE(" + Ref(layerSet) + ",0.," +
                                (sense ? ".T." : ".F.") + ")");
        int solid = 0;
        std::string representation;
        if (!curved) {
            const int segmentPoint = w.PointInMetres(0.0, 0.0, segmentZ);
            const int segmentAxes = w.Add("IFCAXIS2PLACEMENT3D(" + Ref(segmentPoint) + "," +
                                          Ref(xAxis) + "," + Ref(zAxis) + ")");
            const int corner = w.PointInMetres(profileX, across);
            const int profilePlace =
                w.Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + "," + Ref(xAxis2) + ")");
            const int profile = w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profilePlace) + ",.AREA.," +
                                      w.Metres(height) + "," + w.Metres(t) + ")");
            const int segment = w.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + w.Metres(length) + "," +
                                      Ref(segmentAxes) + "," + Ref(profile) + ")");
            solid = w.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
            representation = ".STANDARD.,'Extruded'";
        } else {
            // The profile's x runs across the wall, its y up; the segment turns it upright with
            // its z along -Y. The axis stands at +radius (the wall turns right) or -radius
            // across the body from its first face.
            const int segmentPoint = w.PointInMetres(0.0, 0.0, segmentZ);
            const int segmentAxes = w.Add("IFCAXIS2PLACEMENT3D(" + Ref(segmentPoint) + "," +
                                          Ref(minusY) + "," + Ref(xAxis) + ")");
            const double firstFace = turnsLeft ? 0.0 : -t;
            const int corner = w.PointInMetres(firstFace, profileX);
            const int profilePlace =
                w.Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + "," + Ref(xAxis2) + ")");
            const int profile = w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profilePlace) + ",.AREA.," +
                                      w.Metres(t) + "," + w.Metres(height) + ")");
            const int axisPoint = w.PointInMetres(turnsLeft ? -radius : radius, 0.0, 0.0);
            const int up = w.Direction(0.0, 1.0, 0.0);
            const int axis = w.Add("IFCAXIS1PLACEMENT(" + Ref(axisPoint) + "," + Ref(up) + ")");
            const double signedSweep = turnsLeft ? -sweep : sweep;
            const int segment =
                w.Add("IFCATTDRIVENREVOLVEDSEGMENT(*," + Ref(axis) + "," +
                      ifc_text::RealStyle::FixedDecimals(9).Text(std::fabs(signedSweep)) + "," +
                      Ref(segmentAxes) + ",0.," + Ref(profile) + ")");
            solid = w.Add("IFCATTDRIVENREVOLVEDSOLID((" + Ref(segment) + "))");
            representation = ".ADVANCED.,'Revolved'";
        }
        const int shapeRep = w.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + ")," + Ref(context) +
                                   "," + representation + ")");
        const int shape =
            w.Add("IFCPRODUCTSHAPE(" + w.Id('H') + ",(" + Ref(shapeRep) + "),'Wall')");
        const int wall =
            w.Add("IFCWALL(" + w.Id('W') + "," + Ref(owner) + ",(),(),()," + Ref(wallPlace) + "," +
                  Ref(shape) + ",$,$,*,.SOLIDWALL.," + Ref(usage) + ",$,$)");
        std::string& list = contained[static_cast<std::size_t>(storey)];
        list += (list.empty() ? "" : ",") + Ref(wall);

        // The profile's y runs to the wall's right (-Y): the body lies from -across - t to
        // -across across the placement. Each hole is cut across it from -across, or from a little
        // before, the profile's x along the wall and its y up.
        // A curved wall's body lies between its inner face, at radius from the axis, and its
        // outer face a thickness further out; from its start it turns counterclockwise about
        // the axis. Each hole is cut from the outer face towards the axis, deep enough that its
        // corners clear the inner face, the profile's x along the arc backwards and its y up.
        const double centreX = turnsLeft ? -radius : radius;
        const double startAngle = turnsLeft ? 0.0 : std::numbers::pi;
        for (std::size_t h = 0; curved && h < holes.size(); ++h) {
            const Hole& hole = holes[h];
            w.SetIdBase(1000 * (k + 1) + 100 * (hole.index + 1));
            const double angle = startAngle + (hole.x + hole.width / 2.0) / radius;
            const double nx = std::cos(angle), ny = std::sin(angle);
            const double half = hole.width / 2.0;
            const double outer = radius + t;
            const double bottom = segmentZ + profileX + hole.z;
            int backwards = 0, forwards = 0;
            const int opening = AddOpening(
                w, {owner, context, identity, xAxis2, wall}, hole,
                [&] {
                    const int point = w.PointInMetres(centreX + outer * nx - half * ny,
                                                      outer * ny + half * nx, bottom);
                    const int inwards = w.Direction(-nx, -ny, 0.0);
                    backwards = w.Direction(ny, -nx, 0.0);
                    forwards = w.Direction(-ny, nx, 0.0);
                    return w.Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(inwards) + "," +
                                 Ref(backwards) + ")");
                },
                outer - std::sqrt(radius * radius - half * half));
            const Filling& filling = fillings[h];
            if (filling.kind == FillingKind::None) continue;
            w.SetIdBase(1000 * (k + 1) + 100 * (hole.index + 1) + 50);
            // Framed from the outer face, the leaf's x runs forwards along the arc from the
            // hole's near edge and its y in towards the axis; framed from the inner face, x runs
            // backwards from the far edge and y out into the wall.
            const double across =
                filling.fromOtherFace ? radius + filling.inset : outer - filling.inset;
            const double along = filling.fromOtherFace ? half : -half;
            AddFilling(w, hole, filling,
                       {owner, context, zAxis, opening, centreX + across * nx - along * ny,
                        across * ny + along * nx, bottom,
                        filling.fromOtherFace ? backwards : forwards, t});
        }
        for (std::size_t h = 0; !curved && h < holes.size(); ++h) {
            const Hole& hole = holes[h];
            w.SetIdBase(1000 * (k + 1) + 100 * (hole.index + 1));
            const int opening = AddOpening(
                w, {owner, context, identity, xAxis2, wall}, hole,
                [&] {
                    const int point = w.PointInMetres(hole.x, -across + hole.before,
                                                      segmentZ + profileX + hole.z);
                    return w.Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(minusY) + "," +
                                 Ref(xAxis) + ")");
                },
                hole.before + t + hole.beyond);
            if (fillings[h].kind == FillingKind::None) continue;
            w.SetIdBase(1000 * (k + 1) + 100 * (hole.index + 1) + 50);
            // Framed from the hole's face, the leaf's x runs along -X from the hole's far end and
            // its y into the wall (-Y); framed from the other face, x runs along +X from the
            // hole's near end and y back into the wall (+Y).
            const Filling& filling = fillings[h];
            const double face = -across;
            AddFilling(w, hole, filling,
                       {owner, context, zAxis, opening,
                        filling.fromOtherFace ? hole.x : hole.x + hole.width,
                        filling.fromOtherFace ? face - t + filling.inset : face - filling.inset,
                        segmentZ + profileX + hole.z, filling.fromOtherFace ? xAxis : minusX, t});
        }
    }
    if (options.joints) {
        w.SetIdBase(800000);
        Random joints(options.seed ^ 0x1017ed5u);
        const auto addWall = [&](const P2& start, double degrees, double length) {
            const double thickness = joints.Length(0.1, 0.4);
            const double height = joints.Length(2.0, 4.0);
            const double radians = degrees * std::numbers::pi / 180.0;
            const int point = w.PointInMetres(start.x, start.y, 0.0);
            const int direction = w.Direction(std::cos(radians), std::sin(radians), 0.0);
            const int axes = w.Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(zAxis) + "," +
                                   Ref(direction) + ")");
            const int place = w.Add("IFCLOCALPLACEMENT(" + w.Id('L') + "," + Ref(storeys[0]) +
                                    "," + Ref(axes) + ")");
            const int layer =
                w.Add("IFCMATERIALLAYER(" + Ref(material) + ",0.," + w.Metres(thickness) + ",1)");
            const int layerSet = w.Add("IFCMATERIALLAYERSET('Brick',(" + Ref(layer) + "))");
            const int usage =
                w.Add("IFCMATERIALLAYERSETUSAGE(" + Ref(layerSet) + ",0.,.T.)");
            const int segmentAxes = w.Add("IFCAXIS2PLACEMENT3D(" + Ref(origin) + "," +
                                          Ref(xAxis) + "," + Ref(zAxis) + ")");
            const int corner = w.PointInMetres(0.0, -thickness / 2.0);
            const int profilePlace =
                w.Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + "," + Ref(xAxis2) + ")");
            const int profile = w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profilePlace) + ",.AREA.," +
                                      w.Metres(height) + "," + w.Metres(thickness) + ")");
            const int segment = w.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + w.Metres(length) + "," +
                                      Ref(segmentAxes) + "," + Ref(profile) + ")");
            const int solid = w.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
            const int representation = w.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + ")," +
                                             Ref(context) + ",.STANDARD.,'Extruded')");
            const int shape =
                w.Add("IFCPRODUCTSHAPE(" + w.Id('H') + ",(" + Ref(representation) + "),'Wall')");
            const int wall =
                w.Add("IFCWALL(" + w.Id('W') + "," + Ref(owner) + ",(),(),()," + Ref(place) + "," +
                      Ref(shape) + ",$,$,*,.SOLIDWALL.," + Ref(usage) + ",$,$)");
            contained[0] += (contained[0].empty() ? "" : ",") + Ref(wall);
            return wall;
        };
        const auto connect = [&](int relating, int related, const char* relatingType,
                                 const char* relatedType) {
            w.Add("IFCRELCONNECTSPATHELEMENTS(" + w.Id('J') + "," + Ref(owner) +
                  ",(),.F.,.F.,$," + Ref(relating) + "," + Ref(related) + ",(),()," +
                  relatingType + "," + relatedType + ")");
        };
        const double turn = std::round(joints.Uniform(0.0, 360.0) * 100) / 100;
        const auto along = [&](const P2& from, double degrees, double distance) {
            const double radians = degrees * std::numbers::pi / 180.0;
            return P2{from.x + distance * std::cos(radians), from.y + distance * std::sin(radians)};
        };
        const P2 start{joints.Length(0.0, 10.0), 2.0 * kCell + joints.Length(0.0, 10.0)};
        const double firstLength = joints.Length(4.0, 12.0);
        const double secondLength = joints.Length(4.0, 12.0);
        const int first = addWall(start, turn, firstLength);
        const P2 corner = along(start, turn, firstLength);
        const int second = addWall(corner, turn + 90.0, secondLength);
        connect(first, second, ".ATEND.", ".START.");
        const double onPath = joints.Length(1.0, firstLength - 1.0);
        const int tee = addWall(along(start, turn, onPath), turn - 90.0, joints.Length(1.5, 6.0));
        connect(first, tee, ".ATPATH.", ".START.");
        const double before = joints.Length(0.5, 3.0);
        const P2 crossingStart =
            along(along(corner, turn + 90.0, joints.Length(1.0, secondLength - 1.0)), turn, before);
        const int cross =
            addWall(crossingStart, turn + 180.0, before + joints.Length(0.5, 3.0));
        connect(second, cross, ".ATPATH.", ".ATPATH.");
    }
    w.SetIdBase(900000);
    for (std::size_t s = 0; s < storeys.size(); ++s) {
        if (contained[s].empty()) continue;
        w.Add("IFCRELCONTAINS(" + w.Id('R') + "," + Ref(owner) + ",(),.F.,.F.," + Ref(storeys[s]) +
              ",(" + contained[s] + "),.BUILDINGSTOREYCONTAINER.,.F.)");
    }
    const std::string& body = w.Text();
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('generated walls, seed " +
           std::to_string(options.seed) + (options.twin ? ", twin" : "") +
           "'),'2;1');\nFILE_NAME('walls.ifc','2026-01-01T00:00:00',('test'),('test'),'generated',"
           "'test','none');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n" +
           body + "ENDSEC;\nEND-ISO-10303-21;\n";
}
