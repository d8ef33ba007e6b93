// Seeded buildings in an exporter's habits: small buildings whose points lie on a 0.1 mm raster
// (an inner wall starting on the exterior wall's inner face with a door, leaves placed in storey
// coordinates a hair outside a face, a room between two walls), their plan turned by any angle
// and moved up to a kilometre through the building's placement, whose direction is written with
// 4 to 10 decimals. Each opens, and opens again after a save with "No Reloading", with every wall
// on its own line and every door and window where the file puts it, within one unit of the last
// digit the turned file writes its points with (a leaf 0.02 mm off a face is seen): each wall's
// begin and end and each filling's wall and place on it compare with what the generator drew,
// not with another open. The room keeps its physical space boundaries through the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/ToolRun.h"
#include "tests/walls/HostRunFolder.h"

namespace {

namespace fs = std::filesystem;

// A seed and the decimals the building's direction is written with: exporters write as few as 4.
struct Row {
    unsigned seed;
    int turnDecimals;
};
const Row kRows[] = {{3, 4}, {17, 6}, {29, 10}, {41, 4}};
// The raster the generator writes the new origin of a building on, in metres.
constexpr double kRaster = 1e-4;

// A wall as the host should hold it, in the building's frame and in metres: its reference line
// from begin along the direction (as the file writes it) for its length. An end joined onto
// another wall's reference line stands on that line.
struct DrawnWall {
    const char* globalId;
    double beginX, beginY;
    double directionX, directionY;
    double length;
};

// A door or window as the host should hold it: its wall, the distance from the wall's begin to
// its middle, its reveal and its opening side.
struct DrawnFilling {
    const char* globalId;
    const char* wallId;
    double position;
    double reveal;
    int openingSide;
};

struct Building {
    const char* fixture;
    double lengthUnit;  // metres per file unit
    std::vector<DrawnWall> walls;
    std::vector<DrawnFilling> fillings;
    int physicalBoundaries;  // of its room, 0 without one
};

const Building kBuildings[] = {
    // The inner wall starts on the exterior wall's inner face, joined at its path.
    {"tjoin-door.ifc",
     1e-3,
     {{"tjWallA0000000000051", 0.0, 0.0, 1.0, 0.0, 6.0},
      {"tjWallB0000000000074", 3.0, 0.0, 0.0, 1.0, 4.3}},
     {{"tjDoor00000000000093", "tjWallB0000000000074", 2.3, 0.1, 0}},
     0},
    // The door's leaf is placed in storey coordinates 0.02 mm outside the wall's face.
    {"flush-d0.02.ifc",
     1e-3,
     {{"tjWallB0000000000074", 3.0, 0.3, 0.0, 1.0, 4.0}},
     {{"tjDoor00000000000093", "tjWallB0000000000074", 2.0, 0.1, 0}},
     0},
    {"win-flush.ifc",
     1.0,
     {{"YW7N45q1gK9713mUWaGb", 7.0689, 15.8994, -0.913758299214341, 0.406258256060003, 13.08}},
     {{"xv8eyyqgfHd7xGC4AV$1", "YW7N45q1gK9713mUWaGb", 3.47, 0.3, 1}},
     0},
    // A room between two walls turned by 30 degrees in the storey.
    {"room-phi30.ifc",
     1e-3,
     {{"2b0lJ72$bOag44t9k5ux", 0.0, 0.0, 0.8660254, 0.5, 13.45},
      {"qrZZgv$9El$PaZurUoFr", -3.2125, 5.5642, 0.8660254, 0.5, 13.45}},
     {},
     2},
};

// Where the generator put the building: its origin in metres and its turn as written.
struct BuildingFrame {
    double originX, originY;
    double cosine, sine;  // of the written direction, made unit
};

struct PlanPoint {
    double x, y;
};

PlanPoint Place(const BuildingFrame& frame, double x, double y) {
    return {frame.originX + frame.cosine * x - frame.sine * y,
            frame.originY + frame.sine * x + frame.cosine * y};
}

// A number as the exporter writes it, with the given decimals.
std::string Written(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The fixture with its building placed at a new origin and turned: the building's placement
// gets a new frame, written at the end of the data. The frame answers where that puts it.
std::string Turned(const std::string& text, const Building& building, int turnDecimals,
                   std::mt19937& random, BuildingFrame& frame) {
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    std::uniform_real_distribution<double> shift(-1000.0, 1000.0);
    const double phi = angle(random);
    const double raster = kRaster / building.lengthUnit;
    // The new origin is written on the raster, as the exporter writes every point.
    const int rasterPlaces = static_cast<int>(std::lround(-std::log10(raster)));
    const std::string x =
        Written(std::round(shift(random) / building.lengthUnit / raster) * raster, rasterPlaces);
    const std::string y =
        Written(std::round(shift(random) / building.lengthUnit / raster) * raster, rasterPlaces);
    const std::string cosine = Written(std::cos(phi), turnDecimals);
    const std::string sine = Written(std::sin(phi), turnDecimals);
    const std::string frameText = "#9990=IFCCARTESIANPOINT((" + x + "," + y + ",0.));\n" +
                                  "#9991=IFCDIRECTION((0.,0.,1.));\n" + "#9992=IFCDIRECTION((" +
                                  cosine + "," + sine + ",0.));\n" +
                                  "#9993=IFCAXIS2PLACEMENT3D(#9990,#9991,#9992);\n";
    // The truth is what the file says: the numbers as written, the direction made unit.
    const double norm = std::hypot(std::stod(cosine), std::stod(sine));
    frame = {std::stod(x) * building.lengthUnit, std::stod(y) * building.lengthUnit,
             std::stod(cosine) / norm, std::stod(sine) / norm};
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
    turned.insert(turned.find("ENDSEC;", turned.find("DATA;")), frameText);
    return turned;
}

class ExporterHabitsPropertyTest : public ::testing::TestWithParam<Row> {
protected:
    void TearDown() override { folder_.RemoveUnlessFailed(); }

    nlohmann::json Open(const std::string& file, const std::string& saved = "") const {
        return folder_.Open(file, saved);
    }

    HostRunFolder folder_{"exporter-habits", "seed-" + std::to_string(GetParam().seed)};
};

// The elements of the given kinds in a project opened, by GlobalId.
std::map<std::string, nlohmann::json> ElementsOf(const nlohmann::json& dump,
                                                 std::initializer_list<const char*> kinds) {
    std::map<std::string, nlohmann::json> elements;
    for (const char* kind : kinds) {
        for (const nlohmann::json& e : dump.at("elements").value(kind, nlohmann::json::array())) {
            elements[e.at("userData").value("globalId", "")] = e;
        }
    }
    return elements;
}

// One unit of the last digit of the finest point coordinate the file writes, in metres.
double LastDigitOf(const std::string& text, double lengthUnit) {
    static const std::regex kPoint("IFCCARTESIANPOINT\\(\\(([^)]*)\\)\\)");
    static const std::regex kDecimals("\\.([0-9]*)");
    std::size_t decimals = 0;
    for (auto point = std::sregex_iterator(text.begin(), text.end(), kPoint);
         point != std::sregex_iterator(); ++point) {
        const std::string coordinates = (*point)[1].str();
        for (auto digits = std::sregex_iterator(coordinates.begin(), coordinates.end(), kDecimals);
             digits != std::sregex_iterator(); ++digits) {
            decimals = std::max(decimals, (*digits)[1].str().size());
        }
    }
    return std::pow(10.0, -static_cast<double>(decimals)) * lengthUnit;
}

// Every wall, door and window of the project stands where the building frame puts the truth,
// within `digit` (metres): each wall's begin and end, each door's and window's wall and place on
// it.
void ExpectWhereTheFilePutsThem(const nlohmann::json& dump, const Building& building,
                                const BuildingFrame& frame, double digit) {
    const auto walls = ElementsOf(dump, {"wall"});
    ASSERT_EQ(walls.size(), building.walls.size());
    std::map<int, std::string> wallIdByIndex;
    for (const DrawnWall& truth : building.walls) {
        SCOPED_TRACE(truth.globalId);
        ASSERT_EQ(walls.count(truth.globalId), 1u);
        const nlohmann::json& wall = walls.at(truth.globalId);
        wallIdByIndex[wall.at("index").get<int>()] = truth.globalId;
        const double norm = std::hypot(truth.directionX, truth.directionY);
        const PlanPoint begin = Place(frame, truth.beginX, truth.beginY);
        const PlanPoint end = Place(frame, truth.beginX + truth.length * truth.directionX / norm,
                                    truth.beginY + truth.length * truth.directionY / norm);
        EXPECT_NEAR(wall.at("beginX").get<double>(), begin.x, digit);
        EXPECT_NEAR(wall.at("beginY").get<double>(), begin.y, digit);
        EXPECT_NEAR(wall.at("endX").get<double>(), end.x, digit);
        EXPECT_NEAR(wall.at("endY").get<double>(), end.y, digit);
    }
    const auto fillings = ElementsOf(dump, {"door", "window"});
    ASSERT_EQ(fillings.size(), building.fillings.size());
    for (const DrawnFilling& truth : building.fillings) {
        SCOPED_TRACE(truth.globalId);
        ASSERT_EQ(fillings.count(truth.globalId), 1u);
        const nlohmann::json& filling = fillings.at(truth.globalId);
        EXPECT_EQ(wallIdByIndex[filling.at("ownerWall").get<int>()], truth.wallId);
        EXPECT_NEAR(filling.at("position").get<double>(), truth.position, digit);
        EXPECT_NEAR(filling.at("reveal").get<double>(), truth.reveal, digit);
        EXPECT_EQ(filling.at("openingSide").get<int>(), truth.openingSide);
    }
}

TEST_P(ExporterHabitsPropertyTest, TurnedBuildingsOpenAndSaveWhereTheFilePutsThem) {
    std::mt19937 random(GetParam().seed);
    for (const Building& building : kBuildings) {
        SCOPED_TRACE(building.fixture);
        const std::string source =
            ReadFileText(fs::path(LINTEL_TEST_DIR) / "walls/fixtures" / building.fixture);
        BuildingFrame frame{};
        const std::string turned = Turned(source, building, GetParam().turnDecimals, random, frame);
        std::ofstream(folder_.Path() / "turned.ifc", std::ios::binary) << turned;
        const double digit = LastDigitOf(turned, building.lengthUnit);
        {
            SCOPED_TRACE("opened");
            ExpectWhereTheFilePutsThem(Open("turned.ifc", "anew.ifc"), building, frame, digit);
        }
        {
            SCOPED_TRACE("written anew and opened again");
            ExpectWhereTheFilePutsThem(Open("anew.ifc"), building, frame, digit);
        }
        // The room keeps its physical boundaries when written anew.
        EXPECT_EQ(PhysicalSpaceBoundaries(ReadFileText(folder_.Path() / "anew.ifc")),
                  building.physicalBoundaries);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ExporterHabitsPropertyTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) + "_decimals" +
                                    std::to_string(info.param.turnDecimals);
                         });

}  // namespace
