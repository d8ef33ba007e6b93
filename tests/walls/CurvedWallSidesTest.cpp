// End-to-end opens and saves of one curved wall with a door and a hole, over the ways a file may
// lay such a wall out: the profile's origin on the outer or on the inner face, turning either
// way, about an upward or a downward axis, the profile at the segment's origin or apart from it,
// the segment's frame upright or upside down. The host's wall lies between the radii the file's
// body has, its openings at their places along it, and so once more after a save that writes
// every element anew ("No Reloading") and after a save into a new file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/IfcText.h"
#include "tests/tools/ToolRun.h"

namespace curved_wall_sides_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
constexpr double kPi = std::numbers::pi;
// Every wall's faces lie at these radii (metres) round its axis.
constexpr double kInnerRadius = 4.7;
constexpr double kOuterRadius = 5.0;
// Where the door's and the hole's middles stand along the wall: the angle turned from its start.
constexpr double kDoorTurn = kPi / 4.0;
constexpr double kHoleTurn = kPi / 8.0;

struct CurvedLayout {
    const char* name;
    bool originOnOuterFace;
    bool clockwise;  // seen from above
    bool axisDown;
    bool profileOffOrigin;  // the profile's Location 0.3 m along the segment's X
    bool upsideDown;        // the segment's frame with its Y axis pointing down
};

void PrintTo(const CurvedLayout& layout, std::ostream* out) { *out << layout.name; }

using ifc_text::RecordText;

std::string Ref(int number) { return RecordText::Ref(number); }

// The GlobalId of the writer's next record: its kind and number.
std::string Id(const RecordText& w, const char* kind) {
    return "'0Layout" + std::string(kind) + std::to_string(w.NextNumber()) + "'";
}

// The layout's plan geometry in millimetres: the axis's centre (the wall is placed at (0, 10000)),
// the direction from it to the profile, and +1 for a counterclockwise turn, -1 for a clockwise.
struct Plan {
    double centreX, centreY;
    double startAngle;
    double sense;
};

constexpr double kWallY = 10000.0;

double ProfileX(const CurvedLayout& layout) { return layout.profileOffOrigin ? 300.0 : 0.0; }

double AxisX(const CurvedLayout& layout) {
    // The profile spans ProfileX to ProfileX + 300 along X; its origin is the face at ProfileX.
    return layout.originOnOuterFace ? ProfileX(layout) + 1000.0 * kOuterRadius
                                    : ProfileX(layout) - 1000.0 * kInnerRadius;
}

Plan PlanOf(const CurvedLayout& layout) {
    return {AxisX(layout), kWallY, layout.originOnOuterFace ? kPi : 0.0,
            layout.clockwise ? -1.0 : 1.0};
}

// An opening cut inwards along the radius turn radians along the wall, from 100 outside the
// outer face, 500 deep, its profile width wide and h high with its lower edge at z; the leaf of a
// door stands at the profile's corner. Frames are those of the wall's placement.
void WriteOpening(RecordText& w, int first, const Plan& plan, double turn, double width, double h,
                  double z, bool door) {
    const double psi = plan.startAngle + plan.sense * turn;
    const double inX = -std::cos(psi), inY = -std::sin(psi);
    // The profile's X: up x inwards, so that its Y stands up and the solid runs inwards.
    const double xX = -inY, xY = inX;
    const double r = 1000.0 * kOuterRadius + 100.0;
    const double px = plan.centreX - r * inX - width / 2.0 * xX;
    const double py = plan.centreY - r * inY - width / 2.0 * xY - kWallY;
    w.NumberFrom(first);
    const int corner = w.Point(px, py, z);
    const int inwards = w.Direction(inX, inY, 0.0);
    const int across = w.Direction(xX, xY, 0.0);
    const int axes = w.AxesOf(corner, inwards, across);
    const int profile =
        w.Add("IFCRECTANGLEPROFILEDEF(#42,.AREA.," + w.Length(width) + "," + w.Length(h) + ")");
    const int segment =
        w.Add("IFCATTDRIVENEXTRUDEDSEGMENT(*,*,500.," + Ref(axes) + "," + Ref(profile) + ")");
    const int solid = w.Add("IFCATTDRIVENEXTRUDEDSOLID((" + Ref(segment) + "))");
    const int representation =
        w.Add("IFCSHAPEREPRESENTATION((" + Ref(solid) + "),#10,.STANDARD.,'Opening')");
    const int shape =
        w.Add("IFCPRODUCTSHAPE(" + Id(w, "Shape") + ",(" + Ref(representation) + "),'Opening')");
    const int opening = w.Add("IFCOPENINGELEMENT(" + Id(w, "Opening") + ",#1,(),(),(),#103," +
                              Ref(shape) + ",$,$,.OPENING.,$)");
    w.Add("IFCRELVOIDSELEMENT(" + Id(w, "Voids") + ",#1,(),.T.,.F.,#102," + Ref(opening) + ")");
    if (!door) return;
    const int leafAxes = w.AxesOf(corner, 6, across);
    const int place = w.Add("IFCLOCALPLACEMENT(" + Id(w, "Place") + "," + Ref(opening) + "," +
                            Ref(leafAxes) + ")");
    const int leaf = w.Add("IFCDOOR(" + Id(w, "Door") + ",#1,(),(),()," + Ref(place) +
                           ",$,$,$,$,.SINGLESWING.)");
    w.Add("IFCRELFILLSELEMENT(" + Id(w, "Fills") + ",#1,(),.T.,.F.," + Ref(opening) + "," +
          Ref(leaf) + ")");
}

// The layout's file: the frame of the fixture of a curved wall in millimetres (its project,
// storey and material up to instance #44) and the layout's wall, hole and door.
std::string LayoutFile(const CurvedLayout& layout) {
    const std::string fixture =
        ReadFileText(std::string(LINTEL_TEST_DIR) + "/walls/fixtures/curved-counter-clockwise.ifc");
    std::ostringstream out;
    std::istringstream lines(fixture);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#90=", 0) == 0 || line.rfind("/*", 0) == 0) break;
        out << line << "\n";
    }
    const Plan plan = PlanOf(layout);
    RecordText w(80);
    // The segment's Z runs along -Y (its Y up) or, upside down, along +Y (its Y down, its origin
    // at the wall's top).
    const double down = layout.upsideDown ? -1.0 : 1.0;
    const int segmentZ = w.Direction(0.0, -down, 0.0);
    const int segmentOrigin = w.Point(0.0, 0.0, layout.upsideDown ? 3000.0 : 0.0);
    const int profileCorner = w.Point(ProfileX(layout), 0.0);
    const int profileAxes = w.Add("IFCAXIS2PLACEMENT2D(" + Ref(profileCorner) + ",#31)");
    w.NumberFrom(90);
    const int segmentAxes = w.AxesOf(segmentOrigin, segmentZ, 7);
    const int profile = w.Add("IFCRECTANGLEPROFILEDEF(" + Ref(profileAxes) + ",.AREA.,300.,3000.)");
    const int axisPoint = w.Point(AxisX(layout), 0.0, 0.0);
    const double up = (layout.axisDown ? -1.0 : 1.0) * down;
    const int axisUp = w.Direction(0.0, up, 0.0);
    const int axis = w.Add("IFCAXIS1PLACEMENT(" + Ref(axisPoint) + "," + Ref(axisUp) + ")");
    const double angle = plan.sense * (layout.axisDown ? -1.0 : 1.0) * kPi / 2.0;
    w.Add("IFCATTDRIVENREVOLVEDSEGMENT(*," + Ref(axis) + "," +
          ifc_text::RealStyle::Significant(17).Text(angle) + "," + Ref(segmentAxes) + ",0.," +
          Ref(profile) + ")");
    w.Add("IFCATTDRIVENREVOLVEDSOLID((#95))");
    w.Add("IFCSHAPEREPRESENTATION((#96),#10,.ADVANCED.,'Revolved')");
    w.Add("IFCPRODUCTSHAPE('0LayoutShape00000098',(#97),'Wall')");
    w.Add("IFCCARTESIANPOINT((0.,10000.,0.))");
    w.Add("IFCAXIS2PLACEMENT3D(#99,#6,#7)");
    w.Add("IFCLOCALPLACEMENT('0LayoutPlace00000101',#16,#100)");
    w.Add("IFCWALL('0LayoutWall000000102',#1,(),(),(),#101,#98,$,$,*,.LAYEREDWALL.,#23,$,$)");
    w.Add("IFCLOCALPLACEMENT('0LayoutPlace00000103',#102,#8)");
    WriteOpening(w, 110, plan, kHoleTurn, 1000.0, 1200.0, 900.0, false);
    WriteOpening(w, 130, plan, kDoorTurn, 1000.0, 2100.0, 0.0, true);
    w.NumberFrom(200);
    w.Add(
        "IFCRELCONTAINS('0LayoutContains00200',#1,(),.F.,.F.,#16,(#102,#143),"
        ".BUILDINGSTOREYCONTAINER.,.F.)");
    out << w.Text() << "ENDSEC;\nEND-ISO-10303-21;\n";
    return out.str();
}

double Field(const nlohmann::json& element, const char* name) {
    return element.at(name).get<double>();
}

// The host wall's faces across its reference line, left positive: code 0 from -offset to the
// left, codes 1 and 3 centred, code 2 from offset to the right.
void Faces(const nlohmann::json& wall, double* right, double* left) {
    const double t = Field(wall, "thickness"), o = Field(wall, "offset");
    const int code = wall.at("referenceCode").get<int>();
    *right = code == 0 ? -o : (code == 1 || code == 3 ? -t / 2.0 : o - t);
    *left = *right + t;
}

double AngleBetween(double a, double b) {
    const double d = std::remainder(a - b, 2.0 * kPi);
    return std::fabs(d);
}

// The dump's one wall against the layout's truth, and its door and hole at their turns along it.
void ExpectLayout(const nlohmann::json& dump, const CurvedLayout& layout, const char* step) {
    SCOPED_TRACE(step);
    const nlohmann::json& elements = dump.at("elements");
    ASSERT_EQ(elements.at("wall").size(), 1u) << elements.dump(2);
    const nlohmann::json& wall = elements.at("wall")[0];
    const Plan plan = PlanOf(layout);
    const double bx = Field(wall, "beginX"), by = Field(wall, "beginY");
    const double ex = Field(wall, "endX"), ey = Field(wall, "endY");
    const double angle = Field(wall, "arcAngle");
    EXPECT_NEAR(angle, plan.sense * kPi / 2.0, 1e-9);
    EXPECT_NEAR(Field(wall, "thickness"), 0.3, 1e-9);
    EXPECT_NEAR(Field(wall, "height"), 3.0, 1e-9);
    EXPECT_NEAR(Field(wall, "baseOffset"), 0.0, 1e-9);
    const double tau = std::tan(angle / 2.0);
    const double cx = ((bx + ex) - (ey - by) / tau) / 2.0;
    const double cy = ((ex - bx) / tau + (by + ey)) / 2.0;
    EXPECT_NEAR(cx, plan.centreX / 1000.0, 1e-9);
    EXPECT_NEAR(cy, plan.centreY / 1000.0, 1e-9);
    EXPECT_LT(AngleBetween(std::atan2(by - cy, bx - cx), plan.startAngle), 1e-9);
    const double rho = std::hypot(bx - cx, by - cy);
    double right = 0.0, left = 0.0;
    Faces(wall, &right, &left);
    // A face y to the left of the arc lies y nearer the centre of a counterclockwise arc.
    const double r1 = angle > 0.0 ? rho - left : rho + right;
    const double r2 = angle > 0.0 ? rho - right : rho + left;
    EXPECT_NEAR(r1, kInnerRadius, 1e-9) << "referenceCode " << wall.at("referenceCode")
                                        << " offset " << Field(wall, "offset");
    EXPECT_NEAR(r2, kOuterRadius, 1e-9);
    for (const auto& [kind, turn, lowerEdge] :
         {std::tuple{"door", kDoorTurn, 0.0}, std::tuple{"window", kHoleTurn, 0.9}}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(elements.at(kind).size(), 1u) << elements.dump(2);
        const nlohmann::json& filling = elements.at(kind)[0];
        EXPECT_NEAR(Field(filling, "position"), rho * turn, 1e-6);
        EXPECT_NEAR(Field(filling, "lowerEdge"), lowerEdge, 1e-9);
        EXPECT_NEAR(Field(filling, "width"), 1.0, 1e-9);
    }
}

class CurvedWallSidesTest : public ::testing::TestWithParam<CurvedLayout> {
protected:
    void SetUp() override {
        folder_ = FreshTestFolder("curved-sides", GetParam().name);
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
        std::ofstream(folder_ / "source.ifc", std::ios::binary) << LayoutFile(GetParam());
        std::ofstream(folder_ / "dialogs.txt", std::ios::binary)
            << "32610 click 7\n32610 click 1\n";
    }

    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder_);
    }

    ToolRun Run(const std::string& arguments) const {
        return RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kTool + " " +
                                         arguments +
                                         " --options-folder options --library-folder parts");
    }

    nlohmann::json Opened(const std::string& file) const {
        const std::string json = fs::path(file).stem().string() + ".json";
        const ToolRun run = Run("open " + file + " --json " + json);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return nlohmann::json::parse(ReadFileText(folder_ / json));
    }

    fs::path folder_;
};

TEST_P(CurvedWallSidesTest, TheWallKeepsItsRadiiAndItsOpeningsTheirPlacesThroughSaves) {
    const CurvedLayout& layout = GetParam();
    ExpectLayout(Opened("source.ifc"), layout, "opened");
    ToolRun run = Run("open source.ifc --dialogs dialogs.txt --save anew.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ExpectLayout(Opened("anew.ifc"), layout, "written anew");
    run = Run("open source.ifc --save new.ifc --method 5");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ExpectLayout(Opened("new.ifc"), layout, "saved into a new file");
}

// name, origin on the outer face, clockwise, axis down, profile off the origin, upside down.
const CurvedLayout kLayouts[] = {
    {"outer_ccw_up_on", true, false, false, false, false},
    {"outer_ccw_up_off", true, false, false, true, false},
    {"outer_ccw_down_on", true, false, true, false, false},
    {"outer_ccw_down_off", true, false, true, true, false},
    {"outer_cw_up_on", true, true, false, false, false},
    {"outer_cw_up_off", true, true, false, true, false},
    {"outer_cw_down_on", true, true, true, false, false},
    {"outer_cw_down_off", true, true, true, true, false},
    {"inner_ccw_up_on", false, false, false, false, false},
    {"inner_ccw_up_off", false, false, false, true, false},
    {"inner_ccw_down_on", false, false, true, false, false},
    {"inner_ccw_down_off", false, false, true, true, false},
    {"inner_cw_up_on", false, true, false, false, false},
    {"inner_cw_up_off", false, true, false, true, false},
    {"inner_cw_down_on", false, true, true, false, false},
    {"inner_cw_down_off", false, true, true, true, false},
    {"outer_ccw_up_off_upside_down", true, false, false, true, true},
    {"inner_cw_down_off_upside_down", false, true, true, true, true},
};

std::string LayoutName(const ::testing::TestParamInfo<CurvedLayout>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, CurvedWallSidesTest, ::testing::ValuesIn(kLayouts), LayoutName);

}  // namespace

}  // namespace curved_wall_sides_test
