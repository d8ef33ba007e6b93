// SystemFiles: the system's file calls behind the platform's file functions.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vxroot/RetryOnInterrupt.h"

// The calls with which the platform's file functions write a file, flush it and move it into
// place. By default each is the system's own call of the same name, answering as that call does
// (-1 with errno set on failure). Tests install calls of their own to see which calls are made
// and in what order, or to make one fail.
class SystemFileCalls {
public:
    virtual ~SystemFileCalls();

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int descriptor, const void* bytes, std::size_t count);
    // fsync: the file's data and size reach the disk.
    virtual int Sync(int descriptor);
    virtual int Close(int descriptor);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

// The user whose permissions the file functions check: the user's id, the primary group and
// the further groups the user belongs to.
struct FileUser {
    uid_t user = 0;
    gid_t group = 0;
    std::vector<gid_t> groups;
};

namespace SystemFiles {

// The calls in use.
SystemFileCalls& Calls();
// Installs calls (null: the system's own) and answers those installed before.
SystemFileCalls* SetCalls(SystemFileCalls* calls);

// Writes all count bytes through the calls, going on after an interruption or a short write.
// False, with errno set, when a write failed, a failure was asked for (FailNextWrites) or the
// write limit (FailWritesAfter) was reached: what fits the limit is written first, and errno is
// then ENOSPC, as on a full disk.
bool WriteAll(int descriptor, const void* bytes, std::size_t count);
// Flushes the file's data to the disk; a file system that has nothing to flush for it (EINVAL)
// counts as flushed. A flush a signal interrupts is made again.
bool SyncFile(int descriptor);
// Closes the descriptor through the calls; 0, or -1 with errno set. A close a signal interrupts
// (EINTR) has released the descriptor all the same and is not made again: it answers 0, as the
// file's bytes were flushed before where they matter.
int CloseFile(int descriptor);
// Flushes the folder that holds the path's last name (the current folder for a bare name), so
// that a name just made, moved or removed there lasts; false when the folder cannot be opened or
// flushed.
bool SyncFolderOf(const std::string& path);

// Opens the path with the open flags (O_RDONLY, O_RDWR, O_WRONLY, with O_CREAT, O_TRUNC or
// O_APPEND) without waiting: a named pipe or a device would make the open, or the first read,
// wait for a writer that may never come, or read without end. Only a regular file is kept open,
// in blocking mode again, and answered; anything else is closed and refused with -1, errno EISDIR
// for a folder and EINVAL for any other kind. The open counts as an open call (FailCallNumber);
// the open and the looks at the opened file are made again when a signal interrupts them.
int OpenRegularFile(const char* path, int flags);

// The largest file ReadWholeFile reads: a text the user names (a dialog script, a drafting
// text), never near this size.
constexpr std::int64_t kMaxWholeFileBytes = 64 * 1024 * 1024;
// Reads the whole regular file the path names into bytes (OpenRegularFile), going on after an
// interruption (EINTR); each read counts as a read call (FailCallNumber). False, with errno set,
// when the file cannot be opened or read, is not a regular file (EISDIR, EINVAL: never waited on)
// or holds more than kMaxWholeFileBytes bytes (EFBIG: never read past that).
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Why ReadWholeFile refused a file, by its errno: "it is not a regular file", "it is larger
// than 67108864 bytes", or the system's text of the error.
std::string ReadFailureText(int error);

// True when the effective user may write the file the path names (links followed). For the
// process's own user the system decides, with the effective ids; for a user named by SetUser it
// is decided from the file's owner, group and mode bits as the system decides for a user other
// than the superuser. False, with errno set, when the file cannot be found.
bool MayWrite(const char* path);
// Names the user whose permissions MayWrite checks; nothing: the process's effective user.
void SetUser(std::optional<FileUser> user);

// Makes the next `count` writes fail (count 0 cancels).
void FailNextWrites(std::int32_t count);
// Makes writes fail, as on a full disk, once `bytes` bytes have been written from now on; a
// negative count lifts the limit.
void FailWritesAfter(std::int64_t bytes);
// True when a write failure is pending; the pending count drops by one.
bool TakeWriteFailure();
// How many of `count` bytes may be written now under the write limit; they count as written.
std::uint32_t TakeWriteBudget(std::uint32_t count);
// Cancels pending write failures and the write limit.
void ClearWriteFaults();

// The calls that can be made to fail by their number: the opens of the host's file channels and
// of the folders flushed (SyncFolderOf), the channels' reads, the flushes of files and folders
// (SyncFile), the writes of WriteAll, the extended-attribute calls and the
// owner and mode calls with which a replacement file takes its target's access, the moves of
// MoveFileExA, the removals of new files and of the run's own folders, the opens of a saved
// library part's file to read the sections it keeps, the looks at the file a replacement file
// replaces (lstat, stat) and the writes of the command-line host's printed text.
enum class FileCallKind {
    Open,
    Read,
    Sync,
    Write,
    Attribute,
    Mode,
    Move,
    Remove,
    PartRead,
    Status,
    Print
};
constexpr std::size_t kFileCallKinds = 11;
// Makes the number-th call of the kind from now on fail, counted from 1 (0 cancels): an open as
// with too many files open (EMFILE), an owner or mode call as refused (EPERM), a look at a file
// as refused (EACCES), any other (a part's read among them) as with an I/O error (EIO).
void FailCallNumber(FileCallKind kind, std::uint32_t number);
// Makes the number-th call of the kind from now on answer as a signal that interrupted it does
// (-1, EINTR) without being made, counted from 1 (0 cancels). The callers make it again, and
// the call made again counts as the next one.
void InterruptCallNumber(FileCallKind kind, std::uint32_t number);
// Counts one call of the kind; true, with errno set, when it is the one to fail or interrupt.
bool TakeCallFailure(FileCallKind kind);
// True while a failure or interruption asked for the kind is still to come: the run made fewer
// calls of the kind than its number.
bool IsCallFailurePending(FileCallKind kind);

// Makes the call as one of the kind: counted, failed or interrupted as asked (TakeCallFailure,
// -1 with errno set), and made again for as long as a signal interrupts it (RetryOnInterrupt).
template <typename Call>
auto CountedCall(FileCallKind kind, Call&& call) -> decltype(call()) {
    return RetryOnInterrupt([&]() -> decltype(call()) {
        if (TakeCallFailure(kind)) return -1;
        return call();
    });
}

}  // namespace SystemFiles
