// Resource modules of the platform: which modules are open, which is current, and their strings.
#pragma once

#include <cstdint>

// A module is opened under its loader handle, and its id is that handle as a number. String
// lists are resources "STRS" (localised) and "STRF" (fixed): a u32 byte count, then the strings
// one after the other, each ended by a zero byte; index 1 names the first string.
class rsManager {
public:
    using ModuleId = std::intptr_t;

    static constexpr ModuleId kNoModule = -1;
    static constexpr ModuleId kCurrent = -2;  // module argument of GetListString
    static constexpr std::int32_t kLocalised = 0;
    static constexpr std::int32_t kFixed = 1;
    static constexpr std::int32_t kNoError = 0;
    static constexpr std::int32_t kBadModule = -1;
    // Every string of a list fits a buffer of this size with its terminator.
    static constexpr std::int32_t kStringBufferSize = 256;

    // Opens a loaded module (loader handle) as a resource module. Opening it again adds a use.
    static std::int32_t OpenModule(void* moduleHandle);
    // Drops one use of an open module; kBadModule when it is not open.
    static std::int32_t CloseModule(ModuleId module);
    // The current module, kNoModule when none was made current.
    static ModuleId CurrentModule();
    // Makes module current and answers the module that was current.
    static ModuleId SetCurrentModule(ModuleId module);
    // Copies string index of list listId of the given module (kCurrent: the current one) into a
    // buffer of kStringBufferSize bytes, cut and terminated. False when the module is not open,
    // the list does not exist or is malformed, or the index lies outside 1 to its string count.
    static bool GetListString(char* buffer, std::int16_t listId, std::int16_t index,
                              ModuleId module, std::int32_t kind);

    // For tests: whether a module is open, and how many are.
    static bool IsModuleOpen(ModuleId module);
    static std::int32_t OpenModuleCount();
};
