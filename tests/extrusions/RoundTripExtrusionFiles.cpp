// RoundTripExtrusionFiles: the seeded file writer. Sizes are chosen in whole millimetres and
// turns in steps of 15 degrees, so that a file in millimetres and one in metres hold the same
// building. The turned and revolved shapes draw their choices from a second stream, so that the
// first one, and with it every other element of the file, stays as it is without them.
#include "tests/extrusions/RoundTripExtrusionFiles.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

#include "tests/support/IfcText.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Elements stand in cells of this many metres, so that none overlaps another.
constexpr double kCell = 14.0;
// Every number is written with 15 significant digits.
const ifc_text::RealStyle kRealStyle = ifc_text::RealStyle::Significant(15);

class FileWriter {
public:
    FileWriter(std::uint32_t seed, const ExtrusionFileKinds& kinds)
        : random_(seed), variant_(seed * 2654435761u ^ 0x5EEDu), seed_(seed), kinds_(kinds) {}

    std::string Write();

private:
    // A whole number of millimetres between low and high metres.
    double Metres(double low, double high) {
        const auto lo = static_cast<long>(std::lround(low * 1000));
        const auto hi = static_cast<long>(std::lround(high * 1000));
        return static_cast<double>(std::uniform_int_distribution<long>(lo, hi)(random_)) / 1000.0;
    }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    // A turn of 0 to 345 degrees in steps of 15, in radians.
    double Turn() { return Int(0, 23) * 15.0 * kPi / 180.0; }
    // The same draws from the second stream.
    int VariantInt(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(variant_);
    }
    bool VariantChance(int percent) { return VariantInt(1, 100) <= percent; }
    double VariantTurn(int low, int high) { return VariantInt(low, high) * 15.0 * kPi / 180.0; }
    // Whether the next column, beam, covering or furniture is a revolved solid.
    bool Revolved() { return kinds_.revolvedSegments && VariantChance(20); }

    // A length in metres, in the file's unit.
    std::string Length(double metres) const { return records_.Length(metres * unit_); }
    static std::string Real(double value) { return kRealStyle.Text(value); }
    std::string GlobalId() {
        char text[24];
        std::snprintf(text, sizeof text, "0Gen%08X%08d", seed_, ++ids_);
        return std::string("'") + text + "'";
    }
    int Add(const std::string& record) { return records_.Add(record); }
    static std::string Ref(int number) { return ifc_text::RecordText::Ref(number); }

    // Points in metres.
    int Point3(double x, double y, double z) {
        return records_.Point(x * unit_, y * unit_, z * unit_);
    }
    int Point2(double x, double y) { return records_.Point(x * unit_, y * unit_); }
    int Direction(double x, double y, double z) { return records_.Direction(x, y, z); }
    // A frame at (x, y, z) turned by angle about Z.
    int Placement3(double x, double y, double z, double angle) {
        const int origin = Point3(x, y, z);
        const int ref = Direction(std::cos(angle), std::sin(angle), 0.0);
        return Add("IFCAXIS2PLACEMENT3D(" + Ref(origin) + "," + Ref(zAxis_) + "," + Ref(ref) + ")");
    }
    int LocalPlacement(int relativeTo, int frame) {
        return Add("IFCLOCALPLACEMENT(" + GlobalId() + "," +
                   (relativeTo == 0 ? std::string("$") : Ref(relativeTo)) + "," + Ref(frame) + ")");
    }
    int Placement2(double x, double y) {
        return Add("IFCAXIS2PLACEMENT2D(" + Ref(Point2(x, y)) + "," + Ref(xAxis2_) + ")");
    }
    int Polyline(const std::vector<std::pair<double, double>>& points) {
        std::string list;
        for (const auto& [x, y] : points) list += (list.empty() ? "" : ",") + Ref(Point2(x, y));
        list += "," + Ref(Point2(points.front().first, points.front().second));
        return Add("IFCPOLYLINE((" + list + "))");
    }
    int Arbitrary(int curve) { return Add("IFCARBITRARYPROFILEDEF(*,.AREA.," + Ref(curve) + ")"); }

    // A profile of one of the four kinds, about its origin, no wider than size.
    int Profile(int kind, double size) {
        switch (kind) {
            case 0:
                return Add("IFCRECTANGLEPROFILEDEF(" + Ref(Placement2(0, 0)) + ",.AREA.," +
                           Length(Metres(size / 3, size)) + "," + Length(Metres(size / 3, size)) +
                           ")");
            case 1:
                return Add("IFCCIRCLEPROFILEDEF(" + Ref(Placement2(0, 0)) + ",.AREA.," +
                           Length(Metres(size / 6, size / 2)) + ")");
            case 2: {
                // A convex polygon of five to seven corners on a circle.
                const int corners = Int(5, 7);
                const double r = Metres(size / 4, size / 2);
                std::vector<std::pair<double, double>> points;
                for (int k = 0; k < corners; ++k) {
                    const double a = 2 * kPi * k / corners;
                    points.emplace_back(std::round(r * std::cos(a) * 1000) / 1000,
                                        std::round(r * std::sin(a) * 1000) / 1000);
                }
                return Arbitrary(Polyline(points));
            }
            default: {
                // A half disc on a rectangle: a polyline and an arc in one composite curve.
                const double r = Metres(size / 6, size / 2);
                const double h = Metres(size / 6, size / 2);
                const int line =
                    Add("IFCPOLYLINE((" + Ref(Point2(-r, 0)) + "," + Ref(Point2(-r, -h)) + "," +
                        Ref(Point2(r, -h)) + "," + Ref(Point2(r, 0)) + "))");
                const int circle =
                    Add("IFCCIRCLE(" + Ref(Placement2(0, 0)) + "," + Length(r) + ")");
                const int arc = Add("IFCTRIMMEDCURVE(" + Ref(circle) + ",(" + Ref(Point2(r, 0)) +
                                    "),(" + Ref(Point2(-r, 0)) + "),.T.,.CARTESIAN.)");
                const int first =
                    Add("IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.," + Ref(line) + ")");
                const int second =
                    Add("IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.," + Ref(arc) + ")");
                return Arbitrary(
                    Add("IFCCOMPOSITECURVE((" + Ref(first) + "," + Ref(second) + "),.F.)"));
            }
        }
    }

    int ProductShape(const std::vector<int>& segments, const char* descriptor,
                     bool revolved = false) {
        std::string list;
        for (int s : segments) list += (list.empty() ? "" : ",") + Ref(s);
        const int solid = Add(
            std::string(revolved ? "IFCATTDRIVENREVOLVEDSOLID((" : "IFCATTDRIVENEXTRUDEDSOLID((") +
            list + "))");
        const int representation = Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + ")," +
                                       Ref(context_) + ",.STANDARD.,'Body')");
        return Add("IFCPRODUCTSHAPE(" + GlobalId() + ",(" + Ref(representation) + "),'" +
                   descriptor + "')");
    }
    int Segment(double depth, int position, int profile) {
        return Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + Length(depth) + "," + Ref(position) + "," +
                   Ref(profile) + ")");
    }
    // A revolved segment of the profile in its Position: turned by 15 to 180 degrees about a
    // line along the Position's y axis, reach metres beside the profile's origin. The tail
    // holds a tapered segment's factor or a morphed one's end profile.
    int RevolvedSegment(const char* entity, int position, int profile, double reach,
                        const std::string& tail = "") {
        const int axis =
            Add("IFCAXIS1PLACEMENT(" + Ref(Point3(-reach, 0, 0)) + "," + Ref(yAxis3_) + ")");
        return Add(std::string(entity) + "(*," + Ref(axis) + "," + Real(VariantTurn(1, 12)) + "," +
                   Ref(position) + ",0.," + Ref(profile) + tail + ")");
    }

    // The frame of a stack's segments in the product's frame: the axis they run along, the
    // reference direction of their Positions and the origin of the first one.
    struct StackFrame {
        bool plain = true;  // upright from the origin, unturned: the shared directions serve
        double axis[3] = {0, 0, 1};
        double ref[3] = {1, 0, 0};
        double origin[3] = {0, 0, 0};
    };
    // Upright, lying along X, lying along a turned direction or leaning; with turned axes
    // also a first Position moved and turned about its axis.
    StackFrame ChooseStackFrame() {
        StackFrame frame;
        if (!kinds_.turnedSegmentAxes) return frame;
        const int lie = VariantInt(0, 3);
        const double a = VariantTurn(0, 23);
        const double c = std::cos(a), s = std::sin(a);
        if (lie == 1) {
            frame = {false, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
        } else if (lie == 2) {
            frame = {false, {c, s, 0}, {0, 0, 1}, {0, 0, 0}};
        } else if (lie == 3) {
            const double t = VariantTurn(1, 4);
            frame = {false, {std::sin(t) * c, std::sin(t) * s, std::cos(t)}, {-s, c, 0}, {0, 0, 0}};
        } else if (VariantChance(50)) {
            // Upright, the Position moved in plan and turned about Z.
            const double b = VariantTurn(1, 23);
            frame = {false,
                     {0, 0, 1},
                     {std::cos(b), std::sin(b), 0},
                     {VariantInt(-500, 500) / 1000.0, VariantInt(-500, 500) / 1000.0, 0}};
        }
        return frame;
    }
    int StackPosition(const StackFrame& frame, double z) {
        if (frame.plain) {
            return Add("IFCAXIS2PLACEMENT3D(" + Ref(Point3(0, 0, z)) + "," + Ref(zAxis_) + "," +
                       Ref(xAxis3_) + ")");
        }
        const int origin =
            Point3(frame.origin[0] + z * frame.axis[0], frame.origin[1] + z * frame.axis[1],
                   frame.origin[2] + z * frame.axis[2]);
        return Add("IFCAXIS2PLACEMENT3D(" + Ref(origin) + "," +
                   Ref(Direction(frame.axis[0], frame.axis[1], frame.axis[2])) + "," +
                   Ref(Direction(frame.ref[0], frame.ref[1], frame.ref[2])) + ")");
    }

    // One to four segments stacked along the body's axis: extruded, tapered or morphed, or
    // their revolved kinds.
    int StackShape(const char* descriptor) {
        const int count = Int(1, 4);
        const int kind = Int(0, 3);
        double z = 0.0;
        std::vector<int> segments;
        const bool revolved = Revolved();
        const StackFrame frame = ChooseStackFrame();
        for (int k = 0; k < count; ++k) {
            const double depth = Metres(0.2, 1.0);
            const int position = StackPosition(frame, z);
            const int profile = Profile(kind, 0.8);
            const int road = Int(0, 2);
            if (road == 1) {
                const double factor = Int(5, 10) / 10.0;
                segments.push_back(
                    revolved ? RevolvedSegment("IFCATTDRIVENTAPEREDREVOLVEDSEGMENT", position,
                                               profile, 0.5, "," + Real(factor))
                             : Add("IFCATTDRIVENTAPEREDEXTRUDEDSEGMENT(*,*," + Length(depth) + "," +
                                   Ref(position) + "," + Ref(profile) + "," + Real(factor) + ")"));
            } else if (road == 2 && kind == 0) {
                const int end = Profile(kind, 0.8);
                segments.push_back(
                    revolved ? RevolvedSegment("IFCATTDRIVENMORPHEDREVOLVEDSEGMENT", position,
                                               profile, 0.5, "," + Ref(end))
                             : Add("IFCATTDRIVENMORPHEDEXTRUDEDSEGMENT(*,*," + Length(depth) + "," +
                                   Ref(position) + "," + Ref(profile) + "," + Ref(end) + ")"));
            } else {
                segments.push_back(revolved ? RevolvedSegment("IFCATTDRIVENREVOLVEDSEGMENT",
                                                              position, profile, 0.5)
                                            : Segment(depth, position, profile));
            }
            z += depth;
        }
        return ProductShape(segments, descriptor, revolved);
    }

    // The lower left corner of the next free cell of a storey.
    std::pair<double, double> Cell() {
        const int k = cell_++;
        return {(k % 4) * kCell + Metres(0, 2), (k / 4) * kCell + Metres(0, 2)};
    }

    void Column(int storey);
    void Beam(int storey);
    void Covering(int storey);
    void Furniture(int storey);
    void Slab(int storey, bool roof);
    void Space(int storey);

    std::mt19937 random_;
    std::mt19937 variant_;
    std::uint32_t seed_;
    ExtrusionFileKinds kinds_;
    double unit_ = 1.0;
    int ids_ = 0;
    int cell_ = 0;
    int world_ = 0, origin3_ = 0, layerUsage_ = 0, zAxis_ = 0, xAxis3_ = 0, yAxis3_ = 0,
        xAxis2_ = 0, context_ = 0, owner_ = 0;
    std::vector<int> contained_;
    ifc_text::RecordText records_{100, kRealStyle, kRealStyle};
};

void FileWriter::Column(int storey) {
    const auto [x, y] = Cell();
    const int profile = Chance(50) ? Profile(0, 0.6) : Profile(1, 0.6);
    const double height = Metres(2.5, 3.5);
    const bool revolved = Revolved();
    const int segment = revolved
                            ? RevolvedSegment("IFCATTDRIVENREVOLVEDSEGMENT", world_, profile, 0.4)
                            : Segment(height, world_, profile);
    const int shape = ProductShape({segment}, "Column", revolved);
    const int placement = LocalPlacement(storey, Placement3(x, y, 0, Turn()));
    contained_.push_back(Add("IFCCOLUMN(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                             Ref(placement) + "," + Ref(shape) + ",$,$,$,.SIMPLECOLUMN.,$,$)"));
}

void FileWriter::Beam(int storey) {
    const auto [x, y] = Cell();
    // The section hangs from the beam's top, its centre line on the beam's axis.
    const double width = Metres(0.15, 0.4);
    const double height = Metres(0.25, 0.6);
    const int profile = Add("IFCRECTANGLEPROFILEDEF(" + Ref(Placement2(0, 0)) + ",.AREA.," +
                            Length(width) + "," + Length(height) + ")");
    const int along =
        Add("IFCAXIS2PLACEMENT3D(" + Ref(origin3_) + "," + Ref(xAxis3_) + "," + Ref(yAxis3_) + ")");
    const double length = Metres(2, 6);
    const bool revolved = Revolved();
    const int segment = revolved
                            ? RevolvedSegment("IFCATTDRIVENREVOLVEDSEGMENT", along, profile, 0.4)
                            : Segment(length, along, profile);
    const int shape = ProductShape({segment}, "Beam", revolved);
    const int placement = LocalPlacement(storey, Placement3(x, y, Metres(2.2, 2.8), Turn()));
    contained_.push_back(Add("IFCBEAM(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                             Ref(placement) + "," + Ref(shape) + ",$,$,$,.SIMPLEBEAM.,$,$)"));
}

void FileWriter::Covering(int storey) {
    const auto [x, y] = Cell();
    const int shape = StackShape("Covering");
    const int placement = LocalPlacement(storey, Placement3(x, y, 0, Turn()));
    contained_.push_back(Add("IFCCOVERING(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                             Ref(placement) + "," + Ref(shape) + ",$,$,*,.FLOORING.," +
                             Ref(layerUsage_) + ",$)"));
}

void FileWriter::Furniture(int storey) {
    const auto [x, y] = Cell();
    const int shape = StackShape("Furniture");
    const int placement = LocalPlacement(storey, Placement3(x, y, 0, Turn()));
    contained_.push_back(Add("IFCFURNITURE(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                             Ref(placement) + "," + Ref(shape) + ",$,$,$,.TABLE.,$)"));
}

void FileWriter::Slab(int storey, bool roof) {
    const auto [x, y] = Cell();
    // A rectangle, a convex pentagon or an L, its first corner at the element's origin.
    const double a = Metres(4, 8);
    const double b = Metres(3, 6);
    std::vector<std::pair<double, double>> outline;
    const int shapeKind = Int(0, 2);
    if (shapeKind == 0) {
        outline = {{0, 0}, {a, 0}, {a, b}, {0, b}};
    } else if (shapeKind == 1) {
        outline = {{0, 0}, {a, 0}, {a, b}, {a / 2, b + 1.5}, {0, b}};
    } else {
        outline = {{0, 0}, {a, 0}, {a, b / 2}, {a / 2, b / 2}, {a / 2, b}, {0, b}};
    }
    const double depth = Metres(0.15, 0.3);
    const int segment = Segment(depth, world_, Arbitrary(Polyline(outline)));
    const int shape = ProductShape({segment}, roof ? "Roof Slab" : "Floor");
    const double angle = Turn();
    const double z = roof ? Metres(2.5, 3.0) : 0.0;
    int frame = 0;
    const bool sloped = roof && Chance(50);
    if (sloped) {
        // Tilted about its own X axis, rising to its left.
        const double slope = Int(1, 3) * 15.0 * kPi / 180.0;
        const double c = std::cos(angle), s = std::sin(angle);
        const int axis = Direction(-s * -std::sin(slope), c * -std::sin(slope), std::cos(slope));
        frame = Add("IFCAXIS2PLACEMENT3D(" + Ref(Point3(x, y, z)) + "," + Ref(axis) + "," +
                    Ref(Direction(c, s, 0)) + ")");
    } else {
        frame = Placement3(x, y, z, angle);
    }
    const int placement = LocalPlacement(storey, frame);
    const int element =
        roof ? Add("IFCROOFSLAB(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," + Ref(placement) +
                   "," + Ref(shape) + ",$,$,*,.SOLIDSLAB.," + Ref(layerUsage_) + ",$,$)")
             : Add("IFCFLOOR(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," + Ref(placement) +
                   "," + Ref(shape) + ",$,$,*,.SOLIDFLOOR.," + Ref(layerUsage_) + ",$,$)");
    contained_.push_back(element);
    if (sloped) return;
    // Up to two square holes inside the outline's lower left rectangle, each an opening placed
    // like the element.
    const int holes = Int(0, 2);
    for (int k = 0; k < holes; ++k) {
        const double side = Metres(0.4, 0.8);
        const double hx = 0.5 + k * 1.5 + side / 2;
        const double hy = 0.5 + side / 2;
        const int profile = Add("IFCRECTANGLEPROFILEDEF(" + Ref(Placement2(hx, hy)) + ",.AREA.," +
                                Length(side) + "," + Length(side) + ")");
        const int hole = ProductShape({Segment(depth, world_, profile)}, "Opening");
        const int openingPlacement = LocalPlacement(storey, Placement3(x, y, z, angle));
        const int opening =
            Add("IFCOPENINGELEMENT(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                Ref(openingPlacement) + "," + Ref(hole) + ",$,$,.OPENING.,$)");
        Add("IFCRELVOIDSELEMENT(" + GlobalId() + "," + Ref(owner_) + ",(),.T.,.F.," + Ref(element) +
            "," + Ref(opening) + ")");
    }
}

void FileWriter::Space(int storey) {
    const auto [x, y] = Cell();
    const int profile = Chance(70) ? Profile(0, 5.0) : Profile(1, 4.0);
    const int shape = ProductShape({Segment(Metres(2.4, 3.0), world_, profile)}, "Space");
    const int placement = LocalPlacement(storey, Placement3(x + 3, y + 3, 0, Turn()));
    const int boundary = Add("IFCSPACEBOUNDARY(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                             Ref(placement) + ",$,$,$,.F.,$)");
    contained_.push_back(Add("IFCSPACE(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                             Ref(placement) + "," + Ref(shape) + ",$,$,.OCCUPIED.,(" +
                             Ref(boundary) + "),$,$,$,$)"));
}

std::string FileWriter::Write() {
    const bool millimetres = Chance(50);
    unit_ = millimetres ? 1000.0 : 1.0;
    const int organization = Add("IFCORGANIZATION('Test Office',(),(),$)");
    const int application =
        Add("IFCREGISTEREDAPPLICATION('TEST','Generated test'," + Ref(organization) + ")");
    const int team = Add("IFCPROJECTTEAMREGISTRY(())");
    const int apps = Add("IFCPROJECTAPPREGISTRY((" + Ref(application) + "))");
    const int material = Add("IFCMATERIAL('Concrete',$)");
    const int materials = Add("IFCPROJECTMATERIALREGISTRY((" + Ref(material) + "))");
    owner_ = Add("IFCOWNERHISTORY(1,1,'TEST',$,$)");
    const int length = Add(millimetres ? "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)"
                                       : "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
    const int angle = Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int units = Add("IFCUNITASSIGNMENT((" + Ref(length) + "," + Ref(angle) + "))");
    origin3_ = Point3(0, 0, 0);
    zAxis_ = Direction(0, 0, 1);
    xAxis3_ = Direction(1, 0, 0);
    yAxis3_ = Direction(0, 1, 0);
    xAxis2_ = Add("IFCDIRECTION((1.,0.))");
    world_ =
        Add("IFCAXIS2PLACEMENT3D(" + Ref(origin3_) + "," + Ref(zAxis_) + "," + Ref(xAxis3_) + ")");
    const int project =
        Add("IFCPROJECT(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," + Ref(units) + "," +
            Ref(team) + "," + Ref(apps) + ",$," + Ref(world_) + "," + Ref(materials) + ")");
    context_ = Add("IFCREPRESENTATIONCONTEXT(" + GlobalId() + ",.DESIGN.,.PLAN.,3)");
    const int layer = Add("IFCMATERIALLAYER(" + Ref(material) + ",0.," + Length(0.25) + ",1)");
    const int layers = Add("IFCMATERIALLAYERSET('Concrete',(" + Ref(layer) + "))");
    layerUsage_ = Add("IFCMATERIALLAYERSETUSAGE(" + Ref(layers) + ",0.,.T.)");

    // The site, the building and the storeys, each moved and turned in plan or not.
    const auto frame = [&]() {
        return Chance(40) ? world_ : Placement3(Metres(-5, 5), Metres(-5, 5), 0, Turn());
    };
    const int sitePlacement = LocalPlacement(0, frame());
    const int site = Add("IFCSITE(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                         Ref(sitePlacement) + ",$,$,$,.BUILDINGSITE.,(52,21,0),(4,53,0),0.,$,$)");
    const int buildingPlacement = LocalPlacement(sitePlacement, frame());
    const int building = Add("IFCBUILDING(" + GlobalId() + "," + Ref(owner_) + ",(),(),()," +
                             Ref(buildingPlacement) + ",$,$,$,.BUILDING.,$,$,$)");
    Add("IFCRELCONTAINS(" + GlobalId() + "," + Ref(owner_) + ",(),.F.,.F.," + Ref(project) + ",(" +
        Ref(site) + "),.PROJECTCONTAINER.,.F.)");
    Add("IFCRELCONTAINS(" + GlobalId() + "," + Ref(owner_) + ",(),.F.,.F.," + Ref(site) + ",(" +
        Ref(building) + "),.SITECONTAINER.,.F.)");
    const int storeyCount = Int(1, 2);
    std::string storeys;
    for (int s = 0; s < storeyCount; ++s) {
        const double elevation = 3.0 * s;
        const int storeyFrame = Chance(40)
                                    ? Placement3(0, 0, elevation, 0)
                                    : Placement3(Metres(-5, 5), Metres(-5, 5), elevation, Turn());
        const int placement = LocalPlacement(buildingPlacement, storeyFrame);
        const int storey = Add("IFCBUILDINGSTOREY(" + GlobalId() + "," + Ref(owner_) +
                               ",(),(),()," + Ref(placement) + ",$,$,$,.BUILDINGSTOREY.," +
                               Length(elevation) + "," + Length(3.0) + ",$,$)");
        storeys += (storeys.empty() ? "" : ",") + Ref(storey);
        contained_.clear();
        cell_ = 0;
        const int elements = Int(1, 6);
        for (int k = 0; k < elements; ++k) {
            switch (Int(0, 7)) {
                case 0:
                    Column(placement);
                    break;
                case 1:
                    Beam(placement);
                    break;
                case 2:
                    Covering(placement);
                    break;
                case 3:
                    Furniture(placement);
                    break;
                case 4:
                    Slab(placement, false);
                    break;
                case 5:
                    Slab(placement, true);
                    break;
                case 6:
                    Space(placement);
                    break;
                default:
                    Slab(placement, false);
                    break;
            }
        }
        std::string list;
        for (int e : contained_) list += (list.empty() ? "" : ",") + Ref(e);
        Add("IFCRELCONTAINS(" + GlobalId() + "," + Ref(owner_) + ",(),.F.,.F.," + Ref(storey) +
            ",(" + list + "),.BUILDINGSTOREYCONTAINER.,.F.)");
    }
    Add("IFCRELCONTAINS(" + GlobalId() + "," + Ref(owner_) + ",(),.F.,.F.," + Ref(building) + ",(" +
        storeys + "),.BUILDINGCONTAINER.,.F.)");

    std::ostringstream file;
    file << "ISO-10303-21;\nHEADER;\n"
         << "FILE_DESCRIPTION(('generated round-trip file, seed " << seed_ << "'),'2;1');\n"
         << "FILE_NAME('seed-" << seed_
         << ".ifc','2026-01-01T00:00:00',('test'),('test'),'generated','test','none');\n"
         << "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
         << records_.Text() << "ENDSEC;\nEND-ISO-10303-21;\n";
    return file.str();
}

}  // namespace

std::string RoundTripExtrusionFile(std::uint32_t seed, const ExtrusionFileKinds& kinds) {
    return FileWriter(seed, kinds).Write();
}
