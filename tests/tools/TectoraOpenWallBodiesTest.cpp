// End-to-end runs of `tectora open` on straight walls whose one body the file draws in any of the
// ways a file may: swept forward or backward, along any axis of the wall's placement, its profile
// turned any way, its offsets held by the segment or the profile, in any length unit. The host
// wall fills the body the file draws; saves keep it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/tectora/ElementRecordFields.h"
#include "tests/support/IfcText.h"
#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace tectora_open_wall_bodies_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Distance(Vec a, Vec b) { return std::sqrt(Dot(a - b, a - b)); }

const Vec kUp{0, 0, 1};

// An upright box: from corner, length along `along` (horizontal, unit), thickness to its left,
// height up.
struct Box {
    Vec corner;
    Vec along{1, 0, 0};
    double length = 0.0, thickness = 0.0, height = 0.0;

    Vec Left() const { return Cross(kUp, along); }
    std::vector<Vec> Corners() const {
        std::vector<Vec> corners;
        for (double s : {0.0, length}) {
            for (double u : {0.0, thickness}) {
                for (double h : {0.0, height}) {
                    corners.push_back(corner + along * s + Left() * u + kUp * h);
                }
            }
        }
        return corners;
    }
};

// The body of a straight host wall of the dump (its storey's level added): the box between the
// faces its reference line and offset give.
Box HostWallBody(const nlohmann::json& dump, const nlohmann::json& wall) {
    double level = 0.0;
    for (const nlohmann::json& storey : dump.at("storeys")) {
        if (storey.at("index") == wall.at("storey")) level = storey.at("level").get<double>();
    }
    const Vec begin{wall.at("beginX").get<double>(), wall.at("beginY").get<double>(), 0.0};
    const Vec end{wall.at("endX").get<double>(), wall.at("endY").get<double>(), 0.0};
    Box box;
    box.length = Distance(begin, end);
    box.along = box.length > 0.0 ? (end - begin) * (1.0 / box.length) : Vec{1, 0, 0};
    box.thickness = wall.at("thickness").get<double>();
    box.height = wall.at("height").get<double>();
    const WallFaces faces = WallFacesOf(box.thickness, wall.at("offset").get<double>(),
                                        wall.at("referenceCode").get<std::int32_t>());
    box.corner = begin + box.Left() * faces.right +
                 Vec{0, 0, level + wall.at("baseOffset").get<double>()};
    return box;
}

// "" when the two boxes fill the same space (every corner of one on a corner of the other,
// within tolerance), else both described.
std::string BodyDifference(const Box& expected, const Box& actual, double tolerance) {
    const std::vector<Vec> have = actual.Corners();
    for (const Vec& corner : expected.Corners()) {
        const bool found = std::any_of(have.begin(), have.end(), [&](const Vec& c) {
            return Distance(c, corner) <= tolerance;
        });
        if (found) continue;
        char text[256];
        std::snprintf(text, sizeof text,
                      "corner (%.9f, %.9f, %.9f) missing; host wall from (%.9f, %.9f, %.9f) along "
                      "(%.6f, %.6f), %.9f x %.9f x %.9f",
                      corner.x, corner.y, corner.z, actual.corner.x, actual.corner.y,
                      actual.corner.z, actual.along.x, actual.along.y, actual.length,
                      actual.thickness, actual.height);
        return text;
    }
    return "";
}

// Opens the file; the dump, or null with the failure recorded.
nlohmann::json OpenDump(const fs::path& file, const fs::path& folder) {
    const fs::path json = folder / (file.stem().string() + ".json");
    const ToolRun run = RunToolKeepingErrorsApart(
        kTool + " open --library-folder '" + (folder / "parts").string() + "' --json '" +
        json.string() + "' '" + file.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    if (run.exitCode != 0) return nullptr;
    return nlohmann::json::parse(ReadFileText(json), nullptr, false);
}

const nlohmann::json* WallOf(const nlohmann::json& dump, const std::string& globalId) {
    if (!dump.is_object() || !dump.contains("elements") ||
        !dump.at("elements").contains("wall")) {
        return nullptr;
    }
    for (const nlohmann::json& wall : dump.at("elements").at("wall")) {
        if (wall.at("userData").at("globalId") == globalId) return &wall;
    }
    return nullptr;
}

}  // namespace

// Small files that draw one wall body, 5 long, 0.3 thick and 3 high from the storey, each in
// another way; the host wall fills the body the file draws.
TEST(TectoraOpenWallBodiesTest, EachFileGivesTheWallItsBody) {
    struct Case {
        const char* fixture;
        // The body's plan: x and y ranges.
        double x0, x1, y0, y1;
    };
    const Case cases[] = {
        {"wall-fwd-loc.ifc", 0, 5, -0.2, 0.1},
        {"wall-back-loc.ifc", 0, 5, -0.2, 0.1},
        {"wall-back-segy.ifc", 0, 5, -0.2, 0.1},
        {"wall-fwd-down.ifc", 0, 5, 0, 0.3},
        {"wall-back-down.ifc", 0, 5, 0, 0.3},
        {"wall-back-ly-0.5-sF.ifc", 0, 5, -0.5, -0.2},
        {"wall-back-ly-0.5-sT.ifc", 0, 5, -0.5, -0.2},
        {"wall-back-ly0.1-sF.ifc", 0, 5, 0.1, 0.4},
        {"wall-back-ly0.1-sT.ifc", 0, 5, 0.1, 0.4},
        {"wall-side-loc.ifc", 0.1, 0.4, 0, 5},
        {"wall-side-back.ifc", 0, 0.3, 0, 5},
    };
    const fs::path folder = FreshTestFolder("open-wall-bodies", "fixtures");
    const fs::path fixtures = fs::path(LINTEL_TEST_DIR) / "walls" / "fixtures";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const nlohmann::json dump = OpenDump(fixtures / c.fixture, folder);
        const nlohmann::json* wall = WallOf(dump, "0x5Wall0000000000116");
        ASSERT_NE(wall, nullptr) << dump.dump(1);
        EXPECT_NEAR(wall->at("baseOffset").get<double>(), 0.0, 1e-9);
        EXPECT_NEAR(wall->at("height").get<double>(), 3.0, 1e-9);
        EXPECT_NEAR(wall->at("thickness").get<double>(), 0.3, 1e-9);
        const Box host = HostWallBody(dump, *wall);
        EXPECT_NEAR(host.length, 5.0, 1e-9);
        // The body as an upright box running east or north.
        Box expected;
        const bool east = c.x1 - c.x0 > c.y1 - c.y0;
        expected.corner = east ? Vec{c.x0, c.y0, 0} : Vec{c.x1, c.y0, 0};
        expected.along = east ? Vec{1, 0, 0} : Vec{0, 1, 0};
        expected.length = 5.0;
        expected.thickness = 0.3;
        expected.height = 3.0;
        EXPECT_EQ(BodyDifference(expected, host, 1e-9), "");
    }
}

namespace {

// One upright body of a straight wall and the ways a file may draw it.
struct WallDrawing {
    // The sweep runs along the body (+1) or back from its far end (-1).
    int sweep = 1;
    // The profile's x edge: 0 up, 1 down, 2 to the left of the body, 3 to its right.
    int profileX = 0;
    // Quarter turns of the profile's position in the segment's plane.
    int profileTurns = 0;
    // The placement's X and Z among the body's axes (along, left, up, each either way).
    std::array<Vec, 2> placementXZ;
    // Where the placement's origin stands, from the body's corner.
    Vec placementOrigin;
    // The offsets of the profile from the segment's origin; none: the segment holds them.
    bool offsetsInProfile = false;
    Vec segmentShift;  // within the profile's plane, for offsets in the profile
};

using ifc_text::RecordText;

// Every number of the file with 15 significant digits.
const ifc_text::RealStyle kRealStyle = ifc_text::RealStyle::Significant(15);
std::string Real(double value) { return kRealStyle.Text(value); }
std::string Ref(int number) { return RecordText::Ref(number); }

// The wall's GlobalId of drawing k.
std::string WallId(int k) {
    char text[32];
    std::snprintf(text, sizeof text, "0FormWall0%010d", k);
    return text;
}

// A file of the bodies, each drawn its way: the storey at level 0, lengths in the unit. Each
// wall's instances are numbered from 1000 + 20 k.
std::string WallBodiesFile(const std::vector<std::pair<Box, WallDrawing>>& walls,
                           const ifc_text::LengthUnit& unit, bool layerSense) {
    const double f = 1.0 / unit.metres;
    std::string text =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('walls'),'2;1');\n"
        "FILE_NAME('walls.ifc','2026-01-01T00:00:00',('test'),('test'),'generated','test','none');"
        "\n"
        "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
        "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n" +
        ifc_text::LengthUnitRecords(unit, 2, 11) +
        "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n" +
        "#4=IFCUNITASSIGNMENT((#2,#3));\n"
        "#5=IFCCARTESIANPOINT((0.,0.,0.));\n#6=IFCDIRECTION((0.,0.,1.));\n"
        "#7=IFCDIRECTION((1.,0.,0.));\n#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
        "#300=IFCPERSON('Tester','Tess',$,$,$,(),());\n"
        "#301=IFCADDRESS($,('Test Street 1'),'Testtown',$,'12345','Test Country',(),(),"
        "('test@example.invalid'),$,$,$);\n"
        "#302=IFCACTORROLE(.ARCHITECT.,$);\n"
        "#303=IFCORGANIZATION('Test Architects',(#301),(#302),'Generated test');\n"
        "#304=IFCPERSONANDORGANIZATION(#300,#303,(#302));\n"
        "#305=IFCREGISTEREDAPPLICATION('TEST','Generated test',#303);\n"
        "#306=IFCPROJECTTEAMREGISTRY((#304));\n#307=IFCPROJECTAPPREGISTRY((#305));\n"
        "#308=IFCPROJECTMATERIALREGISTRY((#20));\n"
        "#9=IFCPROJECT('0orProject0000000009',#1,(),(),(),#4,#306,#307,$,#8,#308);\n"
        "#10=IFCREPRESENTATIONCONTEXT('0orContext0000000010',.DESIGN.,.PLAN.,3);\n"
        "#20=IFCMATERIAL('Brick',$);\n"
        "#50=IFCLOCALPLACEMENT('0x5Pl000000000000050',$,#53);\n"
        "#51=IFCCARTESIANPOINT((0.,0.,0.));\n#53=IFCAXIS2PLACEMENT3D(#51,$,$);\n"
        "#54=IFCSITE('0x5Site0000000000054',#1,(),(),(),#50,$,$,$,.BUILDINGSITE.,(52,21,0),"
        "(4,53,0),0.,$,$);\n"
        "#55=IFCRELCONTAINS('0x5Rc000000000000055',#1,(),.F.,.F.,#9,(#54),.PROJECTCONTAINER.,"
        ".F.);\n"
        "#56=IFCLOCALPLACEMENT('0x5Pl000000000000056',#50,#53);\n"
        "#57=IFCBUILDING('0x5Bld00000000000057',#1,(),(),(),#56,$,$,$,.BUILDING.,$,$,$);\n"
        "#58=IFCRELCONTAINS('0x5Rc000000000000058',#1,(),.F.,.F.,#54,(#57),.SITECONTAINER.,.F.);\n"
        "#59=IFCLOCALPLACEMENT('0x5Pl000000000000059',#56,#53);\n"
        "#60=IFCBUILDINGSTOREY('0x5St000000000000060',#1,(),(),(),#59,$,$,$,.BUILDINGSTOREY.,0.," +
        Real(3.0 * f) +
        ",$,$);\n"
        "#61=IFCRELCONTAINS('0x5Rc000000000000061',#1,(),.F.,.F.,#57,(#60),.BUILDINGCONTAINER.,"
        ".F.);\n";
    const double thickness = walls.empty() ? 0.0 : walls.front().first.thickness;
    text += "#113=IFCMATERIALLAYER(#20,0.," + Real(thickness * f) +
            ",1);\n#114=IFCMATERIALLAYERSET('L',(#113));\n#115=IFCMATERIALLAYERSETUSAGE(#114,0.," +
            (layerSense ? ".T." : ".F.") + ");\n";
    std::string contained;
    for (std::size_t k = 0; k < walls.size(); ++k) {
        const Box& box = walls[k].first;
        const WallDrawing& w = walls[k].second;
        const Vec along = box.along;
        const Vec left = box.Left();
        // The segment's frame in the world.
        const Vec zs = along * w.sweep;
        const Vec e1 = std::array<Vec, 4>{kUp, kUp * -1.0, left, left * -1.0}[w.profileX];
        const Vec e2 = Cross(zs, e1);
        const int rx = std::array<int, 4>{1, 0, -1, 0}[w.profileTurns];
        const int ry = std::array<int, 4>{0, 1, 0, -1}[w.profileTurns];
        const Vec xs = e1 * rx - e2 * ry;
        const Vec ys = e2 * rx + e1 * ry;
        const bool xUpright = w.profileX < 2;
        const double xDim = xUpright ? box.height : box.thickness;
        const double yDim = xUpright ? box.thickness : box.height;
        // The profile's corner: its edges start at the lower end of the body's span.
        const double start = w.sweep > 0 ? 0.0 : box.length;
        auto lowEnd = [&](Vec edge, Vec axis, double size) {
            return Dot(edge, axis) > 0.0 ? 0.0 : size;
        };
        const Vec q = box.corner + along * start + left * lowEnd(xUpright ? e2 : e1, left, box.thickness) +
                      kUp * lowEnd(xUpright ? e1 : e2, kUp, box.height);
        const Vec s = w.offsetsInProfile ? q + w.segmentShift : q;
        // The placement's frame in the world.
        const Vec xp = w.placementXZ[0];
        const Vec zp = w.placementXZ[1];
        const Vec yp = Cross(zp, xp);
        const Vec p0 = box.corner + w.placementOrigin;
        auto inPlacement = [&](Vec v) { return Vec{Dot(v, xp), Dot(v, yp), Dot(v, zp)}; };
        RecordText records(1000 + 20 * static_cast<int>(k), kRealStyle, kRealStyle);
        const int placementAxes = records.Axes(p0 * f, zp, xp);
        const int placement = records.Add("IFCLOCALPLACEMENT('0FormPl" + WallId(k).substr(7) +
                                          "',#59," + Ref(placementAxes) + ")");
        const int segmentAxes =
            records.Axes(inPlacement(s - p0) * f, inPlacement(zs), inPlacement(xs));
        const int profileCorner = records.Point(Dot(q - s, xs) * f, Dot(q - s, ys) * f);
        const int profileX = records.Direction(rx, ry);
        const int profileAxes =
            records.Add("IFCAXIS2PLACEMENT2D(" + Ref(profileCorner) + "," + Ref(profileX) + ")");
        const int profile = records.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profileAxes) + ",.AREA.," +
                                        Real(xDim * f) + "," + Real(yDim * f) + ")");
        const int segment = records.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + Real(box.length * f) +
                                        "," + Ref(segmentAxes) + "," + Ref(profile) + ")");
        const int solid = records.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
        const int representation =
            records.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + "),#10,.STANDARD.,'Wall')");
        const int shape = records.Add("IFCPRODUCTSHAPE('0FormSh" + WallId(k).substr(7) + "',(" +
                                      Ref(representation) + "),'Wall')");
        const int wall = records.Add("IFCWALL('" + WallId(k) + "',#1,(),(),()," + Ref(placement) +
                                     "," + Ref(shape) + ",$,$,*,.LAYEREDWALL.,#115,$,$)");
        text += records.Text();
        contained += (contained.empty() ? "" : ",") + Ref(wall);
    }
    text += "#117=IFCRELCONTAINS('0x5Rc000000000000117',#1,(),.F.,.F.,#60,(" + contained +
            "),.BUILDINGSTOREYCONTAINER.,.F.);\nENDSEC;\nEND-ISO-10303-21;\n";
    return text;
}

#ifdef LINTEL_SANITIZE
constexpr std::uint32_t kSeeds = 2;
#else
constexpr std::uint32_t kSeeds = 6;
#endif
// The saves run on every third seed: a seed's walls already hold drawings of every kind.
// Drawings of each seed's body; each stands in a plan cell of its own.
constexpr int kDrawings = 12;
constexpr double kCell = 40.0;

struct Seeded {
    explicit Seeded(std::uint32_t seed) : engine(seed) {}
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(engine);
    }
    int Integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    // Rounded to a hundredth of a millimetre, so that every unit writes it closely.
    double Length(double low, double high) { return std::round(Uniform(low, high) * 1e5) / 1e5; }
    std::mt19937 engine;
};

// The body of the seed, its corner at the origin: at a right angle or any angle in plan.
Box SeedBody(Seeded& random) {
    Box box;
    const double angles[] = {0.0, 90.0, 180.0, 270.0, 30.5, random.Uniform(0.0, 360.0)};
    const double angle = angles[random.Integer(0, 5)] * std::acos(-1.0) / 180.0;
    box.along = {std::cos(angle), std::sin(angle), 0.0};
    if (std::fabs(box.along.x) < 1e-15) box.along.x = 0.0;
    if (std::fabs(box.along.y) < 1e-15) box.along.y = 0.0;
    box.corner = {0.0, 0.0, random.Length(-1.0, 2.0)};
    box.length = random.Length(0.5, 12.0);
    box.thickness = random.Length(0.05, 0.5);
    box.height = random.Length(2.0, 5.0);
    return box;
}

WallDrawing SeedDrawing(Seeded& random, const Box& box) {
    WallDrawing w;
    w.sweep = random.Integer(0, 1) == 0 ? 1 : -1;
    w.profileX = random.Integer(0, 3);
    w.profileTurns = random.Integer(0, 3);
    // The placement's axes: X and Z two of the body's axes, either way.
    const Vec axes[] = {box.along, box.Left(), kUp};
    const int xAxis = random.Integer(0, 2);
    const int zAxis = (xAxis + random.Integer(1, 2)) % 3;
    w.placementXZ = {axes[xAxis] * (random.Integer(0, 1) == 0 ? 1.0 : -1.0),
                     axes[zAxis] * (random.Integer(0, 1) == 0 ? 1.0 : -1.0)};
    switch (random.Integer(0, 2)) {
        case 0:
            w.placementOrigin = {};
            break;
        case 1:
            w.placementOrigin = box.along * random.Length(-2.0, 2.0);
            break;
        default:
            w.placementOrigin = {random.Length(-2.0, 2.0), random.Length(-2.0, 2.0),
                                 random.Length(-1.0, 1.0)};
            break;
    }
    w.offsetsInProfile = random.Integer(0, 1) == 1;
    // A shift across the sweep: along the body's left and up.
    w.segmentShift = box.Left() * random.Length(-1.0, 1.0) + kUp * random.Length(-1.0, 1.0);
    return w;
}

}  // namespace

// Every seed draws one body in many ways, each as its own wall; each host wall fills the body
// (within 1e-6 m). Saved into a new file, into itself and writing every element anew, the walls
// reopen as they opened.
TEST(TectoraOpenWallBodiesTest, EveryDrawingOfABodyGivesTheSameHostWall) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Seeded random(seed);
        const Box body = SeedBody(random);
        const ifc_text::LengthUnit& unit = ifc_text::LengthUnits()[seed % 4];
        std::vector<std::pair<Box, WallDrawing>> walls;
        for (int k = 0; k < kDrawings; ++k) {
            Box placed = body;
            placed.corner = placed.corner + Vec{kCell * (k % 4), kCell * (k / 4), 0.0};
            walls.emplace_back(placed, SeedDrawing(random, placed));
        }
        const fs::path folder = FreshTestFolder("wall-bodies", "seed-" + std::to_string(seed));
        const fs::path file = folder / "walls.ifc";
        std::ofstream(file, std::ios::binary)
            << WallBodiesFile(walls, unit, random.Integer(0, 1) == 1);
        const nlohmann::json dump = OpenDump(file, folder);
        for (int k = 0; k < kDrawings; ++k) {
            SCOPED_TRACE("wall " + WallId(k) + " in " + file.string());
            const nlohmann::json* wall = WallOf(dump, WallId(k));
            ASSERT_NE(wall, nullptr);
            EXPECT_EQ(BodyDifference(walls[k].first, HostWallBody(dump, *wall), 1e-6), "");
        }
        if (::testing::Test::HasFailure()) return;
        if (seed % 3 != 1) continue;
        EXPECT_EQ(CheckSaveRoundTrip(file, folder / "saved"), "");
        EXPECT_EQ(CheckNoReloadingSave(file, folder / "written-anew"), "");
    }
}

}  // namespace tectora_open_wall_bodies_test
