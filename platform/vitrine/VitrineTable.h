// VitrineTable: the dialog library's function table `vitrineFt`, its slots and their signatures.
#pragma once

#include <cstdint>

// The table holds plain functions without a self argument; a caller picks one by slot and casts
// it to the slot's signature below. A slot may be null (a test can empty one); callers check.

using VitrineSlot = void (*)();

constexpr int kVitrineSlotCount = 300;

// The table, filled when the library loads.
extern VitrineSlot vitrineFt[kVitrineSlotCount];

// The handler of a dialog: (message, dialog id, item, user data, message data) -> answer.
using VitrineHandler = std::int16_t (*)(std::int16_t message, std::int16_t dialogId,
                                        std::int16_t item, void* userData, void* messageData);

// Messages sent to a handler.
constexpr std::int16_t kVitrineMsgOpen = 1;
constexpr std::int16_t kVitrineMsgClose = 3;
constexpr std::int16_t kVitrineMsgClick = 4;
constexpr std::int16_t kVitrineMsgDoubleClick = 5;
constexpr std::int16_t kVitrineMsgChange = 6;

// Slots and their signatures.
constexpr int kVitrineAlert = 16;
using VitrineAlertFn = std::int16_t (*)(std::int16_t kind, const char* title, const char* text,
                                        const char* reserved1, const char* reserved2,
                                        const char* button, const char* reserved3);
constexpr int kVitrineModalDialog = 21;
using VitrineModalDialogFn = std::int16_t (*)(std::int16_t resourceId, VitrineHandler handler,
                                              void* userData);
constexpr int kVitrineEndDialog = 23;
using VitrineEndDialogFn = void (*)(std::int16_t dialogId);
constexpr int kVitrineModelessDialog = 24;
using VitrineModelessDialogFn = std::int16_t (*)(std::int16_t resourceId, VitrineHandler handler,
                                                 void* userData, std::int16_t flags);
constexpr int kVitrineCloseModeless = 26;
using VitrineCloseModelessFn = void (*)(std::int16_t dialogId);
constexpr int kVitrineShowModeless = 52;
using VitrineShowModelessFn = void (*)(std::int16_t dialogId, std::int16_t show);
constexpr int kVitrineSetTitle = 72;
using VitrineSetTitleFn = void (*)(std::int16_t dialogId, const char* text);
constexpr int kVitrineEnableItem = 108;
constexpr int kVitrineDisableItem = 109;
constexpr int kVitrineRedrawItem = 122;
constexpr int kVitrineSetFocus = 163;
using VitrineItemFn = void (*)(std::int16_t dialogId, std::int16_t item);
constexpr int kVitrineSetItemText = 135;
constexpr int kVitrinePutItemText = 136;
using VitrineItemTextFn = void (*)(std::int16_t dialogId, std::int16_t item, const char* text);
constexpr int kVitrineGetItemText = 137;
using VitrineGetItemTextFn = std::int32_t (*)(std::int16_t dialogId, std::int16_t item,
                                              char* buffer, std::int32_t size);
constexpr int kVitrineSetItemValue = 146;
using VitrineSetItemValueFn = void (*)(std::int16_t dialogId, std::int16_t item,
                                       std::int32_t value);
constexpr int kVitrineGetItemValue = 149;
using VitrineGetItemValueFn = std::int32_t (*)(std::int16_t dialogId, std::int16_t item);
constexpr int kVitrineListInsert = 166;
constexpr int kVitrineListDelete = 169;
constexpr int kVitrineListSelect = 200;
using VitrineListRowFn = void (*)(std::int16_t dialogId, std::int16_t item, std::int16_t row);
constexpr int kVitrineListCount = 170;
using VitrineListCountFn = std::int16_t (*)(std::int16_t dialogId, std::int16_t item);
constexpr int kVitrineListSetText = 182;
using VitrineListSetTextFn = void (*)(std::int16_t dialogId, std::int16_t item, std::int16_t row,
                                      const char* text);
constexpr int kVitrineListSelected = 202;
using VitrineListSelectedFn = std::int16_t (*)(std::int16_t dialogId, std::int16_t item,
                                               std::int16_t which);
constexpr int kVitrineListRedrawOn = 210;
constexpr int kVitrineListRedrawOff = 211;
constexpr int kVitrineDisableTabPage = 246;
using VitrineDisableTabPageFn = void (*)(std::int16_t dialogId, std::int16_t tabItem,
                                         std::int16_t page);
constexpr int kVitrineGetMultiLineText = 273;
using VitrineGetMultiLineTextFn = std::int32_t (*)(std::int16_t dialogId, std::int16_t item,
                                                   char* buffer, std::int32_t size,
                                                   std::int32_t reserved);
constexpr int kVitrineRadioSelected = 274;
using VitrineRadioSelectedFn = std::int16_t (*)(std::int16_t dialogId, std::int16_t group);
