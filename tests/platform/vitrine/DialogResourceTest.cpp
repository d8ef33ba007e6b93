// Tests of decoding dialog resources into the items of a dialog.
#include <gtest/gtest.h>

#include "VxdgBuilder.h"
#include "platform/vitrine/DialogResource.h"

namespace {

using Vitrine::DecodeDialogResource;
using Vitrine::ItemKind;

TEST(DialogResourceTest, DecodesEveryItemKind) {
    const std::vector<std::uint8_t> bytes = VxdgBuilder(4, "All kinds", 10)
                                                .Button(1, "OK")
                                                .CheckBox(2, "Check")
                                                .Radio(3, 1, "Radio")
                                                .List(4)
                                                .Popup(5, {"Meter", "Milimeter"})
                                                .Tabs(6, {{32550, "Units"}, {32560, "Export"}})
                                                .Bar(7)
                                                .Edit(8, 0x2001, 0)
                                                .Static(9, "Label")
                                                .Separator(10)
                                                .Finish();
    const auto dialog = DecodeDialogResource(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, "All kinds");
    EXPECT_EQ(dialog->kind, Vitrine::DialogKind::Modal);
    ASSERT_EQ(dialog->items.size(), 10u);
    EXPECT_EQ(dialog->Item(1)->text, "OK");
    EXPECT_EQ(dialog->Item(3)->group, 1);
    EXPECT_EQ(dialog->Item(4)->rowHeight, 16);
    EXPECT_EQ(dialog->Item(5)->entries, (std::vector<std::string>{"Meter", "Milimeter"}));
    EXPECT_EQ(dialog->Item(5)->value, 1);
    ASSERT_EQ(dialog->Item(6)->pages.size(), 2u);
    EXPECT_EQ(dialog->Item(6)->pages[1].resourceId, 32560);
    EXPECT_EQ(dialog->Item(6)->pages[1].title, "Export");
    EXPECT_EQ(dialog->Item(7)->kind, ItemKind::ProgressBar);
    EXPECT_EQ(dialog->Item(8)->maxLength, 0) << "a multi-line edit item has no maximum length";
    EXPECT_EQ(dialog->Item(9)->text, "Label");
    EXPECT_EQ(dialog->Item(9)->font, 8);
    EXPECT_EQ(dialog->Item(10)->kind, ItemKind::Separator);
}

TEST(DialogResourceTest, RefusesMalformedResources) {
    const std::vector<std::uint8_t> good = VxdgBuilder(4, "D", 1).Button(1, "OK").Finish();
    std::vector<std::uint8_t> shortCount = good;
    shortCount[0] -= 1;
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 2);
    truncated[0] -= 2;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"count disagrees with the size", shortCount},
        {"caption cut off", truncated},
        {"item numbered 2 first", VxdgBuilder(4, "D", 1).Button(2, "OK").Finish()},
        {"unknown item kind", VxdgBuilder(4, "D", 1).Item(1, 9).Finish()},
        {"unknown dialog kind", VxdgBuilder(7, "D", 0).Finish()},
        {"fewer items than counted", VxdgBuilder(4, "D", 2).Button(1, "OK").Finish()},
        {"three bytes", {1, 0, 0}},
    };
    EXPECT_TRUE(DecodeDialogResource(good.data(), good.size()).has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DecodeDialogResource(c.bytes.data(), c.bytes.size()).has_value());
    }
}

}  // namespace
