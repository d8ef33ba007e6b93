// A roof slab comes in as the plate its file describes, whichever way the file draws it: extruded
// up from its placement, extruded down from one thickness above, or as a faceted B-rep. The host
// builds a roof's body from its outline as the upper face, its level as the lower face's height
// at the pivot line, its slope and vertical thickness; that body is compared corner by corner
// with the solid of the file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace roof_slab_faces_test {

namespace {

namespace fs = std::filesystem;

using Point = std::array<double, 3>;

constexpr double kTolerance = 1e-6;

struct RoofCase {
    const char* fixture;  // below tests/extrusions/fixtures/roofs/
    double slopeRad;      // the turn of the placement about its x axis
    double depth;         // the solid's thickness, square to its plane
    double level;         // the host's level: the lower face's height at the pivot's begin
};

// Every fixture holds one 4000 x 3000 plate (millimetres) whose lower face has a corner at
// (1000, 2000, 3000) and runs 4000 along x and 3000 up its plane.
const RoofCase kCases[] = {
    // Extruded 200 up from a placement turned 30 degrees: the pivot runs through the placement's
    // origin, where the lower face is at 3.
    {"sloped-roof-extruded-up.ifc", M_PI / 6.0, 0.2, 3.0},
    // The same plate extruded 200 down from one thickness up the normal: the pivot runs 0.1
    // lower in plan, where the lower face is 0.1 tan 30 lower.
    {"sloped-roof-extruded-down.ifc", M_PI / 6.0, 0.2, 3.0 - 0.1 * std::tan(M_PI / 6.0)},
    // The same plate as a faceted B-rep in the placement of the upward one: the pivot lies on
    // the upper face's lowest edge.
    {"sloped-roof-brep.ifc", M_PI / 6.0, 0.2, 3.0 - 0.1 * std::tan(M_PI / 6.0)},
    // A flat plate extruded 250 down from its placement at 3: its level is its underside.
    {"roof-drawn-down.ifc", 0.0, 0.25, 2.75},
};

void PrintTo(const RoofCase& c, std::ostream* out) { *out << c.fixture; }

// The corners of the file's plate in metres.
std::vector<Point> TrueCorners(const RoofCase& c) {
    const double cosine = std::cos(c.slopeRad);
    const double sine = std::sin(c.slopeRad);
    std::vector<Point> corners;
    for (double x : {0.0, 4.0}) {
        for (double y : {0.0, 3.0}) {
            for (double z : {0.0, c.depth}) {
                // The flat plate hangs below its placement; the sloped one lies on it.
                const double lift = c.slopeRad == 0.0 ? 2.75 : 3.0;
                corners.push_back({1.0 + x, 2.0 + y * cosine - z * sine, lift + y * sine + z * cosine});
            }
        }
    }
    return corners;
}

// The host's body of the roof as the dump holds it: over each outline point the upper face at
// the level plus the vertical thickness and the rise from the pivot, the lower one square to
// the plane one thickness below.
std::vector<Point> HostCorners(const nlohmann::json& roof) {
    const std::vector<double> pivot = roof.at("pivot").get<std::vector<double>>();
    const double length = std::hypot(pivot[2] - pivot[0], pivot[3] - pivot[1]);
    const double dx = (pivot[2] - pivot[0]) / length;
    const double dy = (pivot[3] - pivot[1]) / length;
    const double slope =
        roof.at("rising").get<int>() != 0 ? roof.at("slope").get<double>() : -roof.at("slope").get<double>();
    const double vertical = roof.at("thickness").get<double>();
    const double across = vertical * std::cos(slope);
    const Point down = {-across * std::sin(slope) * dy, across * std::sin(slope) * dx,
                        -across * std::cos(slope)};
    const nlohmann::json& memo = roof.at("memoData");
    const std::vector<std::vector<double>> points = memo.at("points");
    const std::vector<int> ends = memo.at("ends");
    std::vector<Point> corners;
    for (int k = 1; k < ends.at(1); ++k) {
        const double left = dx * (points[k][1] - pivot[1]) - dy * (points[k][0] - pivot[0]);
        const Point top = {points[k][0], points[k][1],
                           roof.at("level").get<double>() + vertical + left * std::tan(slope)};
        corners.push_back(top);
        corners.push_back({top[0] + down[0], top[1] + down[1], top[2] + down[2]});
    }
    return corners;
}

class RoofSlabFaces : public ::testing::TestWithParam<RoofCase> {};

TEST_P(RoofSlabFaces, TheHostsBodyIsTheFilesPlate) {
    const RoofCase& c = GetParam();
    const fs::path folder = FreshTestFolder("roof-slab-faces", fs::path(c.fixture).stem());
    const fs::path json = folder / "open.json";
    const ToolRun run = RunToolKeepingErrorsApart(
        std::string(LINTEL_BIN_DIR) + "/tectora open --library-folder '" + folder.string() +
        "' --json '" + json.string() + "' '" + LINTEL_TEST_DIR + "/extrusions/fixtures/roofs/" +
        c.fixture + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const nlohmann::json dump = nlohmann::json::parse(ReadFileText(json));
    const nlohmann::json roofs = dump.at("elements").value("roof", nlohmann::json::array());
    ASSERT_EQ(roofs.size(), 1u) << dump.at("elements");
    const nlohmann::json& roof = roofs.at(0);
    EXPECT_NEAR(roof.at("slope").get<double>(), c.slopeRad, kTolerance) << roof;
    EXPECT_NEAR(roof.at("thickness").get<double>(), c.depth / std::cos(c.slopeRad), kTolerance);
    EXPECT_NEAR(roof.at("level").get<double>(), c.level, kTolerance);
    EXPECT_LT(PointSetDistance(HostCorners(roof), TrueCorners(c)), kTolerance) << roof;
}

std::string CaseName(const ::testing::TestParamInfo<RoofCase>& info) {
    std::string name = fs::path(info.param.fixture).stem().string();
    for (char& ch : name) ch = ch == '-' ? '_' : ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoofSlabFaces, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

}  // namespace roof_slab_faces_test
