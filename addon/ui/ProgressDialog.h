// ProgressDialog: the modeless progress dialog 32530 and the state it shares with its owner.
#pragma once

#include <cstdint>

#include "platform/vitrine/VitrineTable.h"

// Filled by the owner (the exchange drivers' progress guard); the dialog id is 0 while no
// dialog is open. The texts may be null and stay the owner's.
struct ProgressState {
    std::int32_t total = 0;
    std::int32_t current = 0;
    const char* title = nullptr;
    const char* text = nullptr;
    std::int16_t dialogId = 0;
};

constexpr std::int16_t kProgressDialogId = 32530;

// Opens the dialog for the state and answers its id (also stored in the state); 0 for a null
// state or a dialog that cannot be opened.
std::int16_t OpenProgressDialog(ProgressState* state);

// The dialog's handler: on opening it registers the dialog with the host, sets the title, the
// bar (item 1) and the text (item 3) from the state and shows the dialog; on closing it
// withdraws the registration. It answers the dialog id for every message.
std::int16_t ProgressDialogHandler(std::int16_t message, std::int16_t dialogId, std::int16_t item,
                                   void* userData, void* messageData);

// Shows the state: a total below 1 becomes 100; the bar gets current * 100 / total, item 3 the
// text (withText and a text given), item 4 the counter "total/current". False for a null state
// or one without an open dialog, and nothing is touched then.
bool UpdateProgressDialog(ProgressState* state, bool withText);

// Closes the dialog; the state's dialog id stays as it was. False for a null state or one
// without an open dialog.
bool CloseProgressDialog(ProgressState* state);
