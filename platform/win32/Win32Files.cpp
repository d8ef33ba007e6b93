// Moving and deleting files by path, as the platform's file functions do.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/win32/Win32.h"

BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags) {
    if (existingName == nullptr || newName == nullptr) return 0;
    std::error_code error;
    // Without the replace flag an existing target makes the move fail, as on the platform.
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && std::filesystem::exists(newName, error)) {
        return 0;
    }
    return std::rename(existingName, newName) == 0 ? 1 : 0;
}

BOOL DeleteFileA(LPCSTR name) {
    if (name == nullptr) return 0;
    return std::remove(name) == 0 ? 1 : 0;
}
