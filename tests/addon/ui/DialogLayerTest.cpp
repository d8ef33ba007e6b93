// Tests of the dialog layer: the progress dialog, item text copies, alerts and own dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../host/OwnModuleDialogTest.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/Alerts.h"
#include "addon/ui/DialogTexts.h"
#include "addon/ui/ProgressDialog.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/rsManager.h"

namespace {

struct Registration {
    std::uint32_t dialogId, zero, value;
    bool operator==(const Registration&) const = default;
};
std::vector<Registration> gRegistered;
std::vector<std::int32_t> gUnregistered;

std::int32_t Register(std::uint32_t, const tectora::DialogRegistration* record) {
    gRegistered.push_back({record->dialogId, record->zero4, record->value});
    return 0;
}

std::int32_t Unregister(std::uint32_t, std::int32_t dialogId) {
    gUnregistered.push_back(dialogId);
    return 0;
}

class DialogLayerTest : public OwnModuleDialogTest {
protected:
    void SetUp() override {
        OwnModuleDialogTest::SetUp();
        gRegistered.clear();
        gUnregistered.clear();
        host_.Set<tectora::kSlotDialogRegister>(&Register).Set<tectora::kSlotDialogUnregister>(
            &Unregister);
    }
};

const Vitrine::DialogItem& ProgressItem(std::int16_t item) {
    return *Vitrine::FindOpenDialog(kProgressDialogId)->Item(item);
}

TEST_F(DialogLayerTest, OpensTheProgressDialogFromTheStateWithTotalZeroTakenAs100) {
    ProgressState state;
    state.current = 7;
    state.title = "Conversion to IFC Product";
    state.text = "Walls";
    ASSERT_EQ(OpenProgressDialog(&state), kProgressDialogId);
    EXPECT_EQ(state.dialogId, kProgressDialogId);
    EXPECT_EQ(rsManager::CurrentModule(), rsManager::kNoModule) << "the previous module is back";
    EXPECT_EQ(gRegistered, (std::vector<Registration>{{32530, 0, 1}}));

    const Vitrine::DialogState* dialog = Vitrine::FindOpenDialog(kProgressDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->visible);
    EXPECT_EQ(dialog->title, "Conversion to IFC Product");
    EXPECT_EQ(state.total, 100);
    EXPECT_EQ(ProgressItem(1).value, 7) << "the bar shows the current count itself";
    EXPECT_EQ(ProgressItem(3).text, "Walls");
    EXPECT_EQ(ProgressItem(2).text, "");

    EXPECT_TRUE(CloseProgressDialog(&state));
    EXPECT_EQ(gUnregistered, (std::vector<std::int32_t>{32530}));
    EXPECT_EQ(Vitrine::FindOpenDialog(kProgressDialogId), nullptr);
    EXPECT_EQ(state.dialogId, kProgressDialogId) << "the id is left as it was";
}

TEST_F(DialogLayerTest, UpdatesBarTextAndCounterWithTheTotalFirst) {
    ProgressState state;
    state.total = 250;
    ASSERT_NE(OpenProgressDialog(&state), 0);
    struct Case {
        std::int32_t total, current;
        bool withText;
        std::int32_t bar;
        const char* counter;
        const char* text;
    };
    const Case cases[] = {{250, 17, false, 6, "250/17", ""},
                          {0, 30, true, 30, "100/30", "Slabs"},
                          {-5, 3, false, 3, "100/3", "Slabs"},
                          {2000000000, 1000000000, false, 50, "2000000000/1000000000", "Slabs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        state.total = c.total;
        state.current = c.current;
        state.text = "Slabs";
        EXPECT_TRUE(UpdateProgressDialog(&state, c.withText));
        EXPECT_EQ(ProgressItem(1).value, c.bar);
        EXPECT_EQ(ProgressItem(4).text, c.counter);
        EXPECT_EQ(ProgressItem(3).text, c.text);
    }
    CloseProgressDialog(&state);
}

TEST_F(DialogLayerTest, AnswersFalseForAStateWithoutAnOpenDialogAndTouchesNothing) {
    ProgressState state;
    EXPECT_FALSE(UpdateProgressDialog(&state, true));
    EXPECT_EQ(state.total, 0);
    EXPECT_FALSE(CloseProgressDialog(&state));
    EXPECT_FALSE(UpdateProgressDialog(nullptr, false));
    EXPECT_FALSE(CloseProgressDialog(nullptr));
    EXPECT_EQ(OpenProgressDialog(nullptr), 0);
    EXPECT_TRUE(gRegistered.empty());
}

TEST_F(DialogLayerTest, CopiesItemTextsAndGivesTheEmptyTextForAnItemWithout) {
    ProgressState state;
    state.text = "Beams";
    OpenProgressDialog(&state);
    char* copy = GetItemTextCopy(kProgressDialogId, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Beams");
    FreeTextCopy(&copy);
    EXPECT_EQ(copy, nullptr);
    copy = GetItemTextCopy(kProgressDialogId, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "");
    FreeTextCopy(&copy);

    char buffer[4] = "xyz";
    GetMultiLineText(kProgressDialogId, 3, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Bea");
    vitrineFt[kVitrineGetMultiLineText] = nullptr;
    GetMultiLineText(kProgressDialogId, 3, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "") << "an empty slot leaves no stale text";
    CloseProgressDialog(&state);
}

TEST_F(DialogLayerTest, ShowsErrorsAndWarningsWithTheirTitleAndTheButtonNoticed) {
    IFCXString text;
    text.AppendError(49);
    ShowErrorAlert(text);
    ShowWarningAlert(IFCXString("Careful"));
    ShowAlert(3, "Own", CXString(), nullptr, nullptr, "Go", nullptr);
    const std::vector<Vitrine::AlertRecord>& alerts = Vitrine::Alerts();
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].kind, -1);
    EXPECT_EQ(alerts[0].title, "Error!");
    EXPECT_EQ(alerts[0].text, "Error:   Unidentified failure!\r\n");
    EXPECT_EQ(alerts[0].button, "Noticed");
    EXPECT_EQ(alerts[1].kind, -2);
    EXPECT_EQ(alerts[1].title, "Warning!");
    EXPECT_EQ(alerts[1].text, "Careful");
    EXPECT_EQ(alerts[1].button, "Noticed");
    EXPECT_EQ(alerts[2].text, "") << "a text without a block is passed as empty";
    EXPECT_EQ(alerts[2].button, "Go");
}

std::int16_t EndOnFirstClick(std::int16_t message, std::int16_t, std::int16_t item, void*, void*) {
    return message == kVitrineMsgClick ? item : 0;
}

TEST_F(DialogLayerTest, RunsOwnDialogsWithTheOwnModuleCurrentAndRestoresThePreviousOne) {
    Vitrine::PlayActions({{kProgressDialogId, Vitrine::ActionKind::Click, 1, 0, {}}});
    EXPECT_EQ(RunOwnDialog(kProgressDialogId, EndOnFirstClick, nullptr), 1);
    EXPECT_EQ(Vitrine::PendingActionCount(), 0u);
    EXPECT_EQ(rsManager::CurrentModule(), rsManager::kNoModule);
    EXPECT_EQ(RunOwnDialog(32000, EndOnFirstClick, nullptr), 0) << "no such dialog: cancelled";
}

}  // namespace
