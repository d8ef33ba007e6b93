// End-to-end opens of straight and curved walls over the reference lines a file's solid can give
// them (at a face or centred, on the wall's face or within the body): the host's wall, read
// back from the dump, has its body, and a straight wall its outline among the walls, between
// the faces the file's solid has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/HostModelBodies.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostWallRelations.h"
#include "platform/host/TectoraHost.h"
#include "tests/support/IfcText.h"
#include "tests/tools/ToolRun.h"

namespace wall_faces_table_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
constexpr double kPi = std::numbers::pi;
constexpr double kThickness = 0.3;
constexpr double kHeight = 3.0;
// A curved wall's faces lie at these radii (metres) round its axis.
constexpr double kInnerRadius = 4.7;
constexpr double kOuterRadius = 5.0;
// Each wall stands this far (millimetres) along Y from the one before.
constexpr double kSpacing = 20000.0;

enum class Sweep { Straight, Counterclockwise, Clockwise };

// One wall of the file: its layer sense and where its reference line lies, given as the
// distance of the wall's left face from the line (the face farther along the line's left normal;
// from the segment origin for a curved wall), and the host reference code and offset the open
// makes of it.
struct FaceCase {
    const char* name;
    Sweep run;
    bool sense;   // the layer set usage's sense: TRUE lays the body to the line's right
    double left;  // metres
    int code;     // what the open makes of it
    double offset;
};

using ifc_text::RecordText;

std::string Ref(int number) { return RecordText::Ref(number); }

double WallY(std::size_t k) { return kSpacing * static_cast<double>(k); }

// Where a curved wall's profile starts along its segment's X (towards the axis): its origin lies
// `left` inside from the face the arc turns towards, counterclockwise the inner face.
double ProfileX(const FaceCase& c) {
    return c.run == Sweep::Counterclockwise ? 1000.0 * (c.left - kThickness) : -1000.0 * c.left;
}

// The axis's X in the wall's frame: the outer face lies kOuterRadius from it.
double AxisX(const FaceCase& c) { return ProfileX(c) + 1000.0 * kOuterRadius; }

// The file: one storey of the walls, each placed at (0, WallY(k)); a straight wall extruded
// 4000 along X over a profile 3000 up and 300 across, a curved one revolved a quarter turn about
// an upward axis.
std::string FacesFile(const std::vector<FaceCase>& cases) {
    std::ostringstream out;
    out << "ISO-10303-21;\nHEADER;\n"
           "FILE_DESCRIPTION(('walls over the reference lines their solids give'),'2;1');\n"
           "FILE_NAME('wall-faces.ifc','2026-01-01T00:00:00',('test'),('test'),'test','test',"
           "'none');\nFILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
           "#300=IFCPERSON('Tester','Tess',$,$,$,(),());\n"
           "#301=IFCADDRESS($,('Test Street 1'),'Testtown',$,'12345','Test Country',(),(),(),$,"
           "$,$);\n"
           "#302=IFCACTORROLE(.ARCHITECT.,$);\n"
           "#303=IFCORGANIZATION('Test Architects',(#301),(#302),'test');\n"
           "#304=IFCPERSONANDORGANIZATION(#300,#303,(#302));\n"
           "#305=IFCREGISTEREDAPPLICATION('TEST','test',#303);\n"
           "#306=IFCPROJECTTEAMREGISTRY((#304));\n"
           "#307=IFCPROJECTAPPREGISTRY((#305));\n"
           "#308=IFCPROJECTMATERIALREGISTRY((#20));\n"
           "#1=IFCOWNERHISTORY(1,1,'TEST',$,$);\n"
           "#2=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
           "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
           "#4=IFCUNITASSIGNMENT((#2,#3));\n"
           "#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
           "#6=IFCDIRECTION((0.,0.,1.));\n"
           "#7=IFCDIRECTION((1.,0.,0.));\n"
           "#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
           "#9=IFCPROJECT('0FacesProject000009',#1,(),(),(),#4,#306,#307,$,#8,#308);\n"
           "#10=IFCREPRESENTATIONCONTEXT('0FacesContext0000010',.DESIGN.,.PLAN.,3);\n"
           "#11=IFCLOCALPLACEMENT('0FacesPlace000000011',$,#8);\n"
           "#12=IFCSITE('0FacesSite0000000012',#1,(),(),(),#11,$,$,$,.BUILDINGSITE.,(52,21,0),"
           "(4,53,0),0.,$,$);\n"
           "#13=IFCLOCALPLACEMENT('0FacesPlace000000013',#12,#8);\n"
           "#14=IFCBUILDING('0FacesBuilding000014',#1,(),(),(),#13,$,$,$,.BUILDING.,$,$,$);\n"
           "#15=IFCLOCALPLACEMENT('0FacesPlace000000015',#14,#8);\n"
           "#16=IFCBUILDINGSTOREY('0FacesStorey00000016',#1,(),(),(),#15,$,$,$,"
           ".BUILDINGSTOREY.,0.,3000.,$,$);\n"
           "#17=IFCRELCONTAINS('0FacesContains000017',#1,(),.F.,.F.,#9,(#12),"
           ".PROJECTCONTAINER.,.F.);\n"
           "#18=IFCRELCONTAINS('0FacesContains000018',#1,(),.F.,.F.,#12,(#14),"
           ".SITECONTAINER.,.F.);\n"
           "#19=IFCRELCONTAINS('0FacesContains000019',#1,(),.F.,.F.,#14,(#16),"
           ".BUILDINGCONTAINER.,.F.);\n"
           "#20=IFCMATERIAL('Brick',$);\n"
           "#21=IFCMATERIALLAYER(#20,0.,300.,1);\n"
           "#22=IFCMATERIALLAYERSET('Brick 300',(#21));\n"
           "#23=IFCMATERIALLAYERSETUSAGE(#22,0.,.T.);\n"
           "#24=IFCMATERIALLAYERSETUSAGE(#22,0.,.F.);\n"
           "#30=IFCDIRECTION((1.,0.));\n"
           "#31=IFCDIRECTION((0.,-1.,0.));\n"
           "#32=IFCDIRECTION((0.,1.,0.));\n"
           "#33=IFCAXIS2PLACEMENT3D(#5,#7,#6);\n"
           "#34=IFCAXIS2PLACEMENT3D(#5,#31,#7);\n";
    RecordText w;
    std::string walls;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const FaceCase& c = cases[k];
        const int n = 100 + 20 * static_cast<int>(k);
        const std::string id = std::to_string(n);
        w.NumberFrom(n);
        int representation = 0;
        if (c.run == Sweep::Straight) {
            // The profile's Y runs against the wall frame's Y: its corner at -left puts the
            // left face at left.
            const int corner = w.Point(0.0, -1000.0 * c.left);
            const int axes = w.Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + ",#30)");
            const int profile =
                w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(axes) + ",.AREA.,3000.,300.)");
            const int segment =
                w.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*,4000.,#33," + Ref(profile) + ")");
            const int solid = w.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
            representation =
                w.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + "),#10,.STANDARD.,'Extruded')");
        } else {
            // The segment's Z runs along -Y, its X towards the axis and its Y up.
            const double angle = (c.run == Sweep::Counterclockwise ? 1.0 : -1.0) * kPi / 2.0;
            const int corner = w.Point(ProfileX(c), 0.0);
            const int axes = w.Add("IFCAXIS2PLACEMENT2D(" + Ref(corner) + ",#30)");
            const int profile =
                w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(axes) + ",.AREA.,300.,3000.)");
            w.NumberFrom(n + 6);
            const int axisPoint = w.Point(AxisX(c), 0.0, 0.0);
            const int axis = w.Add("IFCAXIS1PLACEMENT(" + Ref(axisPoint) + ",#32)");
            w.NumberFrom(n + 3);
            const int segment = w.Add("IFCATTDRIVENREVOLVEDSEGMENT(*," + Ref(axis) + "," +
                                      ifc_text::RealStyle::Significant(17).Text(angle) +
                                      ",#34,0.," + Ref(profile) + ")");
            const int solid = w.Add("IFCATTDRIVENREVOLVEDSOLID((" + Ref(segment) + "))");
            representation =
                w.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + "),#10,.ADVANCED.,'Revolved')");
        }
        w.NumberFrom(n + 8);
        const int shape = w.Add("IFCPRODUCTSHAPE('0FacesShape000000" + id + "',(" +
                                Ref(representation) + "),'Wall')");
        const int origin = w.Point(0.0, WallY(k), 0.0);
        const int axes = w.AxesOf(origin, 6, 7);
        const int place =
            w.Add("IFCLOCALPLACEMENT('0FacesPlace000000" + id + "',#16," + Ref(axes) + ")");
        const int wall =
            w.Add("IFCWALL('0FacesWall0000000" + id + "',#1,(),(),()," + Ref(place) + "," +
                  Ref(shape) + ",$,$,*,.LAYEREDWALL.," + (c.sense ? "#23" : "#24") + ",$,$)");
        walls += (walls.empty() ? "" : ",") + Ref(wall);
    }
    w.NumberFrom(900);
    w.Add("IFCRELCONTAINS('0FacesContains000900',#1,(),.F.,.F.,#16,(" + walls +
          "),.BUILDINGSTOREYCONTAINER.,.F.)");
    out << w.Text() << "ENDSEC;\nEND-ISO-10303-21;\n";
    return out.str();
}

double Field(const nlohmann::json& element, const char* name) {
    return element.at(name).get<double>();
}

// The host's wall made anew from its dump, so that the host's own readings of it can be asked.
std::int32_t AddDumpedWall(HostProject& project, const nlohmann::json& wall) {
    HostElementBytes record{};
    WriteRecordField<std::int32_t>(record, ElementField::kType, HostType::kWall);
    WriteRecordField<std::int32_t>(record, ElementField::kWallShape,
                                   wall.at("shape").get<std::int32_t>());
    WriteRecordField<std::int32_t>(record, ElementField::kWallReferenceCode,
                                   wall.at("referenceCode").get<std::int32_t>());
    const std::pair<std::size_t, const char*> reals[] = {
        {ElementField::kWallHeight, "height"},
        {ElementField::kWallBaseOffset, "baseOffset"},
        {ElementField::kWallThickness, "thickness"},
        {ElementField::kWallEndThickness, "endThickness"},
        {ElementField::kWallOffset, "offset"},
        {ElementField::kWallEndOffset, "endOffset"},
        {ElementField::kWallBeginX, "beginX"},
        {ElementField::kWallBeginY, "beginY"},
        {ElementField::kWallEndX, "endX"},
        {ElementField::kWallEndY, "endY"},
        {ElementField::kWallArcAngle, "arcAngle"}};
    for (const auto& [offset, name] : reals) WriteRecordField(record, offset, Field(wall, name));
    EXPECT_EQ(project.elements.Create(record, {}), 0u);
    return ReadRecordField<std::int32_t>(record, ElementField::kIndex);
}

struct Span {
    double low = 1e300;
    double high = -1e300;
    void Take(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

class WallFacesTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshTestFolder("wall-faces", "table");
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder_);
    }

    nlohmann::json Opened(const std::vector<FaceCase>& cases) const {
        std::ofstream(folder_ / "faces.ifc", std::ios::binary) << FacesFile(cases);
        const ToolRun run = RunToolKeepingErrorsApart(
            "cd " + folder_.string() + " && " + kTool +
            " open faces.ifc --json faces.json --options-folder options --library-folder parts");
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return nlohmann::json::parse(ReadFileText(folder_ / "faces.json"));
    }

    fs::path folder_;
};

}  // namespace

TEST_F(WallFacesTableTest, TheHostWallsBodyLiesBetweenTheFacesOfTheFilesSolid) {
    // The reference codes a file gives: 0 (sense FALSE, the body to the line's left), 1
    // (centred; the open keeps the profile's corner, -t/2, as its offset) and 2 (sense TRUE,
    // the body to the line's right), each with the line on a face (offset 0) and within the body
    // (offset not 0). Code 3 the open does not make; the host's own table covers it.
    std::vector<FaceCase> cases;
    const FaceCase lines[] = {
        {"left, on the right face", Sweep::Straight, false, 0.3, 0, 0.0},
        {"left, within", Sweep::Straight, false, 0.1, 0, 0.2},
        {"centred", Sweep::Straight, true, 0.15, 1, -0.15},
        {"right, on the left face", Sweep::Straight, true, 0.0, 2, 0.0},
        {"right, within", Sweep::Straight, true, 0.1, 2, 0.1},
    };
    for (const Sweep run : {Sweep::Straight, Sweep::Counterclockwise, Sweep::Clockwise}) {
        for (FaceCase c : lines) {
            c.run = run;
            cases.push_back(c);
        }
    }
    const nlohmann::json dump = Opened(cases);
    const nlohmann::json& walls = dump.at("elements").at("wall");
    ASSERT_EQ(walls.size(), cases.size());
    TectoraHost host;
    HostProject& project = host.State().Part<HostProject>();
    project.storeys.Reset(0, {0.0});
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const FaceCase& c = cases[k];
        const char* run = c.run == Sweep::Straight           ? "straight"
                          : c.run == Sweep::Counterclockwise ? "counterclockwise"
                                                           : "clockwise";
        SCOPED_TRACE(testing::Message() << run << ", " << c.name);
        const std::string id = "0FacesWall0000000" + std::to_string(100 + 20 * k);
        const auto found = std::find_if(walls.begin(), walls.end(), [&](const auto& w) {
            return w.at("userData").at("globalId") == id;
        });
        ASSERT_NE(found, walls.end());
        const nlohmann::json& wall = *found;
        EXPECT_EQ(wall.at("referenceCode").get<int>(), c.code);
        EXPECT_NEAR(Field(wall, "offset"), c.offset, 1e-9);
        const std::int32_t index = AddDumpedWall(project, wall);
        const std::vector<HostModelBody> bodies =
            BuildElementBodies(host.State(), HostType::kWall, index);
        ASSERT_EQ(bodies.size(), 1u);
        const double y0 = WallY(k) / 1000.0;
        Span across, along, up;
        for (const HostModelVertex& v : bodies[0].vertices) {
            up.Take(v.z);
            if (c.run == Sweep::Straight) {
                across.Take(v.y - y0);
                along.Take(v.x);
            } else {
                across.Take(std::hypot(v.x - AxisX(c) / 1000.0, v.y - y0));
            }
        }
        EXPECT_NEAR(up.low, 0.0, 1e-9);
        EXPECT_NEAR(up.high, kHeight, 1e-9);
        if (c.run != Sweep::Straight) {
            // The faces' arcs are taken as chords: the outer face's vertices lie on it.
            EXPECT_NEAR(across.low, kInnerRadius, 1e-9);
            EXPECT_NEAR(across.high, kOuterRadius, 1e-9);
            continue;
        }
        EXPECT_NEAR(across.low, c.left - kThickness, 1e-9);
        EXPECT_NEAR(across.high, c.left, 1e-9);
        EXPECT_NEAR(along.low, 0.0, 1e-9);
        EXPECT_NEAR(along.high, 4.0, 1e-9);
        // Its outline among the walls (counted from 1) lies between the same faces.
        const auto relations = ComputeWallRelations(project.elements, project.storeys, index);
        ASSERT_TRUE(relations.has_value());
        ASSERT_GE(relations->outline.size(), 5u);
        Span outline;
        for (std::size_t p = 1; p < relations->outline.size(); ++p) {
            outline.Take(relations->outline[p].y - y0);
        }
        EXPECT_NEAR(outline.low, c.left - kThickness, 1e-9);
        EXPECT_NEAR(outline.high, c.left, 1e-9);
    }
}

}  // namespace wall_faces_table_test
