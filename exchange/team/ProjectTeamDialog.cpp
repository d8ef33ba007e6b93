// ProjectTeamDialog: filling the member list, adding, removing and editing members.
#include "exchange/team/ProjectTeamDialog.h"

#include <cstring>
#include <string>

#include "addon/ui/DialogTexts.h"
#include "addon/ui/VitrineCalls.h"
#include "exchange/team/TeamMemberDialog.h"

namespace {

constexpr std::int16_t kOkItem = 1;
constexpr std::int16_t kCancelItem = 2;
constexpr std::int16_t kNewItem = 3;
constexpr std::int16_t kClearItem = 4;
constexpr std::int16_t kEditItem = 5;
constexpr std::int16_t kListItem = 6;
constexpr std::int16_t kLastRow = -1;

constexpr std::uint32_t kPerson = 1;
constexpr std::uint32_t kOrganisation = 2;
constexpr std::uint32_t kPersonAndOrganisation = 3;

// A row shows the name of a person, the organisation of an organisation, nothing otherwise.
std::string RowText(const ActorRecord& record) {
    const char* field = "";
    std::size_t size = 1;
    if (record.kind == kPerson || record.kind == kPersonAndOrganisation) {
        field = record.personName;
        size = sizeof record.personName;
    } else if (record.kind == kOrganisation) {
        field = record.organisationName;
        size = sizeof record.organisationName;
    }
    return std::string(field, strnlen(field, size));
}

bool HasBlock(Handle actors) { return actors != nullptr && *actors != nullptr; }

std::int32_t MessageRow(void* messageData) {
    return messageData != nullptr ? *static_cast<const std::int16_t*>(messageData) : 0;
}

std::int32_t SelectedRow(std::int16_t dialogId) {
    return Vitrine_ListSelected(dialogId, kListItem, 1);
}

void UpdateButtonsForSelection(std::int16_t dialogId, Handle actors) {
    UpdateTeamButtons(dialogId, SelectedRow(dialogId), Vitrine_ListCount(dialogId, kListItem),
                      actors);
}

void ShowRow(std::int16_t dialogId, std::int16_t row, const ActorRecord& record) {
    Vitrine_ListSetText(dialogId, kListItem, row, RowText(record).c_str());
}

void FillList(std::int16_t dialogId, Handle actors) {
    Vitrine_ListRedrawOff(dialogId, kListItem);
    const std::int32_t count = GetActorCount(actors);
    for (std::int32_t i = 1; i <= count; ++i) {
        ActorRecord record;
        if (!GetActor(actors, i, &record)) continue;
        Vitrine_ListInsert(dialogId, kListItem, kLastRow);
        ShowRow(dialogId, kLastRow, record);
    }
    Vitrine_ListRedrawOn(dialogId, kListItem);
    Vitrine_RedrawItem(dialogId, kListItem);
    UpdateButtonsForSelection(dialogId, actors);
}

void AddMember(std::int16_t dialogId, Handle actors) {
    ActorRecord record;
    std::memset(&record, 0, sizeof record);
    if (!RunTeamMemberDialog(&record)) return;
    if (AddActor(&actors, &record)) {
        Vitrine_ListInsert(dialogId, kListItem, kLastRow);
        ShowRow(dialogId, kLastRow, record);
        Vitrine_ListSelect(dialogId, kListItem, kLastRow);
    } else if (!HasBlock(actors)) {
        Vitrine_EndDialog(dialogId);
    }
}

// The last member cannot be removed.
void RemoveMember(std::int16_t dialogId, Handle actors) {
    if (Vitrine_ListCount(dialogId, kListItem) <= 1) return;
    const std::int32_t row = SelectedRow(dialogId);
    if (RemoveActor(&actors, row)) {
        Vitrine_ListDelete(dialogId, kListItem, static_cast<std::int16_t>(row));
    } else if (!HasBlock(actors)) {
        Vitrine_EndDialog(dialogId);
    }
}

void EditAndShow(std::int16_t dialogId, std::int32_t row, Handle actors) {
    EditTeamMember(row, actors);
    ActorRecord record;
    if (GetActor(actors, row, &record)) ShowRow(dialogId, static_cast<std::int16_t>(row), record);
}

std::int16_t Click(std::int16_t dialogId, std::int16_t item, Handle actors, void* messageData) {
    switch (item) {
        case kOkItem:
            return kOkItem;
        case kCancelItem:
            return kCancelItem;
        case kNewItem:
            AddMember(dialogId, actors);
            return 0;
        case kClearItem:
            RemoveMember(dialogId, actors);
            return 0;
        case kEditItem:
            EditAndShow(dialogId, SelectedRow(dialogId), actors);
            Vitrine_RedrawItem(dialogId, kListItem);
            return 0;
        case kListItem:
            UpdateTeamButtons(dialogId, MessageRow(messageData),
                              Vitrine_ListCount(dialogId, kListItem), actors);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

void EditTeamMember(std::int32_t row, Handle actors) {
    if (actors == nullptr) return;
    ActorRecord copy;
    if (!GetActor(actors, row, &copy)) return;
    if (RunTeamMemberDialog(&copy)) SetActor(actors, row, &copy);
}

void UpdateTeamButtons(std::int16_t dialogId, std::int32_t row, std::int32_t rowCount,
                       Handle actors) {
    const bool listed = row > 0 && row <= GetActorCount(actors);
    if (listed) {
        Vitrine_EnableItem(dialogId, kEditItem);
    } else {
        Vitrine_DisableItem(dialogId, kEditItem);
    }
    if (rowCount <= 1) {
        Vitrine_DisableItem(dialogId, kClearItem);
    } else if (listed) {
        Vitrine_EnableItem(dialogId, kClearItem);
    }
}

std::int16_t ProjectTeamDialogHandler(std::int16_t message, std::int16_t dialogId,
                                      std::int16_t item, void* userData, void* messageData) {
    auto actors = static_cast<Handle>(userData);
    if (actors == nullptr) return 1;
    try {
        switch (message) {
            case kVitrineMsgOpen:
                FillList(dialogId, actors);
                return 0;
            case kVitrineMsgClick:
                return Click(dialogId, item, actors, messageData);
            case kVitrineMsgDoubleClick:
                if (item == kListItem) EditAndShow(dialogId, MessageRow(messageData), actors);
                return 0;
            case kVitrineMsgChange:
                if (item == kListItem) UpdateButtonsForSelection(dialogId, actors);
                return 0;
            default:
                return 0;
        }
    } catch (...) {
        return 0;
    }
}

bool ShowProjectTeamDialog(Handle actors) {
    if (actors == nullptr) return false;
    return RunOwnDialog(kProjectTeamDialogId, ProjectTeamDialogHandler, actors) == 1;
}
