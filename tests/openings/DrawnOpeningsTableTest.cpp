// End-to-end opens of one wall with one opening, the files drawing the same opening, the same
// wall and the same leaf in different legal ways: an opening profile drawn from the top down, a
// wall whose segment starts away from its placement's origin or runs back along it, a segment
// Position beside the wall's axis, an opening standing proud of both faces. Each comes in where
// the file puts it: its middle along the host wall from the wall's start, its lower edge, its
// size, and the leaf's reveal and side from the faces the host measures them from.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kDrawnTool = std::string(LINTEL_BIN_DIR) + "/tectora";

// What the host holds of the file's one opening. Every file's opening is 1 m wide and 1.2 m
// high with its lower edge at 0.9 m; the wall is 0.3 m thick, its faces at y = 0 and y = 0.3 of
// its placement, the host wall running along the segment's axis.
struct DrawnOpening {
    const char* fixture;
    double middle;  // along the host wall from its start
    // The leaf of a window, when the opening has one: the reveal from the wall's right face
    // with side 0, from its left face with side 1.
    std::optional<double> reveal;
    int openingSide = 0;
};

void PrintTo(const DrawnOpening& opening, std::ostream* out) { *out << opening.fixture; }

const DrawnOpening kDrawnOpenings[] = {
    // The opening spans x 2 to 3 of the wall's placement, drawn upward and from the top down.
    {"hole-up.ifc", 2.5, std::nullopt},
    {"hole-down.ifc", 2.5, std::nullopt},
    // The wall runs back from x = 5 to 0: the middles at x 2.5 and 1.5 lie 2.5 and 3.5 along it.
    {"hole-in-back-wall.ifc", 2.5, std::nullopt},
    {"hole-in-back-wall-x1.ifc", 3.5, std::nullopt},
    // The wall's segment starts at x 0.5 and 2.
    {"hole-in-wall-px0.5.ifc", 2.0, std::nullopt},
    {"hole-in-wall-px2.ifc", 0.5, std::nullopt},
    // The leaf stands at y = 0.1, its X axis against the wall's (0.2 from the left face), or
    // along it in the plain file (0.1 from the right face), the segment's Position at y 0, 0.1,
    // 0.2 or 0.3 and the opening 0 or 0.037 m proud of each face.
    {"rev-sT-segy0-ov0.037.ifc", 2.5, 0.2, 1},
    {"rev-sT-segy0.3-ov0.037.ifc", 2.5, 0.2, 1},
    {"rev-sT-segy0.3-ov0.037-plain.ifc", 2.5, 0.1, 0},
    {"rev2-segy0.1-ov0.ifc", 2.5, 0.2, 1},
    {"rev2-segy0.2-ov0.037.ifc", 2.5, 0.2, 1},
};

class DrawnOpeningsTableTest : public ::testing::TestWithParam<DrawnOpening> {
protected:
    void SetUp() override {
        folder_ = FreshTestFolder("drawn-openings", fs::path(GetParam().fixture).stem().string());
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
        fs::copy_file(fs::path(LINTEL_TEST_DIR) / "walls/fixtures/drawn-openings" /
                          GetParam().fixture,
                      folder_ / "source.ifc");
    }

    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder_);
    }

    fs::path folder_;
};

TEST_P(DrawnOpeningsTableTest, TheOpeningComesInWhereTheFilePutsIt) {
    const DrawnOpening& opening = GetParam();
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd " + folder_.string() + " && " + kDrawnTool +
        " --options-folder options --library-folder parts open source.ifc --json source.json");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const nlohmann::json dump = nlohmann::json::parse(ReadFileText(folder_ / "source.json"));
    const nlohmann::json& elements = dump.at("elements");
    ASSERT_EQ(elements.at("wall").size(), 1u);
    // An empty opening comes in as a window holding only its hole.
    ASSERT_EQ(elements.at("window").size(), 1u) << elements.dump(2);
    const nlohmann::json& window = elements.at("window")[0];
    EXPECT_NEAR(window.at("position").get<double>(), opening.middle, 1e-9);
    EXPECT_NEAR(window.at("lowerEdge").get<double>(), 0.9, 1e-9);
    EXPECT_NEAR(window.at("width").get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(window.at("height").get<double>(), 1.2, 1e-9);
    if (opening.reveal.has_value()) {
        EXPECT_NEAR(window.at("reveal").get<double>(), *opening.reveal, 1e-9);
        EXPECT_EQ(window.at("openingSide").get<int>(), opening.openingSide);
    }
}

std::string DrawnOpeningName(const ::testing::TestParamInfo<DrawnOpening>& info) {
    std::string name = fs::path(info.param.fixture).stem().string();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, DrawnOpeningsTableTest, ::testing::ValuesIn(kDrawnOpenings),
                         DrawnOpeningName);

}  // namespace
