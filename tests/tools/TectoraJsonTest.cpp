// Tests of the --json dump: host texts in UTF-8, doubles read back exactly, non-finite as null.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/host/HostProject.h"
#include "tools/tectora/TectoraJson.h"

namespace {

nlohmann::json DumpAndParse(HostState& state) {
    const std::string path =
        testing::TempDir() + "tectora-json-" + std::to_string(getpid()) + ".json";
    std::string error;
    EXPECT_TRUE(WriteProjectJsonIfAsked(state, path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::remove(path.c_str());
    // The parser refuses text that is not UTF-8.
    return nlohmann::json::parse(text.str());
}

}  // namespace

TEST(TectoraJsonTest, HostTextsBecomeUtf8AndLevelsReadBackExactly) {
    HostState state;
    HostProject& project = state.Part<HostProject>();
    const double sum = 0.1 + 0.2;  // needs all 17 digits
    project.storeys.Reset(0, {12345.6789012, sum, -1e-300}, {"Jos\xE9 \x96", "\x80\x83", "plain"});
    HostElementBytes wall{};
    WriteRecordField<std::int32_t>(wall, ElementField::kType, HostType::kWall);
    WriteRecordField<double>(wall, ElementField::kWallEndX,
                             std::numeric_limits<double>::quiet_NaN());
    WriteRecordField<double>(wall, ElementField::kWallEndY,
                             -std::numeric_limits<double>::infinity());
    const double height = std::nextafter(2.7, 3.0);
    WriteRecordField<double>(wall, ElementField::kWallHeight, height);
    std::strcpy(reinterpret_cast<char*>(wall.data() + ElementField::kWallIdText), "W\xE9\"1");
    project.elements.Create(wall, {});

    const nlohmann::json json = DumpAndParse(state);

    const nlohmann::json& storeys = json.at("storeys");
    ASSERT_EQ(storeys.size(), 3u) << json.dump(2);
    struct Case {
        const char* name;
        double level;
    };
    const Case cases[] = {
        {"Jos\u00E9 \u2013", 12345.6789012}, {"\u20AC\u0192", sum}, {"plain", -1e-300}};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(storeys[k].at("name").get<std::string>(), cases[k].name);
        EXPECT_EQ(storeys[k].at("level").get<double>(), cases[k].level);
    }
    const nlohmann::json& element = json.at("elements").at("wall").at(0);
    EXPECT_EQ(element.at("id"), "W\u00E9\"1");
    EXPECT_TRUE(element.at("endX").is_null());
    EXPECT_TRUE(element.at("endY").is_null());
    EXPECT_EQ(element.at("height").get<double>(), height);
}
