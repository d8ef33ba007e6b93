// ProjectTeamDialog: the list of project-team members (dialog 32510) and its buttons.
#pragma once

#include <cstdint>

#include "exchange/projectdata/ActorList.h"

constexpr std::int16_t kProjectTeamDialogId = 32510;

// Runs the list on the actors handle, which the dialog changes in place while it is open (the
// caller drops the changes by reloading the project data when this answers false). True when
// the dialog ended with OK; a null handle answers false.
bool ShowProjectTeamDialog(Handle actors);

// Edits member row in the editor, on a copy that is written back on OK. Nothing without a
// handle or for a row that is not listed.
void EditTeamMember(std::int32_t row, Handle actors);

// "Edit..." is enabled for a listed row and disabled otherwise; "Clear" is disabled while the
// list shows at most one row, otherwise enabled for a listed row (unchanged for none).
void UpdateTeamButtons(std::int16_t dialogId, std::int32_t row, std::int32_t rowCount,
                       Handle actors);

// The list's handler; its user data is the actors handle. Null user data answers 1.
std::int16_t ProjectTeamDialogHandler(std::int16_t message, std::int16_t dialogId,
                                      std::int16_t item, void* userData, void* messageData);
