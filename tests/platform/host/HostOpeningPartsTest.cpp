// Tests of the door and window parts the library holds before a run.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/host/HostLibrary.h"
#include "platform/host/HostOpeningParts.h"
#include "platform/host/HostProject.h"
#include "platform/host/TectoraHost.h"
#include "platform/tectora/TectoraApi.h"

TEST(HostOpeningPartsTest, LibraryHoldsTheThirteenPartsOnceAndTheDumpShowsOnlyPartsMadeLater) {
    TectoraHost host;
    HostLibrary& library = host.State().Part<HostLibrary>();
    AddOpeningParts(library);
    AddOpeningParts(library);
    ASSERT_EQ(library.parts.size(), 13u);
    EXPECT_EQ(library.Find(HostLibPartType::kDoor, "ifc_doorsglswing"), 3);
    EXPECT_EQ(library.Find(HostLibPartType::kWindow, "IFC_WindowSliding"), 13);
    for (const HostLibPart& part : library.parts) EXPECT_TRUE(part.preinstalled) << part.name;

    // The single-swing door's parameters: the common, panel and own rows but A and B.
    const HostLibPart* door = library.Get(3);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->params.has_value());
    const std::size_t count = door->params->size() / sizeof(tectora::LibPartParam);
    EXPECT_EQ(count, 26u);
    EXPECT_EQ(door->paramArrays.size(), count);
    tectora::LibPartParam last{};
    std::memcpy(&last, door->params->data() + (count - 1) * sizeof last, sizeof last);
    EXPECT_STREQ(last.name, "OSIDE");
    EXPECT_FALSE(library.Get(1)->params.has_value());

    HostLibPart made;
    made.type = HostLibPartType::kObject;
    made.name = "Made";
    library.Add(made);
    const auto sameText = [](std::string_view text) { return std::string(text); };
    const nlohmann::json json = nlohmann::json::parse(HostStateJson(host.State(), sameText));
    const nlohmann::json& parts = json.at("libraryParts");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].at("index"), 14);
    EXPECT_EQ(parts[0].at("name"), "Made");
}
