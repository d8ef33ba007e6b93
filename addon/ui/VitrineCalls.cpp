// VitrineCalls: calling the slots of the dialog library's function table.
#include "addon/ui/VitrineCalls.h"

namespace {

// Calls slot `Slot` as `Fn`; an empty slot answers a value-initialised result.
template <int Slot, typename Fn, typename... Args>
auto CallSlot(Args... args) {
    auto function = reinterpret_cast<Fn>(vitrineFt[Slot]);
    using Result = decltype(function(args...));
    if (function == nullptr) return Result();
    return function(args...);
}

}  // namespace

std::int16_t Vitrine_Alert(std::int16_t kind, const char* title, const char* text,
                           const char* reserved1, const char* reserved2, const char* button,
                           const char* reserved3) {
    return CallSlot<kVitrineAlert, VitrineAlertFn>(kind, title, text, reserved1, reserved2, button,
                                                   reserved3);
}

std::int16_t Vitrine_ModalDialog(std::int16_t resourceId, VitrineHandler handler, void* userData) {
    return CallSlot<kVitrineModalDialog, VitrineModalDialogFn>(resourceId, handler, userData);
}

void Vitrine_EndDialog(std::int16_t dialogId) {
    CallSlot<kVitrineEndDialog, VitrineEndDialogFn>(dialogId);
}

std::int16_t Vitrine_ModelessDialog(std::int16_t resourceId, VitrineHandler handler, void* userData,
                                    std::int16_t flags) {
    return CallSlot<kVitrineModelessDialog, VitrineModelessDialogFn>(resourceId, handler, userData,
                                                                     flags);
}

void Vitrine_CloseModeless(std::int16_t dialogId) {
    CallSlot<kVitrineCloseModeless, VitrineCloseModelessFn>(dialogId);
}

void Vitrine_ShowModeless(std::int16_t dialogId, std::int16_t show) {
    CallSlot<kVitrineShowModeless, VitrineShowModelessFn>(dialogId, show);
}

void Vitrine_SetTitle(std::int16_t dialogId, const char* text) {
    CallSlot<kVitrineSetTitle, VitrineSetTitleFn>(dialogId, text);
}

void Vitrine_EnableItem(std::int16_t dialogId, std::int16_t item) {
    CallSlot<kVitrineEnableItem, VitrineItemFn>(dialogId, item);
}

void Vitrine_DisableItem(std::int16_t dialogId, std::int16_t item) {
    CallSlot<kVitrineDisableItem, VitrineItemFn>(dialogId, item);
}

void Vitrine_RedrawItem(std::int16_t dialogId, std::int16_t item) {
    CallSlot<kVitrineRedrawItem, VitrineItemFn>(dialogId, item);
}

void Vitrine_SetItemText(std::int16_t dialogId, std::int16_t item, const char* text) {
    CallSlot<kVitrineSetItemText, VitrineItemTextFn>(dialogId, item, text);
}

void Vitrine_PutItemText(std::int16_t dialogId, std::int16_t item, const char* text) {
    CallSlot<kVitrinePutItemText, VitrineItemTextFn>(dialogId, item, text);
}

std::int32_t Vitrine_GetItemText(std::int16_t dialogId, std::int16_t item, char* buffer,
                                 std::int32_t size) {
    return CallSlot<kVitrineGetItemText, VitrineGetItemTextFn>(dialogId, item, buffer, size);
}

void Vitrine_SetItemValue(std::int16_t dialogId, std::int16_t item, std::int32_t value) {
    CallSlot<kVitrineSetItemValue, VitrineSetItemValueFn>(dialogId, item, value);
}

std::int32_t Vitrine_GetItemValue(std::int16_t dialogId, std::int16_t item) {
    return CallSlot<kVitrineGetItemValue, VitrineGetItemValueFn>(dialogId, item);
}

void Vitrine_SetFocus(std::int16_t dialogId, std::int16_t item) {
    CallSlot<kVitrineSetFocus, VitrineItemFn>(dialogId, item);
}

void Vitrine_ListInsert(std::int16_t dialogId, std::int16_t item, std::int16_t row) {
    CallSlot<kVitrineListInsert, VitrineListRowFn>(dialogId, item, row);
}

void Vitrine_ListDelete(std::int16_t dialogId, std::int16_t item, std::int16_t row) {
    CallSlot<kVitrineListDelete, VitrineListRowFn>(dialogId, item, row);
}

std::int16_t Vitrine_ListCount(std::int16_t dialogId, std::int16_t item) {
    return CallSlot<kVitrineListCount, VitrineListCountFn>(dialogId, item);
}

void Vitrine_ListSetText(std::int16_t dialogId, std::int16_t item, std::int16_t row,
                         const char* text) {
    CallSlot<kVitrineListSetText, VitrineListSetTextFn>(dialogId, item, row, text);
}

void Vitrine_ListSelect(std::int16_t dialogId, std::int16_t item, std::int16_t row) {
    CallSlot<kVitrineListSelect, VitrineListRowFn>(dialogId, item, row);
}

std::int16_t Vitrine_ListSelected(std::int16_t dialogId, std::int16_t item, std::int16_t which) {
    return CallSlot<kVitrineListSelected, VitrineListSelectedFn>(dialogId, item, which);
}

void Vitrine_ListRedrawOn(std::int16_t dialogId, std::int16_t item) {
    CallSlot<kVitrineListRedrawOn, VitrineItemFn>(dialogId, item);
}

void Vitrine_ListRedrawOff(std::int16_t dialogId, std::int16_t item) {
    CallSlot<kVitrineListRedrawOff, VitrineItemFn>(dialogId, item);
}

void Vitrine_DisableTabPage(std::int16_t dialogId, std::int16_t tabItem, std::int16_t page) {
    CallSlot<kVitrineDisableTabPage, VitrineDisableTabPageFn>(dialogId, tabItem, page);
}

std::int32_t Vitrine_GetMultiLineText(std::int16_t dialogId, std::int16_t item, char* buffer,
                                      std::int32_t size, std::int32_t reserved) {
    return CallSlot<kVitrineGetMultiLineText, VitrineGetMultiLineTextFn>(dialogId, item, buffer,
                                                                         size, reserved);
}

std::int16_t Vitrine_RadioSelected(std::int16_t dialogId, std::int16_t group) {
    return CallSlot<kVitrineRadioSelected, VitrineRadioSelectedFn>(dialogId, group);
}
