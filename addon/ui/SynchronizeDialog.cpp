// SynchronizeDialog: the dialog of the reload choices and its handler.
#include "addon/ui/SynchronizeDialog.h"

#include "addon/ui/DialogTexts.h"
#include "addon/ui/VitrineCalls.h"

namespace {

constexpr std::int16_t kOkItem = 1;
constexpr std::int16_t kCancelItem = 2;
constexpr std::int16_t kPathItem = 4;
constexpr std::int16_t kReloadStoredItem = 5;
constexpr std::int16_t kReloadOtherItem = 6;
constexpr std::int16_t kNoReloadItem = 7;
constexpr std::int16_t kKeepGlobalIdsItem = 8;
constexpr std::int16_t kReloadGroup = 1;

// Reading a file again always keeps its GlobalIds, so the box is set and greyed.
void ForceKeepGlobalIds(std::int16_t dialogId) {
    Vitrine_SetItemValue(dialogId, kKeepGlobalIdsItem, 1);
    Vitrine_DisableItem(dialogId, kKeepGlobalIdsItem);
}

void FillChoice(std::int16_t dialogId, SyncChoice& choice) {
    choice.reloadStoredFile = 0;
    choice.reloadOtherFile = 0;
    choice.keepGlobalIds = 0;
    const std::int16_t selected = Vitrine_RadioSelected(dialogId, kReloadGroup);
    if (selected == kReloadStoredItem) choice.reloadStoredFile = 1;
    if (selected == kReloadOtherItem) choice.reloadOtherFile = 1;
    choice.keepGlobalIds = Vitrine_GetItemValue(dialogId, kKeepGlobalIdsItem) != 0 ? 1 : 0;
}

std::int16_t Respond(std::int16_t message, std::int16_t dialogId, std::int16_t item,
                     SyncChoice& choice) {
    switch (message) {
        case kVitrineMsgOpen:
            Vitrine_SetItemText(dialogId, kPathItem, choice.path != nullptr ? choice.path : "");
            Vitrine_SetItemValue(dialogId, kReloadStoredItem, 1);
            ForceKeepGlobalIds(dialogId);
            return 0;
        case kVitrineMsgChange:
            if (item == kReloadStoredItem || item == kReloadOtherItem) ForceKeepGlobalIds(dialogId);
            if (item == kNoReloadItem) Vitrine_EnableItem(dialogId, kKeepGlobalIdsItem);
            return 0;
        case kVitrineMsgClick:
            if (item == kOkItem) {
                FillChoice(dialogId, choice);
                return kOkItem;
            }
            return item == kCancelItem ? kCancelItem : 0;
        default:
            return 0;
    }
}

}  // namespace

std::int16_t SynchronizeDialogHandler(std::int16_t message, std::int16_t dialogId,
                                      std::int16_t item, void* userData, void*) {
    auto* choice = static_cast<SyncChoice*>(userData);
    if (choice == nullptr) return 1;
    try {
        return Respond(message, dialogId, item, *choice);
    } catch (...) {
        return 0;
    }
}

bool ShowSynchronizeDialog(SyncChoice& choice) {
    return RunOwnDialog(kSynchronizeDialogId, SynchronizeDialogHandler, &choice) == 1;
}
