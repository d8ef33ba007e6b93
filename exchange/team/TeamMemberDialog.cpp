// TeamMemberDialog: showing a member's fields by kind, checking them and taking them back.
#include "exchange/team/TeamMemberDialog.h"

#include <cstring>
#include <string>

#include "addon/text/IFCXString.h"
#include "addon/ui/Alerts.h"
#include "addon/ui/DialogTexts.h"
#include "addon/ui/VitrineCalls.h"

namespace {

constexpr std::int16_t kOkItem = 1;
constexpr std::int16_t kCancelItem = 2;
constexpr std::int16_t kKindItem = 4;
constexpr std::int16_t kRoleItem = 6;
constexpr std::int16_t kRoleTextItem = 7;
constexpr std::int16_t kNameLabel = 8;
constexpr std::int16_t kNameItem = 9;
constexpr std::int16_t kOrganisationLabel = 10;
constexpr std::int16_t kOrganisationItem = 11;
constexpr std::int16_t kAddressItem = 13;
constexpr std::int16_t kTownItem = 15;
constexpr std::int16_t kPostalCodeItem = 17;
constexpr std::int16_t kCountryItem = 19;
constexpr std::int16_t kTelephoneItem = 21;
constexpr std::int16_t kEmailItem = 23;
constexpr std::int16_t kDescriptionItem = 25;

constexpr std::uint32_t kPerson = 1;
constexpr std::uint32_t kOrganisation = 2;
constexpr std::uint32_t kPersonAndOrganisation = 3;
constexpr std::uint32_t kRoleOther = 12;

// Warnings of list 133.
constexpr std::int16_t kNameEmptyText = 23;
constexpr std::int16_t kOrganisationEmptyText = 24;
constexpr std::int16_t kBothEmptyText = 25;

// A field's text, read no further than the field even when its terminator is missing (records
// come from stored project data).
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

template <std::size_t N>
void ShowField(std::int16_t dialogId, std::int16_t item, const char (&field)[N]) {
    Vitrine_SetItemText(dialogId, item, FieldText(field).c_str());
}

// Reads an edit item into a field, cut to the field and always terminated.
template <std::size_t N>
void TakeField(std::int16_t dialogId, std::int16_t item, char (&field)[N]) {
    field[0] = '\0';
    Vitrine_GetItemText(dialogId, item, field, static_cast<std::int32_t>(N));
    field[N - 1] = '\0';
}

template <std::size_t N>
void TakeMultiLineField(std::int16_t dialogId, std::int16_t item, char (&field)[N]) {
    GetMultiLineText(dialogId, item, field, static_cast<std::int32_t>(N));
}

void SetEnabled(std::int16_t dialogId, std::int16_t item, bool enabled) {
    if (enabled) {
        Vitrine_EnableItem(dialogId, item);
    } else {
        Vitrine_DisableItem(dialogId, item);
    }
}

void Open(std::int16_t dialogId, ActorRecord& record) {
    if (record.kind == 0) {
        std::memset(&record, 0, sizeof record);
        record.kind = kPerson;
        record.role = kRoleOther;
    }
    if (record.kind == kPerson || record.kind == kPersonAndOrganisation) {
        ShowField(dialogId, kNameItem, record.personName);
        if (record.kind == kPerson) {
            for (std::int16_t item : {kOrganisationItem, kOrganisationLabel, kDescriptionItem}) {
                Vitrine_DisableItem(dialogId, item);
            }
        }
        Vitrine_SetFocus(dialogId, kNameItem);
    }
    if (record.kind == kOrganisation || record.kind == kPersonAndOrganisation) {
        ShowField(dialogId, kOrganisationItem, record.organisationName);
        if (record.kind == kOrganisation) {
            Vitrine_DisableItem(dialogId, kNameItem);
            Vitrine_DisableItem(dialogId, kNameLabel);
        }
        Vitrine_SetFocus(dialogId, kOrganisationItem);
    }
    Vitrine_SetItemValue(dialogId, kKindItem, static_cast<std::int32_t>(record.kind));
    Vitrine_SetItemValue(dialogId, kRoleItem, static_cast<std::int32_t>(record.role));
    ShowField(dialogId, kRoleTextItem, record.roleDescription);
    ShowField(dialogId, kAddressItem, record.addressLine);
    ShowField(dialogId, kTownItem, record.town);
    ShowField(dialogId, kPostalCodeItem, record.postalCode);
    ShowField(dialogId, kCountryItem, record.country);
    ShowField(dialogId, kTelephoneItem, record.telephone);
    ShowField(dialogId, kEmailItem, record.email);
    ShowField(dialogId, kDescriptionItem, record.organisationDescription);
}

void TakeFields(std::int16_t dialogId, ActorRecord& record) {
    record.kind = static_cast<std::uint32_t>(Vitrine_GetItemValue(dialogId, kKindItem));
    record.role = static_cast<std::uint32_t>(Vitrine_GetItemValue(dialogId, kRoleItem));
    TakeMultiLineField(dialogId, kRoleTextItem, record.roleDescription);
    TakeMultiLineField(dialogId, kDescriptionItem, record.organisationDescription);
    TakeField(dialogId, kAddressItem, record.addressLine);
    TakeField(dialogId, kTownItem, record.town);
    TakeField(dialogId, kPostalCodeItem, record.postalCode);
    TakeField(dialogId, kCountryItem, record.country);
    TakeField(dialogId, kTelephoneItem, record.telephone);
    TakeField(dialogId, kEmailItem, record.email);
    TakeField(dialogId, kNameItem, record.personName);
    TakeField(dialogId, kOrganisationItem, record.organisationName);
}

// A changed kind shows the fields of the new kind. Their texts come from the record as it was
// when the dialog opened; what was typed into a field before it was emptied is lost.
void ChangeKind(std::int16_t dialogId, ActorRecord& record) {
    const auto kind = static_cast<std::uint32_t>(Vitrine_GetItemValue(dialogId, kKindItem));
    if (kind == record.kind) return;
    record.kind = kind;
    const bool hasName = kind == kPerson || kind == kPersonAndOrganisation;
    const bool hasOrganisation = kind == kOrganisation || kind == kPersonAndOrganisation;
    if (kind != kPerson && kind != kOrganisation && kind != kPersonAndOrganisation) return;
    for (std::int16_t item : {kNameItem, kNameLabel}) SetEnabled(dialogId, item, hasName);
    for (std::int16_t item : {kOrganisationItem, kOrganisationLabel, kDescriptionItem}) {
        SetEnabled(dialogId, item, hasOrganisation);
    }
    if (hasName) {
        ShowField(dialogId, kNameItem, record.personName);
    } else {
        Vitrine_SetItemText(dialogId, kNameItem, "");
    }
    if (hasOrganisation) {
        ShowField(dialogId, kOrganisationItem, record.organisationName);
        ShowField(dialogId, kDescriptionItem, record.organisationDescription);
    } else {
        Vitrine_SetItemText(dialogId, kOrganisationItem, "");
        Vitrine_SetItemText(dialogId, kDescriptionItem, "");
    }
}

void Warn(std::int16_t dialogId, std::int16_t text, std::int16_t focusItem) {
    IFCXString warning;
    warning.AppendText(text);
    ShowWarningAlert(warning);
    Vitrine_SetFocus(dialogId, focusItem);
}

}  // namespace

bool CheckTeamMemberFields(std::int16_t dialogId, std::int16_t focusItem) {
    const std::int32_t kind = Vitrine_GetItemValue(dialogId, kKindItem);
    char* name = GetItemTextCopy(dialogId, kNameItem);
    char* organisation = GetItemTextCopy(dialogId, kOrganisationItem);
    bool passed = false;
    if (name != nullptr && organisation != nullptr) {
        const bool noName = name[0] == '\0';
        const bool noOrganisation = organisation[0] == '\0';
        if (kind == kPerson && noName) {
            Warn(dialogId, kNameEmptyText, kNameItem);
        } else if (kind == kOrganisation && noOrganisation) {
            Warn(dialogId, kOrganisationEmptyText, kOrganisationItem);
        } else if (kind == kPersonAndOrganisation && noName && noOrganisation) {
            Warn(dialogId, kBothEmptyText, focusItem);
        } else {
            passed = true;
        }
    }
    FreeTextCopy(&name);
    FreeTextCopy(&organisation);
    return passed;
}

std::int16_t TeamMemberDialogHandler(std::int16_t message, std::int16_t dialogId, std::int16_t item,
                                     void* userData, void*) {
    auto* record = static_cast<ActorRecord*>(userData);
    if (record == nullptr) return 1;
    try {
        switch (message) {
            case kVitrineMsgOpen:
                Open(dialogId, *record);
                return 0;
            case kVitrineMsgClick:
                if (item == kOkItem)
                    return CheckTeamMemberFields(dialogId, kNameItem) ? kOkItem : 0;
                return item == kCancelItem ? kCancelItem : 0;
            case kVitrineMsgClose:
                if (item == kOkItem) TakeFields(dialogId, *record);
                return 0;
            case kVitrineMsgChange:
                if (item == kKindItem) ChangeKind(dialogId, *record);
                if (item == kNameItem || item == kOrganisationItem) {
                    CheckTeamMemberFields(dialogId, item);
                }
                return 0;
            default:
                return 0;
        }
    } catch (...) {
        return 0;
    }
}

bool RunTeamMemberDialog(ActorRecord* record) {
    return RunOwnDialog(kTeamMemberDialogId, TeamMemberDialogHandler, record) == 1;
}
