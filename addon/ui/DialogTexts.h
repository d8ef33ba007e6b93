// DialogTexts: copies of the texts of dialog items.
#pragma once

#include <cstdint>

#include "platform/vitrine/VitrineTable.h"

// A new copy of the item's text: the size is asked first, then that many bytes (1 when the
// answer is 0) are allocated and read. An item without text gives "". Null when memory runs
// out. The copy is given back with FreeTextCopy.
char* GetItemTextCopy(std::int16_t dialogId, std::int16_t item);
// Frees a copy made by GetItemTextCopy and nulls the pointer; nothing for null.
void FreeTextCopy(char** copy);

// Reads a multi-line edit item into a buffer of size bytes, cut and terminated; the buffer
// holds "" when the item cannot be read.
void GetMultiLineText(std::int16_t dialogId, std::int16_t item, char* buffer, std::int32_t size);

// Runs a modal dialog of the add-on's own resources with its handler and user data, the own
// resource module made current around the call; answers the item that ended it (callers take
// every answer other than 1 as Cancel).
std::int16_t RunOwnDialog(std::int16_t resourceId, VitrineHandler handler, void* userData);
