// VitrineState: the dialog library's open dialogs, script and records, shared by its files.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vitrine/VitrineControl.h"

namespace Vitrine {

struct FileAnswer {
    bool confirmed = false;
    std::string path;
};

struct LibraryState {
    std::map<std::int16_t, DialogState> open;
    std::map<std::int16_t, DialogState> closed;
    std::deque<ScriptAction> actions;
    std::deque<FileAnswer> fileAnswers;
    std::vector<AlertRecord> alerts;
    std::vector<DialogRun> runs;
    std::vector<FileDialogRecord> fileDialogs;
    ResourceSource source;
};

LibraryState& State();

// The open dialog or page with this id, or null.
DialogState* OpenDialog(std::int16_t id);
// The item of an open dialog or page, or null.
DialogItem* OpenItem(std::int16_t dialogId, std::int16_t item);

// Loads the resource of a dialog; nothing when it is missing or malformed.
std::optional<DialogState> LoadDialog(std::int16_t resourceId);

// Runs a modal dialog with the script and answers the item that ended it (0 when it cannot be
// opened).
std::int16_t RunModalDialog(std::int16_t resourceId, VitrineHandler handler, void* userData);
// Opens a modeless dialog and answers its id (0 when it cannot be opened).
std::int16_t OpenModelessDialog(std::int16_t resourceId, VitrineHandler handler, void* userData);
// Sends the close message and forgets the dialog and its pages.
void CloseModelessDialog(std::int16_t dialogId);
// Makes the running modal dialog of this id (or of this page) end with item 0.
void RequestEnd(std::int16_t dialogId);

// Fills every slot of the table.
void FillTable();

}  // namespace Vitrine
