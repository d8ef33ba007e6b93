// End-to-end "No Reloading" saves of spaces among walls: every physical boundary the file links to
// a wall is linked to that wall again, for rooms whose sides lie on the file's raster of the wall
// faces or within its rounding off them on either side, in straight and turned plans.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_boundary_links_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/boundaries/";
// The synchronize choice "No Reloading", then its confirmation.
const std::string kNoReloading = "32610 click 7\n32610 click 1\n";

#ifdef LINTEL_SANITIZE
constexpr std::uint32_t kSeeds = 4;
#else
constexpr std::uint32_t kSeeds = 24;
#endif

using Link = std::pair<std::string, std::string>;  // space GlobalId, wall GlobalId

// The references of a list attribute, "(#1,#2)" as its numbers.
std::vector<int> References(const std::string& list) {
    std::vector<int> numbers;
    for (std::size_t at = list.find('#'); at != std::string::npos; at = list.find('#', at + 1)) {
        numbers.push_back(std::atoi(list.c_str() + at + 1));
    }
    return numbers;
}

std::string RecordAttribute(const std::map<int, std::string>& records, int number,
                            std::size_t index) {
    const auto found = records.find(number);
    if (found == records.end()) return "";
    const std::vector<std::string> attributes = RecordAttributes(found->second);
    return index < attributes.size() ? attributes[index] : "";
}

// Every (space, wall) pair that a physical IfcSpaceBoundary of the space links through an
// IfcRelSeparatesSpaces of the wall.
std::set<Link> PhysicalLinks(const std::string& text) {
    const std::map<int, std::string> records = CanonicalRecords(text);
    std::map<int, std::string> spaceOfBoundary;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCSPACE") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        if (attributes.size() < 11) continue;
        for (const int boundary : References(attributes[10])) {
            spaceOfBoundary[boundary] = attributes[0];
        }
    }
    std::set<Link> links;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCRELSEPARATESSPACES") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        if (attributes.size() < 7) continue;
        const std::vector<int> wall = References(attributes[5]);
        if (wall.size() != 1) continue;
        for (const int boundary : References(attributes[6])) {
            const auto space = spaceOfBoundary.find(boundary);
            if (space == spaceOfBoundary.end()) continue;
            if (RecordAttribute(records, boundary, 9) != ".T.") continue;
            links.emplace(space->second, RecordAttribute(records, wall[0], 0));
        }
    }
    return links;
}

// The links of the source the written file lacks, one a line; "" when it has them all.
std::string LostLinks(const std::set<Link>& source, const std::set<Link>& written) {
    std::string lost;
    for (const Link& link : source) {
        if (!written.contains(link)) lost += "space " + link.first + ", wall " + link.second + "\n";
    }
    return lost;
}

// Opens the source in the folder and saves it "No Reloading" into out (the source itself for the
// held file); answers the tool's output when the run failed, else "".
std::string SaveWithoutReloading(const fs::path& folder, const std::string& source,
                                 const std::string& out) {
    std::ofstream(folder / "dialogs.txt") << kNoReloading;
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd " + folder.string() + " && " + kTool + " --dialogs dialogs.txt open " + source +
        " --library-folder library --options-folder options --save " + out + " --method 5");
    return run.exitCode == 0 ? "" : run.out + run.err;
}

// A straight or turned plan in millimetres: four outer walls joined end to start, a spine wall
// across them joined at its ends, and a room on either side of the spine, each side of a room
// along a wall face and linked to that wall by a physical boundary. Every point is written on a
// 0.1 mm raster and every direction with seven decimals; each room lies on the faces or one
// raster step off them.
class TurnedPlan {
public:
    explicit TurnedPlan(std::uint32_t seed) : random_(seed) {
        std::uniform_real_distribution<double> turn(0.0, 2.0 * std::numbers::pi);
        angle_ = turn(random_);
        origin_[0] = Draw(-200000, 200000) / 10.0;
        origin_[1] = Draw(-200000, 200000) / 10.0;
        width_ = 10.0 * Draw(600, 1200);
        depth_ = 10.0 * Draw(800, 1600);
        spine_ = 10.0 * Draw(300, static_cast<int>(depth_ / 10.0) - 300);
    }

    std::string Text() {
        text_ =
            "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('IFC 1.5.1 export'),'2;1');\n"
            "FILE_NAME('plan.ifc','2000-05-17T10:32:11',('A'),('B'),'Design Exporter 7.0',"
            "'Design 7.0','A');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n";
        owner_ = Ref(Add("IFCOWNERHISTORY(1,1,'EXP7',$,$)"));
        const int units =
            Add("IFCUNITASSIGNMENT((" + Ref(Add("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)")) +
                "," + Ref(Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)")) + "))");
        const std::string world = Ref(Placement3D(0.0, 0.0, 1.0, 0.0));
        const int project = Add("IFCPROJECT('" + Guid() + "'," + owner_ + ",(),(),()," +
                                Ref(units) + ",$,$,$," + world + ",$)");
        context_ = Ref(Add("IFCREPRESENTATIONCONTEXT('" + Guid() + "',.DESIGN.,.PLAN.,3)"));
        const std::string sitePlace = Ref(LocalPlacement("$", world));
        const int site = Add("IFCSITE('" + Guid() + "'," + owner_ + ",(),(),()," + sitePlace +
                             ",$,$,$,.BUILDINGSITE.,$,$,$,$,$)");
        Add("IFCRELCONTAINS('" + Guid() + "'," + owner_ + ",(),.F.,.F.," + Ref(project) + ",(" +
            Ref(site) + "),.PROJECTCONTAINER.,.F.)");
        const std::string buildingPlace = Ref(LocalPlacement(sitePlace, world));
        const int building = Add("IFCBUILDING('" + Guid() + "'," + owner_ + ",(),(),()," +
                                 buildingPlace + ",$,$,$,.BUILDING.,$,$,$)");
        Add("IFCRELCONTAINS('" + Guid() + "'," + owner_ + ",(),.F.,.F.," + Ref(site) + ",(" +
            Ref(building) + "),.SITECONTAINER.,.F.)");
        storeyPlace_ = Ref(LocalPlacement(buildingPlace, world));
        const int storey = Add("IFCBUILDINGSTOREY('" + Guid() + "'," + owner_ + ",(),(),()," +
                               storeyPlace_ + ",$,$,$,.BUILDINGSTOREY.,0.,3150.,$,$)");
        Add("IFCRELCONTAINS('" + Guid() + "'," + owner_ + ",(),.F.,.F.," + Ref(building) + ",(" +
            Ref(storey) + "),.BUILDINGCONTAINER.,.F.)");

        // The outer walls run counterclockwise with their bodies inside; the spine's body lies
        // above its line.
        const double w = width_;
        const double d = depth_;
        const int east = Wall(w, 0.0, 0.0, 1.0, d, kOuter);
        const int north = Wall(w, d, -1.0, 0.0, w, kOuter);
        const int west = Wall(0.0, d, 0.0, -1.0, d, kOuter);
        const int south = Wall(0.0, 0.0, 1.0, 0.0, w, kOuter);
        const int spine = Wall(0.0, spine_, 1.0, 0.0, w, kSpine);
        const int walls[] = {east, north, west, south};
        for (int k = 0; k < 4; ++k) Join(walls[k], walls[(k + 1) % 4], ".ATEND.", ".START.");
        Join(west, spine, ".ATPATH.", ".START.");
        Join(east, spine, ".ATPATH.", ".ATEND.");

        std::string contained;
        for (const int wall : {east, north, west, south, spine}) contained += Ref(wall) + ",";
        // Sides in order: along the room's x from its corner, then its y, then the far x and y.
        contained += Ref(Room(kOuter, kOuter, w - 2 * kOuter, spine_ - kOuter,
                              {{south, kOuter}, {east, kOuter}, {spine, 0.0}, {west, kOuter}}));
        contained +=
            "," + Ref(Room(kOuter, spine_ + kSpine, w - 2 * kOuter, d - kOuter - spine_ - kSpine,
                           {{spine, kSpine}, {east, kOuter}, {north, kOuter}, {west, kOuter}}));
        Add("IFCRELCONTAINS('" + Guid() + "'," + owner_ + ",(),.F.,.F.," + Ref(storey) + ",(" +
            contained + "),.BUILDINGSTOREYCONTAINER.,.F.)");
        return text_ + "ENDSEC;\nEND-ISO-10303-21;\n";
    }

    std::string Description() const {
        char text[160];
        std::snprintf(text, sizeof text, "turned %.4f rad at (%.1f, %.1f), %g x %g, spine at %g",
                      angle_, origin_[0], origin_[1], width_, depth_, spine_);
        return text + offsets_;
    }

private:
    static constexpr double kOuter = 250.0;
    static constexpr double kSpine = 240.0;
    static constexpr double kStep = 0.1;
    static constexpr double kHeight = 2930.0;

    // A room side's wall and the face it lies along: at offset to the left of the wall's line.
    struct Face {
        int wall;
        double offset;
    };
    // A wall's line as written: its start and its unit direction.
    struct WrittenLine {
        double x, y, dx, dy;
    };

    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string Guid() {
        static const char kAlphabet[] =
            "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
        std::string id;
        for (int k = 0; k < 20; ++k) id += kAlphabet[Draw(0, 63)];
        return id;
    }

    int Add(const std::string& record) {
        text_ += "#" + std::to_string(++count_) + "=" + record + ";\n";
        return count_;
    }
    static std::string Ref(int number) { return "#" + std::to_string(number); }

    // A value on the raster, and a direction's ratio with seven decimals.
    static std::string Real(double value, const char* format = "%.1f") {
        char text[40];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }
    static double OnRaster(double value) { return std::round(value / kStep) * kStep; }

    // The plan point (x, y) where the file writes it.
    void Place(double x, double y, double* worldX, double* worldY) const {
        *worldX = OnRaster(origin_[0] + x * std::cos(angle_) - y * std::sin(angle_));
        *worldY = OnRaster(origin_[1] + x * std::sin(angle_) + y * std::cos(angle_));
    }
    std::string Direction(double x, double y) const {
        return "IFCDIRECTION((" + Real(x, "%.7f") + "," + Real(y, "%.7f") + ",0.0000000))";
    }
    int Placement3D(double x, double y, double dx, double dy) {
        const int point = Add("IFCCARTESIANPOINT((" + Real(x) + "," + Real(y) + ",0.0))");
        const int axis = Add("IFCDIRECTION((0.0000000,0.0000000,1.0000000))");
        return Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(axis) + "," +
                   Ref(Add(Direction(dx, dy))) + ")");
    }
    int LocalPlacement(const std::string& relativeTo, const std::string& placement) {
        return Add("IFCLOCALPLACEMENT('" + Guid() + "'," + relativeTo + "," + placement + ")");
    }
    // The turned direction of the plan's (dx, dy).
    void Turned(double dx, double dy, double* x, double* y) const {
        *x = dx * std::cos(angle_) - dy * std::sin(angle_);
        *y = dx * std::sin(angle_) + dy * std::cos(angle_);
    }

    // A segment of length along its placement's x, over a rectangle from (0, -thickness).
    int Segment(double length, double sizeX, double sizeY, double fromY, bool alongX) {
        const int point = Add("IFCCARTESIANPOINT((0.0,0.0,0.0))");
        const int axis = Add(alongX ? "IFCDIRECTION((1.0000000,0.0000000,0.0000000))"
                                    : "IFCDIRECTION((0.0000000,0.0000000,1.0000000))");
        const int reference = Add(alongX ? "IFCDIRECTION((0.0000000,0.0000000,1.0000000))"
                                         : "IFCDIRECTION((1.0000000,0.0000000,0.0000000))");
        const int frame =
            Add("IFCAXIS2PLACEMENT3D(" + Ref(point) + "," + Ref(axis) + "," + Ref(reference) + ")");
        const int corner = Add("IFCCARTESIANPOINT((0.0," + Real(fromY) + "))");
        const int position = Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + "," +
                                 Ref(Add("IFCDIRECTION((1.0000000,0.0000000))")) + ")");
        const int profile = Add("IFCRECTANGLEPROFILEDEF(" + Ref(position) + ",.AREA.," +
                                Real(sizeX) + "," + Real(sizeY) + ")");
        return Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + Real(length) + "," + Ref(frame) + "," +
                   Ref(profile) + ")");
    }
    int Shape(int segment, const char* kind) {
        const int solid = Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
        const int representation = Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + ")," + context_ +
                                       ",.STANDARD.,'" + kind + "')");
        return Add("IFCPRODUCTSHAPE('" + Guid() + "',(" + Ref(representation) + "),'" + kind +
                   "')");
    }

    // A wall from the plan point (x, y) along (dx, dy), its body to the left of that line.
    int Wall(double x, double y, double dx, double dy, double length, double thickness) {
        double worldX = 0.0;
        double worldY = 0.0;
        double alongX = 0.0;
        double alongY = 0.0;
        Place(x, y, &worldX, &worldY);
        Turned(dx, dy, &alongX, &alongY);
        alongX = std::stod(Real(alongX, "%.7f"));
        alongY = std::stod(Real(alongY, "%.7f"));
        const double unit = std::hypot(alongX, alongY);
        const WrittenLine line{worldX, worldY, alongX / unit, alongY / unit};
        const int place =
            LocalPlacement(storeyPlace_, Ref(Placement3D(worldX, worldY, alongX, alongY)));
        const int shape = Shape(Segment(length, kHeight, thickness, -thickness, true), "Wall");
        const int layer = Add("IFCMATERIALLAYER(" + Ref(Add("IFCMATERIAL('Brick',$)")) + ",0.0," +
                              Real(thickness) + ",1)");
        const int set = Add("IFCMATERIALLAYERSET('Layers',(" + Ref(layer) + "))");
        const int usage = Add("IFCMATERIALLAYERSETUSAGE(" + Ref(set) + ",0.,.T.)");
        const int wall = Add("IFCWALL('" + Guid() + "'," + owner_ + ",(),(),()," + Ref(place) +
                             "," + Ref(shape) + ",$,$,*,.LAYEREDWALL.," + Ref(usage) + ",$,$)");
        lines_[wall] = line;
        return wall;
    }
    void Join(int from, int to, const char* fromEnd, const char* toEnd) {
        Add("IFCRELCONNECTSPATHELEMENTS('" + Guid() + "'," + owner_ + ",(),.F.,.F.,$," + Ref(from) +
            "," + Ref(to) + ",(),()," + fromEnd + "," + toEnd + ")");
    }

    // The largest distance of the written room's corners from where the faces of their two
    // sides meet.
    double FarthestFromFaces(double cornerX, double cornerY, double sizeX, double sizeY,
                             const std::vector<Face>& faces) {
        const WrittenLine along = Along();
        const double offsets[4][2] = {{0, 0}, {sizeX, 0}, {sizeX, sizeY}, {0, sizeY}};
        auto fromFace = [&](const Face& face, double x, double y) {
            const WrittenLine& line = lines_[face.wall];
            return std::fabs((y - line.y) * line.dx - (x - line.x) * line.dy - face.offset);
        };
        double farthest = 0.0;
        for (std::size_t k = 0; k < 4; ++k) {
            const double x = cornerX + offsets[k][0] * along.dx - offsets[k][1] * along.dy;
            const double y = cornerY + offsets[k][0] * along.dy + offsets[k][1] * along.dx;
            farthest = std::max(
                farthest, std::hypot(fromFace(faces[(k + 3) % 4], x, y), fromFace(faces[k], x, y)));
        }
        return farthest;
    }

    // The plan's x as written.
    WrittenLine Along() const {
        double ux = 0.0;
        double uy = 0.0;
        Turned(1.0, 0.0, &ux, &uy);
        return {0.0, 0.0, std::stod(Real(ux, "%.7f")), std::stod(Real(uy, "%.7f"))};
    }

    // A room with its corner at the plan point (x, y), on the raster point nearest to it or one
    // raster step off that along either axis, as drawn; a draw that leaves a corner too far from
    // its faces' corner to touch it at the raster gives way to the next, the nearest of all when
    // none is near enough. Each side gets a physical boundary linked to the wall of its face.
    int Room(double x, double y, double sizeX, double sizeY, const std::vector<Face>& faces) {
        constexpr double kNearEnough = 1.3 * kStep;  // within the raster's diagonal of 0.14 mm
        double cornerX = 0.0;
        double cornerY = 0.0;
        Place(x, y, &cornerX, &cornerY);
        const double moves[5][2] = {{0, 0}, {kStep, 0}, {-kStep, 0}, {0, kStep}, {0, -kStep}};
        const int drawn = Draw(0, 4);
        int move = drawn;
        double nearest = INFINITY;
        for (int tried = 0; tried < 5; ++tried) {
            const int candidate = (drawn + tried) % 5;
            const double farthest = FarthestFromFaces(
                cornerX + moves[candidate][0], cornerY + moves[candidate][1], sizeX, sizeY, faces);
            if (farthest < nearest) {
                nearest = farthest;
                move = candidate;
            }
            if (farthest < kNearEnough) {
                move = candidate;
                break;
            }
        }
        cornerX += moves[move][0];
        cornerY += moves[move][1];
        offsets_ += ", room moved by (" + Real(moves[move][0]) + ", " + Real(moves[move][1]) + ")";
        const WrittenLine along = Along();
        const double ux = along.dx;
        const double uy = along.dy;
        const std::string place =
            Ref(LocalPlacement(storeyPlace_, Ref(Placement3D(cornerX, cornerY, ux, uy))));
        const int shape = Shape(Segment(kHeight, sizeX, sizeY, 0.0, false), "Space");
        std::string list;
        for (const Face& face : faces) {
            const int boundary = Add("IFCSPACEBOUNDARY('" + Guid() + "'," + owner_ + ",(),(),()," +
                                     place + ",$,$,$,.T.,$)");
            Add("IFCRELSEPARATESSPACES('" + Guid() + "'," + owner_ + ",(),.F.,.F.," +
                Ref(face.wall) + ",(" + Ref(boundary) + "))");
            list += (list.empty() ? "" : ",") + Ref(boundary);
        }
        const int space = Add("IFCSPACE('" + Guid() + "'," + owner_ + ",(),(),()," + place + "," +
                              Ref(shape) + ",$,$,.OCCUPIED.,(" + list + ")," +
                              Real(2.0 * (sizeX + sizeY)) + "," + Real(sizeX * sizeY / 1e6) + "," +
                              Real(sizeX * sizeY * kHeight / 1e9) + "," + Real(kHeight) + ")");
        return space;
    }

    std::mt19937 random_;
    double angle_ = 0.0;
    double origin_[2] = {0.0, 0.0};
    double width_ = 0.0;
    double depth_ = 0.0;
    double spine_ = 0.0;
    std::string text_;
    int count_ = 0;
    std::string owner_;
    std::string context_;
    std::string storeyPlace_;
    std::string offsets_;
    std::map<int, WrittenLine> lines_;
};

}  // namespace

TEST(TectoraSaveBoundaryLinksTest, KeepsEveryPhysicalBoundaryOfTheFile) {
    struct Case {
        const char* file;
        bool intoHeldFile;
        // The point of the thick wall of the foot file written in place of its own, or nullptr.
        const char* wallPoint = nullptr;
        // Whether the rooms' sides along that wall touch its face, so that they keep their links.
        bool touches = true;
    };
    // A plan turned by 45 degrees whose spine ends at the room's corners within the raster; a
    // straight plan with the room on the wall faces, and the same room one raster step off them.
    // A plan in feet turned by 30 degrees and written with four decimals (a step of 1e-4 ft):
    // the two rooms' sides along its thick wall lie 1.8 and 1.7 steps (0.05 mm) inside that wall's
    // body, their other sides 0.05 steps off the thin wall's face. A side and a face are
    // placed through three rounded points (each room's placement, the wall's and the corner of its
    // body), each up to half a step's diagonal off, so they touch within 2.12 steps on either side
    // of the face. The thick wall moved puts the first room's side 0.5, 1.5 and 2.5 steps inside
    // its body and outside it (the second room's 0.13 steps farther out): at 0.5 and 1.5 steps
    // both rooms keep their links to it, at 2.5 steps, beyond any rounding of the three, they
    // lose them and keep those to the thin wall.
    const Case cases[] = {
        {"turned-45-four-walls.ifc", false},
        {"turned-45-four-walls.ifc", true},
        {"room-on-raster.ifc", false},
        {"room-on-raster.ifc", true},
        {"room-one-step-off.ifc", false},
        {"room-one-step-off.ifc", true},
        {"room-side-inside-wall-feet.ifc", false},
        {"room-side-inside-wall-feet.ifc", true},
        {"room-side-inside-wall-feet.ifc", false, "20.6090,64.3676", false},  // 2.5 inside
        {"room-side-inside-wall-feet.ifc", false, "20.6088,64.3676"},         // 1.5 inside
        {"room-side-inside-wall-feet.ifc", false, "20.6093,64.3680"},         // 0.5 inside
        {"room-side-inside-wall-feet.ifc", false, "20.6110,64.3691"},         // 0.5 outside
        {"room-side-inside-wall-feet.ifc", false, "20.6108,64.3691"},         // 1.5 outside
        {"room-side-inside-wall-feet.ifc", false, "20.6106,64.3691", false},  // 2.5 outside
    };
    const std::string kThickWallPoint = "20.6099,64.3682";
    const std::string kThickWall = "'BKjbO6vUSs$WyolV2CgL'";  // as the record writes it
    for (const Case& c : cases) {
        const std::string road = c.intoHeldFile ? "held file" : "new file";
        const std::string wallPoint = c.wallPoint != nullptr ? c.wallPoint : kThickWallPoint;
        SCOPED_TRACE(std::string(c.file) + " into the " + road +
                     (c.wallPoint != nullptr ? ", the thick wall at " + wallPoint : ""));
        const fs::path folder =
            FreshTestFolder("tectora-boundary-links",
                            FixtureCaseName(c.file) + (c.intoHeldFile ? "-held" : "-new") +
                                (c.wallPoint != nullptr ? "-" + wallPoint : ""));
        std::string text = ReadTextWithoutCr(kFixtures + c.file);
        if (c.wallPoint != nullptr) {
            const std::size_t at = text.find(kThickWallPoint);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, kThickWallPoint.size(), wallPoint);
        }
        std::ofstream(folder / "source.ifc", std::ios::binary) << text;
        const std::string out = c.intoHeldFile ? "source.ifc" : "out.ifc";
        const std::set<Link> source = PhysicalLinks(text);
        ASSERT_FALSE(source.empty());
        std::string lost;
        for (const Link& link : source) {
            if (!c.touches && link.second == kThickWall) lost += LostLinks({link}, {});
        }
        ASSERT_EQ(SaveWithoutReloading(folder, "source.ifc", out), "");
        EXPECT_EQ(LostLinks(source, PhysicalLinks(ReadTextWithoutCr(folder / out))), lost);
    }
}

TEST(TectoraSaveBoundaryLinksTest, KeepsThePhysicalBoundariesOfTurnedPlans) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        TurnedPlan plan(seed);
        const std::string text = plan.Text();
        const bool intoHeldFile = seed % 2 == 0;
        const fs::path folder =
            FreshTestFolder("tectora-boundary-links", "seed-" + std::to_string(seed));
        SCOPED_TRACE("seed " + std::to_string(seed) + " (" + plan.Description() + ") into the " +
                     (intoHeldFile ? "held file" : "new file") + ", files in " + folder.string());
        std::ofstream(folder / "plan.ifc", std::ios::binary) << text;
        const std::set<Link> source = PhysicalLinks(text);
        ASSERT_EQ(source.size(), 8u);
        const std::string out = intoHeldFile ? "plan.ifc" : "out.ifc";
        if (intoHeldFile) fs::copy_file(folder / "plan.ifc", folder / "source.ifc");
        ASSERT_EQ(SaveWithoutReloading(folder, "plan.ifc", out), "");
        EXPECT_EQ(LostLinks(source, PhysicalLinks(ReadTextWithoutCr(folder / out))), "");
    }
}

}  // namespace tectora_save_boundary_links_test
