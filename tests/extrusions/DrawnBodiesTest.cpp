// End to end through the command-line host: a column, beam, floor, roof slab or bounding-box wall
// comes in as the same host element whichever way its file draws the body, and a save into a new
// file and a save that writes every element anew put it where the file has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tests/extrusions/DrawnBodies.h"
#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace drawn_bodies_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::filesystem::path kFixtures =
    std::filesystem::path(LINTEL_TEST_DIR) / "extrusions" / "fixtures" / "drawn";
constexpr double kTolerance = 1e-6;
constexpr double kPi = 3.141592653589793;

// Fewer seeds under the sanitizers, whose runs of the host are many times slower.
#ifdef LINTEL_SANITIZE
constexpr std::uint32_t kSeeds = 1;
constexpr int kWaysPerSeed = 3;
#else
constexpr std::uint32_t kSeeds = 2;
constexpr int kWaysPerSeed = 6;
#endif

// The dump of the file opened; null when the open failed.
nlohmann::json OpenDump(const std::filesystem::path& file, const std::filesystem::path& folder,
                        std::string* out) {
    const std::filesystem::path json = folder / (file.stem().string() + ".json");
    const ToolRun run = RunTool(kTool + " open --json " + json.string() + " " + file.string());
    *out = run.out;
    if (run.exitCode != 0) return nullptr;
    return nlohmann::json::parse(ReadFileText(json), nullptr, false);
}

const nlohmann::json& OnlyElement(const nlohmann::json& dump, const char* kind) {
    static const nlohmann::json none = nlohmann::json::object();
    if (!dump.is_object() || !dump.contains("elements") || !dump["elements"].contains(kind) ||
        dump["elements"][kind].size() != 1) {
        return none;
    }
    return dump["elements"][kind][0];
}

HostBody Box(const P3Vector& low, const P3Vector& size) {
    TrueBody body;
    body.kind = BodyKind::kBoxWall;
    body.frame.origin = low;
    body.size = size;
    return ExpectedHostBody(body);
}

HostBody AsKind(HostBody body, const char* kind) {
    body.kind = kind;
    return body;
}

HostBody RoundColumn(double radius, double height) {
    HostBody body;
    body.kind = "column";
    for (const double z : {0.0, height}) {
        for (const P3Vector& d : {P3Vector::XAxis, P3Vector::YAxis}) {
            body.corners.push_back(d * radius + P3Vector(0.0, 0.0, z));
            body.corners.push_back(d * -radius + P3Vector(0.0, 0.0, z));
        }
    }
    return body;
}

HostBody Roof(const P3Vector& normal, const P3Vector& x) {
    TrueBody body;
    body.kind = BodyKind::kRoofSlab;
    body.frame = MakeFrame(P3Vector(0.0, 0.0, 3.0), normal, x);
    body.size = P3Vector(4.0, 3.0, 0.2);
    return ExpectedHostBody(body);
}

// One file of the known cases and the element it must give: that of its twin which comes in
// right, as a body and by the fields that name it.
struct DrawnCase {
    const char* file;
    HostBody body;
    std::vector<std::pair<const char*, double>> fields;
};

std::vector<DrawnCase> DrawnCases() {
    const double c30 = std::sqrt(3.0) / 2.0;
    const std::vector<std::pair<const char*, double>> column = {{"baseOffset", 0.0},
                                                                {"height", 3.0}};
    const std::vector<std::pair<const char*, double>> roof = {
        {"slope", kPi / 6}, {"level", 3.0}, {"thickness", 0.4 / std::sqrt(3.0)}};
    const std::vector<std::pair<const char*, double>> wall = {{"baseOffset", 0.0},
                                                              {"height", 3.0},
                                                              {"thickness", 0.3}};
    return {
        {"col-up", AsKind(Box({0, 0, 0}, {0.4, 0.3, 3}), "column"), column},
        {"col-down", AsKind(Box({0, -0.3, 0}, {0.4, 0.3, 3}), "column"), column},
        {"col-round-down", RoundColumn(0.2, 3.0), column},
        {"roof-about-x", Roof({0, -0.5, c30}, {1, 0, 0}), roof},
        {"roof-about-y", Roof({0.5, 0, c30}, {c30, 0, -0.5}), roof},
        {"roof-seg-tilt", Roof({0, -0.5, c30}, {1, 0, 0}), roof},
        {"boxwall-x", Box({0, 0, 0}, {5, 0.3, 3}), wall},
        {"boxwall-y", Box({0, 0, 0}, {0.3, 5, 3}), wall},
        {"boxwall-x-down", Box({0, -0.3, 0}, {5, 0.3, 3}), wall},
        {"boxwall-x-down-sF", Box({0, -0.3, 0}, {5, 0.3, 3}), wall},
        {"boxwall-x-down-cz",
         Box({0, -0.3, 0}, {5, 0.3, 2.5}),
         {{"baseOffset", 0.0}, {"height", 2.5}, {"thickness", 0.3}}},
    };
}

void PrintTo(const DrawnCase& c, std::ostream* out) { *out << c.file; }

class DrawnCaseTest : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnCaseTest, ComesInAsItsTwinThatComesInRight) {
    const DrawnCase& c = GetParam();
    const std::filesystem::path source = kFixtures / (std::string(c.file) + ".ifc");
    const std::filesystem::path folder = FreshTestFolder("drawn-cases", c.file);
    std::string out;
    const nlohmann::json dump = OpenDump(source, folder, &out);
    ASSERT_TRUE(dump.is_object()) << out;
    const HostBody body = HostBodyOfDump(dump);
    EXPECT_EQ(HostBodyDifference(c.body, body, kTolerance), "") << out;
    const nlohmann::json& element = OnlyElement(dump, c.body.kind.c_str());
    for (const auto& [field, value] : c.fields) {
        EXPECT_NEAR(element.value(field, -1e9), value, kTolerance) << field;
    }
    if (c.body.kind == "wall") {
        // The wall runs along the box's longer side.
        const double length = std::hypot(element.value("endX", 0.0) - element.value("beginX", 0.0),
                                         element.value("endY", 0.0) - element.value("beginY", 0.0));
        EXPECT_NEAR(length, 5.0, kTolerance);
    }
    // Saved into a new file, and saved writing every element anew, the body stays.
    EXPECT_EQ(CheckSaveRoundTrip(source, folder / "saved"), "");
    EXPECT_EQ(CheckNoReloadingSave(source, folder / "anew"), "");
}

INSTANTIATE_TEST_SUITE_P(Files, DrawnCaseTest, ::testing::ValuesIn(DrawnCases()),
                         [](const ::testing::TestParamInfo<DrawnCase>& info) {
                             return FixtureCaseName(info.param.file);
                         });

// ---- one true body, every way of drawing it

double Millimetres(std::mt19937& random, int low, int high) {
    return static_cast<double>(low + static_cast<int>(random() % (high - low + 1))) / 1000.0;
}

P3Vector Level(double angle) { return P3Vector(std::cos(angle), std::sin(angle), 0.0); }

TrueBody RandomBody(BodyKind kind, std::mt19937& random) {
    // The sizes of each kind in millimetres, low and high along x, y and z of its frame.
    static const int kSizes[5][6] = {{200, 600, 200, 600, 2000, 4000},
                                     {300, 700, 150, 400, 2000, 6000},
                                     {2000, 6000, 2000, 6000, 150, 350},
                                     {2000, 6000, 2000, 6000, 150, 350},
                                     {2000, 8000, 100, 400, 2400, 3500}};
    TrueBody body;
    body.kind = kind;
    const double turn = static_cast<double>(random() % 360) * kPi / 180.0;
    const P3Vector origin(Millimetres(random, -3000, 3000), Millimetres(random, -3000, 3000),
                          Millimetres(random, 0, 1500));
    const int* size = kSizes[static_cast<int>(kind)];
    body.size = P3Vector(Millimetres(random, size[0], size[1]),
                         Millimetres(random, size[2], size[3]),
                         Millimetres(random, size[4], size[5]));
    // Upright and turned in plan; a beam extruded along a level line, its section's x up; a
    // roof tilted about a level line by 10 to 50 degrees, its outline turned in its plane.
    body.frame = MakeFrame(origin, P3Vector::ZAxis, Level(turn));
    if (kind == BodyKind::kBeam) body.frame = MakeFrame(origin, Level(turn), P3Vector::ZAxis);
    if (kind == BodyKind::kRoofSlab) {
        const double slope = static_cast<double>(10 + random() % 41) * kPi / 180.0;
        const P3Vector pivot = Level(turn);
        const P3Vector normal =
            P3Vector::ZAxis * std::cos(slope) - Cross(P3Vector::ZAxis, pivot) * std::sin(slope);
        const double inPlane = static_cast<double>(random() % 4) * kPi / 2.0;
        const P3Vector x = pivot * std::cos(inPlane) + Cross(normal, pivot) * std::sin(inPlane);
        body.frame = MakeFrame(origin, normal, x);
    }
    return body;
}

const char* KindName(BodyKind kind) {
    static const char* const kNames[] = {"column", "beam", "floor", "roof", "boxwall"};
    return kNames[static_cast<int>(kind)];
}

class DrawnBodyTest : public ::testing::TestWithParam<BodyKind> {};

TEST_P(DrawnBodyTest, EveryWayOfDrawingGivesTheSameHostElement) {
    const BodyKind kind = GetParam();
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(kind));
        const TrueBody body = RandomBody(kind, random);
        const HostBody expected = ExpectedHostBody(body);
        // The seed's files round their numbers as an exporter does, drawn apart from the body
        // and the ways.
        std::mt19937 digitsRandom(seed * 104729u + static_cast<std::uint32_t>(kind));
        const ifc_text::ExporterDigits digits = ifc_text::RandomExporterDigits(digitsRandom);
        // The roundings of a frame turn the points the farther from where they act.
        double reach = 0.0;
        for (const P3Vector& corner : expected.corners) reach = std::max(reach, corner.Length());
        const std::filesystem::path folder =
            FreshTestFolder("drawn-bodies", std::string(KindName(kind)) + "-" +
                                                std::to_string(seed));
        for (int k = 0; k <= kWaysPerSeed; ++k) {
            // The plain way first: forward, upright, in metres; every way rounded alike.
            const DrawnWay way = WrittenIn(k == 0 ? DrawnWay() : RandomWay(random), digits);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + way.Describe());
            const std::string text = DrawnBodyFile(body, way);
            const std::filesystem::path file = folder / ("way" + std::to_string(k) + ".ifc");
            std::ofstream(file, std::ios::binary) << text;
            std::string out;
            const nlohmann::json dump = OpenDump(file, folder, &out);
            ASSERT_TRUE(dump.is_object()) << out;
            EXPECT_EQ(HostBodyDifference(expected, HostBodyOfDump(dump),
                                         way.Tolerance(2.0 * reach)),
                      "")
                << text;
            // One way of each seed also through both saves.
            if (k == 1) {
                EXPECT_EQ(CheckSaveRoundTrip(file, folder / ("saved" + std::to_string(k))), "")
                    << text;
                EXPECT_EQ(CheckNoReloadingSave(file, folder / ("anew" + std::to_string(k))), "")
                    << text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawnBodyTest,
                         ::testing::Values(BodyKind::kColumn, BodyKind::kBeam, BodyKind::kFloor,
                                           BodyKind::kRoofSlab, BodyKind::kBoxWall),
                         [](const ::testing::TestParamInfo<BodyKind>& info) {
                             return std::string(KindName(info.param));
                         });

}  // namespace

}  // namespace drawn_bodies_test
