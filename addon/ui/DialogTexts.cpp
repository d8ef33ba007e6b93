// DialogTexts: item text copies, multi-line reads and modal dialogs of the own resources.
#include "addon/ui/DialogTexts.h"

#include <new>

#include "addon/host/OwnResourceScope.h"
#include "addon/ui/VitrineCalls.h"

char* GetItemTextCopy(std::int16_t dialogId, std::int16_t item) {
    const std::int32_t needed = Vitrine_GetItemText(dialogId, item, nullptr, 0);
    const std::int32_t size = needed > 0 ? needed : 1;
    char* copy = new (std::nothrow) char[static_cast<std::size_t>(size)];
    if (copy == nullptr) return nullptr;
    copy[0] = '\0';
    if (needed > 0) Vitrine_GetItemText(dialogId, item, copy, size);
    copy[size - 1] = '\0';
    return copy;
}

void FreeTextCopy(char** copy) {
    if (copy == nullptr) return;
    delete[] * copy;
    *copy = nullptr;
}

void GetMultiLineText(std::int16_t dialogId, std::int16_t item, char* buffer, std::int32_t size) {
    if (buffer == nullptr || size < 1) return;
    buffer[0] = '\0';
    Vitrine_GetMultiLineText(dialogId, item, buffer, size, 0);
    buffer[size - 1] = '\0';
}

std::int16_t RunOwnDialog(std::int16_t resourceId, VitrineHandler handler, void* userData) {
    OwnResourceScope scope;
    return Vitrine_ModalDialog(resourceId, handler, userData);
}
