// End-to-end opens and saves of windows in a curved wall whose leaves stand at known depths: the
// host cuts a curved wall's openings from its outer face, their X axis running counterclockwise
// round the arc's centre, so a leaf's reveal is its distance along the radius from the outer face
// (side 0) or, turned against that X axis, from the inner face (side 1), however far the
// file's opening stands out of the wall. A save writing every element anew keeps both.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kRevealTool = std::string(LINTEL_BIN_DIR) + "/tectora";

struct CurvedLeaf {
    const char* fixture;
    const char* globalId;
    int openingSide;
    double reveal;
};

void PrintTo(const CurvedLeaf& leaf, std::ostream* out) {
    *out << leaf.fixture << " " << leaf.globalId;
}

// Both walls' faces lie at radii 4.7 and 5 m; each file has the same three windows, whichever
// way its wall turns: one cut from 0.1 m outside the outer face with its leaf 0.08 m in, its X
// axis along the opening profile's (clockwise); one flush with its leaf 0.2 m in, turned
// counterclockwise; one from 0.05 m outside with its leaf 0.03 m outside the face, turned, which
// counts at the outer face.
const CurvedLeaf kCurvedLeaves[] = {
    {"curved-reveals-counter-clockwise.ifc", "0RevealWindow0000125", 1, 0.22},
    {"curved-reveals-counter-clockwise.ifc", "0RevealWindow0000145", 0, 0.2},
    {"curved-reveals-counter-clockwise.ifc", "0RevealWindow0000165", 0, 0.0},
    {"curved-reveals-clockwise.ifc", "0RevealWindow0000125", 1, 0.22},
    {"curved-reveals-clockwise.ifc", "0RevealWindow0000145", 0, 0.2},
    {"curved-reveals-clockwise.ifc", "0RevealWindow0000165", 0, 0.0},
};

const nlohmann::json* WindowNamed(const nlohmann::json& dump, const std::string& globalId) {
    for (const nlohmann::json& window : dump.at("elements").at("window")) {
        if (window.at("userData").value("globalId", "") == globalId) return &window;
    }
    return nullptr;
}

class CurvedWallRevealTest : public ::testing::TestWithParam<CurvedLeaf> {
protected:
    void SetUp() override {
        const std::string stem = fs::path(GetParam().fixture).stem().string();
        folder_ = FreshTestFolder("curved-reveals", stem + "-" + GetParam().globalId);
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
        fs::copy_file(fs::path(LINTEL_TEST_DIR) / "walls/fixtures" / GetParam().fixture,
                      folder_ / "source.ifc");
        std::ofstream(folder_ / "dialogs.txt", std::ios::binary)
            << "32610 click 7\n32610 click 1\n";
    }

    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder_);
    }

    // Opens file, saving it anew into saved when that is given, and answers the project opened.
    nlohmann::json Open(const std::string& file, const std::string& saved = "") const {
        const std::string json = fs::path(file).stem().string() + ".json";
        std::string command = "cd " + folder_.string() + " && " + kRevealTool +
                              " --options-folder options --library-folder parts --json " + json;
        if (!saved.empty()) command += " --dialogs dialogs.txt";
        command += " open " + file;
        if (!saved.empty()) command += " --save " + saved;
        const ToolRun run = RunToolKeepingErrorsApart(command);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return nlohmann::json::parse(ReadFileText(folder_ / json));
    }

    void ExpectLeaf(const nlohmann::json& dump, const char* step) const {
        SCOPED_TRACE(step);
        const CurvedLeaf& leaf = GetParam();
        const nlohmann::json* window = WindowNamed(dump, leaf.globalId);
        ASSERT_NE(window, nullptr) << dump.at("elements").dump(2);
        EXPECT_EQ(window->at("openingSide").get<int>(), leaf.openingSide);
        EXPECT_NEAR(window->at("reveal").get<double>(), leaf.reveal, 1e-9);
    }

    fs::path folder_;
};

TEST_P(CurvedWallRevealTest, TheLeafKeepsItsDepthFromTheWallsFaceThroughSavesWritingItAnew) {
    ExpectLeaf(Open("source.ifc", "first.ifc"), "opened");
    ExpectLeaf(Open("first.ifc", "second.ifc"), "written anew once");
    ExpectLeaf(Open("second.ifc"), "written anew twice");
}

std::string CurvedLeafName(const ::testing::TestParamInfo<CurvedLeaf>& info) {
    const std::string stem = fs::path(info.param.fixture).stem().string();
    std::string name = stem.substr(std::string("curved-reveals-").size()) + "_" + info.param.globalId;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Leaves, CurvedWallRevealTest, ::testing::ValuesIn(kCurvedLeaves),
                         CurvedLeafName);

}  // namespace
