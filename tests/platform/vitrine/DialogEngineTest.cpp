// Tests of the scripted dialog engine: handler messages, script playing, pages and nesting.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "VxdgBuilder.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vitrine/VitrineTable.h"

namespace {

using Vitrine::ActionKind;
using Vitrine::ScriptAction;

// One handler message as the engine delivered it.
struct Message {
    std::int16_t message, dialog, item, row;
    bool operator==(const Message&) const = default;
};

// What the test handlers see and answer: OK and Cancel end the dialog unless refused.
struct Recorder {
    std::vector<Message> messages;
    bool refuseEnd = false;
    std::int16_t innerResult = -1;
};

std::int16_t Handler(std::int16_t message, std::int16_t dialog, std::int16_t item, void* userData,
                     void* messageData) {
    auto* recorder = static_cast<Recorder*>(userData);
    const std::int16_t row = messageData != nullptr ? *static_cast<std::int16_t*>(messageData) : 0;
    recorder->messages.push_back({message, dialog, item, row});
    if (message == kVitrineMsgClick && dialog == 100 && item == 3) {
        // "New..." opens the inner dialog.
        auto modal = reinterpret_cast<VitrineModalDialogFn>(vitrineFt[kVitrineModalDialog]);
        recorder->innerResult = modal(200, Handler, userData);
        return 0;
    }
    if (message == kVitrineMsgClick && (item == 1 || item == 2) && !recorder->refuseEnd &&
        (dialog == 100 || dialog == 200)) {
        return item;
    }
    return 0;
}

class DialogEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vitrine::ResetDialogs();
        resources_[100] = VxdgBuilder(4, "Outer", 6)
                              .Button(1, "OK")
                              .Button(2, "Cancel")
                              .Button(3, "New")
                              .List(4)
                              .Tabs(5, {{110, "Page"}})
                              .CheckBox(6, "Check")
                              .Finish();
        resources_[110] = VxdgBuilder(1, "Page", 4)
                              .Radio(1, 1, "A")
                              .Radio(2, 1, "B")
                              .Edit(3, 0x0000, 20)
                              .Popup(4, {"One", "Two"})
                              .Finish();
        resources_[200] =
            VxdgBuilder(4, "Inner", 3).Button(1, "OK").Button(2, "Cancel").Edit(3, 0, 40).Finish();
        Vitrine::SetResourceSource([this](std::int16_t id) {
            auto found = resources_.find(id);
            return found != resources_.end()
                       ? std::optional<std::vector<std::uint8_t>>(found->second)
                       : std::nullopt;
        });
    }
    void TearDown() override {
        Vitrine::SetResourceSource(nullptr);
        Vitrine::ResetDialogs();
    }
    std::int16_t RunOuter(Recorder& recorder) {
        auto modal = reinterpret_cast<VitrineModalDialogFn>(vitrineFt[kVitrineModalDialog]);
        return modal(100, Handler, &recorder);
    }

    std::map<std::int16_t, std::vector<std::uint8_t>> resources_;
};

TEST_F(DialogEngineTest, PlaysTheScriptThroughTheHandlerAndEndsWithTheClickedItem) {
    Vitrine::PlayActions({{100, ActionKind::Click, 6, 0, {}},
                          {110, ActionKind::SetValue, 2, 1, {}},
                          {110, ActionKind::SetText, 3, 0, "typed"},
                          {100, ActionKind::Click, 2, 0, {}}});
    Recorder recorder;
    EXPECT_EQ(RunOuter(recorder), 2);
    const std::vector<Message> expected = {{1, 100, 0, 0}, {4, 100, 6, 0}, {6, 100, 6, 0},
                                           {6, 110, 2, 0}, {6, 110, 3, 0}, {4, 100, 2, 0},
                                           {3, 100, 2, 0}};
    EXPECT_EQ(recorder.messages, expected);
    const Vitrine::DialogState* page = Vitrine::FindClosedDialog(110);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Item(2)->value, 1);
    EXPECT_EQ(page->Item(3)->text, "typed");
    EXPECT_EQ(Vitrine::FindClosedDialog(100)->Item(6)->value, 1) << "a click toggles a check box";
    EXPECT_EQ(Vitrine::FindOpenDialog(100), nullptr);
    ASSERT_EQ(Vitrine::DialogRuns().size(), 1u);
    EXPECT_EQ(Vitrine::DialogRuns()[0].result, 2);
    EXPECT_EQ(Vitrine::DialogRuns()[0].title, "Outer");
}

TEST_F(DialogEngineTest, AClickThatChangesAValueIsFollowedByValueChanged) {
    struct Case {
        const char* name;
        std::vector<ScriptAction> clicks;
        std::vector<Message> messages;  // after the opening, before OK
        std::int32_t radioB, popup;  // a popup shows its first entry until one is chosen
    };
    const Case cases[] = {
        {"check box", {{100, ActionKind::Click, 6, 0, {}}}, {{4, 100, 6, 0}, {6, 100, 6, 0}}, 0,
         1},
        {"radio",
         {{110, ActionKind::Click, 2, 0, {}}, {110, ActionKind::Click, 2, 0, {}}},
         {{4, 110, 2, 0}, {6, 110, 2, 0}, {4, 110, 2, 0}},  // selected already: no change
         1,
         1},
        {"popup entry",
         {{110, ActionKind::Click, 4, 2, {}}, {110, ActionKind::Click, 4, 2, {}}},
         {{4, 110, 4, 0}, {6, 110, 4, 0}, {4, 110, 4, 0}},
         0,
         2},
        {"popup without a new entry",
         {{110, ActionKind::Click, 4, 0, {}},
          {110, ActionKind::Click, 4, 3, {}},
          {110, ActionKind::Click, 4, 1, {}}},
         {{4, 110, 4, 0}, {4, 110, 4, 0}, {4, 110, 4, 0}},  // none, no third, the shown one
         0,
         1},
        {"edit text", {{110, ActionKind::Click, 3, 0, {}}}, {{4, 110, 3, 0}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vitrine::ResetDialogs();
        std::vector<ScriptAction> script = c.clicks;
        script.push_back({100, ActionKind::Click, 1, 0, {}});
        Vitrine::PlayActions(script);
        Recorder recorder;
        EXPECT_EQ(RunOuter(recorder), 1);
        std::vector<Message> expected = {{1, 100, 0, 0}};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        expected.push_back({4, 100, 1, 0});
        expected.push_back({3, 100, 1, 0});
        EXPECT_EQ(recorder.messages, expected);
        EXPECT_EQ(Vitrine::FindClosedDialog(110)->Item(2)->value, c.radioB);
        EXPECT_EQ(Vitrine::FindClosedDialog(110)->Item(4)->value, c.popup);
    }
}

TEST_F(DialogEngineTest, PressesTheDefaultButtonWhenTheScriptHasNothingForTheDialog) {
    Recorder recorder;
    EXPECT_EQ(RunOuter(recorder), 1);
    EXPECT_EQ(recorder.messages.back(), (Message{3, 100, 1, 0}));

    Recorder stubborn;
    stubborn.refuseEnd = true;
    EXPECT_EQ(RunOuter(stubborn), 2) << "a handler that keeps the dialog open cannot hang it";
    EXPECT_EQ(stubborn.messages[1], (Message{4, 100, 1, 0}));
    EXPECT_EQ(stubborn.messages[2], (Message{4, 100, 2, 0}));
}

TEST_F(DialogEngineTest, RunsANestedDialogOnItsOwnPartOfTheScript) {
    Vitrine::PlayActions({{100, ActionKind::Click, 3, 0, {}},
                          {200, ActionKind::SetText, 3, 0, "member"},
                          {200, ActionKind::Click, 1, 0, {}},
                          {100, ActionKind::Click, 2, 0, {}}});
    Recorder recorder;
    EXPECT_EQ(RunOuter(recorder), 2);
    EXPECT_EQ(recorder.innerResult, 1);
    EXPECT_EQ(Vitrine::FindClosedDialog(200)->Item(3)->text, "member");
    EXPECT_EQ(Vitrine::PendingActionCount(), 0u);
}

TEST_F(DialogEngineTest, IgnoresActionsOnDisabledItemsAndPages) {
    // The handler greys the page's radio button 2 and the whole page on opening.
    Recorder recorder;
    auto handler = [](std::int16_t message, std::int16_t dialog, std::int16_t item, void* data,
                      void* messageData) -> std::int16_t {
        if (message == kVitrineMsgOpen) {
            reinterpret_cast<VitrineItemFn>(vitrineFt[kVitrineDisableItem])(100, 6);
            reinterpret_cast<VitrineDisableTabPageFn>(vitrineFt[kVitrineDisableTabPage])(100, 5, 1);
        }
        return Handler(message, dialog, item, data, messageData);
    };
    Vitrine::PlayActions({{100, ActionKind::Click, 6, 0, {}},
                          {110, ActionKind::SetValue, 2, 1, {}},
                          {100, ActionKind::Click, 1, 0, {}}});
    auto modal = reinterpret_cast<VitrineModalDialogFn>(vitrineFt[kVitrineModalDialog]);
    EXPECT_EQ(modal(100, handler, &recorder), 1);
    EXPECT_EQ(recorder.messages.size(), 3u) << "open, OK, close";
    EXPECT_EQ(Vitrine::FindClosedDialog(110)->Item(2)->value, 0);
    EXPECT_EQ(Vitrine::FindClosedDialog(100)->Item(6)->value, 0);
}

TEST_F(DialogEngineTest, EndsWithZeroWhenTheAddOnEndsTheDialogItself) {
    auto handler = [](std::int16_t message, std::int16_t dialog, std::int16_t item, void* data,
                      void* messageData) -> std::int16_t {
        if (message == kVitrineMsgClick && item == 4) {
            reinterpret_cast<VitrineEndDialogFn>(vitrineFt[kVitrineEndDialog])(dialog);
        }
        return Handler(message, dialog, item, data, messageData);
    };
    Vitrine::PlayActions({{100, ActionKind::Click, 4, 0, {}}, {100, ActionKind::Click, 1, 0, {}}});
    Recorder recorder;
    auto modal = reinterpret_cast<VitrineModalDialogFn>(vitrineFt[kVitrineModalDialog]);
    EXPECT_EQ(modal(100, handler, &recorder), 0);
    EXPECT_EQ(recorder.messages.back(), (Message{3, 100, 0, 0}));
    EXPECT_EQ(Vitrine::PendingActionCount(), 1u) << "nothing is played after the end";
}

TEST_F(DialogEngineTest, AnswersZeroForADialogWhoseResourceIsMissingOrBroken) {
    resources_[110] = {1, 2, 3};
    Recorder recorder;
    EXPECT_EQ(RunOuter(recorder), 0) << "a page that cannot be loaded fails the dialog";
    auto modal = reinterpret_cast<VitrineModalDialogFn>(vitrineFt[kVitrineModalDialog]);
    EXPECT_EQ(modal(999, Handler, &recorder), 0);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(Vitrine::FindOpenDialog(100), nullptr);
}

TEST_F(DialogEngineTest, ListOperationsAndDoubleClicksWorkOnRows) {
    auto handler = [](std::int16_t message, std::int16_t dialog, std::int16_t item, void* data,
                      void* messageData) -> std::int16_t {
        if (message == kVitrineMsgOpen) {
            auto insert = reinterpret_cast<VitrineListRowFn>(vitrineFt[kVitrineListInsert]);
            auto setText = reinterpret_cast<VitrineListSetTextFn>(vitrineFt[kVitrineListSetText]);
            for (const char* name : {"Ann", "Bob", "Cid"}) {
                insert(100, 4, -1);
                setText(100, 4, -1, name);
            }
            reinterpret_cast<VitrineListRowFn>(vitrineFt[kVitrineListDelete])(100, 4, 1);
            reinterpret_cast<VitrineListRowFn>(vitrineFt[kVitrineListSelect])(100, 4, -1);
        }
        return Handler(message, dialog, item, data, messageData);
    };
    Vitrine::PlayActions(
        {{100, ActionKind::DoubleClick, 4, 1, {}}, {100, ActionKind::Click, 1, 0, {}}});
    Recorder recorder;
    auto modal = reinterpret_cast<VitrineModalDialogFn>(vitrineFt[kVitrineModalDialog]);
    EXPECT_EQ(modal(100, handler, &recorder), 1);
    EXPECT_EQ(recorder.messages[1], (Message{5, 100, 4, 1}));
    const Vitrine::DialogItem* list = Vitrine::FindClosedDialog(100)->Item(4);
    EXPECT_EQ(list->rows, (std::vector<std::string>{"Bob", "Cid"}));
    EXPECT_EQ(list->selectedRow, 1) << "the double-click selected row 1";
}

TEST_F(DialogEngineTest, KeepsAModelessDialogOpenUntilItIsClosed) {
    resources_[300] = VxdgBuilder(16, "Progress", 2).Bar(1).Static(2, "").Finish();
    Recorder recorder;
    auto open = reinterpret_cast<VitrineModelessDialogFn>(vitrineFt[kVitrineModelessDialog]);
    const std::int16_t id = open(300, Handler, &recorder, 1);
    ASSERT_EQ(id, 300);
    reinterpret_cast<VitrineShowModelessFn>(vitrineFt[kVitrineShowModeless])(id, 1);
    reinterpret_cast<VitrineItemTextFn>(vitrineFt[kVitrinePutItemText])(id, 2, "half");
    reinterpret_cast<VitrineSetItemValueFn>(vitrineFt[kVitrineSetItemValue])(id, 1, 50);
    auto getText = reinterpret_cast<VitrineGetItemTextFn>(vitrineFt[kVitrineGetItemText]);
    EXPECT_EQ(getText(id, 2, nullptr, 0), 5);
    char buffer[3];
    EXPECT_EQ(getText(id, 2, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "ha");
    const Vitrine::DialogState* dialog = Vitrine::FindOpenDialog(id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->visible);
    EXPECT_EQ(dialog->Item(1)->value, 50);
    reinterpret_cast<VitrineCloseModelessFn>(vitrineFt[kVitrineCloseModeless])(id);
    EXPECT_EQ(Vitrine::FindOpenDialog(id), nullptr);
    EXPECT_EQ(recorder.messages, (std::vector<Message>{{1, 300, 0, 0}, {3, 300, 0, 0}}));
}

TEST_F(DialogEngineTest, RecordsAlertsAndRefillsEmptiedSlotsOnReset) {
    auto alert = reinterpret_cast<VitrineAlertFn>(vitrineFt[kVitrineAlert]);
    EXPECT_EQ(alert(-1, "Error!", "Something", nullptr, nullptr, "Noticed", nullptr), 1);
    ASSERT_EQ(Vitrine::Alerts().size(), 1u);
    EXPECT_EQ(Vitrine::Alerts()[0].kind, -1);
    EXPECT_EQ(Vitrine::Alerts()[0].title, "Error!");
    EXPECT_EQ(Vitrine::Alerts()[0].text, "Something");
    EXPECT_EQ(Vitrine::Alerts()[0].button, "Noticed");
    vitrineFt[kVitrineAlert] = nullptr;
    Vitrine::ResetDialogs();
    EXPECT_NE(vitrineFt[kVitrineAlert], nullptr);
    EXPECT_TRUE(Vitrine::Alerts().empty());
}

}  // namespace
