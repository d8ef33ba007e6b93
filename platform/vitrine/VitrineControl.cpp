// VitrineControl: the script queue, the records and the resets of the dialog library.
#include "platform/vitrine/VitrineControl.h"

#include "platform/vitrine/VitrineState.h"

namespace Vitrine {

void PlayActions(const std::vector<ScriptAction>& actions) {
    State().actions.insert(State().actions.end(), actions.begin(), actions.end());
}

void AnswerFileDialog(const char* path) {
    if (path == nullptr) {
        State().fileAnswers.push_back({false, {}});
    } else {
        State().fileAnswers.push_back({true, path});
    }
}

void ResetDialogs() {
    LibraryState& state = State();
    ResourceSource source = std::move(state.source);
    state = LibraryState();
    state.source = std::move(source);
    FillTable();
}

std::size_t PendingActionCount() { return State().actions.size(); }
const std::vector<AlertRecord>& Alerts() { return State().alerts; }
const std::vector<DialogRun>& DialogRuns() { return State().runs; }
const std::vector<FileDialogRecord>& FileDialogs() { return State().fileDialogs; }

const DialogState* FindOpenDialog(std::int16_t id) { return OpenDialog(id); }

const DialogState* FindClosedDialog(std::int16_t id) {
    auto found = State().closed.find(id);
    return found != State().closed.end() ? &found->second : nullptr;
}

void SetResourceSource(ResourceSource source) { State().source = std::move(source); }

}  // namespace Vitrine
