// TeamMemberDialog: the editor of one project-team member (dialog 32511).
#pragma once

#include <cstdint>

#include "exchange/projectdata/ActorList.h"

constexpr std::int16_t kTeamMemberDialogId = 32511;

// Checks the name and organisation fields of the open editor for the chosen kind: a person
// needs a name, an organisation an organisation, a person and organisation at least one of the
// two. A failing check shows its warning, moves the focus (to the empty field, or to focusItem
// when both are empty) and answers false; false without a warning when the texts cannot be
// copied.
bool CheckTeamMemberFields(std::int16_t dialogId, std::int16_t focusItem);

// The editor's handler; its user data is the record being edited, which receives every field
// when the dialog closes with OK. A record of kind 0 opens as a person of role Other. OK is
// refused (answer 0) while CheckTeamMemberFields fails. Null user data answers 1.
std::int16_t TeamMemberDialogHandler(std::int16_t message, std::int16_t dialogId, std::int16_t item,
                                     void* userData, void* messageData);

// Runs the editor on the record; true when it ended with OK, the record then holding the edit.
bool RunTeamMemberDialog(ActorRecord* record);
