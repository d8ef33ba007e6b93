// VitrineCalls: the add-on's calls of the dialog library, one function per slot of `vitrineFt`.
#pragma once

#include <cstdint>

#include "platform/vitrine/VitrineTable.h"

// Each call reads its slot; an empty slot does nothing and answers 0.
std::int16_t Vitrine_Alert(std::int16_t kind, const char* title, const char* text,
                           const char* reserved1, const char* reserved2, const char* button,
                           const char* reserved3);
std::int16_t Vitrine_ModalDialog(std::int16_t resourceId, VitrineHandler handler, void* userData);
void Vitrine_EndDialog(std::int16_t dialogId);
std::int16_t Vitrine_ModelessDialog(std::int16_t resourceId, VitrineHandler handler, void* userData,
                                    std::int16_t flags);
void Vitrine_CloseModeless(std::int16_t dialogId);
void Vitrine_ShowModeless(std::int16_t dialogId, std::int16_t show);
void Vitrine_SetTitle(std::int16_t dialogId, const char* text);
void Vitrine_EnableItem(std::int16_t dialogId, std::int16_t item);
void Vitrine_DisableItem(std::int16_t dialogId, std::int16_t item);
void Vitrine_RedrawItem(std::int16_t dialogId, std::int16_t item);
void Vitrine_SetItemText(std::int16_t dialogId, std::int16_t item, const char* text);
void Vitrine_PutItemText(std::int16_t dialogId, std::int16_t item, const char* text);
// With a null buffer and size 0: the bytes the text needs.
std::int32_t Vitrine_GetItemText(std::int16_t dialogId, std::int16_t item, char* buffer,
                                 std::int32_t size);
void Vitrine_SetItemValue(std::int16_t dialogId, std::int16_t item, std::int32_t value);
std::int32_t Vitrine_GetItemValue(std::int16_t dialogId, std::int16_t item);
void Vitrine_SetFocus(std::int16_t dialogId, std::int16_t item);
void Vitrine_ListInsert(std::int16_t dialogId, std::int16_t item, std::int16_t row);
void Vitrine_ListDelete(std::int16_t dialogId, std::int16_t item, std::int16_t row);
std::int16_t Vitrine_ListCount(std::int16_t dialogId, std::int16_t item);
void Vitrine_ListSetText(std::int16_t dialogId, std::int16_t item, std::int16_t row,
                         const char* text);
void Vitrine_ListSelect(std::int16_t dialogId, std::int16_t item, std::int16_t row);
std::int16_t Vitrine_ListSelected(std::int16_t dialogId, std::int16_t item, std::int16_t which);
void Vitrine_ListRedrawOn(std::int16_t dialogId, std::int16_t item);
void Vitrine_ListRedrawOff(std::int16_t dialogId, std::int16_t item);
void Vitrine_DisableTabPage(std::int16_t dialogId, std::int16_t tabItem, std::int16_t page);
std::int32_t Vitrine_GetMultiLineText(std::int16_t dialogId, std::int16_t item, char* buffer,
                                      std::int32_t size, std::int32_t reserved);
std::int16_t Vitrine_RadioSelected(std::int16_t dialogId, std::int16_t group);
