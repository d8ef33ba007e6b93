// End-to-end opens and saves of one curved wall with a door and a hole, over the ways a file may
// lay such a wall out: the profile's origin on the outer or on the inner face, turning either
// way, about an upward or a downward axis, the profile at the segment's origin or apart from it,
// the segment's frame upright or upside down. The host's wall lies between the radii the file's
// body has, its openings at their places along it, and so once more after a save that writes
// every element anew ("No Reloading") and after a save into a new file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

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

std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".";
    return s;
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
// outer face, 500 deep, its profile w wide and h high with its lower edge at z; the leaf of a
// door stands at the profile's corner. Frames are those of the wall's placement.
void WriteOpening(std::ostringstream& out, int first, const Plan& plan, double turn, double w,
                  double h, double z, bool door) {
    const double psi = plan.startAngle + plan.sense * turn;
    const double inX = -std::cos(psi), inY = -std::sin(psi);
    // The profile's X: up x inwards, so that its Y stands up and the solid runs inwards.
    const double xX = -inY, xY = inX;
    const double r = 1000.0 * kOuterRadius + 100.0;
    const double px = plan.centreX - r * inX - w / 2.0 * xX;
    const double py = plan.centreY - r * inY - w / 2.0 * xY - kWallY;
    const int n = first;
    out << "#" << n << "=IFCCARTESIANPOINT((" << Number(px) << "," << Number(py) << ","
        << Number(z) << "));\n";
    out << "#" << n + 1 << "=IFCDIRECTION((" << Number(inX) << "," << Number(inY) << ",0.));\n";
    out << "#" << n + 2 << "=IFCDIRECTION((" << Number(xX) << "," << Number(xY) << ",0.));\n";
    out << "#" << n + 3 << "=IFCAXIS2PLACEMENT3D(#" << n << ",#" << n + 1 << ",#" << n + 2
        << ");\n";
    out << "#" << n + 4 << "=IFCRECTANGLEPROFILEDEF(#42,.AREA.," << Number(w) << "," << Number(h)
        << ");\n";
    out << "#" << n + 5 << "=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,500.,#" << n + 3 << ",#" << n + 4
        << ");\n";
    out << "#" << n + 6 << "=IFCATTDRIVENEXTRUDEDSOLID((#" << n + 5 << "));\n";
    out << "#" << n + 7 << "=IFCSHAPEREPRESENTATION((#" << n + 6
        << "),#10,.STANDARD.,'Opening');\n";
    out << "#" << n + 8 << "=IFCPRODUCTSHAPE('0LayoutShape" << n + 8 << "',(#" << n + 7
        << "),'Opening');\n";
    out << "#" << n + 9 << "=IFCOPENINGELEMENT('0LayoutOpening" << n + 9 << "',#1,(),(),(),#103,#"
        << n + 8 << ",$,$,.OPENING.,$);\n";
    out << "#" << n + 10 << "=IFCRELVOIDSELEMENT('0LayoutVoids" << n + 10 << "',#1,(),.T.,.F.,#102,#"
        << n + 9 << ");\n";
    if (!door) return;
    out << "#" << n + 11 << "=IFCAXIS2PLACEMENT3D(#" << n << ",#6,#" << n + 2 << ");\n";
    out << "#" << n + 12 << "=IFCLOCALPLACEMENT('0LayoutPlace" << n + 12 << "',#" << n + 9 << ",#"
        << n + 11 << ");\n";
    out << "#" << n + 13 << "=IFCDOOR('0LayoutDoor" << n + 13 << "',#1,(),(),(),#" << n + 12
        << ",$,$,$,$,.SINGLESWING.);\n";
    out << "#" << n + 14 << "=IFCRELFILLSELEMENT('0LayoutFills" << n + 14 << "',#1,(),.T.,.F.,#"
        << n + 9 << ",#" << n + 13 << ");\n";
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
    // The segment's Z runs along -Y (its Y up) or, upside down, along +Y (its Y down, its origin
    // at the wall's top).
    const double down = layout.upsideDown ? -1.0 : 1.0;
    out << "#80=IFCDIRECTION((0.," << Number(-down) << ",0.));\n";
    out << "#81=IFCCARTESIANPOINT((0.,0.," << (layout.upsideDown ? "3000." : "0.") << "));\n";
    out << "#82=IFCCARTESIANPOINT((" << Number(ProfileX(layout)) << ",0.));\n";
    out << "#83=IFCAXIS2PLACEMENT2D(#82,#31);\n";
    out << "#90=IFCAXIS2PLACEMENT3D(#81,#80,#7);\n";
    out << "#91=IFCRECTANGLEPROFILEDEF(#83,.AREA.,300.,3000.);\n";
    out << "#92=IFCCARTESIANPOINT((" << Number(AxisX(layout)) << ",0.,0.));\n";
    const double up = (layout.axisDown ? -1.0 : 1.0) * down;
    out << "#93=IFCDIRECTION((0.," << Number(up) << ",0.));\n";
    out << "#94=IFCAXIS1PLACEMENT(#92,#93);\n";
    const double angle = plan.sense * (layout.axisDown ? -1.0 : 1.0) * kPi / 2.0;
    out << "#95=IFCATTDRIVENREVOLVEDSEGMENT(*,#94," << Number(angle) << ",#90,0.,#91);\n";
    out << "#96=IFCATTDRIVENREVOLVEDSOLID((#95));\n"
           "#97=IFCSHAPEREPRESENTATION((#96),#10,.ADVANCED.,'Revolved');\n"
           "#98=IFCPRODUCTSHAPE('0LayoutShape00000098',(#97),'Wall');\n"
           "#99=IFCCARTESIANPOINT((0.,10000.,0.));\n"
           "#100=IFCAXIS2PLACEMENT3D(#99,#6,#7);\n"
           "#101=IFCLOCALPLACEMENT('0LayoutPlace00000101',#16,#100);\n"
           "#102=IFCWALL('0LayoutWall000000102',#1,(),(),(),#101,#98,$,$,*,.LAYEREDWALL.,#23,$,"
           "$);\n"
           "#103=IFCLOCALPLACEMENT('0LayoutPlace00000103',#102,#8);\n";
    WriteOpening(out, 110, plan, kHoleTurn, 1000.0, 1200.0, 900.0, false);
    WriteOpening(out, 130, plan, kDoorTurn, 1000.0, 2100.0, 0.0, true);
    out << "#200=IFCRELCONTAINS('0LayoutContains00200',#1,(),.F.,.F.,#16,(#102,#143),"
           ".BUILDINGSTOREYCONTAINER.,.F.);\nENDSEC;\nEND-ISO-10303-21;\n";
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
