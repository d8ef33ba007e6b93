// Tests of the JSON dump of the host project.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostProject.h"
#include "platform/tectora/TectoraApi.h"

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

TEST(HostProjectJsonTest, ShowsTheOpeningFlagsAndTheParametersByName) {
    // A door's hinge and swing follow from its mirrored and opening-side flags, and it is
    // left-handed when the two differ; a window shows the flags only.
    struct Case {
        std::int32_t type;
        std::uint8_t mirrored, openingSide;
        const char* expected;
    };
    const Case cases[] = {
        {HostType::kDoor, 0, 0, R"("leftHanded":false,"hingeAtStart":true,"swingToInterior":true)"},
        {HostType::kDoor, 1, 0, R"("leftHanded":true,"hingeAtStart":false,"swingToInterior":true)"},
        {HostType::kDoor, 1, 1, R"("leftHanded":true,"hingeAtStart":true,"swingToInterior":false)"},
        {HostType::kWindow, 1, 1, R"("referenceSide":1,"memo")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        HostProject project;
        HostElementBytes opening{};
        WriteRecordField<std::int32_t>(opening, ElementField::kType, c.type);
        WriteRecordField<double>(opening, ElementField::kOpeningReveal, 0.05);
        opening[ElementField::kOpeningMirrored] = c.mirrored;
        opening[ElementField::kOpeningSide] = c.openingSide;
        opening[ElementField::kOpeningReferenceSide] = 1;
        project.elements.Create(opening, {});
        const std::string json = HostProjectJson(project, &SameText).dump();
        const std::string flags = "\"reveal\":0.05,\"mirrored\":" + std::to_string(c.mirrored) +
                                  ",\"openingSide\":" + std::to_string(c.openingSide) +
                                  ",\"referenceSide\":1";
        EXPECT_NE(json.find(flags), std::string::npos) << json;
        EXPECT_NE(json.find(c.expected), std::string::npos) << json;
        EXPECT_EQ(json.find("parameters"), std::string::npos) << "no parameter list";
    }

    tectora::LibPartParam params[3] = {};
    params[0].type = 1;
    std::strcpy(params[0].name, "FRW");
    params[0].value.real = 0.06;
    params[1].type = 12;
    std::strcpy(params[1].name, "ID");
    std::strcpy(params[1].value.text, "Front");
    params[2].type = 2;
    params[2].arrayKind = tectora::kParamArray;
    std::strcpy(params[2].name, "Widths");
    HostMemoData memo;
    std::vector<std::uint8_t> paramBytes(sizeof params);
    std::memcpy(paramBytes.data(), params, sizeof params);
    memo.handles.Set(tectora::kMemoParamsHandle, std::move(paramBytes));
    HostProject project;
    HostElementBytes object{};
    WriteRecordField<std::int32_t>(object, ElementField::kType, HostType::kObject);
    project.elements.Create(object, memo);
    const std::string json = HostProjectJson(project, &SameText).dump();
    EXPECT_NE(json.find(R"("parameters":{"FRW":0.06,"ID":"Front","Widths":null})"),
              std::string::npos)
        << json;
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
