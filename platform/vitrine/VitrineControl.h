// VitrineControl: the script that plays the user in the dialog library, and what it recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vitrine/DialogModel.h"

namespace Vitrine {

// A user action in an open dialog (or one of its tab pages, named by the page's id).
enum class ActionKind { SetValue, SetText, Click, DoubleClick };

struct ScriptAction {
    std::int16_t dialogId = 0;
    ActionKind kind = ActionKind::Click;
    std::int16_t item = 0;
    // SetValue: the value; Click: the list row or popup entry (0 none); DoubleClick: the row.
    std::int32_t value = 0;
    std::string text;        // SetText
};

// What the library showed and how it was answered.
struct AlertRecord {
    std::int16_t kind = 0;
    std::string title;
    std::string text;
    std::string button;
};

struct DialogRun {
    std::int16_t resourceId = 0;
    std::int16_t result = 0;  // the item that ended it; 0 when it could not be opened
    std::string title;        // the dialog's title as it closed; empty when it could not be opened
};

struct FileFilterRecord {
    std::int32_t typeId = 0;
    std::string name;
    std::string extension;
    std::int32_t option = 0;
};

struct FileDialogRecord {
    std::int32_t type = 0;
    std::string title;
    std::string folder;
    std::vector<FileFilterRecord> filters;
    bool confirmed = false;
    std::string answer;
};

// Appends actions to the script. A modal dialog plays the actions at the front of the script
// that name it or its pages; when the next action names another dialog, or none is left, the
// user presses the default button (item 1), then Cancel (item 2) when the handler keeps the
// dialog open, and the dialog ends with 2 when it is still open after that.
void PlayActions(const std::vector<ScriptAction>& actions);

// Appends the answer of the next file dialog: a path to confirm, or null to cancel. A file
// dialog without an answer is cancelled.
void AnswerFileDialog(const char* path);

// Appends the actions and file answers of a script text, one per line (a click that changes a
// check box, radio button or popup, given its entry as the row, is followed by "value changed"):
//   <dialog> click <item> [row]      <dialog> doubleclick <item> <row>
//   <dialog> value <item> <value>    <dialog> text <item> <text to the end of the line>
//   file <path>                      file cancel
// Blank lines and lines starting with '#' are skipped. On a malformed line nothing is appended,
// the answer is false and error names the line ("line 3: expected an item number").
bool LoadScriptText(std::string_view script, std::string* error);
// The same for a file; error names the file as well.
bool LoadScriptFile(const char* path, std::string* error);

// Forgets the script, the records and every open dialog, and refills every table slot.
void ResetDialogs();

std::size_t PendingActionCount();
const std::vector<AlertRecord>& Alerts();
const std::vector<DialogRun>& DialogRuns();
const std::vector<FileDialogRecord>& FileDialogs();

// An open dialog or page, or null.
const DialogState* FindOpenDialog(std::int16_t id);
// The dialog or page as it was when it closed last, or null.
const DialogState* FindClosedDialog(std::int16_t id);

// Where dialog resources come from: the bytes of resource "VXDG" id, or nothing. Without a
// source set, resources are taken from the current resource module.
using ResourceSource = std::function<std::optional<std::vector<std::uint8_t>>(std::int16_t id)>;
void SetResourceSource(ResourceSource source);

}  // namespace Vitrine
