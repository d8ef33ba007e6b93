// OptionsDialog: filling the three pages from the options record and taking them back on OK.
#include "addon/ui/OptionsDialog.h"

#include <cmath>
#include <cstdint>

#include "addon/ui/CXOptions.h"
#include "addon/ui/DialogTexts.h"
#include "addon/ui/OptionUnitFactors.h"
#include "addon/ui/VitrineCalls.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::int16_t kOkItem = 1;
constexpr std::int16_t kCancelItem = 2;
constexpr std::int16_t kShowBeforeSaveItem = 3;
constexpr std::int16_t kTabItem = 4;
constexpr std::int16_t kFilterPageNumber = 3;

// Units page items.
constexpr std::int16_t kLengthItem = 2;
constexpr std::int16_t kAngleItem = 4;
constexpr std::int16_t kAreaItem = 6;
constexpr std::int16_t kVolumeItem = 8;
// Popup entries of the Units page.
constexpr std::int32_t kMeterEntry = 1;
constexpr std::int32_t kMillimeterEntry = 2;
constexpr std::int32_t kDegreeEntry = 1;
constexpr std::int32_t kRadianEntry = 2;

// Export page items.
constexpr std::int16_t kSiteModeItem = 2;
constexpr std::int16_t kObjectBrepItem = 3;
constexpr std::int16_t kDoorWindowBrepItem = 4;
constexpr std::int16_t kAreaVolumeItem = 5;
constexpr std::int16_t kExtendedPropertiesItem = 6;
constexpr std::int16_t kDatabasePropertiesItem = 7;

// Filter page: radio buttons 2 to 6 of group 1 stand for filter modes 1 to 5.
constexpr std::int16_t kFilterGroup = 1;
constexpr std::int16_t kFirstFilterItem = 2;
constexpr std::int16_t kLastFilterItem = 6;

constexpr double kDegreesPerRadian = 57.29577951308232;

ImportFileHeldQuery gImportFileHeld = nullptr;

bool IsNear(double factor, double value) { return std::fabs(factor - value) < kShownUnitTolerance; }

// The length entry of a held file's unit factor: metres for 1.0, else millimetres for 1000.0,
// else metres.
std::int32_t LengthEntryOfFactor(double factor) {
    if (IsNear(factor, 1.0)) return kMeterEntry;
    return IsNear(factor, 1000.0) ? kMillimeterEntry : kMeterEntry;
}

// The angle entry of a held file's unit factor: radians for 1.0, else degrees for one radian
// in degrees, else radians.
std::int32_t AngleEntryOfFactor(double factor) {
    if (IsNear(factor, 1.0)) return kRadianEntry;
    return IsNear(factor, kDegreesPerRadian) ? kDegreeEntry : kRadianEntry;
}

std::int32_t Flag(std::uint8_t value) { return value != 0 ? 1 : 0; }
std::uint8_t ValueFlag(std::int16_t dialogId, std::int16_t item) {
    return Vitrine_GetItemValue(dialogId, item) != 0 ? 1 : 0;
}

void FillUnitsPage(const CXOptions& options) {
    const std::int16_t page = kUnitsPageId;
    if (!IsImportFileHeld()) {
        Vitrine_SetItemValue(page, kLengthItem, options.lengthUnit);
        Vitrine_SetItemValue(page, kAngleItem, options.angleUnit);
        Vitrine_SetItemValue(page, kAreaItem, options.areaUnit);
        Vitrine_SetItemValue(page, kVolumeItem, options.volumeUnit);
        return;
    }
    // A held file's units are those it was read with; they are only shown.
    Vitrine_SetItemValue(page, kLengthItem, LengthEntryOfFactor(LengthUnitFactor));
    Vitrine_SetItemValue(page, kAngleItem, AngleEntryOfFactor(AngleUnitFactor));
    Vitrine_SetItemValue(page, kAreaItem, 1);
    Vitrine_SetItemValue(page, kVolumeItem, 1);
    for (std::int16_t item : {kLengthItem, kAngleItem, kAreaItem, kVolumeItem}) {
        Vitrine_DisableItem(page, item);
    }
}

void FillExportPage(const CXOptions& options) {
    const std::int16_t page = kExportPageId;
    Vitrine_DisableItem(page, kDatabasePropertiesItem);
    Vitrine_SetItemValue(page, kSiteModeItem, options.siteMode);
    Vitrine_SetItemValue(page, kObjectBrepItem, Flag(options.objectBrep));
    Vitrine_SetItemValue(page, kDoorWindowBrepItem, Flag(options.doorWindowBrep));
    Vitrine_SetItemValue(page, kAreaVolumeItem, Flag(options.areaVolume));
    Vitrine_SetItemValue(page, kExtendedPropertiesItem, Flag(options.extendedProperties));
    Vitrine_SetItemValue(page, kDatabasePropertiesItem, Flag(options.databaseProperties));
}

// The Filter page always starts on "All"; from the menu it is greyed, so that such a dialog
// stores filter mode 1.
void FillFilterPage(std::int16_t dialogId, bool forExport) {
    Vitrine_SetItemValue(kFilterPageId, kFirstFilterItem, 1);
    if (forExport) return;
    Vitrine_DisableTabPage(dialogId, kTabItem, kFilterPageNumber);
    for (std::int16_t item = kFirstFilterItem; item <= kLastFilterItem; ++item) {
        Vitrine_DisableItem(kFilterPageId, item);
    }
}

std::int16_t Open(std::int16_t dialogId, bool forExport) {
    CXOptions* options = GetOptions();
    if (options == nullptr) return 1;
    // The dialog always starts from the stored options (the defaults without a valid file).
    options->Read(nullptr);
    FillUnitsPage(*options);
    FillExportPage(*options);
    Vitrine_SetItemValue(dialogId, kShowBeforeSaveItem, Flag(options->showBeforeSave));
    FillFilterPage(dialogId, forExport);
    return 0;
}

void TakePages(std::int16_t dialogId, CXOptions& options) {
    if (!IsImportFileHeld()) {
        options.lengthUnit = Vitrine_GetItemValue(kUnitsPageId, kLengthItem);
        options.angleUnit = Vitrine_GetItemValue(kUnitsPageId, kAngleItem);
        options.areaUnit = Vitrine_GetItemValue(kUnitsPageId, kAreaItem);
        options.volumeUnit = Vitrine_GetItemValue(kUnitsPageId, kVolumeItem);
    }
    options.siteMode = Vitrine_GetItemValue(kExportPageId, kSiteModeItem);
    options.doorWindowBrep = ValueFlag(kExportPageId, kDoorWindowBrepItem);
    options.areaVolume = ValueFlag(kExportPageId, kAreaVolumeItem);
    options.extendedProperties = ValueFlag(kExportPageId, kExtendedPropertiesItem);
    options.databaseProperties = ValueFlag(kExportPageId, kDatabasePropertiesItem);
    options.objectBrep = ValueFlag(kExportPageId, kObjectBrepItem);
    options.showBeforeSave = ValueFlag(dialogId, kShowBeforeSaveItem);
    const std::int16_t selected = Vitrine_RadioSelected(kFilterPageId, kFilterGroup);
    options.filterMode =
        selected >= kFirstFilterItem && selected <= kLastFilterItem ? selected - 1 : 1;
}

// Only OK and Cancel of the dialog itself end it; items 1 and 2 of a page are its own.
std::int16_t Click(std::int16_t dialogId, std::int16_t item) {
    if (dialogId != kOptionsDialogId) return 0;
    if (item == kOkItem) {
        CXOptions* options = GetOptions();
        if (options != nullptr) {
            TakePages(dialogId, *options);
            options->Write(nullptr);
        }
        return kOkItem;
    }
    return item == kCancelItem ? kCancelItem : 0;
}

void* FlagAsUserData(bool forExport) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(forExport ? 1 : 0));
}

}  // namespace

void SetImportFileHeldQuery(ImportFileHeldQuery query) { gImportFileHeld = query; }

bool IsImportFileHeld() { return gImportFileHeld != nullptr && gImportFileHeld(); }

std::int16_t OptionsDialogHandler(std::int16_t message, std::int16_t dialogId, std::int16_t item,
                                  void* userData, void*) {
    const bool forExport = userData != nullptr;
    try {
        if (message == kVitrineMsgOpen) return Open(dialogId, forExport);
        if (message == kVitrineMsgClick) return Click(dialogId, item);
        return 0;
    } catch (...) {
        return 0;
    }
}

bool ShowOptionsDialog(bool forExport) {
    return RunOwnDialog(kOptionsDialogId, OptionsDialogHandler, FlagAsUserData(forExport)) == 1;
}

bool ShowOptionsBeforeSave() {
    if (!GetOptionShowBeforeSave()) return true;
    const bool keepGlobalIds = GetOptionKeepGlobalIds();
    const bool confirmed =
        RunOwnDialog(kOptionsDialogId, OptionsDialogHandler, FlagAsUserData(true)) == 1;
    SetOptionKeepGlobalIds(keepGlobalIds);
    return confirmed;
}
