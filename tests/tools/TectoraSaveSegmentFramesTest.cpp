// End-to-end runs of `tectora open … --save` on elements whose shape lies off their placement:
// floors drawn below it. The values read are those the file means, and a save opened again
// gives them back.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "tests/tools/SaveRoundTrip.h"

namespace {

constexpr double kNear = 1e-6;

// The slabs' levels and thicknesses by GlobalId.
std::map<std::string, std::pair<double, double>> Slabs(const nlohmann::json& dump) {
    std::map<std::string, std::pair<double, double>> slabs;
    for (const nlohmann::json& s : dump.at("elements").value("slab", nlohmann::json::array())) {
        slabs[s.at("userData").at("globalId")] = {s.at("level"), s.at("thickness")};
    }
    return slabs;
}

class TectoraSaveSegmentFramesTest : public SaveRoundTripTest {
protected:
    TectoraSaveSegmentFramesTest()
        : SaveRoundTripTest("save_segment_frames", "extrusions/fixtures") {}
};

}  // namespace

// A floor whose segment starts one thickness below its placement, and one whose box corner
// lies there, have their tops at the placement; saved anew or into the file opened, the
// re-opened floors stand at the same levels.
TEST_F(TectoraSaveSegmentFramesTest, AFloorDrawnBelowItsPlacementKeepsItsLevel) {
    for (const char* script : {kNoReloading, kReloadOriginal}) {
        SCOPED_TRACE(script);
        const ToolRun run = OpenAndSave("floor-drawn-down.ifc", script);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const auto opened = Slabs(OpenedDump("floor-drawn-down.ifc", "opened"));
        const std::map<std::string, std::pair<double, double>> expected = {
            {"0FloorDnFloor0000040", {3.0, 0.25}}, {"0FloorDnFloor0000057", {3.0, 0.2}}};
        ASSERT_EQ(opened.size(), expected.size());
        const auto reopened = Slabs(OpenedDump("out.ifc", "reopened"));
        ASSERT_EQ(reopened.size(), expected.size());
        for (const auto& [id, values] : expected) {
            SCOPED_TRACE(id);
            EXPECT_NEAR(opened.at(id).first, values.first, kNear);
            EXPECT_NEAR(opened.at(id).second, values.second, kNear);
            EXPECT_NEAR(reopened.at(id).first, values.first, kNear);
            EXPECT_NEAR(reopened.at(id).second, values.second, kNear);
        }
    }
}
