// StoredAddOnData: the data block that the host keeps with the project for this add-on.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// Reads the stored block into a new handle that the caller owns. False, with a null output, when
// the host refuses either read, when no block of version 1 with at least one byte is stored, or
// when the handle cannot be made. With a null argument only tells whether a usable
// block is stored.
bool GetStoredAddOnData(tectora::Handle* data);
// Stores size bytes of data as the block of version 1; answers the host's code.
std::int32_t WriteStoredAddOnData(const void* data, std::int32_t size);
