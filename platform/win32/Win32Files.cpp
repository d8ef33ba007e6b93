// Moving and deleting files by path, as the platform's file functions do.
#include <sys/stat.h>

#include <cstdio>

#include "platform/vxroot/SystemFiles.h"
#include "platform/win32/Win32.h"

BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags) {
    if (existingName == nullptr || newName == nullptr) return 0;
    // The name itself is replaced, a link as any other entry.
    struct stat target {};
    if (::lstat(newName, &target) == 0) {
        // Without the replace flag an existing target makes the move fail, as on the platform.
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return 0;
        // The platform never replaces a file marked read-only, whoever asks; here a file is so
        // marked when its owner may not write it.
        if (!S_ISLNK(target.st_mode) && (target.st_mode & S_IWUSR) == 0) return 0;
    }
    return SystemFiles::CountedCall(
               SystemFiles::FileCallKind::Move,
               [&] { return SystemFiles::Calls().Rename(existingName, newName); }) == 0
               ? 1
               : 0;
}

BOOL DeleteFileA(LPCSTR name) {
    if (name == nullptr) return 0;
    return RetryOnInterrupt([&] { return std::remove(name); }) == 0 ? 1 : 0;
}
