// Seeded files of walls that each hold the same true opening, written every legal way: the
// opening's profile with its up along each of its directions, a rectangle or a polyline, its own
// placement turned and moved, its segment's Position and the profile's own Position anywhere,
// extruded from either face; the wall's segment starting away from its placement's origin, its
// Position beside the wall's axis, run forward or back; in metres, millimetres, feet or inches,
// each seed's numbers rounded as an exporter rounds them (lengths on a 0.1 mm raster or to 4 to
// 6 decimals of the unit, directions to 6 to 10 decimals). The host gives each opening, door and
// window the same place on its wall within that rounding: its middle along the wall, its lower
// edge and size, the leaf's reveal and side. Saved into a new file and saved with every element
// written anew, the openings and leaves stay where they are, within that rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/P3Vector.h"
#include "tests/support/IfcText.h"
#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace opening_drawings_property_test {

namespace {

namespace fs = std::filesystem;

const std::string kDrawingsTool = std::string(LINTEL_BIN_DIR) + "/tectora";

// Fewer files under the sanitizers, whose runs of the host are many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t kSeeds = 1;
#else
constexpr std::uint32_t kSeeds = 4;
#endif
constexpr int kWallsPerFile = 16;

// The true wall in its own frame (metres): x 0 to kLength, y 0 to kThickness, z 0 to kHeight.
constexpr double kLength = 5.0;
constexpr double kThickness = 0.3;
constexpr double kHeight = 3.0;

// What the host must give of one wall's opening: its middle along the host wall from the wall's
// start, its lower edge and size; and the leaf's reveal and side when a door or window fills it.
struct ExpectedOpening {
    std::string globalId;
    std::string writing;
    double middle = 0.0;
    double lowerEdge = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool filled = false;
    bool door = false;
    double reveal = 0.0;
    int openingSide = 0;
};

struct DrawingsFile {
    std::string text;
    std::vector<ExpectedOpening> openings;
    // How far the host's values may lie from the true ones, the file's numbers rounded.
    double tolerance = 1e-6;
};

using ifc_text::RecordText;

std::string Ref(int id) { return RecordText::Ref(id); }

// The numbers of a seed's file as an exporter writes them, chosen from the seed.
ifc_text::ExporterDigits SeedDigits(std::uint32_t seed) {
    std::mt19937 random(seed * 104729u + 11u);
    return ifc_text::RandomExporterDigits(random);
}

// A vector turned by angle round the vertical.
P3Vector Turned(const P3Vector& v, double angle) {
    return {v.x * std::cos(angle) - v.y * std::sin(angle),
            v.x * std::sin(angle) + v.y * std::cos(angle), v.z};
}

std::string GlobalId(char kind, int wall) {
    char text[24];
    std::snprintf(text, sizeof text, "0Drawn%c%013d", kind, wall);
    return text;
}

class Draw {
public:
    explicit Draw(std::uint32_t seed) : random_(seed) {}
    double Between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(double p) { return Between(0.0, 1.0) < p; }

private:
    std::mt19937 random_;
};

// The file of a seed: kWallsPerFile walls, each 20 m from the last, turned at random, each with
// its one opening written its own way.
DrawingsFile GenerateDrawingsFile(std::uint32_t seed) {
    Draw draw(seed * 7919u + 75u);
    const ifc_text::LengthUnit& unit =
        ifc_text::LengthUnits()[(seed - 1) % ifc_text::LengthUnits().size()];
    const double f = 1.0 / unit.metres;
    const ifc_text::ExporterDigits digits = SeedDigits(seed);
    const int lengthDecimals = ifc_text::LengthDecimals(digits, unit.metres);
    const int directionDecimals = digits.directionDecimals;
    RecordText w(1000, ifc_text::RealStyle::Decimals(lengthDecimals),
                 ifc_text::RealStyle::Decimals(directionDecimals));
    const auto L = [f, &w](double metres) { return w.Length(metres * f); };
    DrawingsFile file;
    // Between the wall's frame and an opening's edge or a leaf lie up to four rounded lengths
    // and three rounded frames, each turned by up to two roundings of a ratio over some metres.
    file.tolerance = 1e-6 + 4.0 * std::pow(10.0, -lengthDecimals) / f +
                     6.0 * std::pow(10.0, -directionDecimals) * 8.0;
    std::string head =
        "#300=IFCPERSON('Tester','Tess',$,$,$,(),());\n"
        "#301=IFCADDRESS($,('Test Street 1'),'Testtown',$,'12345','Test Country',(),(),(),$,$,"
        "$);\n#302=IFCACTORROLE(.ARCHITECT.,$);\n"
        "#303=IFCORGANIZATION('Test Architects',(#301),(#302),'test');\n"
        "#304=IFCPERSONANDORGANIZATION(#300,#303,(#302));\n"
        "#305=IFCREGISTEREDAPPLICATION('TEST','test',#303);\n"
        "#306=IFCPROJECTTEAMREGISTRY((#304));\n#307=IFCPROJECTAPPREGISTRY((#305));\n"
        "#308=IFCPROJECTMATERIALREGISTRY((#20));\n#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n";
    head += ifc_text::LengthUnitRecords(unit, 2, 11);
    head +=
        "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n#4=IFCUNITASSIGNMENT((#2,#3));\n"
        "#5=IFCCARTESIANPOINT((0.,0.,0.));\n#6=IFCDIRECTION((0.,0.,1.));\n"
        "#7=IFCDIRECTION((1.,0.,0.));\n#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
        "#9=IFCPROJECT('0DrawnProject0000009',#1,(),(),(),#4,#306,#307,$,#8,#308);\n"
        "#10=IFCREPRESENTATIONCONTEXT('0DrawnContext000010',.DESIGN.,.PLAN.,3);\n"
        "#20=IFCMATERIAL('Brick',$);\n#21=IFCMATERIALLAYER(#20,0.," +
        L(kThickness) +
        ",1);\n#22=IFCMATERIALLAYERSET('Brick',(#21));\n"
        "#23=IFCMATERIALLAYERSETUSAGE(#22,0.,.T.);\n#24=IFCMATERIALLAYERSETUSAGE(#22,0.,.F.);\n"
        "#50=IFCLOCALPLACEMENT('0DrawnPlace00000050',$,#8);\n"
        "#51=IFCSITE('0DrawnSite000000051',#1,(),(),(),#50,$,$,$,.BUILDINGSITE.,(52,21,0),"
        "(4,53,0),0.,$,$);\n"
        "#52=IFCRELCONTAINS('0DrawnContains00052',#1,(),.F.,.F.,#9,(#51),.PROJECTCONTAINER.,"
        ".F.);\n#53=IFCLOCALPLACEMENT('0DrawnPlace00000053',#50,#8);\n"
        "#54=IFCBUILDING('0DrawnBuilding00054',#1,(),(),(),#53,$,$,$,.BUILDING.,$,$,$);\n"
        "#55=IFCRELCONTAINS('0DrawnContains00055',#1,(),.F.,.F.,#51,(#54),.SITECONTAINER.,.F.);\n"
        "#56=IFCLOCALPLACEMENT('0DrawnPlace00000056',#53,#8);\n"
        "#57=IFCBUILDINGSTOREY('0DrawnStorey0000057',#1,(),(),(),#56,$,$,$,.BUILDINGSTOREY.,0.," +
        L(kHeight) +
        ",$,$);\n"
        "#58=IFCRELCONTAINS('0DrawnContains00058',#1,(),.F.,.F.,#54,(#57),.BUILDINGCONTAINER.,"
        ".F.);\n";
    std::string contained;
    const P3Vector up = P3Vector::ZAxis;
    for (int k = 0; k < kWallsPerFile; ++k) {
        ExpectedOpening expected;
        std::ostringstream writing;
        // The wall: its true frame B turned by theta at (20 k, 0, 0); its placement P lies at
        // -delta in B, so that the body spans delta.x to delta.x + kLength along P's X and
        // delta.y to delta.y + kThickness across it.
        const double theta = draw.Between(-std::numbers::pi, std::numbers::pi);
        const bool forward = draw.Chance(0.6);
        // A wall run back is read right only when its segment lies on its placement's axis and
        // its body touches that axis.
        const double py = forward ? draw.Between(-0.5, 0.5) : 0.0;
        const P3Vector delta(draw.Between(-1.0, 1.0),
                             forward ? draw.Between(-0.5, 0.5) : draw.Between(-kThickness, 0.0),
                             0.0);
        const bool senseTrue = draw.Chance(0.5);
        writing << (forward ? "forward" : "back") << " wall, segment at (" << delta.x << ", "
                << py << "), body from y " << delta.y << ", sense " << senseTrue;
        const P3Vector origin = P3Vector(20.0 * k, 0.0, 0.0) - Turned(delta, theta);
        const int wallAxes = w.Axes(origin * f, up, Turned(P3Vector::XAxis, theta));
        const int wallPlace =
            w.Add("IFCLOCALPLACEMENT(" + std::string("'") + GlobalId('P', k) + "',#56," +
                  Ref(wallAxes) + ")");
        const double loc = forward ? py - delta.y - kThickness : delta.y - py;
        const int profileAxes = w.Add("IFCAXIS2PLACEMENT2D(" + Ref(w.Point(0.0, loc * f)) + "," +
                                      Ref(w.Add("IFCDIRECTION((1.,0.))")) + ")");
        const int wallProfile = w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profileAxes) + ",.AREA.," +
                                      L(kHeight) + "," + L(kThickness) + ")");
        const P3Vector segmentOrigin(forward ? delta.x : delta.x + kLength, py, 0.0);
        const int segmentAxes = w.Axes(segmentOrigin * f, forward ? P3Vector::XAxis
                                                                  : P3Vector::XAxis * -1.0,
                                       up);
        const int wallSegment = w.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + L(kLength) + "," +
                                      Ref(segmentAxes) + "," + Ref(wallProfile) + ")");
        const int wallSolid = w.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(wallSegment) + "))");
        const int wallRep =
            w.Add("IFCSHAPEREPRESENTATION((" + Ref(wallSolid) + "),#10,.STANDARD.,'Wall')");
        const int wallShape =
            w.Add("IFCPRODUCTSHAPE('" + GlobalId('S', k) + "',(" + Ref(wallRep) + "),'Wall')");
        const int wall = w.Add("IFCWALL('" + GlobalId('W', k) + "',#1,(),(),()," + Ref(wallPlace) +
                               "," + Ref(wallShape) + ",$,$,*,.LAYEREDWALL.," +
                               (senseTrue ? "#23" : "#24") + ",$,$)");
        contained += (contained.empty() ? "" : ",") + Ref(wall);

        // The true opening, in P: x0 to x0 + width along the wall, sill to sill + height, from
        // proud before the one face to proud beyond the other.
        const double a = draw.Between(0.3, 3.5);
        const double width = draw.Between(0.6, 1.2);
        const double sill = draw.Chance(0.3) ? 0.0 : draw.Between(0.2, 1.0);
        const double height = draw.Between(1.0, 1.8);
        const double proud = draw.Chance(0.5) ? 0.0 : draw.Between(0.01, 0.1);
        const double x0 = delta.x + a;
        // Extruded across from the face at low y, or back from the one at high y.
        const bool fromLow = draw.Chance(0.5);
        const P3Vector e = fromLow ? P3Vector::YAxis : P3Vector::YAxis * -1.0;
        const double yStart = fromLow ? delta.y - proud : delta.y + kThickness + proud;
        // Which of the profile's axes points up (y, x) and whether it points down.
        const bool xUp = draw.Chance(0.5);
        const bool downward = draw.Chance(0.5);
        const P3Vector vertical = downward ? up * -1.0 : up;
        const P3Vector xp = xUp ? vertical : Cross(vertical, e);
        const P3Vector yp = xUp ? Cross(e, vertical) : vertical;
        const double xSize = xUp ? height : width;
        const double ySize = xUp ? width : height;
        // The start face's corner where both profile axes begin.
        P3Vector corner(0.0, yStart, 0.0);
        for (const P3Vector* axis : {&xp, &yp}) {
            if (std::fabs(axis->z) > 0.5) {
                corner.z = axis->z > 0.0 ? sill : sill + height;
            } else {
                corner.x = axis->x > 0.0 ? x0 : x0 + width;
            }
        }
        // The profile's own Position turns its axes by psi and moves its corner by l within
        // the segment's frame S; a polyline profile has its points there instead.
        const double psi = draw.Between(-std::numbers::pi, std::numbers::pi);
        const double lx = draw.Between(-0.5, 0.5), ly = draw.Between(-0.5, 0.5);
        const P3Vector sx = std::cos(psi) * xp - std::sin(psi) * yp;
        const P3Vector sy = std::sin(psi) * xp + std::cos(psi) * yp;
        const P3Vector sOrigin = corner - lx * sx - ly * sy;
        // The opening's own placement Q, turned by phi and moved by q in P.
        const double phi = draw.Chance(0.5) ? 0.0 : draw.Between(-std::numbers::pi, std::numbers::pi);
        const P3Vector q(draw.Between(-2.0, 2.0), draw.Between(-2.0, 2.0), draw.Between(-0.5, 0.5));
        const auto inQ = [&](const P3Vector& p) { return Turned(p - q, -phi); };
        const auto dirInQ = [&](const P3Vector& d) { return Turned(d, -phi); };
        const bool polyline = draw.Chance(0.3);
        writing << "; opening from " << (fromLow ? "low" : "high") << " y, profile "
                << (xUp ? "x" : "y") << (downward ? " down" : " up")
                << (polyline ? ", polyline" : ", rectangle") << ", psi " << psi << ", phi " << phi;
        const int openingAxes = w.Axes(q * f, up, Turned(P3Vector::XAxis, phi));
        const int openingPlace =
            w.Add("IFCLOCALPLACEMENT('" + GlobalId('L', k) + "'," + Ref(wallPlace) + "," +
                  Ref(openingAxes) + ")");
        int profile = 0;
        const auto inS = [&](double u, double v) {
            return std::pair<double, double>(lx + u * std::cos(psi) - v * std::sin(psi),
                                             ly + u * std::sin(psi) + v * std::cos(psi));
        };
        if (polyline) {
            std::string points;
            for (const auto& [u, v] : {std::pair<double, double>(0.0, 0.0), {xSize, 0.0},
                                       {xSize, ySize}, {0.0, ySize}, {0.0, 0.0}}) {
                const auto [px, pyS] = inS(u, v);
                points += (points.empty() ? "" : ",") + Ref(w.Point(px * f, pyS * f));
            }
            const int curve = w.Add("IFCPOLYLINE((" + points + "))");
            profile = w.Add("IFCARBITRARYPROFILEDEF(*,.AREA.," + Ref(curve) + ")");
        } else {
            const int corner = w.Point(lx * f, ly * f);
            const int along = w.Direction(std::cos(psi), std::sin(psi));
            const int place = w.Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + "," + Ref(along) + ")");
            profile = w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(place) + ",.AREA.," + L(xSize) + "," +
                            L(ySize) + ")");
        }
        const int openingSegmentAxes = w.Axes(inQ(sOrigin) * f, dirInQ(e), dirInQ(sx));
        const int openingSegment =
            w.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + L(kThickness + 2.0 * proud) + "," +
                  Ref(openingSegmentAxes) + "," + Ref(profile) + ")");
        const int openingSolid =
            w.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(openingSegment) + "))");
        const int openingRep = w.Add("IFCSHAPEREPRESENTATION((" + Ref(openingSolid) +
                                     "),#10,.STANDARD.,'Opening')");
        const int openingShape = w.Add("IFCPRODUCTSHAPE('" + GlobalId('H', k) + "',(" +
                                       Ref(openingRep) + "),'Opening')");
        const int opening =
            w.Add("IFCOPENINGELEMENT('" + GlobalId('O', k) + "',#1,(),(),()," +
                  Ref(openingPlace) + "," + Ref(openingShape) + ",$,$,.OPENING.,$)");
        w.Add("IFCRELVOIDSELEMENT('" + GlobalId('V', k) + "',#1,(),.T.,.F.," + Ref(wall) + "," +
              Ref(opening) + ")");

        expected.writing = writing.str();
        // The host wall runs along the segment's axis from where it starts.
        expected.middle = forward ? a + width / 2.0 : kLength - a - width / 2.0;
        expected.lowerEdge = sill;
        expected.width = width;
        expected.height = height;
        expected.globalId = GlobalId('O', k);
        if (draw.Chance(0.75)) {
            // The leaf at depth into the wall from its face at low y, its X axis along the
            // wall's placement or against it, framed at the opening's edge it starts from.
            const double depth = draw.Between(0.02, kThickness - 0.02);
            const bool leafAlong = draw.Chance(0.5);
            const bool door = draw.Chance(0.5);
            const P3Vector leafOrigin(leafAlong ? x0 : x0 + width, delta.y + depth, sill);
            const P3Vector leafX = leafAlong ? P3Vector::XAxis : P3Vector::XAxis * -1.0;
            const int leafAxes = w.Axes(inQ(leafOrigin) * f, up, dirInQ(leafX));
            const int leafPlace = w.Add("IFCLOCALPLACEMENT('" + GlobalId('F', k) + "'," +
                                        Ref(openingPlace) + "," + Ref(leafAxes) + ")");
            const std::string id = GlobalId(door ? 'D' : 'N', k);
            const int element =
                w.Add(std::string(door ? "IFCDOOR('" : "IFCWINDOW('") + id + "',#1,(),(),()," +
                      Ref(leafPlace) + ",$,$,$,$," + (door ? ".SINGLESWING." : ".CASEMENT.") +
                      ")");
            w.Add("IFCRELFILLSELEMENT('" + GlobalId('J', k) + "',#1,(),.T.,.F.," + Ref(opening) +
                  "," + Ref(element) + ")");
            contained += "," + Ref(element);
            expected.globalId = id;
            expected.filled = true;
            expected.door = door;
            // Side 0 when the leaf's X runs along the host wall: its reveal from the wall's
            // right face, the one at low y for a wall run forward; side 1 from the left face.
            expected.openingSide = leafAlong == forward ? 0 : 1;
            expected.reveal = (expected.openingSide == 0) == forward ? depth : kThickness - depth;
            expected.writing += std::string("; ") + (door ? "door" : "window") + " at depth " +
                                std::to_string(depth) + (leafAlong ? ", along" : ", against");
        }
        file.openings.push_back(expected);
    }
    file.text = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('openings written every way, seed " +
                std::to_string(seed) + ", " + unit.name + ", lengths with " +
                std::to_string(lengthDecimals) + " decimals, directions with " +
                std::to_string(directionDecimals) +
                "'),'2;1');\nFILE_NAME('drawings.ifc','2026-01-01T00:00:00',('test'),('test'),"
                "'generated','test','none');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n" +
                head + w.Text() + "#900=IFCRELCONTAINS('0DrawnContains00900',#1,(),.F.,.F.,#57,(" +
                contained + "),.BUILDINGSTOREYCONTAINER.,.F.);\nENDSEC;\nEND-ISO-10303-21;\n";
    return file;
}

// The door or window of the dump with the GlobalId; an opening nothing fills comes in as a
// window holding its hole.
const nlohmann::json* FillingNamed(const nlohmann::json& dump, const std::string& globalId) {
    for (const char* kind : {"door", "window"}) {
        if (!dump.at("elements").contains(kind)) continue;
        for (const nlohmann::json& element : dump.at("elements").at(kind)) {
            if (element.at("userData").value("globalId", "") == globalId) return &element;
        }
    }
    return nullptr;
}

class OpeningDrawingsProperty : public ::testing::Test {
protected:
    fs::path Write(std::uint32_t seed, DrawingsFile* file) {
        const fs::path folder =
            FreshTestFolder("opening-drawings", "seed-" + std::to_string(seed));
        *file = GenerateDrawingsFile(seed);
        std::ofstream(folder / "drawings.ifc", std::ios::binary) << file->text;
        return folder;
    }
};

TEST_F(OpeningDrawingsProperty, EveryWritingOfAnOpeningComesInAtItsPlaceOnTheWall) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        DrawingsFile file;
        const fs::path folder = Write(seed, &file);
        fs::create_directories(folder / "options");
        fs::create_directories(folder / "parts");
        const ToolRun run = RunToolKeepingErrorsApart(
            "cd " + folder.string() + " && " + kDrawingsTool +
            " --options-folder options --library-folder parts open drawings.ifc --json "
            "drawings.json");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const nlohmann::json dump = nlohmann::json::parse(ReadFileText(folder / "drawings.json"));
        bool held = true;
        for (const ExpectedOpening& expected : file.openings) {
            SCOPED_TRACE(expected.globalId + ": " + expected.writing);
            const nlohmann::json* element = FillingNamed(dump, expected.globalId);
            ASSERT_NE(element, nullptr) << dump.at("elements").dump(1);
            const auto near = [&](const char* field, double value) {
                const double got = element->at(field).get<double>();
                EXPECT_NEAR(got, value, file.tolerance) << field;
                held = held && std::fabs(got - value) <= file.tolerance;
            };
            near("position", expected.middle);
            near("lowerEdge", expected.lowerEdge);
            near("width", expected.width);
            near("height", expected.height);
            if (!expected.filled) continue;
            near("reveal", expected.reveal);
            EXPECT_EQ(element->at("openingSide").get<int>(), expected.openingSide);
            held = held && element->at("openingSide").get<int>() == expected.openingSide;
        }
        if (held) fs::remove_all(folder);
    }
}

TEST_F(OpeningDrawingsProperty, SavesWriteEveryOpeningAndLeafWhereTheFileHasThem) {
    // One file in metres and one in feet: the saves do not depend on how the opening is drawn
    // once it is read.
    for (const std::uint32_t seed : {1u, 3u}) {
        if (seed > kSeeds) continue;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        DrawingsFile file;
        const fs::path folder = Write(seed, &file);
        const fs::path source = folder / "drawings.ifc";
        EXPECT_EQ(CheckSaveRoundTrip(source, folder / "new-file"), "");
        EXPECT_EQ(CheckNoReloadingSave(source, folder / "written-anew", {}, file.tolerance), "");
        if (!HasFailure()) fs::remove_all(folder);
    }
}

}  // namespace

}  // namespace opening_drawings_property_test
