// HostMemory: the add-on's memory-handle operations over the platform's memory manager.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

using tectora::Handle;

// A new handle of size bytes (cleared), null when out of memory. Works at any time.
Handle NewHandle(std::int64_t size);
// Resizes the handle, keeping its leading bytes; answers the memory manager's code. The two
// forms differ only in how the handle is passed.
std::int32_t ResizeHandleRef(Handle& handle, std::int64_t size);
std::int32_t ResizeHandle(Handle handle, std::int64_t size);
// The byte size of the handle's block; 0 for an unknown handle.
std::int64_t GetHandleSize(Handle handle);

// Lock operations act only while the add-on is initialised; otherwise they do nothing and
// LockHandle answers 0.
std::int32_t LockHandle(Handle handle);
void UnlockHandle(Handle handle);
// Puts back the state that LockHandle answered.
void RestoreHandleLock(Handle handle, std::int32_t state);
// Disposes *handle and sets it to null; nothing for a null address or while the add-on is not
// initialised (the variable then stays as it was).
void DisposeHandle(Handle* handle);
// Disposes the handles that the add-on itself filled into an attribute definition record (the
// third to the eleventh handle).
void DisposeAttributeDefHandles(tectora::AttributeDefs* definition);
