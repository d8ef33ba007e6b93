// DrawnBodies: a true body written every legal way, and the host body read back.
#include "tests/extrusions/DrawnBodies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace {

constexpr double kHalfTurn = 3.141592653589793;

// The rotations that carry the axes onto the axes: the six directions of z, each with the four
// x square to it.
BodyFrame AxisTurn(int which) {
    const P3Vector axes[6] = {P3Vector::XAxis, P3Vector::YAxis, P3Vector::ZAxis,
                              P3Vector::XAxis * -1.0, P3Vector::YAxis * -1.0,
                              P3Vector::ZAxis * -1.0};
    const P3Vector z = axes[(which / 4) % 6];
    std::vector<P3Vector> square;
    for (const P3Vector& a : axes) {
        if (std::fabs(Dot(a, z)) < 0.5) square.push_back(a);
    }
    return MakeFrame(P3Vector::Origin, z, square[static_cast<std::size_t>(which % 4)]);
}

P3Vector TurnedAbout(const P3Vector& v, const P3Vector& axis, int quarters) {
    P3Vector out = v;
    for (int k = 0; k < ((quarters % 4) + 4) % 4; ++k) out = Cross(axis, out);
    return out;
}

using ifc_text::RealStyle;
using ifc_text::RecordText;

// A style of the way's decimals; every digit with -1.
RealStyle StyleOf(int decimals) {
    return decimals < 0 ? RealStyle::Significant(17) : RealStyle::Decimals(decimals);
}

// The records of the body, written with the way's numbers.
class StepText : public RecordText {
public:
    explicit StepText(const DrawnWay& way)
        : RecordText(100, StyleOf(way.lengthDecimals), StyleOf(way.directionDecimals)) {}
    // The frame's axis placement, its origin in file units.
    int Placement(const BodyFrame& f, double unit) { return Axes(f.origin / unit, f.z, f.x); }
};

std::string Header(const ifc_text::LengthUnit& unit) {
    std::ostringstream text;
    text << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('drawn body'),'2;1');\n"
            "FILE_NAME('drawn.ifc','2026-01-01T00:00:00',('test'),('test'),'test','test','none');\n"
            "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
            "#300=IFCPERSON('Tester','Tess',$,$,$,(),());\n"
            "#301=IFCADDRESS($,('Street 1'),'Town',$,'12345','Country',(),(),(),$,$,$);\n"
            "#302=IFCACTORROLE(.ARCHITECT.,$);\n"
            "#303=IFCORGANIZATION('Test Architects',(#301),(#302),'Generated test');\n"
            "#304=IFCPERSONANDORGANIZATION(#300,#303,(#302));\n"
            "#305=IFCREGISTEREDAPPLICATION('TEST','Generated test',#303);\n"
            "#306=IFCPROJECTTEAMREGISTRY((#304));\n#307=IFCPROJECTAPPREGISTRY((#305));\n"
            "#308=IFCPROJECTMATERIALREGISTRY((#20));\n#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n";
    text << ifc_text::LengthUnitRecords(unit, 2, 11);
    text << "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n#4=IFCUNITASSIGNMENT((#2,#3));\n"
            "#5=IFCCARTESIANPOINT((0.,0.,0.));\n#6=IFCDIRECTION((0.,0.,1.));\n"
            "#7=IFCDIRECTION((1.,0.,0.));\n#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
            "#9=IFCPROJECT('0drProject0000000009',#1,(),(),(),#4,#306,#307,$,#8,#308);\n"
            "#10=IFCREPRESENTATIONCONTEXT('0drContext0000000010',.DESIGN.,.PLAN.,3);\n"
            "#20=IFCMATERIAL('Brick',$);\n"
            "#50=IFCLOCALPLACEMENT('0drPl000000000000050',$,#53);\n"
            "#51=IFCCARTESIANPOINT((0.,0.,0.));\n#53=IFCAXIS2PLACEMENT3D(#51,$,$);\n"
            "#54=IFCSITE('0drSite0000000000054',#1,(),(),(),#50,$,$,$,.BUILDINGSITE.,(52,21,0),"
            "(4,53,0),0.,$,$);\n"
            "#55=IFCRELCONTAINS('0drRc000000000000055',#1,(),.F.,.F.,#9,(#54),.PROJECTCONTAINER.,"
            ".F.);\n"
            "#56=IFCLOCALPLACEMENT('0drPl000000000000056',#50,#53);\n"
            "#57=IFCBUILDING('0drBld00000000000057',#1,(),(),(),#56,$,$,$,.BUILDING.,$,$,$);\n"
            "#58=IFCRELCONTAINS('0drRc000000000000058',#1,(),.F.,.F.,#54,(#57),.SITECONTAINER.,"
            ".F.);\n"
            "#59=IFCLOCALPLACEMENT('0drPl000000000000059',#56,#53);\n"
            "#60=IFCBUILDINGSTOREY('0drSt000000000000060',#1,(),(),(),#59,$,$,$,.BUILDINGSTOREY.,"
            "0.,3.,$,$);\n"
            "#61=IFCRELCONTAINS('0drRc000000000000061',#1,(),.F.,.F.,#57,(#60),"
            ".BUILDINGCONTAINER.,.F.);\n";
    return text.str();
}

// The product's placement in the world.
BodyFrame PlacementOf(const DrawnWay& way, const BodyFrame& segment) {
    if (way.placement == 1) return segment;
    if (way.placement == 2) {
        BodyFrame turn = AxisTurn(way.placementTurn);
        turn.origin = way.placementOrigin;
        return turn;
    }
    const P3Vector x(std::cos(way.placementAngle), std::sin(way.placementAngle), 0.0);
    return MakeFrame(way.placementOrigin, P3Vector::ZAxis, x);
}

// The products' records and relation around a shape.
std::string Product(BodyKind kind, const std::string& placement, const std::string& shape,
                    const std::string& usage) {
    switch (kind) {
        case BodyKind::kColumn:
            return "IFCCOLUMN('0drElement0000000001',#1,(),(),(),"
                   + placement + "," + shape + ",$,$,$,.SIMPLECOLUMN.,$,$)";
        case BodyKind::kBeam:
            return "IFCBEAM('0drElement0000000001',#1,(),(),(),"
                   + placement + "," + shape + ",$,$,$,.SIMPLEBEAM.,$,$)";
        case BodyKind::kFloor:
            return "IFCFLOOR('0drElement0000000001',#1,(),(),(),"
                   + placement + "," + shape + ",$,$,*,.SOLIDFLOOR.," + usage + ",$,$)";
        case BodyKind::kRoofSlab:
            return "IFCROOFSLAB('0drElement0000000001',#1,(),(),(),"
                   + placement + "," + shape + ",$,$,*,.SOLIDSLAB.," + usage + ",$,$)";
        case BodyKind::kBoxWall:
            return "IFCWALL('0drElement0000000001',#1,(),(),(),"
                   + placement + "," + shape + ",$,$,*,.LAYEREDWALL.," + usage + ",$,$)";
    }
    return "";
}

// The dump's points of a memo polygon, the placeholder and closing repeats left out.
std::vector<P3Vector> PolygonPoints(const nlohmann::json& element) {
    std::vector<P3Vector> points;
    if (!element.contains("memoData") || !element.at("memoData").contains("points")) {
        return points;
    }
    const nlohmann::json& list = element.at("memoData").at("points");
    for (std::size_t k = 1; k < list.size(); ++k) {
        const P3Vector p(list[k][0].get<double>(), list[k][1].get<double>(), 0.0);
        const bool seen = std::any_of(points.begin(), points.end(), [&](const P3Vector& q) {
            return (q - p).Length() < 1e-9;
        });
        if (!seen) points.push_back(p);
    }
    return points;
}

void AddPrism(const std::vector<P3Vector>& plan, double low, double high,
              std::vector<P3Vector>* corners) {
    for (const P3Vector& p : plan) {
        corners->push_back(P3Vector(p.x, p.y, low));
        corners->push_back(P3Vector(p.x, p.y, high));
    }
}

double Real(const nlohmann::json& element, const char* key) {
    return element.value(key, 0.0);
}

// The height over plan point p of the lower face of a roof with these fields.
double RoofLowerFace(const nlohmann::json& roof, const P3Vector& p) {
    const nlohmann::json& pivot = roof.at("pivot");
    const P3Vector begin(pivot[0].get<double>(), pivot[1].get<double>(), 0.0);
    P3Vector along = P3Vector(pivot[2].get<double>(), pivot[3].get<double>(), 0.0) - begin;
    along = along.Length() > 0.0 ? along / along.Length() : P3Vector::XAxis;
    const double left = Cross(along, p - begin).z;
    const double side = roof.value("rising", 1) != 0 ? 1.0 : -1.0;
    return Real(roof, "level") + std::tan(Real(roof, "slope")) * side * left;
}

}  // namespace

P3Vector BodyFrame::Local(const P3Vector& p) const {
    const P3Vector d = p - origin;
    return P3Vector(Dot(d, x), Dot(d, y), Dot(d, z));
}

BodyFrame BodyFrame::Local(const BodyFrame& f) const {
    BodyFrame local;
    local.origin = Local(f.origin);
    local.x = P3Vector(Dot(f.x, x), Dot(f.x, y), Dot(f.x, z));
    local.y = P3Vector(Dot(f.y, x), Dot(f.y, y), Dot(f.y, z));
    local.z = P3Vector(Dot(f.z, x), Dot(f.z, y), Dot(f.z, z));
    return local;
}

BodyFrame MakeFrame(const P3Vector& origin, const P3Vector& z, const P3Vector& x) {
    BodyFrame f;
    f.origin = origin;
    f.z = z.Normalized();
    f.x = (x - f.z * Dot(x, f.z)).Normalized();
    f.y = Cross(f.z, f.x);
    return f;
}

std::string DrawnWay::Describe() const {
    std::ostringstream text;
    text << (backward ? "backward" : "forward") << ", segment turn " << segmentTurn
         << ", profile turn " << profileTurn << (offsetInProfile ? ", offset in the profile" : "")
         << ", placement " << placement << " (turn " << placementTurn << ", angle "
         << placementAngle << "), unit " << ifc_text::LengthUnits()[unit].name;
    if (lengthDecimals >= 0) {
        text << ", lengths with " << lengthDecimals << " decimals, directions with "
             << directionDecimals;
    }
    return text.str();
}

double DrawnWay::Tolerance(double reach) const {
    const double lengthStep =
        lengthDecimals < 0 ? 0.0
                           : std::pow(10.0, -lengthDecimals) * ifc_text::LengthUnits()[unit].metres;
    const double turn = directionDecimals < 0 ? 0.0 : std::pow(10.0, -directionDecimals);
    // Between the world and a corner lie up to four rounded lengths (the placement's origin,
    // the segment's, the profile's and its sizes) and three rounded frames, each of which
    // turns by up to two roundings of a ratio.
    return 1e-6 + 2.0 * std::sqrt(3.0) * lengthStep + 6.0 * turn * reach;
}

DrawnWay WrittenIn(DrawnWay way, const ifc_text::ExporterDigits& digits) {
    way.lengthDecimals = ifc_text::LengthDecimals(digits, ifc_text::LengthUnits()[way.unit].metres);
    way.directionDecimals = digits.directionDecimals;
    return way;
}

DrawnWay RandomWay(std::mt19937& random) {
    DrawnWay way;
    way.backward = random() % 2 == 1;
    way.segmentTurn = static_cast<int>(random() % 4);
    way.profileTurn = static_cast<int>(random() % 4);
    way.offsetInProfile = random() % 2 == 1;
    way.placement = static_cast<int>(random() % 3);
    way.placementTurn = static_cast<int>(random() % 24);
    way.placementAngle = static_cast<double>(random() % 360) * kHalfTurn / 180.0;
    way.placementOrigin = P3Vector(static_cast<double>(random() % 2001) / 1000.0 - 1.0,
                                   static_cast<double>(random() % 2001) / 1000.0 - 1.0,
                                   static_cast<double>(random() % 1001) / 1000.0 - 0.5);
    way.unit = random() % ifc_text::LengthUnits().size();
    return way;
}

std::string DrawnBodyFile(const TrueBody& body, const DrawnWay& way) {
    const ifc_text::LengthUnit& unit = ifc_text::LengthUnits()[way.unit];
    const double u = unit.metres;
    StepText s(way);
    const BodyFrame& b = body.frame;
    int shape = 0;
    BodyFrame placementWorld;
    if (body.kind == BodyKind::kBoxWall) {
        // The box is the body in a frame whose axes lie along the body's edges.
        // The placement's axes run along the body's edges: the body's own, or turned onto
        // other edges of it; its origin anywhere.
        BodyFrame boxFrame = b;
        if (way.placement == 2) {
            const BodyFrame turn = AxisTurn(way.placementTurn);
            boxFrame = MakeFrame(b.origin, b.Direction(turn.z), b.Direction(turn.x));
        }
        boxFrame.origin = b.origin + way.placementOrigin;
        const P3Vector local[8] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                   {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
        P3Vector low(1e300, 1e300, 1e300);
        P3Vector high(-1e300, -1e300, -1e300);
        for (const P3Vector& c : local) {
            const P3Vector world =
                b.Point(P3Vector(c.x * body.size.x, c.y * body.size.y, c.z * body.size.z));
            const P3Vector p = boxFrame.Local(world);
            low.Set(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high.Set(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
        placementWorld = boxFrame;
        const P3Vector extent = high - low;
        const int corner = s.Point(low / u);
        const int box = s.Add("IFCBOUNDINGBOX(" + s.Ref(corner) + "," + s.Length(extent.x / u) +
                              "," + s.Length(extent.y / u) + "," + s.Length(extent.z / u) + ")");
        const int rep = s.Add("IFCSHAPEREPRESENTATION((" + s.Ref(box) +
                              "),#10,.BOUNDINGBOX.,'Wall')");
        shape = s.Add("IFCPRODUCTSHAPE('0drShape000000000001',(" + s.Ref(rep) + "),'Wall')");
    } else {
        // The segment's frame: on the near or the far face, its x turned in the profile's
        // plane, its origin at a corner of the profile or off it.
        const double depth = body.size.z;
        const P3Vector z = way.backward ? b.z * -1.0 : b.z;
        const P3Vector x = TurnedAbout(b.x, z, way.segmentTurn);
        P3Vector origin = way.backward ? b.origin + b.z * depth : b.origin;
        if (way.offsetInProfile) origin = origin + b.x * 0.37 - b.y * 0.21;
        BodyFrame segmentWorld = MakeFrame(origin, z, x);
        // The profile's rectangle in the segment's plane.
        P3Vector low(1e300, 1e300, 0.0);
        P3Vector high(-1e300, -1e300, 0.0);
        for (const P3Vector& c : {P3Vector(0, 0, 0), P3Vector(body.size.x, 0, 0),
                                  P3Vector(0, body.size.y, 0),
                                  P3Vector(body.size.x, body.size.y, 0)}) {
            const P3Vector p = segmentWorld.Local(b.Point(c) + (way.backward ? b.z * depth
                                                                               : P3Vector()));
            low.Set(std::min(low.x, p.x), std::min(low.y, p.y), 0.0);
            high.Set(std::max(high.x, p.x), std::max(high.y, p.y), 0.0);
        }
        // The profile's Position: its x turned by quarters, its origin at the rectangle's
        // corner from which the rectangle runs along its x and y.
        const P3Vector dir = TurnedAbout(P3Vector::XAxis, P3Vector::ZAxis, way.profileTurn);
        const P3Vector perp = Cross(P3Vector::ZAxis, dir);
        const P3Vector corners[4] = {low, P3Vector(high.x, low.y, 0.0), high,
                                     P3Vector(low.x, high.y, 0.0)};
        P3Vector start = corners[0];
        for (const P3Vector& c : corners) {
            bool first = true;
            for (const P3Vector& o : corners) {
                if (Dot(o - c, dir) < -1e-9 || Dot(o - c, perp) < -1e-9) first = false;
            }
            if (first) start = c;
        }
        const double xDim = std::fabs(Dot(high - low, dir));
        const double yDim = std::fabs(Dot(high - low, perp));
        if (!way.offsetInProfile) {
            // The segment's origin moves onto the profile's corner.
            segmentWorld.origin = segmentWorld.Point(start);
            start = P3Vector();
        }
        placementWorld = PlacementOf(way, segmentWorld);
        const BodyFrame segment = placementWorld.Local(segmentWorld);
        const int position = s.Placement(segment, u);
        const int p2 = s.Point(start.x / u, start.y / u);
        const int d2 = s.Direction(dir.x, dir.y);
        const int place2 = s.Add("IFCAXIS2PLACEMENT2D(" + s.Ref(p2) + "," + s.Ref(d2) + ")");
        const int profile = s.Add("IFCRECTANGLEPROFILEDEF(" + s.Ref(place2) + ",.AREA.," +
                                  s.Length(xDim / u) + "," + s.Length(yDim / u) + ")");
        const int seg = s.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + s.Length(depth / u) + "," +
                              s.Ref(position) + "," + s.Ref(profile) + ")");
        const int solid = s.Add("IFCATTDRIVENEXTRUDEDSOLID((" + s.Ref(seg) + "))");
        const int rep = s.Add("IFCSHAPEREPRESENTATION((" + s.Ref(solid) +
                              "),#10,.STANDARD.,'Body')");
        shape = s.Add("IFCPRODUCTSHAPE('0drShape000000000001',(" + s.Ref(rep) + "),'Body')");
    }
    const int axes = s.Placement(placementWorld, u);
    const int placement =
        s.Add("IFCLOCALPLACEMENT('0drPlacement00000001',#59," + s.Ref(axes) + ")");
    std::string usage = "$";
    if (body.kind == BodyKind::kFloor || body.kind == BodyKind::kRoofSlab ||
        body.kind == BodyKind::kBoxWall) {
        const double thickness = body.kind == BodyKind::kBoxWall ? body.size.y : body.size.z;
        const int layer = s.Add("IFCMATERIALLAYER(#20,0.," + s.Length(thickness / u) + ",1)");
        const int set = s.Add("IFCMATERIALLAYERSET('L',(" + s.Ref(layer) + "))");
        usage = s.Ref(s.Add("IFCMATERIALLAYERSETUSAGE(" + s.Ref(set) + ",0.,.T.)"));
    }
    const int product = s.Add(Product(body.kind, s.Ref(placement), s.Ref(shape), usage));
    s.Add("IFCRELCONTAINS('0drRelation000000001',#1,(),.F.,.F.,#60,(" + s.Ref(product) +
          "),.BUILDINGSTOREYCONTAINER.,.F.)");
    return Header(unit) + s.Text() + "ENDSEC;\nEND-ISO-10303-21;\n";
}

HostBody HostBodyOfDump(const nlohmann::json& dump) {
    HostBody body;
    const nlohmann::json& elements = dump.at("elements");
    const nlohmann::json* element = nullptr;
    for (const auto& [kind, list] : elements.items()) {
        for (const auto& e : list) {
            if (element != nullptr) return HostBody();
            element = &e;
            body.kind = kind;
        }
    }
    if (element == nullptr) return HostBody();
    const nlohmann::json& e = *element;
    if (body.kind == "wall") {
        const P3Vector begin(Real(e, "beginX"), Real(e, "beginY"), 0.0);
        const P3Vector end(Real(e, "endX"), Real(e, "endY"), 0.0);
        const P3Vector left = Cross(P3Vector::ZAxis, (end - begin).Normalized());
        const double t = Real(e, "thickness");
        const double o = Real(e, "offset");
        const int code = e.value("referenceCode", 0);
        // The faces across the line as the host lays them.
        double right = o - t;
        double leftFace = o;
        if (code == 0) {
            right = -o;
            leftFace = t - o;
        } else if (code == 1 || code == 3) {
            right = -t / 2;
            leftFace = t / 2;
        }
        const double base = Real(e, "baseOffset");
        AddPrism({begin + left * right, begin + left * leftFace, end + left * right,
                  end + left * leftFace},
                 base, base + Real(e, "height"), &body.corners);
    } else if (body.kind == "column") {
        const P3Vector centre(Real(e, "centreX"), Real(e, "centreY"), 0.0);
        const double angle = Real(e, "angle");
        const P3Vector u(std::cos(angle), std::sin(angle), 0.0);
        const P3Vector v = Cross(P3Vector::ZAxis, u);
        // The core's depth runs along the column's angle, its width across it.
        const double w = Real(e, "coreDepth") / 2;
        const double d = Real(e, "coreWidth") / 2;
        std::vector<P3Vector> plan;
        if (e.value("round", 0) != 0) {
            plan = {centre + P3Vector::XAxis * w, centre - P3Vector::XAxis * w,
                    centre + P3Vector::YAxis * w, centre - P3Vector::YAxis * w};
        } else {
            plan = {centre + u * w + v * d, centre + u * w - v * d, centre - u * w + v * d,
                    centre - u * w - v * d};
        }
        const double base = Real(e, "baseOffset");
        AddPrism(plan, base, base + Real(e, "height"), &body.corners);
    } else if (body.kind == "beam") {
        const P3Vector begin(Real(e, "beginX"), Real(e, "beginY"), 0.0);
        const P3Vector end(Real(e, "endX"), Real(e, "endY"), 0.0);
        const P3Vector left = Cross(P3Vector::ZAxis, (end - begin).Normalized());
        const double o = Real(e, "offset");
        const double w = Real(e, "width") / 2;
        const double top = Real(e, "level");
        AddPrism({begin + left * (o - w), begin + left * (o + w), end + left * (o - w),
                  end + left * (o + w)},
                 top - Real(e, "height"), top, &body.corners);
    } else if (body.kind == "slab") {
        const double top = Real(e, "level");
        AddPrism(PolygonPoints(e), top - Real(e, "thickness"), top, &body.corners);
    } else if (body.kind == "roof") {
        body.corners = PolygonPoints(e);
        for (const P3Vector& p : body.corners) body.roofLowerFace.push_back(RoofLowerFace(e, p));
        body.thickness = Real(e, "thickness");
    }
    return body;
}

HostBody ExpectedHostBody(const TrueBody& body) {
    static const char* const kKinds[] = {"column", "beam", "slab", "roof", "wall"};
    HostBody expected;
    expected.kind = kKinds[static_cast<int>(body.kind)];
    const BodyFrame& f = body.frame;
    const P3Vector& s = body.size;
    if (body.kind == BodyKind::kRoofSlab) {
        // The outline of the upper face in plan; the lower face's height over each point.
        for (const P3Vector& c : {P3Vector(0, 0, s.z), P3Vector(s.x, 0, s.z),
                                  P3Vector(s.x, s.y, s.z), P3Vector(0, s.y, s.z)}) {
            const P3Vector p = f.Point(c);
            expected.corners.push_back(P3Vector(p.x, p.y, 0.0));
            // The lower face through the frame's origin, normal f.z.
            const double height =
                f.origin.z - (f.z.x * (p.x - f.origin.x) + f.z.y * (p.y - f.origin.y)) / f.z.z;
            expected.roofLowerFace.push_back(height);
        }
        // The host measures a roof's thickness upright.
        expected.thickness = s.z / f.z.z;
        return expected;
    }
    for (int k = 0; k < 8; ++k) {
        expected.corners.push_back(
            f.Point(P3Vector((k & 1) ? s.x : 0.0, (k & 2) ? s.y : 0.0, (k & 4) ? s.z : 0.0)));
    }
    return expected;
}

std::string HostBodyDifference(const HostBody& expected, const HostBody& actual,
                               double tolerance) {
    if (expected.kind != actual.kind) {
        return "element kind " + actual.kind + ", expected " + expected.kind;
    }
    const auto text = [](const P3Vector& p) {
        std::ostringstream out;
        out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
        return out.str();
    };
    if (expected.corners.size() != actual.corners.size()) {
        return std::to_string(actual.corners.size()) + " corners, expected " +
               std::to_string(expected.corners.size());
    }
    for (std::size_t k = 0; k < expected.corners.size(); ++k) {
        const P3Vector& p = expected.corners[k];
        std::size_t match = actual.corners.size();
        for (std::size_t m = 0; m < actual.corners.size(); ++m) {
            if ((actual.corners[m] - p).Length() <= tolerance) match = m;
        }
        if (match == actual.corners.size()) {
            std::string all;
            for (const P3Vector& q : actual.corners) all += " " + text(q);
            return "no corner at " + text(p) + "; the host's:" + all;
        }
        if (!expected.roofLowerFace.empty() &&
            std::fabs(expected.roofLowerFace[k] - actual.roofLowerFace[match]) > tolerance) {
            return "lower face at " + text(p) + " " + std::to_string(actual.roofLowerFace[match]) +
                   ", expected " + std::to_string(expected.roofLowerFace[k]);
        }
    }
    if (std::fabs(expected.thickness - actual.thickness) > tolerance) {
        return "thickness " + std::to_string(actual.thickness) + ", expected " +
               std::to_string(expected.thickness);
    }
    return "";
}
