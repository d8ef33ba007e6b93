// SystemFiles: the system's file calls behind the platform's file functions.
#include "platform/vxroot/SystemFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

struct FileState {
    SystemFileCalls* calls = nullptr;
    std::optional<FileUser> user;
    std::int32_t pendingWriteFailures = 0;
    std::int64_t writesLeft = -1;  // bytes that may still be written, -1 without a limit
    // By FileCallKind: the calls still to be made before the one that fails, 0 for none.
    std::array<std::uint32_t, SystemFiles::kFileCallKinds> callsToFailure{};
};

FileState& State() {
    static FileState state;
    return state;
}

SystemFileCalls& OwnCalls() {
    static SystemFileCalls calls;
    return calls;
}

// The folder part of a path without its last slash; "." for a bare name, "/" for the root's.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsMember(const FileUser& user, gid_t group) {
    return user.group == group ||
           std::find(user.groups.begin(), user.groups.end(), group) != user.groups.end();
}

// The permission as the system decides it for a user other than the superuser: the owner's bits
// for the owner, the group's for a member, the others' for anyone else.
bool MayUserWrite(const FileUser& user, const struct stat& status) {
    if (status.st_uid == user.user) return (status.st_mode & S_IWUSR) != 0;
    if (IsMember(user, status.st_gid)) return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

}  // namespace

SystemFileCalls::~SystemFileCalls() = default;

int SystemFileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t SystemFileCalls::Write(int descriptor, const void* bytes, std::size_t count) {
    return ::write(descriptor, bytes, count);
}

int SystemFileCalls::Sync(int descriptor) { return ::fsync(descriptor); }

int SystemFileCalls::Close(int descriptor) { return ::close(descriptor); }

int SystemFileCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }

int SystemFileCalls::Unlink(const char* path) { return ::unlink(path); }

namespace SystemFiles {

SystemFileCalls& Calls() {
    SystemFileCalls* calls = State().calls;
    return calls != nullptr ? *calls : OwnCalls();
}

SystemFileCalls* SetCalls(SystemFileCalls* calls) {
    SystemFileCalls* previous = State().calls;
    State().calls = calls;
    return previous;
}

bool WriteAll(int descriptor, const void* bytes, std::size_t count) {
    if (TakeWriteFailure()) {
        errno = EIO;
        return false;
    }
    const auto* next = static_cast<const char*>(bytes);
    std::size_t left = count;
    // The limit takes what fits in pieces of at most 4 GB.
    while (left > 0) {
        const auto piece = static_cast<std::uint32_t>(std::min<std::size_t>(left, 0xFFFFFFFFu));
        const std::uint32_t allowed = TakeWriteBudget(piece);
        std::size_t put = 0;
        while (put < allowed) {
            const ssize_t written = TakeCallFailure(FileCallKind::Write)
                                        ? -1
                                        : Calls().Write(descriptor, next + put, allowed - put);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                if (written == 0) errno = EIO;
                return false;
            }
            put += static_cast<std::size_t>(written);
        }
        if (allowed < piece) {
            errno = ENOSPC;
            return false;
        }
        next += piece;
        left -= piece;
    }
    return true;
}

bool SyncFile(int descriptor) {
    if (TakeCallFailure(FileCallKind::Sync)) return false;
    return Calls().Sync(descriptor) == 0 || errno == EINVAL;
}

bool SyncFolderOf(const std::string& path) {
    if (TakeCallFailure(FileCallKind::Open)) return false;
    const int folder = Calls().Open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder < 0) return false;
    const bool synced = SyncFile(folder);
    const int savedError = errno;
    Calls().Close(folder);
    errno = savedError;
    return synced;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    int file = -1;
    do {
        file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (file < 0 && errno == EINTR);
    if (file < 0) return false;
    struct stat status {};
    bool read = ::fstat(file, &status) == 0;
    if (read && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        read = false;
    }
    char block[64 * 1024];
    while (read) {
        if (TakeCallFailure(FileCallKind::Read)) {
            read = false;
            break;
        }
        const ssize_t got = ::read(file, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            read = got == 0;
            break;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    const int savedError = errno;
    ::close(file);
    errno = savedError;
    return read;
}

bool MayWrite(const char* path) {
    const std::optional<FileUser>& user = State().user;
    if (!user.has_value()) return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
    struct stat status {};
    if (::stat(path, &status) != 0) return false;
    if (MayUserWrite(*user, status)) return true;
    errno = EACCES;
    return false;
}

void SetUser(std::optional<FileUser> user) { State().user = std::move(user); }

void FailNextWrites(std::int32_t count) { State().pendingWriteFailures = count > 0 ? count : 0; }

void FailWritesAfter(std::int64_t bytes) { State().writesLeft = bytes < 0 ? -1 : bytes; }

bool TakeWriteFailure() {
    std::int32_t& pending = State().pendingWriteFailures;
    if (pending <= 0) return false;
    --pending;
    return true;
}

std::uint32_t TakeWriteBudget(std::uint32_t count) {
    std::int64_t& left = State().writesLeft;
    if (left < 0) return count;
    const std::int64_t allowed = left < count ? left : count;
    left -= allowed;
    return static_cast<std::uint32_t>(allowed);
}

void ClearWriteFaults() {
    State().pendingWriteFailures = 0;
    State().writesLeft = -1;
}

void FailCallNumber(FileCallKind kind, std::uint32_t number) {
    State().callsToFailure[static_cast<std::size_t>(kind)] = number;
}

bool TakeCallFailure(FileCallKind kind) {
    std::uint32_t& left = State().callsToFailure[static_cast<std::size_t>(kind)];
    if (left == 0 || --left != 0) return false;
    errno = kind == FileCallKind::Open ? EMFILE : kind == FileCallKind::Mode ? EPERM : EIO;
    return true;
}

}  // namespace SystemFiles
