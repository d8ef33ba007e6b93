// Small files written in an exporter's habits (points on a 0.1 mm raster, directions of a few
// decimals, turned plans, inner walls starting on a face, leaves placed beside the opening),
// each opened with --json and, where the row says, saved with "No Reloading" and opened again:
// a join that moves a wall's start keeps its doors where they stood; a leaf flush with a face, or
// a hair out of it, stands at that face; a space keeps its physical boundaries on a turned plan,
// and gains none from a wall a few centimetres off it in a building far out; a wall joined to a
// wall another join has turned stays on its own line.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/tools/ToolRun.h"
#include "tests/walls/HostRunFolder.h"

namespace {

namespace fs = std::filesystem;

enum class Check {
    kFillingPosition,  // the door or window of the globalId along its wall (host units)
    kReveal,           // its reveal
    kBoundaries,       // physical space boundaries and IfcRelSeparatesSpaces of the save, which
                       // joins none of the walls
    kOnLineOf,         // the wall of the globalId runs as in the file named by `other`
};

struct ExporterFile {
    const char* fixture;
    Check check;
    const char* globalId;
    double value;
    const char* other = nullptr;
};

void PrintTo(const ExporterFile& file, std::ostream* out) { *out << file.fixture; }

const ExporterFile kFiles[] = {
    // The inner wall starts on the exterior wall's inner face; the join moves its start 0.3 m
    // back onto the exterior wall's reference line, the door stays 2.0 m from the face.
    {"tjoin-door.ifc", Check::kFillingPosition, "tjDoor00000000000093", 2.3},
    // A door's leaf 0.02 mm outside a 0.1 m wall's face, on it, 0.02 mm inside, 0.2 mm outside.
    {"flush-d0.02.ifc", Check::kReveal, "tjDoor00000000000093", 0.1},
    {"flush-d0.ifc", Check::kReveal, "tjDoor00000000000093", 0.1},
    {"flush-d-0.02.ifc", Check::kReveal, "tjDoor00000000000093", 0.09998},
    {"flush-d0.2.ifc", Check::kReveal, "tjDoor00000000000093", 0.1},
    // A window 0.017 mm outside a 0.3 m wall, turned against the wall's direction.
    {"win-flush.ifc", Check::kReveal, nullptr, 0.3},
    // Two walls along a room's sides, the plan square and turned by 30 degrees.
    {"room-phi0.ifc", Check::kBoundaries, nullptr, 2.0},
    {"room-phi30.ifc", Check::kBoundaries, nullptr, 2.0},
    // The square room in a building placed 1 km and 10 km out and turned by a direction of four
    // decimals, the second wall 3 cm off the room's far side: the room's one wall is the first.
    {"room-1km-wall-3cm-off.ifc", Check::kBoundaries, nullptr, 1.0},
    {"room-10km-wall-3cm-off.ifc", Check::kBoundaries, nullptr, 1.0},
    // A wall T-joined to a wall whose end an L-join has moved: it keeps its own line, as it does
    // without the L-join.
    {"tj-rot3.ifc", Check::kOnLineOf, "UoC20EEqhA_H4mKz$IM4", 0.0, "tj-rot3-noL.ifc"},
};

const nlohmann::json* ElementNamed(const nlohmann::json& dump, const char* kind,
                                   const char* globalId) {
    if (!dump.at("elements").contains(kind)) return nullptr;
    for (const nlohmann::json& element : dump.at("elements").at(kind)) {
        if (globalId == nullptr || element.at("userData").value("globalId", "") == globalId) {
            return &element;
        }
    }
    return nullptr;
}

const nlohmann::json* FillingNamed(const nlohmann::json& dump, const char* globalId) {
    const nlohmann::json* door = ElementNamed(dump, "door", globalId);
    return door != nullptr ? door : ElementNamed(dump, "window", globalId);
}

int CountOf(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

class ExporterHabitsFilesTest : public ::testing::TestWithParam<ExporterFile> {
protected:
    void SetUp() override {
        for (const char* name : {GetParam().fixture, GetParam().other}) {
            if (name != nullptr) {
                std::filesystem::copy_file(
                    std::filesystem::path(LINTEL_TEST_DIR) / "walls/fixtures" / name,
                    folder_.Path() / name);
            }
        }
    }

    void TearDown() override { folder_.RemoveUnlessFailed(); }

    nlohmann::json Open(const std::string& file, const std::string& saved = "") const {
        return folder_.Open(file, saved);
    }

    void ExpectFilling(const nlohmann::json& dump, const char* step) const {
        SCOPED_TRACE(step);
        const ExporterFile& file = GetParam();
        const nlohmann::json* filling = FillingNamed(dump, file.globalId);
        ASSERT_NE(filling, nullptr) << dump.at("elements").dump(2);
        const char* field = file.check == Check::kReveal ? "reveal" : "position";
        EXPECT_NEAR(filling->at(field).get<double>(), file.value, 1e-9);
    }

    HostRunFolder folder_{"exporter-files", FixtureCaseName(GetParam().fixture)};
};

double WallAngle(const nlohmann::json& wall) {
    return std::atan2(wall.at("endY").get<double>() - wall.at("beginY").get<double>(),
                      wall.at("endX").get<double>() - wall.at("beginX").get<double>());
}

TEST_P(ExporterHabitsFilesTest, OpensAndSavesAsTheFileHasIt) {
    const ExporterFile& file = GetParam();
    switch (file.check) {
        case Check::kFillingPosition:
        case Check::kReveal:
            ExpectFilling(Open(file.fixture, "anew.ifc"), "opened");
            ExpectFilling(Open("anew.ifc"), "written anew");
            break;
        case Check::kBoundaries: {
            Open(file.fixture, "anew.ifc");
            const std::string written = ReadFileText(folder_.Path() / "anew.ifc");
            EXPECT_EQ(PhysicalSpaceBoundaries(written), static_cast<int>(file.value));
            EXPECT_EQ(CountOf(written, "IFCRELSEPARATESSPACES"), static_cast<int>(file.value));
            EXPECT_EQ(CountOf(written, "IFCRELCONNECTSPATHELEMENTS"), 0);
            break;
        }
        case Check::kOnLineOf: {
            const nlohmann::json opened = Open(file.fixture);
            const nlohmann::json openedTwin = Open(file.other);
            const nlohmann::json* wall = ElementNamed(opened, "wall", file.globalId);
            const nlohmann::json* twin = ElementNamed(openedTwin, "wall", file.globalId);
            ASSERT_NE(wall, nullptr);
            ASSERT_NE(twin, nullptr);
            EXPECT_NEAR(WallAngle(*wall), WallAngle(*twin), 1e-9);
            EXPECT_EQ(wall->at("beginX"), twin->at("beginX"));
            EXPECT_EQ(wall->at("beginY"), twin->at("beginY"));
            break;
        }
    }
}

std::string ExporterFileName(const ::testing::TestParamInfo<ExporterFile>& info) {
    std::string name = fs::path(info.param.fixture).stem().string();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ExporterHabitsFilesTest, ::testing::ValuesIn(kFiles),
                         ExporterFileName);

}  // namespace
