// SpecialFolderPath: special location 2 of the I/O library's file system as a path text.
#include "addon/text/SpecialFolderPath.h"

#include "platform/vxroot/bmManager.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr std::int32_t kLibraryPartFolder = 2;

}  // namespace

bool GetSpecialFolderPath(char* buffer, std::uint32_t size) {
    IO::Location location;
    if (IO::fileSystem.GetSpecialLocation(kLibraryPartFolder, &location) != 0) return false;
    IO::CString<256> path;
    if (location.ToPath(&path) != 0) {
        FreePathText(&path);
        return false;
    }
    const bool fits = buffer != nullptr && path.GetLength() < size;
    if (fits) ch03Manager::Copy(buffer, path.Get());
    FreePathText(&path);
    return fits;
}

void FreePathText(IO::CString<256>* path) {
    if (path == nullptr || path->HeapText() == nullptr) return;
    bmManager::PtrDispose(path->HeapText());
    path->ForgetHeap();
}
