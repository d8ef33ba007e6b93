// SystemFiles: the system's file calls behind the platform's file functions.
#include "platform/vxroot/SystemFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

struct FileState {
    SystemFileCalls* calls = nullptr;
    std::optional<FileUser> user;
    std::int32_t pendingWriteFailures = 0;
    std::int64_t writesLeft = -1;  // bytes that may still be written, -1 without a limit
    // By FileCallKind: the calls still to be made before the one that fails, 0 for none.
    std::array<std::uint32_t, SystemFiles::kFileCallKinds> callsToFailure{};
    // By FileCallKind: whether the call that fails is interrupted (EINTR) rather than failed.
    std::array<bool, SystemFiles::kFileCallKinds> interrupts{};
};

// The error of a call made to fail, by its kind.
int FailureError(SystemFiles::FileCallKind kind) {
    using SystemFiles::FileCallKind;
    switch (kind) {
        case FileCallKind::Open:
            return EMFILE;
        case FileCallKind::Mode:
            return EPERM;
        case FileCallKind::Status:
            return EACCES;
        default:
            return EIO;
    }
}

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
            const ssize_t written = CountedCall(FileCallKind::Write, [&] {
                return Calls().Write(descriptor, next + put, allowed - put);
            });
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
    return CountedCall(FileCallKind::Sync, [&] { return Calls().Sync(descriptor); }) == 0 ||
           errno == EINVAL;
}

int CloseFile(int descriptor) {
    return Calls().Close(descriptor) == 0 || errno == EINTR ? 0 : -1;
}

bool SyncFolderOf(const std::string& path) {
    const int folder = CountedCall(FileCallKind::Open, [&] {
        return Calls().Open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    });
    if (folder < 0) return false;
    const bool synced = SyncFile(folder);
    const int savedError = errno;
    CloseFile(folder);
    errno = savedError;
    return synced;
}

int OpenRegularFile(const char* path, int flags) {
    const int descriptor = CountedCall(FileCallKind::Open, [&] {
        return ::open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    });
    if (descriptor < 0) return -1;
    struct stat status {};
    const bool looked = RetryOnInterrupt([&] { return ::fstat(descriptor, &status); }) == 0;
    const bool regular = looked && S_ISREG(status.st_mode);
    if (regular && RetryOnInterrupt([&] {
            return ::fcntl(descriptor, F_SETFL, flags & ~(O_CREAT | O_TRUNC));
        }) == 0) {
        return descriptor;
    }
    const int failure = !looked || regular ? errno : S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    CloseOnce(descriptor);
    errno = failure;
    return -1;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int file = OpenRegularFile(path.c_str(), O_RDONLY);
    if (file < 0) return false;
    struct stat status {};
    bool read = RetryOnInterrupt([&] { return ::fstat(file, &status); }) == 0;
    if (read && status.st_size > kMaxWholeFileBytes) {
        errno = EFBIG;
        read = false;
    }
    char block[64 * 1024];
    while (read) {
        const ssize_t got =
            CountedCall(FileCallKind::Read, [&] { return ::read(file, block, sizeof block); });
        if (got <= 0) {
            read = got == 0;
            break;
        }
        // A file that grows while it is read is not read past the bound either.
        if (static_cast<std::int64_t>(bytes.size()) + got > kMaxWholeFileBytes) {
            errno = EFBIG;
            read = false;
            break;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    const int savedError = errno;
    CloseOnce(file);
    errno = savedError;
    return read;
}

std::string ReadFailureText(int error) {
    if (error == EINVAL) return "it is not a regular file";
    if (error == EFBIG) {
        return "it is larger than " + std::to_string(kMaxWholeFileBytes) + " bytes";
    }
    return std::strerror(error);
}

bool MayWrite(const char* path) {
    const std::optional<FileUser>& user = State().user;
    if (!user.has_value()) {
        return RetryOnInterrupt([&] { return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS); }) ==
               0;
    }
    struct stat status {};
    if (RetryOnInterrupt([&] { return ::stat(path, &status); }) != 0) return false;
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
    State().interrupts[static_cast<std::size_t>(kind)] = false;
}

void InterruptCallNumber(FileCallKind kind, std::uint32_t number) {
    State().callsToFailure[static_cast<std::size_t>(kind)] = number;
    State().interrupts[static_cast<std::size_t>(kind)] = number != 0;
}

bool TakeCallFailure(FileCallKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    std::uint32_t& left = State().callsToFailure[index];
    if (left == 0 || --left != 0) return false;
    errno = State().interrupts[index] ? EINTR : FailureError(kind);
    return true;
}

bool IsCallFailurePending(FileCallKind kind) {
    return State().callsToFailure[static_cast<std::size_t>(kind)] != 0;
}

}  // namespace SystemFiles
