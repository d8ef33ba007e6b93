// End-to-end opens of small files of one wall, one hole and one door each, laid out the ways a
// writer may lay them out: the host's wall, window and door stand where the file puts them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <ostream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
constexpr double kPi = std::numbers::pi;

struct WallTruth {
    double beginX, beginY, endX, endY;
    double arcAngle;
    // The centre of a curved wall's reference arc; unused for a straight wall.
    double centreX, centreY;
    double baseOffset;
};

struct FillingTruth {
    double position;  // the middle along the wall (an arc length on a curved wall)
    double lowerEdge;
    double width, height;
};

struct Layout {
    const char* fixture;
    WallTruth wall;
    FillingTruth window;  // the empty hole, which the host makes a window of
    FillingTruth door;
};

// Every file is in millimetres on one storey at level 0, and its wall is 3000 high and 300 thick.
//
// The curved walls are placed at (0, 10000) and revolve a profile whose corner lies at the
// segment's origin, 300 across towards the axis, about a vertical axis 5000 along X: the
// reference arc starts at (0, 10) m with its centre at (5, 10). Turning 90 degrees
// counter-clockwise seen from above, the start (-5, 0) from the centre becomes (0, -5): the wall
// ends at (5, 5); clockwise it becomes (0, 5) and the wall ends at (5, 15). A positive angle
// about a downward axis turns clockwise, a negative one counter-clockwise.
// Each opening is cut inwards along a radius of the arc, which it crosses 45 degrees (the hole,
// 1000 wide and 1200 high, 900 above the floor) and 67.5 degrees (the door's, 1000 x 2100 on
// the floor) along the turn: arc lengths 5 x pi/4 = 3.92699 and 5 x 3pi/8 = 5.89049.
//
// The straight walls run 5000 along X from the origin, their profile centred on the axis, and
// their bottom lies 500 up, held by the wall's placement, its extrusion segment or its profile's
// Location. The hole spans 2000 to 3000 along the wall (middle 2.5) with its lower edge at 900,
// 400 above the wall's bottom; the door spans 3500 to 4500 (middle 4.0) standing on the bottom.
const FillingTruth kCurvedWindow{5.0 * kPi / 4.0, 0.9, 1.0, 1.2};
const FillingTruth kCurvedDoor{5.0 * 3.0 * kPi / 8.0, 0.0, 1.0, 2.1};
const WallTruth kCounterClockwise{0.0, 10.0, 5.0, 5.0, kPi / 2.0, 5.0, 10.0, 0.0};
const WallTruth kClockwise{0.0, 10.0, 5.0, 15.0, -kPi / 2.0, 5.0, 10.0, 0.0};
const WallTruth kStraightRaised{0.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0, 0.5};
const FillingTruth kStraightWindow{2.5, 0.4, 1.0, 1.2};
const FillingTruth kStraightDoor{4.0, 0.0, 1.0, 2.1};

const Layout kLayouts[] = {
    {"curved-counter-clockwise.ifc", kCounterClockwise, kCurvedWindow, kCurvedDoor},
    {"curved-clockwise.ifc", kClockwise, kCurvedWindow, kCurvedDoor},
    {"curved-downward-axis.ifc", kClockwise, kCurvedWindow, kCurvedDoor},
    {"curved-downward-axis-negative.ifc", kCounterClockwise, kCurvedWindow, kCurvedDoor},
    {"base-offset-placement.ifc", kStraightRaised, kStraightWindow, kStraightDoor},
    {"base-offset-segment.ifc", kStraightRaised, kStraightWindow, kStraightDoor},
    {"base-offset-profile.ifc", kStraightRaised, kStraightWindow, kStraightDoor},
};

// A layout prints as its file's name.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.fixture; }

double Number(const nlohmann::json& element, const char* field) {
    return element.at(field).get<double>();
}

// The centre of the arc from begin to end that turns by angle (counter-clockwise when positive).
void ArcCentre(const nlohmann::json& wall, double* x, double* y) {
    const double bx = Number(wall, "beginX"), by = Number(wall, "beginY");
    const double ex = Number(wall, "endX"), ey = Number(wall, "endY");
    const double tau = std::tan(Number(wall, "arcAngle") / 2.0);
    *x = ((bx + ex) - (ey - by) / tau) / 2.0;
    *y = ((ex - bx) / tau + (by + ey)) / 2.0;
}

void ExpectFilling(const nlohmann::json& elements, const char* kind, const FillingTruth& truth) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(elements.at(kind).size(), 1u) << elements.dump(2);
    const nlohmann::json& filling = elements.at(kind)[0];
    EXPECT_EQ(filling.at("ownerWall"), 1);
    EXPECT_NEAR(Number(filling, "position"), truth.position, 1e-9);
    EXPECT_NEAR(Number(filling, "lowerEdge"), truth.lowerEdge, 1e-9);
    EXPECT_NEAR(Number(filling, "width"), truth.width, 1e-9);
    EXPECT_NEAR(Number(filling, "height"), truth.height, 1e-9);
}

class CurvedAndOffsetWallLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(CurvedAndOffsetWallLayoutTest, TheWallAndItsOpeningsStandWhereTheFilePutsThem) {
    const Layout& layout = GetParam();
    const std::filesystem::path folder =
        FreshTestFolder("wall-layouts", std::filesystem::path(layout.fixture).stem().string());
    const std::filesystem::path json = folder / "project.json";
    const ToolRun run =
        RunToolKeepingErrorsApart(kTool + " open --json " + json.string() + " " + LINTEL_TEST_DIR +
                                  "/walls/fixtures/" + layout.fixture);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\n  Toolbox Error:     0\n"), std::string::npos) << run.out;
    const nlohmann::json elements = nlohmann::json::parse(ReadFileText(json)).at("elements");

    ASSERT_EQ(elements.at("wall").size(), 1u) << elements.dump(2);
    const nlohmann::json& wall = elements.at("wall")[0];
    const WallTruth& truth = layout.wall;
    EXPECT_NEAR(Number(wall, "beginX"), truth.beginX, 1e-9);
    EXPECT_NEAR(Number(wall, "beginY"), truth.beginY, 1e-9);
    EXPECT_NEAR(Number(wall, "endX"), truth.endX, 1e-9);
    EXPECT_NEAR(Number(wall, "endY"), truth.endY, 1e-9);
    EXPECT_NEAR(Number(wall, "arcAngle"), truth.arcAngle, 1e-9);
    EXPECT_NEAR(Number(wall, "height"), 3.0, 1e-9);
    EXPECT_NEAR(Number(wall, "thickness"), 0.3, 1e-9);
    EXPECT_NEAR(Number(wall, "baseOffset"), truth.baseOffset, 1e-9);
    if (truth.arcAngle != 0.0) {
        double x = 0.0, y = 0.0;
        ArcCentre(wall, &x, &y);
        EXPECT_NEAR(x, truth.centreX, 1e-9);
        EXPECT_NEAR(y, truth.centreY, 1e-9);
        // Every curved layout's faces lie at radii 4.7 and 5 round its axis. The host lays a
        // wall's faces across its reference line by its code: 0 from -offset to the left, 1 and
        // 3 centred, 2 from offset to the right; a face further left lies nearer to the centre
        // of a counter-clockwise arc.
        const double t = Number(wall, "thickness"), o = Number(wall, "offset");
        const int code = wall.at("referenceCode").get<int>();
        const double right = code == 0 ? -o : (code == 1 || code == 3 ? -t / 2.0 : o - t);
        const double rho = std::hypot(Number(wall, "beginX") - x, Number(wall, "beginY") - y);
        const bool counterClockwise = truth.arcAngle > 0.0;
        EXPECT_NEAR(counterClockwise ? rho - right - t : rho + right, 4.7, 1e-9);
        EXPECT_NEAR(counterClockwise ? rho - right : rho + right + t, 5.0, 1e-9);
    }
    ExpectFilling(elements, "window", layout.window);
    ExpectFilling(elements, "door", layout.door);
    std::filesystem::remove_all(folder);
}

std::string LayoutName(const ::testing::TestParamInfo<Layout>& info) {
    std::string name = std::filesystem::path(info.param.fixture).stem().string();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, CurvedAndOffsetWallLayoutTest, ::testing::ValuesIn(kLayouts),
                         LayoutName);

}  // namespace
