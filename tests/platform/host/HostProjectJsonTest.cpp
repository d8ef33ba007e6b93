// Tests of the JSON dump of the host project.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/host/HostProject.h"

namespace {

std::string SameText(std::string_view text) { return std::string(text); }

}  // namespace

TEST(HostProjectJsonTest, ListsStoreysElementsAndAttributes) {
    HostProject project;
    project.storeys.Reset(0, {0.0, 3.0}, {"Ground", "Ifc_Storey{#7}"});
    HostElementBytes wall{};
    WriteRecordField<std::int32_t>(wall, ElementField::kType, HostType::kWall);
    WriteRecordField<double>(wall, ElementField::kWallEndX, 4.5);
    std::strcpy(reinterpret_cast<char*>(wall.data() + ElementField::kWallIdText), "W\"1");
    project.elements.Create(wall, {});
    HostElementBytes window{};
    WriteRecordField<std::int32_t>(window, ElementField::kType, HostType::kWindow);
    WriteRecordField<std::int32_t>(window, ElementField::kOpeningOwnerWall, 1);
    project.elements.Create(window, {});

    const std::string json = HostProjectJson(project, &SameText).dump(2);
    for (const char* expected :
         {"\"name\": \"Ifc_Storey{#7}\"", "\"wall\": [", "\"endX\": 4.5", "\"id\": \"W\\\"1\"",
          "\"firstWindow\": 1", "\"ownerWall\": 1", "\"layers\": [", "\"Default Layer\""}) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
    }
}

namespace {

nlohmann::ordered_json CountOfReportLines(HostState& state, HostTextToUtf8) {
    return state.reportWindow.size();
}

const bool kSectionInstalled = InstallHostJsonSection("reportLines", &CountOfReportLines);

}  // namespace

TEST(HostProjectJsonTest, AddsTheMembersOtherAreasInstall) {
    ASSERT_TRUE(kSectionInstalled);
    HostState state;
    state.reportWindow.push_back({"line", false});
    const std::string json = HostStateJson(state, &SameText);
    EXPECT_NE(json.find("\"storeys\": ["), std::string::npos) << json;
    EXPECT_NE(json.find(",\n  \"reportLines\": 1\n}\n"), std::string::npos) << json;
}
