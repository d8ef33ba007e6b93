// SynchronizeDialog: asking whether an export reads its IFC file again before writing into it.
#pragma once

#include <cstdint>

constexpr std::int16_t kSynchronizeDialogId = 32610;

// The dialog's user data. The path is shown read-only and stays the caller's; the three bytes
// are 0 until OK is pressed.
struct SyncChoice {
    const char* path = nullptr;
    std::uint8_t reloadStoredFile = 0;
    std::uint8_t reloadOtherFile = 0;
    std::uint8_t keepGlobalIds = 0;
};

// Runs dialog 32610 with the choice as user data; true when it ends with OK, the choice then
// filled. Any other end (Cancel, a dialog that cannot be opened) answers false.
bool ShowSynchronizeDialog(SyncChoice& choice);

// The dialog's handler. Opening shows the path, selects "Reload original IFC file" and sets and
// greys the keep-GlobalIds box; choosing a reload sets and greys the box, "No Reloading" makes
// it editable; OK fills the choice from the radio group and the box. Null user data answers 1.
std::int16_t SynchronizeDialogHandler(std::int16_t message, std::int16_t dialogId,
                                      std::int16_t item, void* userData, void* messageData);
