// DialogEngine: opening dialogs from their resources, sending handler messages and playing the
// script.
#include <cstring>

#include "platform/vitrine/DialogResource.h"
#include "platform/vitrine/VitrineState.h"
#include "platform/vxroot/rsManager.h"
#include "platform/win32/ModuleResources.h"

namespace Vitrine {

LibraryState& State() {
    static LibraryState state;
    return state;
}

DialogState* OpenDialog(std::int16_t id) {
    auto found = State().open.find(id);
    return found != State().open.end() ? &found->second : nullptr;
}

DialogItem* OpenItem(std::int16_t dialogId, std::int16_t item) {
    DialogState* dialog = OpenDialog(dialogId);
    return dialog != nullptr ? dialog->Item(item) : nullptr;
}

std::optional<DialogState> LoadDialog(std::int16_t resourceId) {
    const LibraryState& state = State();
    if (state.source) {
        const std::optional<std::vector<std::uint8_t>> bytes = state.source(resourceId);
        if (!bytes) return std::nullopt;
        return DecodeDialogResource(bytes->data(), bytes->size());
    }
    const rsManager::ModuleId module = rsManager::CurrentModule();
    if (module == rsManager::kNoModule) return std::nullopt;
    const ModuleResource* resource = FindModuleResource(reinterpret_cast<void*>(module), "VXDG",
                                                        static_cast<std::uint16_t>(resourceId));
    if (resource == nullptr) return std::nullopt;
    return DecodeDialogResource(resource->bytes, resource->size);
}

namespace {

// The dialog whose handler serves this dialog or page.
DialogState* RootOf(std::int16_t dialogId) {
    DialogState* dialog = OpenDialog(dialogId);
    if (dialog != nullptr && dialog->parentId != 0) return OpenDialog(dialog->parentId);
    return dialog;
}

std::int16_t Send(std::int16_t message, std::int16_t dialogId, std::int16_t item,
                  void* messageData) {
    DialogState* root = RootOf(dialogId);
    if (root == nullptr || root->handler == nullptr) return 0;
    return root->handler(message, dialogId, item, root->userData, messageData);
}

// Opens a dialog with its tab pages; false (nothing left open) when one cannot be loaded or
// is open already.
bool OpenWithPages(std::int16_t resourceId, VitrineHandler handler, void* userData) {
    LibraryState& state = State();
    if (state.open.count(resourceId) != 0) return false;
    std::optional<DialogState> dialog = LoadDialog(resourceId);
    if (!dialog) return false;
    dialog->id = resourceId;
    dialog->handler = handler;
    dialog->userData = userData;
    std::vector<DialogState> pages;
    for (const DialogItem& item : dialog->items) {
        for (const TabPage& tab : item.pages) {
            std::optional<DialogState> page = LoadDialog(tab.resourceId);
            if (!page || state.open.count(tab.resourceId) != 0 || tab.resourceId == resourceId) {
                return false;
            }
            page->id = tab.resourceId;
            page->parentId = resourceId;
            pages.push_back(std::move(*page));
        }
    }
    state.open.emplace(resourceId, std::move(*dialog));
    for (DialogState& page : pages) state.open.emplace(page.id, std::move(page));
    return true;
}

// Keeps a copy of the dialog and its pages as they close, and forgets them.
void Forget(std::int16_t rootId) {
    LibraryState& state = State();
    for (auto it = state.open.begin(); it != state.open.end();) {
        if (it->first == rootId || it->second.parentId == rootId) {
            state.closed[it->first] = it->second;
            it = state.open.erase(it);
        } else {
            ++it;
        }
    }
}

bool IsPageEnabled(const DialogState& page) {
    const DialogState* parent = OpenDialog(page.parentId);
    if (parent == nullptr) return true;
    for (const DialogItem& item : parent->items) {
        for (const TabPage& tab : item.pages) {
            if (tab.resourceId == page.id) return tab.enabled && item.enabled;
        }
    }
    return true;
}

// A user can only reach enabled items of enabled pages.
DialogItem* ReachableItem(std::int16_t dialogId, std::int16_t number) {
    DialogState* dialog = OpenDialog(dialogId);
    if (dialog == nullptr) return nullptr;
    DialogItem* item = dialog->Item(number);
    if (item == nullptr || !item->enabled) return nullptr;
    if (dialog->parentId != 0 && !IsPageEnabled(*dialog)) return nullptr;
    return item;
}

void SelectRadio(DialogState& dialog, DialogItem& chosen) {
    for (DialogItem& item : dialog.items) {
        if (item.kind == ItemKind::RadioButton && item.group == chosen.group) item.value = 0;
    }
    chosen.value = 1;
}

void SelectRow(DialogItem& item, std::int32_t row) {
    if (row >= 1 && static_cast<std::size_t>(row) <= item.rows.size()) {
        item.selectedRow = static_cast<std::int16_t>(row);
    }
}

// Chooses entry (1-based) of a popup; true when its value changed.
bool ChooseEntry(DialogItem& item, std::int32_t entry) {
    if (entry < 1 || static_cast<std::size_t>(entry) > item.entries.size()) return false;
    if (item.value == entry) return false;
    item.value = entry;
    return true;
}

// True when the dialog (or the dialog of this page) is closed or ends.
bool HasEnded(std::int16_t dialogId) {
    const DialogState* root = RootOf(dialogId);
    return root == nullptr || root->endRequested;
}

void EndIfAnswered(std::int16_t dialogId, std::int16_t answer) {
    DialogState* root = RootOf(dialogId);
    if (root != nullptr && root->kind != DialogKind::Modeless && answer != 0) {
        root->endRequested = true;
        root->endItem = answer;
    }
}

// A click; one that changes a check box, radio button or popup is followed by the "value
// changed" message, as the user's dialog manager sends it.
void Click(std::int16_t dialogId, std::int16_t number, std::int32_t row) {
    DialogItem* item = ReachableItem(dialogId, number);
    if (item == nullptr) return;
    std::int16_t rowData = 0;
    void* messageData = nullptr;
    bool changed = false;
    switch (item->kind) {
        case ItemKind::CheckBox:
            item->value = item->value != 0 ? 0 : 1;
            changed = true;
            break;
        case ItemKind::RadioButton:
            changed = item->value == 0;
            SelectRadio(*OpenDialog(dialogId), *item);
            break;
        case ItemKind::Popup:
            changed = ChooseEntry(*item, row);
            break;
        case ItemKind::ListBox:
            SelectRow(*item, row);
            rowData = static_cast<std::int16_t>(row);
            messageData = &rowData;
            break;
        default:
            break;
    }
    EndIfAnswered(dialogId, Send(kVitrineMsgClick, dialogId, number, messageData));
    if (changed && !HasEnded(dialogId)) {
        EndIfAnswered(dialogId, Send(kVitrineMsgChange, dialogId, number, nullptr));
    }
}

void Perform(const ScriptAction& action) {
    if (action.kind == ActionKind::Click) {
        Click(action.dialogId, action.item, action.value);
        return;
    }
    DialogItem* item = ReachableItem(action.dialogId, action.item);
    if (item == nullptr) return;
    std::int16_t row = static_cast<std::int16_t>(action.value);
    switch (action.kind) {
        case ActionKind::SetValue:
            if (item->kind == ItemKind::RadioButton && action.value != 0) {
                SelectRadio(*OpenDialog(action.dialogId), *item);
            } else if (item->kind == ItemKind::ListBox) {
                SelectRow(*item, action.value);
            } else {
                item->value = action.value;
            }
            EndIfAnswered(action.dialogId,
                          Send(kVitrineMsgChange, action.dialogId, action.item, nullptr));
            break;
        case ActionKind::SetText:
            item->text = action.text;
            EndIfAnswered(action.dialogId,
                          Send(kVitrineMsgChange, action.dialogId, action.item, nullptr));
            break;
        case ActionKind::DoubleClick:
            SelectRow(*item, action.value);
            EndIfAnswered(action.dialogId,
                          Send(kVitrineMsgDoubleClick, action.dialogId, action.item, &row));
            break;
        case ActionKind::Click:
            break;
    }
}

bool BelongsTo(const ScriptAction& action, std::int16_t rootId) {
    if (action.dialogId == rootId) return true;
    const DialogState* dialog = OpenDialog(action.dialogId);
    return dialog != nullptr && dialog->parentId == rootId;
}

// Plays the script for one modal dialog until it ends.
void PlayUntilEnded(std::int16_t rootId) {
    LibraryState& state = State();
    while (!HasEnded(rootId)) {
        if (state.actions.empty() || !BelongsTo(state.actions.front(), rootId)) break;
        const ScriptAction action = state.actions.front();
        state.actions.pop_front();
        Perform(action);
    }
    for (std::int16_t item : {1, 2}) {
        if (HasEnded(rootId)) return;
        Click(rootId, item, 0);
    }
    DialogState* root = OpenDialog(rootId);
    if (root != nullptr && !root->endRequested) {
        root->endRequested = true;
        root->endItem = 2;
    }
}

}  // namespace

std::int16_t RunModalDialog(std::int16_t resourceId, VitrineHandler handler, void* userData) {
    LibraryState& state = State();
    if (!OpenWithPages(resourceId, handler, userData)) {
        state.runs.push_back({resourceId, 0, {}});
        return 0;
    }
    OpenDialog(resourceId)->kind = DialogKind::Modal;
    Send(kVitrineMsgOpen, resourceId, 0, nullptr);
    PlayUntilEnded(resourceId);
    const std::int16_t result =
        OpenDialog(resourceId) != nullptr ? OpenDialog(resourceId)->endItem : 0;
    Send(kVitrineMsgClose, resourceId, result, nullptr);
    const std::string title =
        OpenDialog(resourceId) != nullptr ? OpenDialog(resourceId)->title : std::string();
    Forget(resourceId);
    state.runs.push_back({resourceId, result, title});
    return result;
}

std::int16_t OpenModelessDialog(std::int16_t resourceId, VitrineHandler handler, void* userData) {
    if (!OpenWithPages(resourceId, handler, userData)) return 0;
    OpenDialog(resourceId)->kind = DialogKind::Modeless;
    Send(kVitrineMsgOpen, resourceId, 0, nullptr);
    return resourceId;
}

void CloseModelessDialog(std::int16_t dialogId) {
    DialogState* dialog = OpenDialog(dialogId);
    if (dialog == nullptr || dialog->parentId != 0) return;
    Send(kVitrineMsgClose, dialogId, 0, nullptr);
    Forget(dialogId);
}

void RequestEnd(std::int16_t dialogId) {
    DialogState* root = RootOf(dialogId);
    if (root == nullptr || root->kind == DialogKind::Modeless) return;
    root->endRequested = true;
    root->endItem = 0;
}

}  // namespace Vitrine
