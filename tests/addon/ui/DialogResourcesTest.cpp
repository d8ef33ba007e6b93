// Tests of the add-on's dialog resources: every dialog decodes with its title, kind and items.
#include <gtest/gtest.h>

#include <vector>

#include "platform/vitrine/DialogResource.h"
#include "platform/win32/ModuleResources.h"

namespace {

using Vitrine::DialogKind;
using Vitrine::ItemKind;

std::optional<Vitrine::DialogState> OwnDialog(std::uint16_t id) {
    const ModuleResource* resource = FindModuleResource(nullptr, "VXDG", id);
    if (resource == nullptr) return std::nullopt;
    return Vitrine::DecodeDialogResource(resource->bytes, resource->size);
}

TEST(DialogResourcesTest, EveryDialogDecodesWithItsTitleKindAndItems) {
    struct Case {
        std::uint16_t id;
        DialogKind kind;
        const char* title;
        std::size_t items;
        const char* companion;
    };
    const Case cases[] = {
        {32510, DialogKind::Modal, "Project Team", 7, "VXDH"},
        {32511, DialogKind::Modal, "Team member", 25, "VXDH"},
        {32530, DialogKind::Modeless, "IFC Processing Progress", 4, "VXPH"},
        {32550, DialogKind::TabPage, "Units", 8, "VXDH"},
        {32560, DialogKind::TabPage, "Export", 7, "VXDH"},
        {32570, DialogKind::TabPage, "Filter", 6, "VXDH"},
        {32580, DialogKind::Modal, "IFC 1.51 Options", 4, "VXDH"},
        {32610, DialogKind::Modal, "IFC 1.51 Synchronize Option", 8, "VXDH"},
    };
    const std::vector<std::uint8_t> companionBytes = {6, 0, 0, 0, 2, 0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto dialog = OwnDialog(c.id);
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->kind, c.kind);
        EXPECT_EQ(dialog->title, c.title);
        EXPECT_EQ(dialog->items.size(), c.items);
        const ModuleResource* companion = FindModuleResource(nullptr, c.companion, c.id);
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(companion->bytes, companion->bytes + companion->size),
                  companionBytes);
    }
}

TEST(DialogResourcesTest, ItemsCarryTheirPlacesTextsAndEntries) {
    const auto progress = OwnDialog(32530);
    ASSERT_TRUE(progress.has_value());
    EXPECT_EQ(progress->left, 100);
    EXPECT_EQ(progress->width, 203);
    EXPECT_EQ(progress->Item(1)->kind, ItemKind::ProgressBar);
    EXPECT_EQ(progress->Item(1)->numbers, (std::vector<std::int16_t>{1, 0, 100}));
    EXPECT_EQ(progress->Item(4)->top, 50);
    EXPECT_EQ(progress->Item(4)->font, 8);

    const auto options = OwnDialog(32580);
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(options->Item(4)->pages.size(), 3u);
    EXPECT_EQ(options->Item(4)->pages[2].resourceId, 32570);
    EXPECT_EQ(options->Item(4)->pages[2].title, "Filter");

    const auto member = OwnDialog(32511);
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(member->Item(6)->entries.size(), 12u);
    EXPECT_EQ(member->Item(6)->entries[11], "Other");
    EXPECT_EQ(member->Item(7)->flags, 0x2001);
    EXPECT_EQ(member->Item(17)->maxLength, 16);
    EXPECT_EQ(member->Item(24)->text, "Description:");

    const auto sync = OwnDialog(32610);
    ASSERT_TRUE(sync.has_value());
    EXPECT_EQ(sync->Item(4)->flags, 0x4001);
    EXPECT_EQ(sync->Item(4)->font, 4);
    EXPECT_EQ(sync->Item(7)->group, 1);
    EXPECT_EQ(sync->Item(8)->text, "Keep original IFC Global Unique ID");
}

}  // namespace
