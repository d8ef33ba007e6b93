// OwnResources: fetching strings and data resources from the add-on's own module.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// Texts put in place of a string that cannot be had.
inline constexpr const char* kLocStringNotInited =
    "Warning at GetLocString: Extension is not inited yet/already!\n";
inline constexpr const char* kLocStringFailed =
    "Warning at GetLocString: TCAPI_Resource_GetLocStr Failed!\n";
inline constexpr const char* kFixStringNotInited =
    "Warning at GetFixString: Extension is not inited yet/already!\n";
inline constexpr const char* kFixStringFailed =
    "Warning at GetFixString: TCAPI_Resource_GetFixStr Failed!\n";

// Every string of the lists fits a buffer of this size with its terminator.
constexpr int kResourceStringSize = 256;

// String index of list listId (localised "STRS" or fixed "STRF") of the current resource module
// into a buffer of kResourceStringSize bytes; true when it was copied. The caller makes the own
// resource module current first.
bool TCAPI_Resource_GetLocStr(char* buffer, std::int16_t listId, std::int16_t index);
bool TCAPI_Resource_GetFixStr(char* buffer, std::int16_t listId, std::int16_t index);

// The safe forms: outside the initialised state, or when the string cannot be had, the buffer
// receives the matching warning text. The own resource module is current only during the fetch.
// Both answer the buffer.
char* GetLocString(char* buffer, std::int16_t listId, std::int16_t index);
char* GetFixString(char* buffer, std::int16_t listId, std::int16_t index);

// Reads the own module's resource of the four-character type and id (a u32 byte count, then
// the bytes) into a new handle that the caller owns. *out stays null when the resource is
// missing, shorter than its count says, empty, or when the handle cannot be made.
void LoadOwnResource(std::uint32_t type, std::uint16_t id, tectora::Handle* out);
// The checks and the copy of LoadOwnResource on a resource's bytes (size bytes at data): a
// count of 0, one that reads negative, or one above size - 4 gives no handle.
void CopyCountedResource(const void* data, std::uint32_t size, tectora::Handle* out);
