// Tests of the synchronize dialog: its opening state, the rules of the keep box and the choice.
#include <gtest/gtest.h>

#include <string>

#include "../host/OwnModuleDialogTest.h"
#include "addon/host/OwnResourceScope.h"
#include "addon/ui/SynchronizeDialog.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/rsManager.h"

namespace {

class SynchronizeDialogTest : public OwnModuleDialogTest {};

TEST_F(SynchronizeDialogTest, OpensWithThePathTheFirstReloadAndAGreyedKeepBox) {
    SyncChoice choice;
    choice.path = "C:\\projects\\house.ifc";
    Play("32610 click 1\n");
    EXPECT_TRUE(ShowSynchronizeDialog(choice));
    const Vitrine::DialogState* dialog = Vitrine::FindClosedDialog(kSynchronizeDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Item(4)->text, "C:\\projects\\house.ifc");
    EXPECT_EQ(dialog->Item(5)->value, 1);
    EXPECT_EQ(dialog->Item(8)->value, 1);
    EXPECT_FALSE(dialog->Item(8)->enabled);
    EXPECT_EQ(choice.reloadStoredFile, 1);
    EXPECT_EQ(choice.reloadOtherFile, 0);
    EXPECT_EQ(choice.keepGlobalIds, 1);
}

TEST_F(SynchronizeDialogTest, FillsTheChoiceFromTheRadioGroupAndTheKeepBox) {
    struct Case {
        const char* script;
        bool confirmed;
        std::uint8_t stored, other, keep;
        bool boxEnabled;
    };
    // Each script ends in the click that confirms (OK, item 1) or cancels (item 2).
    const Case cases[] = {
        {"32610 value 6 1\n32610 click 1\n", true, 0, 1, 1, false},
        {"32610 value 7 1\n32610 click 1\n", true, 0, 0, 1, true},
        {"32610 value 7 1\n32610 click 8\n32610 click 1\n", true, 0, 0, 0, true},
        {"32610 value 7 1\n32610 click 8\n32610 value 5 1\n32610 click 1\n", true, 1, 0, 1, false},
        // The greyed box cannot be cleared.
        {"32610 click 8\n32610 click 1\n", true, 1, 0, 1, false},
        {"32610 value 6 1\n32610 click 2\n", false, 0, 0, 0, false},
        // The user clicks the radio buttons: each click tells the handler the value changed.
        {"32610 click 7\n32610 click 8\n32610 click 1\n", true, 0, 0, 0, true},
        {"32610 click 7\n32610 click 8\n32610 click 6\n32610 click 1\n", true, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Vitrine::ResetDialogs();
        Play(c.script);
        SyncChoice choice;
        choice.path = "house.ifc";
        EXPECT_EQ(ShowSynchronizeDialog(choice), c.confirmed);
        EXPECT_EQ(choice.reloadStoredFile, c.stored);
        EXPECT_EQ(choice.reloadOtherFile, c.other);
        EXPECT_EQ(choice.keepGlobalIds, c.keep);
        EXPECT_EQ(Vitrine::FindClosedDialog(kSynchronizeDialogId)->Item(8)->enabled, c.boxEnabled);
        EXPECT_EQ(Vitrine::PendingActionCount(), 0u) << "the script played to its end";
    }
}

TEST_F(SynchronizeDialogTest, AnswersOneAtOnceWithoutUserDataAndFalseWithoutItsResource) {
    EXPECT_EQ(SynchronizeDialogHandler(1, kSynchronizeDialogId, 0, nullptr, nullptr), 1);
    EXPECT_EQ(SynchronizeDialogHandler(4, kSynchronizeDialogId, 2, nullptr, nullptr), 1);
    Vitrine::SetResourceSource([](std::int16_t) { return std::nullopt; });
    SyncChoice choice;
    EXPECT_FALSE(ShowSynchronizeDialog(choice));
    EXPECT_EQ(choice.reloadStoredFile, 0);
}

}  // namespace
