// VitrineSlots: the functions behind the slots of `vitrineFt`, working on the open dialogs.
#include <algorithm>
#include <cstring>

#include "platform/vitrine/VitrineState.h"

VitrineSlot vitrineFt[kVitrineSlotCount] = {};

namespace Vitrine {
namespace {

std::string TextOf(const char* text) { return text != nullptr ? text : ""; }

// Copies text into a buffer of size bytes, cut and terminated; answers the characters copied.
std::int32_t CopyOut(const std::string& text, char* buffer, std::int32_t size) {
    if (buffer == nullptr || size < 1) return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<std::int32_t>(count);
}

std::int16_t Alert(std::int16_t kind, const char* title, const char* text, const char*, const char*,
                   const char* button, const char*) {
    State().alerts.push_back({kind, TextOf(title), TextOf(text), TextOf(button)});
    return 1;
}

std::int16_t ModalDialog(std::int16_t resourceId, VitrineHandler handler, void* userData) {
    return RunModalDialog(resourceId, handler, userData);
}

void EndDialog(std::int16_t dialogId) { RequestEnd(dialogId); }

std::int16_t ModelessDialog(std::int16_t resourceId, VitrineHandler handler, void* userData,
                            std::int16_t) {
    return OpenModelessDialog(resourceId, handler, userData);
}

void CloseModeless(std::int16_t dialogId) { CloseModelessDialog(dialogId); }

void ShowModeless(std::int16_t dialogId, std::int16_t show) {
    if (DialogState* dialog = OpenDialog(dialogId)) dialog->visible = show != 0;
}

void SetTitle(std::int16_t dialogId, const char* text) {
    if (DialogState* dialog = OpenDialog(dialogId)) dialog->title = TextOf(text);
}

void EnableItem(std::int16_t dialogId, std::int16_t item) {
    if (DialogItem* found = OpenItem(dialogId, item)) found->enabled = true;
}

void DisableItem(std::int16_t dialogId, std::int16_t item) {
    if (DialogItem* found = OpenItem(dialogId, item)) found->enabled = false;
}

void RedrawItem(std::int16_t dialogId, std::int16_t item) {
    if (DialogItem* found = OpenItem(dialogId, item)) ++found->redrawCount;
}

void SetFocus(std::int16_t dialogId, std::int16_t item) {
    if (DialogState* dialog = OpenDialog(dialogId)) dialog->focusItem = item;
}

void SetItemText(std::int16_t dialogId, std::int16_t item, const char* text) {
    if (DialogItem* found = OpenItem(dialogId, item)) found->text = TextOf(text);
}

// With a null buffer and size 0 it answers the bytes the text needs with its terminator (0 for
// an empty text); otherwise it copies and answers the characters copied.
std::int32_t GetItemText(std::int16_t dialogId, std::int16_t item, char* buffer,
                         std::int32_t size) {
    const DialogItem* found = OpenItem(dialogId, item);
    if (found == nullptr) {
        CopyOut("", buffer, size);
        return 0;
    }
    if (buffer == nullptr && size == 0) {
        return found->text.empty() ? 0 : static_cast<std::int32_t>(found->text.size() + 1);
    }
    return CopyOut(found->text, buffer, size);
}

void SetItemValue(std::int16_t dialogId, std::int16_t item, std::int32_t value) {
    DialogState* dialog = OpenDialog(dialogId);
    DialogItem* found = dialog != nullptr ? dialog->Item(item) : nullptr;
    if (found == nullptr) return;
    if (found->kind == ItemKind::RadioButton && value != 0) {
        for (DialogItem& other : dialog->items) {
            if (other.kind == ItemKind::RadioButton && other.group == found->group) other.value = 0;
        }
    }
    found->value = value;
}

std::int32_t GetItemValue(std::int16_t dialogId, std::int16_t item) {
    const DialogItem* found = OpenItem(dialogId, item);
    return found != nullptr ? found->value : 0;
}

DialogItem* ListItem(std::int16_t dialogId, std::int16_t item) {
    DialogItem* found = OpenItem(dialogId, item);
    return found != nullptr && found->kind == ItemKind::ListBox ? found : nullptr;
}

// Row -1 names the last row; answers the 0-based index or -1.
std::int32_t RowIndex(const DialogItem& list, std::int16_t row) {
    const auto count = static_cast<std::int32_t>(list.rows.size());
    const std::int32_t index = row == -1 ? count - 1 : row - 1;
    return index >= 0 && index < count ? index : -1;
}

void ListInsert(std::int16_t dialogId, std::int16_t item, std::int16_t row) {
    DialogItem* list = ListItem(dialogId, item);
    if (list == nullptr) return;
    const auto count = static_cast<std::int32_t>(list->rows.size());
    const std::int32_t at = row == -1 || row > count ? count : std::max(row - 1, 0);
    list->rows.insert(list->rows.begin() + at, std::string());
    if (list->selectedRow > at) ++list->selectedRow;
}

void ListDelete(std::int16_t dialogId, std::int16_t item, std::int16_t row) {
    DialogItem* list = ListItem(dialogId, item);
    if (list == nullptr) return;
    const std::int32_t index = RowIndex(*list, row);
    if (index < 0) return;
    list->rows.erase(list->rows.begin() + index);
    if (list->selectedRow == index + 1)
        list->selectedRow = 0;
    else if (list->selectedRow > index + 1)
        --list->selectedRow;
}

std::int16_t ListCount(std::int16_t dialogId, std::int16_t item) {
    const DialogItem* list = ListItem(dialogId, item);
    return list != nullptr ? static_cast<std::int16_t>(list->rows.size()) : 0;
}

void ListSetText(std::int16_t dialogId, std::int16_t item, std::int16_t row, const char* text) {
    DialogItem* list = ListItem(dialogId, item);
    if (list == nullptr) return;
    const std::int32_t index = RowIndex(*list, row);
    if (index >= 0) list->rows[static_cast<std::size_t>(index)] = TextOf(text);
}

void ListSelect(std::int16_t dialogId, std::int16_t item, std::int16_t row) {
    DialogItem* list = ListItem(dialogId, item);
    if (list == nullptr) return;
    const std::int32_t index = RowIndex(*list, row);
    if (index >= 0) list->selectedRow = static_cast<std::int16_t>(index + 1);
}

std::int16_t ListSelected(std::int16_t dialogId, std::int16_t item, std::int16_t) {
    const DialogItem* list = ListItem(dialogId, item);
    return list != nullptr ? list->selectedRow : 0;
}

void ListRedrawOn(std::int16_t dialogId, std::int16_t item) {
    if (DialogItem* list = ListItem(dialogId, item)) list->listRedrawOn = true;
}

void ListRedrawOff(std::int16_t dialogId, std::int16_t item) {
    if (DialogItem* list = ListItem(dialogId, item)) list->listRedrawOn = false;
}

void DisableTabPage(std::int16_t dialogId, std::int16_t tabItem, std::int16_t page) {
    DialogItem* tab = OpenItem(dialogId, tabItem);
    if (tab == nullptr || page < 1 || static_cast<std::size_t>(page) > tab->pages.size()) return;
    tab->pages[static_cast<std::size_t>(page) - 1].enabled = false;
}

std::int32_t GetMultiLineText(std::int16_t dialogId, std::int16_t item, char* buffer,
                              std::int32_t size, std::int32_t) {
    const DialogItem* found = OpenItem(dialogId, item);
    return CopyOut(found != nullptr ? found->text : std::string(), buffer, size);
}

std::int16_t RadioSelected(std::int16_t dialogId, std::int16_t group) {
    const DialogState* dialog = OpenDialog(dialogId);
    if (dialog == nullptr) return 0;
    for (const DialogItem& item : dialog->items) {
        if (item.kind == ItemKind::RadioButton && item.group == group && item.value != 0) {
            return item.number;
        }
    }
    return 0;
}

template <typename Fn>
void Put(int slot, Fn function) {
    vitrineFt[slot] = reinterpret_cast<VitrineSlot>(function);
}

// Fills the table when the library loads.
const bool kTableFilled = (FillTable(), true);

}  // namespace

void FillTable() {
    static_cast<void>(kTableFilled);
    std::fill(std::begin(vitrineFt), std::end(vitrineFt), nullptr);
    Put(kVitrineAlert, static_cast<VitrineAlertFn>(Alert));
    Put(kVitrineModalDialog, static_cast<VitrineModalDialogFn>(ModalDialog));
    Put(kVitrineEndDialog, static_cast<VitrineEndDialogFn>(EndDialog));
    Put(kVitrineModelessDialog, static_cast<VitrineModelessDialogFn>(ModelessDialog));
    Put(kVitrineCloseModeless, static_cast<VitrineCloseModelessFn>(CloseModeless));
    Put(kVitrineShowModeless, static_cast<VitrineShowModelessFn>(ShowModeless));
    Put(kVitrineSetTitle, static_cast<VitrineSetTitleFn>(SetTitle));
    Put(kVitrineEnableItem, static_cast<VitrineItemFn>(EnableItem));
    Put(kVitrineDisableItem, static_cast<VitrineItemFn>(DisableItem));
    Put(kVitrineRedrawItem, static_cast<VitrineItemFn>(RedrawItem));
    Put(kVitrineSetFocus, static_cast<VitrineItemFn>(SetFocus));
    Put(kVitrineSetItemText, static_cast<VitrineItemTextFn>(SetItemText));
    Put(kVitrinePutItemText, static_cast<VitrineItemTextFn>(SetItemText));
    Put(kVitrineGetItemText, static_cast<VitrineGetItemTextFn>(GetItemText));
    Put(kVitrineSetItemValue, static_cast<VitrineSetItemValueFn>(SetItemValue));
    Put(kVitrineGetItemValue, static_cast<VitrineGetItemValueFn>(GetItemValue));
    Put(kVitrineListInsert, static_cast<VitrineListRowFn>(ListInsert));
    Put(kVitrineListDelete, static_cast<VitrineListRowFn>(ListDelete));
    Put(kVitrineListCount, static_cast<VitrineListCountFn>(ListCount));
    Put(kVitrineListSetText, static_cast<VitrineListSetTextFn>(ListSetText));
    Put(kVitrineListSelect, static_cast<VitrineListRowFn>(ListSelect));
    Put(kVitrineListSelected, static_cast<VitrineListSelectedFn>(ListSelected));
    Put(kVitrineListRedrawOn, static_cast<VitrineItemFn>(ListRedrawOn));
    Put(kVitrineListRedrawOff, static_cast<VitrineItemFn>(ListRedrawOff));
    Put(kVitrineDisableTabPage, static_cast<VitrineDisableTabPageFn>(DisableTabPage));
    Put(kVitrineGetMultiLineText, static_cast<VitrineGetMultiLineTextFn>(GetMultiLineText));
    Put(kVitrineRadioSelected, static_cast<VitrineRadioSelectedFn>(RadioSelected));
}

}  // namespace Vitrine
