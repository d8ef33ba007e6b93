// Tests of the project-team dialogs: the member list with its buttons and the member editor with
// its checks, played through dialog scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../addon/host/OwnModuleDialogTest.h"
#include "addon/host/OwnResourceScope.h"
#include "exchange/team/ProjectTeamDialog.h"
#include "exchange/team/TeamMemberDialog.h"
#include "platform/vitrine/VitrineControl.h"
#include "platform/vxroot/bmManager.h"
#include "platform/vxroot/rsManager.h"

namespace team_dialogs_test {

namespace {

const char* const kNameEmpty = "The Name field cannot be empty!";
const char* const kOrgEmpty = "The Org. field cannot be empty!";
const char* const kBothEmpty = "The Org. and the Name field cannot be empty at the same time!";

ActorRecord Actor(std::uint32_t kind, const char* person, const char* organisation) {
    ActorRecord record;
    std::memset(&record, 0, sizeof record);
    record.kind = kind;
    record.role = 5;
    std::strcpy(record.personName, person);
    std::strcpy(record.organisationName, organisation);
    return record;
}

std::vector<std::string> AlertTexts() {
    std::vector<std::string> texts;
    for (const Vitrine::AlertRecord& alert : Vitrine::Alerts()) texts.push_back(alert.text);
    return texts;
}

class TeamDialogsTest : public OwnModuleDialogTest {
protected:
    void TearDown() override {
        bmManager::FailAllocationsAfter(-1);
        DisposeHandle(&actors_);
        OwnModuleDialogTest::TearDown();
    }
    void Add(const ActorRecord& record) { ASSERT_TRUE(AddActor(&actors_, &record)); }
    std::string PersonAt(std::int32_t i) {
        ActorRecord record;
        return GetActor(actors_, i, &record) ? record.personName : "<none>";
    }
    static const Vitrine::DialogItem& Item(std::int16_t dialog, std::int16_t item) {
        return *Vitrine::FindClosedDialog(dialog)->Item(item);
    }

    RuntimeTestHost host_;
    Handle actors_ = nullptr;
};

TEST_F(TeamDialogsTest, ListsOneRowPerMemberByKind) {
    Add(Actor(1, "Ames", "Studio"));
    Add(Actor(2, "Bell", "Brick Ltd"));
    Add(Actor(3, "Cole", "Works"));
    Add(Actor(0, "Dane", "Nowhere"));
    Play("32510 click 2\n");
    EXPECT_FALSE(ShowProjectTeamDialog(actors_));
    const Vitrine::DialogItem& list = Item(kProjectTeamDialogId, 6);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"Ames", "Brick Ltd", "Cole", ""}));
    EXPECT_TRUE(list.listRedrawOn);
    EXPECT_FALSE(Item(kProjectTeamDialogId, 5).enabled) << "no row is selected";
    EXPECT_EQ(GetActorCount(actors_), 4);
}

TEST_F(TeamDialogsTest, NewAppendsTheEditedMemberAndSelectsItsRow) {
    Add(Actor(1, "Ames", ""));
    Play(
        "32510 click 3\n"
        "32511 value 6 9\n32511 text 9 Bell\n32511 text 13 1 Main St\n32511 text 7 Pays\n"
        "32511 click 1\n"
        "32510 click 1\n");
    EXPECT_TRUE(ShowProjectTeamDialog(actors_));
    ASSERT_EQ(GetActorCount(actors_), 2);
    ActorRecord added;
    ASSERT_TRUE(GetActor(actors_, 2, &added));
    EXPECT_EQ(added.kind, 1u) << "a new member opens as a person";
    EXPECT_EQ(added.role, 9u);
    EXPECT_STREQ(added.personName, "Bell");
    EXPECT_STREQ(added.addressLine, "1 Main St");
    EXPECT_STREQ(added.roleDescription, "Pays");
    const Vitrine::DialogItem& list = Item(kProjectTeamDialogId, 6);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"Ames", "Bell"}));
    EXPECT_EQ(list.selectedRow, 2);
}

TEST_F(TeamDialogsTest, NewRefusesAMemberEqualToAListedOneSilently) {
    Add(Actor(1, "Ames", ""));
    Play("32510 click 3\n32511 value 6 5\n32511 text 9 AMES\n32511 click 1\n32510 click 1\n");
    EXPECT_TRUE(ShowProjectTeamDialog(actors_));
    EXPECT_EQ(GetActorCount(actors_), 1);
    EXPECT_EQ(Item(kProjectTeamDialogId, 6).rows.size(), 1u);
    EXPECT_TRUE(Vitrine::Alerts().empty());
}

TEST_F(TeamDialogsTest, NewKeepsTheListWhenItCannotGrow) {
    Add(Actor(1, "Ames", ""));
    bmManager::FailAllocationsAfter(0);
    Play("32510 click 3\n32511 text 9 Bell\n32511 click 1\n32510 click 1\n");
    EXPECT_TRUE(ShowProjectTeamDialog(actors_));
    EXPECT_EQ(GetActorCount(actors_), 1);
    EXPECT_EQ(Item(kProjectTeamDialogId, 6).rows.size(), 1u);
}

TEST_F(TeamDialogsTest, APersonWithoutANameCannotBeConfirmed) {
    Add(Actor(1, "Ames", ""));
    Play("32510 click 3\n32511 click 1\n32511 click 1\n32511 click 2\n32510 click 1\n");
    EXPECT_TRUE(ShowProjectTeamDialog(actors_));
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{kNameEmpty, kNameEmpty}));
    EXPECT_EQ(Vitrine::Alerts()[0].title, "Warning!");
    EXPECT_EQ(GetActorCount(actors_), 1);
    EXPECT_EQ(Item(kTeamMemberDialogId, 9).text, "");
}

TEST_F(TeamDialogsTest, ClearRemovesTheSelectedMemberButNeverTheLast) {
    Add(Actor(1, "Ames", ""));
    Add(Actor(1, "Bell", ""));
    Add(Actor(1, "Cole", ""));
    Play("32510 click 6 2\n32510 click 4\n32510 click 1\n");
    EXPECT_TRUE(ShowProjectTeamDialog(actors_));
    EXPECT_EQ(Item(kProjectTeamDialogId, 6).rows, (std::vector<std::string>{"Ames", "Cole"}));
    EXPECT_EQ(PersonAt(1), "Ames");
    EXPECT_EQ(PersonAt(2), "Cole");

    Vitrine::ResetDialogs();
    RemoveActor(&actors_, 2);
    Play("32510 click 6 1\n32510 click 4\n32510 click 2\n");
    EXPECT_FALSE(ShowProjectTeamDialog(actors_));
    EXPECT_FALSE(Item(kProjectTeamDialogId, 4).enabled) << "Clear is greyed for one member";
    EXPECT_TRUE(Item(kProjectTeamDialogId, 5).enabled);
    EXPECT_EQ(GetActorCount(actors_), 1);
}

TEST_F(TeamDialogsTest, ClearDoesNothingWithOneRowEvenWhenClicked) {
    Add(Actor(1, "Ames", ""));
    Play("32510 click 2\n");
    ShowProjectTeamDialog(actors_);
    // The dialog is closed, so the list counts no rows: the guard holds without a dialog too.
    EXPECT_EQ(ProjectTeamDialogHandler(4, kProjectTeamDialogId, 4, actors_, nullptr), 0);
    EXPECT_EQ(GetActorCount(actors_), 1);
}

TEST_F(TeamDialogsTest, EditAndDoubleClickWriteTheEditedMemberBack) {
    Add(Actor(1, "Ames", ""));
    Add(Actor(2, "", "Brick Ltd"));
    Play(
        "32510 doubleclick 6 1\n32511 text 9 Abel\n32511 click 1\n"
        "32510 click 6 2\n32510 click 5\n32511 text 11 Stone Inc\n32511 click 1\n"
        "32510 click 6 2\n32510 click 5\n32511 text 11 Lost\n32511 click 2\n"
        "32510 click 1\n");
    EXPECT_TRUE(ShowProjectTeamDialog(actors_));
    EXPECT_EQ(Item(kProjectTeamDialogId, 6).rows, (std::vector<std::string>{"Abel", "Stone Inc"}));
    EXPECT_EQ(PersonAt(1), "Abel");
    ActorRecord second;
    ASSERT_TRUE(GetActor(actors_, 2, &second));
    EXPECT_STREQ(second.organisationName, "Stone Inc") << "Cancel keeps the member";
}

TEST_F(TeamDialogsTest, SwitchingKindsShowsTheTextsTheMemberOpenedWith) {
    ActorRecord record = Actor(3, "Ames", "Studio");
    std::strcpy(record.organisationDescription, "Design office");
    Play("32511 text 9 Typed\n32511 value 4 2\n32511 value 4 1\n32511 click 1\n");
    ASSERT_TRUE(RunTeamMemberDialog(&record));
    const Vitrine::DialogState* editor = Vitrine::FindClosedDialog(kTeamMemberDialogId);
    EXPECT_EQ(editor->Item(9)->text, "Ames");
    EXPECT_TRUE(editor->Item(9)->enabled);
    EXPECT_EQ(editor->Item(11)->text, "");
    EXPECT_FALSE(editor->Item(11)->enabled);
    EXPECT_FALSE(editor->Item(10)->enabled);
    EXPECT_FALSE(editor->Item(25)->enabled);
    EXPECT_EQ(record.kind, 1u);
    EXPECT_STREQ(record.personName, "Ames");
    EXPECT_STREQ(record.organisationName, "");

    Vitrine::ResetDialogs();
    record = Actor(1, "Ames", "Studio");
    std::strcpy(record.organisationDescription, "Design office");
    Play("32511 value 4 2\n32511 click 1\n");
    ASSERT_TRUE(RunTeamMemberDialog(&record));
    editor = Vitrine::FindClosedDialog(kTeamMemberDialogId);
    EXPECT_FALSE(editor->Item(9)->enabled);
    EXPECT_FALSE(editor->Item(8)->enabled);
    EXPECT_EQ(editor->Item(11)->text, "Studio");
    EXPECT_EQ(editor->Item(25)->text, "Design office");
    EXPECT_STREQ(record.personName, "");
    EXPECT_STREQ(record.organisationName, "Studio");
}

TEST_F(TeamDialogsTest, ChecksTheRequiredFieldsOfEachKind) {
    struct Case {
        std::uint32_t kind;
        const char* script;
        std::vector<std::string> alerts;
        std::int16_t focus;
    };
    const Case cases[] = {
        {1, "32511 text 9 \n32511 click 2\n", {kNameEmpty}, 9},
        {2, "32511 text 11 \n32511 click 2\n", {kOrgEmpty}, 11},
        {3, "32511 text 9 \n32511 text 11 \n32511 click 2\n", {kBothEmpty}, 11},
        {3, "32511 text 11 \n32511 text 9 \n32511 click 2\n", {kBothEmpty}, 9},
        {3, "32511 text 9 \n32511 click 1\n", {}, 0},
        {2, "32511 text 9 \n32511 click 1\n", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Vitrine::ResetDialogs();
        ActorRecord record = Actor(c.kind, "Ames", "Studio");
        Play(c.script);
        RunTeamMemberDialog(&record);
        EXPECT_EQ(AlertTexts(), c.alerts);
        if (c.focus != 0) {
            EXPECT_EQ(Vitrine::FindClosedDialog(kTeamMemberDialogId)->focusItem, c.focus);
        }
    }
}

TEST_F(TeamDialogsTest, TheEditorTakesEveryFieldBackWithinItsSize) {
    ActorRecord record = Actor(3, "Ames", "Studio");
    std::strcpy(record.town, "Leeds");
    std::memset(record.country, 'X', sizeof record.country);  // no terminator in a stored field
    Play(
        "32511 text 17 123456789012345678901\n32511 text 21 555\n32511 text 23 a@b.c\n"
        "32511 text 25 Office\n32511 value 6 3\n32511 click 1\n");
    ASSERT_TRUE(RunTeamMemberDialog(&record));
    EXPECT_EQ(Item(kTeamMemberDialogId, 19).text, std::string(32, 'X'));
    EXPECT_EQ(record.role, 3u);
    EXPECT_STREQ(record.town, "Leeds");
    EXPECT_STREQ(record.postalCode, "123456789012345") << "cut to the 16-byte field";
    EXPECT_EQ(std::string(record.country), std::string(31, 'X'));
    EXPECT_STREQ(record.telephone, "555");
    EXPECT_STREQ(record.email, "a@b.c");
    EXPECT_STREQ(record.organisationDescription, "Office");
}

TEST_F(TeamDialogsTest, HandlersAnswerOneWithoutUserData) {
    EXPECT_EQ(ProjectTeamDialogHandler(1, kProjectTeamDialogId, 0, nullptr, nullptr), 1);
    EXPECT_EQ(TeamMemberDialogHandler(4, kTeamMemberDialogId, 2, nullptr, nullptr), 1);
    EXPECT_FALSE(ShowProjectTeamDialog(nullptr));
    EXPECT_TRUE(Vitrine::DialogRuns().empty());
}

}  // namespace

}  // namespace team_dialogs_test
