// LeftOnSignal: the files and folders a run is making, removed when a signal ends it at once.
#include "platform/vxroot/LeftOnSignal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A save writes one new file at a time, a library part another; the run has one folder.
constexpr std::size_t kPlaces = 6;
// Folders deeper than this below a noted folder are left.
constexpr int kDeepestFolder = 6;

struct Place {
    // Set only once path holds the whole path, cleared before it changes.
    volatile std::sig_atomic_t used = 0;
    bool folder = false;
    char path[PATH_MAX] = {};
};

Place places[kPlaces];

bool Note(const std::string& path, bool folder) {
    if (path.empty() || path.size() >= PATH_MAX) return false;
    for (Place& place : places) {
        if (place.used != 0) continue;
        std::memcpy(place.path, path.c_str(), path.size() + 1);
        place.folder = folder;
        place.used = 1;
        return true;
    }
    return false;
}

// The records of getdents64, read without the C library's buffered directory streams.
struct FolderRecord {
    std::uint64_t inode;
    std::int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Empties the folder open as `folder` (closed here), its subfolders first.
void EmptyFolder(int folder, int depth) {
    alignas(8) char records[4096];
    for (;;) {
        const long count = ::syscall(SYS_getdents64, folder, records, sizeof records);
        if (count <= 0) break;
        for (long at = 0; at < count;) {
            const auto* record = reinterpret_cast<const FolderRecord*>(records + at);
            at += record->length;
            if (IsDotOrDotDot(record->name)) continue;
            if (::unlinkat(folder, record->name, 0) == 0 || depth >= kDeepestFolder) continue;
            const int inner =
                ::openat(folder, record->name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0) continue;
            EmptyFolder(inner, depth + 1);
            ::unlinkat(folder, record->name, AT_REMOVEDIR);
        }
    }
    ::close(folder);
}

}  // namespace

namespace LeftOnSignal {

bool NoteFile(const std::string& path) { return Note(path, false); }

bool NoteFolder(const std::string& path) { return Note(path, true); }

void Forget(const std::string& path) {
    for (Place& place : places) {
        if (place.used != 0 && path == place.path) place.used = 0;
    }
}

void RemoveAll() noexcept {
    for (Place& place : places) {
        if (place.used == 0) continue;
        if (!place.folder) {
            ::unlink(place.path);
            continue;
        }
        const int folder = ::open(place.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) continue;
        EmptyFolder(folder, 0);
        ::rmdir(place.path);
    }
}

}  // namespace LeftOnSignal
