// Seeded buildings in an exporter's habits: small buildings whose points lie on a 0.1 mm raster
// (an inner wall starting on the exterior wall's inner face with a door, leaves placed in storey
// coordinates a hair outside a face, a room between two walls), their plan turned by any angle
// and moved up to a kilometre through the building's placement, whose direction is written with
// 6 to 10 decimals. Each opens with every door and window where the file puts it, within the
// raster, with every wall on its own line (the walls turn together, keeping their lengths), and
// keeps its physical space boundaries through a save with "No Reloading".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <string>

#include "tests/tools/ToolRun.h"
#include "tests/walls/HostRunFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeeds[] = {3, 17, 29};
// The raster of the buildings' points, in metres.
constexpr double kRaster = 1e-4;

struct Building {
    const char* fixture;
    double lengthUnit;  // metres per file unit
    bool hasSpace;
};

const Building kBuildings[] = {
    {"tjoin-door.ifc", 1e-3, false},
    {"flush-d0.02.ifc", 1e-3, false},
    {"win-flush.ifc", 1.0, false},
    {"room-phi30.ifc", 1e-3, true},
};

// The fixture with its building placed at a new origin and turned: the building's placement
// gets a new frame, written at the end of the data.
std::string Turned(const std::string& text, const Building& building, std::mt19937& random) {
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    std::uniform_real_distribution<double> shift(-1000.0, 1000.0);
    std::uniform_int_distribution<int> decimals(6, 10);
    const double phi = angle(random);
    const int places = decimals(random);
    const double raster = kRaster / building.lengthUnit;
    // The new origin is written on the raster, as the exporter writes every point.
    const int rasterPlaces = static_cast<int>(std::lround(-std::log10(raster)));
    const double x = std::round(shift(random) / building.lengthUnit / raster) * raster;
    const double y = std::round(shift(random) / building.lengthUnit / raster) * raster;
    char frame[400];
    std::snprintf(frame, sizeof frame,
                  "#9990=IFCCARTESIANPOINT((%.*f,%.*f,0.));\n"
                  "#9991=IFCDIRECTION((0.,0.,1.));\n"
                  "#9992=IFCDIRECTION((%.*f,%.*f,0.));\n"
                  "#9993=IFCAXIS2PLACEMENT3D(#9990,#9991,#9992);\n",
                  rasterPlaces, x, rasterPlaces, y, places, std::cos(phi), places, std::sin(phi));
    // The building's placement, named by the building, takes the new frame.
    std::string turned = text;
    const std::size_t buildingAt = turned.find("IFCBUILDING(");
    const std::size_t placementRef = turned.find(",#", turned.find("(),(),(),", buildingAt) + 8);
    const std::string placement =
        turned.substr(placementRef + 1, turned.find(',', placementRef + 1) - placementRef - 1);
    const std::size_t line = turned.find("\n" + placement + "=IFCLOCALPLACEMENT(");
    const std::size_t close = turned.find(");", line);
    const std::size_t lastComma = turned.rfind(',', close);
    turned.replace(lastComma + 1, close - lastComma - 1, "#9993");
    turned.insert(turned.find("ENDSEC;", turned.find("DATA;")), frame);
    return turned;
}

class ExporterHabitsPropertyTest : public ::testing::TestWithParam<unsigned> {
protected:
    void TearDown() override { folder_.RemoveUnlessFailed(); }

    nlohmann::json Open(const std::string& file, const std::string& saved = "") const {
        return folder_.Open(file, saved);
    }

    HostRunFolder folder_{"exporter-habits", "seed-" + std::to_string(GetParam())};
};

using WallsById = std::map<std::string, nlohmann::json>;

WallsById WallsOf(const nlohmann::json& dump) {
    WallsById walls;
    for (const nlohmann::json& wall : dump.at("elements").value("wall", nlohmann::json::array())) {
        walls[wall.at("userData").value("globalId", "")] = wall;
    }
    return walls;
}

double Angle(const nlohmann::json& wall) {
    return std::atan2(wall.at("endY").get<double>() - wall.at("beginY").get<double>(),
                      wall.at("endX").get<double>() - wall.at("beginX").get<double>());
}

double Length(const nlohmann::json& wall) {
    return std::hypot(wall.at("endY").get<double>() - wall.at("beginY").get<double>(),
                      wall.at("endX").get<double>() - wall.at("beginX").get<double>());
}

// The turn between two angles, in (-pi, pi].
double Turn(double a, double b) { return std::remainder(a - b, 2.0 * std::numbers::pi); }

// The doors and windows of a project by GlobalId: position along the wall, reveal and side.
std::map<std::string, nlohmann::json> FillingsOf(const nlohmann::json& dump) {
    std::map<std::string, nlohmann::json> fillings;
    for (const char* kind : {"door", "window"}) {
        for (const nlohmann::json& f : dump.at("elements").value(kind, nlohmann::json::array())) {
            fillings[f.at("userData").value("globalId", "")] = f;
        }
    }
    return fillings;
}

TEST_P(ExporterHabitsPropertyTest, TurnedBuildingsOpenAndSaveWhereTheFilePutsThem) {
    std::mt19937 random(GetParam());
    for (const Building& building : kBuildings) {
        SCOPED_TRACE(building.fixture);
        const std::string source =
            ReadFileText(fs::path(LINTEL_TEST_DIR) / "walls/fixtures" / building.fixture);
        {
            std::ofstream(folder_.Path() / "plain.ifc", std::ios::binary) << source;
            std::ofstream(folder_.Path() / "turned.ifc", std::ios::binary)
                << Turned(source, building, random);
        }
        const nlohmann::json plain = Open("plain.ifc");
        const nlohmann::json turned = Open("turned.ifc", "anew.ifc");

        // Every wall turns by the building's turn and keeps its length.
        const WallsById plainWalls = WallsOf(plain);
        const WallsById turnedWalls = WallsOf(turned);
        ASSERT_EQ(plainWalls.size(), turnedWalls.size());
        double firstTurn = 0.0;
        bool first = true;
        for (const auto& [id, wall] : plainWalls) {
            SCOPED_TRACE(id);
            ASSERT_EQ(turnedWalls.count(id), 1u);
            const nlohmann::json& moved = turnedWalls.at(id);
            EXPECT_NEAR(Length(moved), Length(wall), kRaster);
            const double turn = Turn(Angle(moved), Angle(wall));
            if (first) firstTurn = turn;
            first = false;
            EXPECT_NEAR(Turn(turn, firstTurn), 0.0, kRaster / Length(wall));
        }

        // Every door and window keeps its place along its wall, its reveal and side.
        const auto plainFillings = FillingsOf(plain);
        const auto turnedFillings = FillingsOf(turned);
        ASSERT_EQ(plainFillings.size(), turnedFillings.size());
        for (const auto& [id, filling] : plainFillings) {
            SCOPED_TRACE(id);
            ASSERT_EQ(turnedFillings.count(id), 1u);
            const nlohmann::json& moved = turnedFillings.at(id);
            EXPECT_NEAR(moved.at("position").get<double>(), filling.at("position").get<double>(),
                        kRaster);
            EXPECT_NEAR(moved.at("reveal").get<double>(), filling.at("reveal").get<double>(),
                        kRaster);
            EXPECT_EQ(moved.at("openingSide"), filling.at("openingSide"));
        }

        // The room keeps its physical boundaries when written anew.
        if (building.hasSpace) {
            Open("plain.ifc", "plain-anew.ifc");
            const int expected =
                PhysicalSpaceBoundaries(ReadFileText(folder_.Path() / "plain-anew.ifc"));
            EXPECT_GT(expected, 0);
            EXPECT_EQ(PhysicalSpaceBoundaries(ReadFileText(folder_.Path() / "anew.ifc")), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExporterHabitsPropertyTest, ::testing::ValuesIn(kSeeds));

}  // namespace
