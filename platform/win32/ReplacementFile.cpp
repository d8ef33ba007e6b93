// ReplacementFile: a file written whole beside the file it is to replace, then moved over it.
#include "platform/win32/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vxroot/LeftOnSignal.h"
#include "platform/vxroot/SystemFiles.h"
#include "platform/win32/Win32.h"

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;
// Random names clash so seldom that this many clashes in a row mean something else is wrong.
constexpr int kMostTries = 100;
constexpr std::size_t kRandomLetters = 8;
// A value that keeps growing between its sizing and its reading this often is given up.
constexpr int kMostSizings = 8;
constexpr const char* kSuffix = ".tmp";

// The folder part of a path with its last slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file the path names once every symbolic link on its last part is followed, with what lstat
// says of it; the path itself when that is not a link, with no status when nothing has that name.
// A link's relative text is taken from the link's folder. Nothing, with errno set, when a name
// cannot be looked at (a link that cannot be told from a file is never replaced as a file) or a
// link cannot be read.
struct FollowedPath {
    std::string path;
    std::optional<struct stat> status;
};
std::optional<FollowedPath> FollowLinks(std::string path) {
    using SystemFiles::FileCallKind;
    std::vector<char> text(PATH_MAX);
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat status {};
        if (SystemFiles::CountedCall(FileCallKind::Status,
                                     [&] { return ::lstat(path.c_str(), &status); }) != 0) {
            if (errno != ENOENT) return std::nullopt;
            return FollowedPath{std::move(path), std::nullopt};
        }
        if (!S_ISLNK(status.st_mode)) return FollowedPath{std::move(path), status};
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return std::nullopt;
        if (static_cast<std::size_t>(length) >= text.size()) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        std::string named(text.data(), static_cast<std::size_t>(length));
        path = !named.empty() && named[0] == '/' ? std::move(named) : FolderOf(path) + named;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string RandomLetters() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 engine{std::random_device{}() ^
                                        (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters(kRandomLetters, ' ');
    for (char& letter : letters) letter = kLetters[pick(engine)];
    return letters;
}

// The extended attribute that holds a file's access control list.
constexpr std::string_view kAccessListAttribute = "system.posix_acl_access";

// The bytes of what a sizing call answers (listxattr, getxattr) once the call has filled them;
// nothing when the call fails. A value that grows between the sizing and the filling is asked
// again.
template <typename Call>
std::optional<std::vector<char>> SizedBytes(Call call) {
    for (int tries = 0; tries < kMostSizings; ++tries) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> bytes(static_cast<std::size_t>(size));
        const ssize_t filled = call(bytes.data(), bytes.size());
        if (filled >= 0) {
            bytes.resize(static_cast<std::size_t>(filled));
            return bytes;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

// The namespace of the attributes a user sets on a file, which the new file is to keep.
constexpr std::string_view kUserAttributePrefix = "user.";

// Gives the new file the extended attributes of the file it replaces, its access control list
// among them. Answers false when the file may have an access control list that could not be
// kept: the list could not be read, or could not be set; where the names of the attributes
// cannot be listed, the file may have one. A user's attribute (user.*) that does not take is
// named in notKept; where the names cannot be listed, notKept holds the empty name, for all of
// them. An attribute of another namespace (security, trusted) is the system's to give, and is
// left out where it does not take, as is every attribute where the file system has none. An
// attribute gone between the listing and its reading (ENODATA) is no longer the file's.
bool KeepExtendedAttributes(int descriptor, const std::string& kept,
                            std::vector<std::string>& notKept) {
    using SystemFiles::FileCallKind;
    const std::optional<std::vector<char>> names =
        SizedBytes([&kept](char* list, std::size_t size) {
            return SystemFiles::CountedCall(FileCallKind::Attribute,
                                            [&] { return ::listxattr(kept.c_str(), list, size); });
        });
    if (!names) {
        if (errno == ENOTSUP) return true;
        notKept.emplace_back();
        return false;
    }
    bool listKept = true;
    for (const char* name = names->data(); name < names->data() + names->size();
         name += std::strlen(name) + 1) {
        const std::optional<std::vector<char>> value =
            SizedBytes([&kept, name](char* bytes, std::size_t size) {
                return SystemFiles::CountedCall(FileCallKind::Attribute, [&] {
                    return ::getxattr(kept.c_str(), name, bytes, size);
                });
            });
        if (!value && errno == ENODATA) continue;
        const bool taken =
            value && SystemFiles::CountedCall(FileCallKind::Attribute, [&] {
                         return ::fsetxattr(descriptor, name, value->data(), value->size(), 0);
                     }) == 0;
        if (taken) continue;
        if (name == kAccessListAttribute) listKept = false;
        if (std::string_view(name).starts_with(kUserAttributePrefix)) notKept.emplace_back(name);
    }
    return listKept;
}

// Gives the new file the owner, group, extended attributes and mode of the file it replaces.
// Only the superuser gives a file away; a user keeps the group when a member of it. Where the
// group cannot be kept, the user's own group would get the group's access: it gets none. So it
// does where the access control list cannot be kept, as the mode's group bits then stand for
// the list's widest grant. The mode comes last: with an access control list, the mode's group
// bits are the list's mask, which the mode as kept narrows where the group gets no access.
// Should the mode not take, the file keeps the owner-only mode it was made with. Answers
// whether the file has the whole access of the one it replaces; it never has more.
bool KeepModeAndOwner(int descriptor, const std::string& keptPath, const struct stat& kept,
                      std::vector<std::string>& attributesNotKept) {
    using SystemFiles::FileCallKind;
    mode_t mode = kept.st_mode & 07777;
    bool accessKept = true;
    const auto own = [descriptor](uid_t user, gid_t group) {
        return SystemFiles::CountedCall(FileCallKind::Mode,
                                        [&] { return ::fchown(descriptor, user, group); });
    };
    if (own(kept.st_uid, kept.st_gid) != 0 && own(static_cast<uid_t>(-1), kept.st_gid) != 0) {
        mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
        accessKept = (kept.st_mode & (S_IRWXG | S_ISGID)) == 0;
    }
    if (!KeepExtendedAttributes(descriptor, keptPath, attributesNotKept)) {
        mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
        accessKept = false;
    }
    if (SystemFiles::CountedCall(FileCallKind::Mode, [&] { return ::fchmod(descriptor, mode); }) !=
        0) {
        accessKept = false;
    }
    return accessKept;
}

}  // namespace

std::optional<ReplacementFile> ReplacementFile::Create(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    std::optional<FollowedPath> followed = FollowLinks(path);
    if (!followed.has_value()) return std::nullopt;
    std::string& target = followed->path;
    const bool exists = followed->status.has_value();
    struct stat status {};
    if (exists) status = *followed->status;
    // A named pipe or a device is never opened or replaced: an open of it may wait for ever.
    if (exists && !S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    // A file marked read-only, or one the user may not write, is never replaced: moving a new
    // file over it would take its place all the same, as the folder allows that.
    if (exists && ((status.st_mode & S_IWUSR) == 0 || !SystemFiles::MayWrite(target.c_str()))) {
        errno = EACCES;
        return std::nullopt;
    }
    // The file's own name leads the new one's, unless that makes a name too long for the
    // folder.
    std::string stem = target + ".";
    for (int tries = 0; tries < kMostTries; ++tries) {
        std::string candidate = stem + RandomLetters() + kSuffix;
        // A file that replaces another is made private until it has that file's owner.
        const int descriptor = RetryOnInterrupt([&] {
            return SystemFiles::Calls().Open(candidate.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                             exists ? 0600 : 0666);
        });
        if (descriptor >= 0) {
            LeftOnSignal::NoteFile(candidate);
            ReplacementFile made(std::move(target), std::move(candidate), descriptor);
            if (exists) {
                made.accessKept_ =
                    KeepModeAndOwner(descriptor, made.target_, status, made.attributesNotKept_);
            }
            return made;
        }
        if (errno == ENAMETOOLONG && stem != FolderOf(target)) {
            stem = FolderOf(target);
        } else if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    errno = EEXIST;
    return std::nullopt;
}

ReplacementFile::ReplacementFile(std::string target, std::string path, int descriptor)
    : target_(std::move(target)), path_(std::move(path)), descriptor_(descriptor) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::exchange(other.path_, std::string())),
      descriptor_(std::exchange(other.descriptor_, -1)),
      folderFlushed_(other.folderFlushed_),
      accessKept_(other.accessKept_),
      attributesNotKept_(std::move(other.attributesNotKept_)),
      leftBehind_(other.leftBehind_) {}

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Discard() {
    Close();
    if (path_.empty()) return true;
    // A file that could not be removed was named as left behind: it is not tried again.
    if (leftBehind_) return false;
    const bool removed = SystemFiles::CountedCall(SystemFiles::FileCallKind::Remove, [&] {
                             return SystemFiles::Calls().Unlink(path_.c_str());
                         }) == 0;
    if (removed || errno == ENOENT) {
        LeftOnSignal::Forget(path_);
        path_.clear();
        return true;
    }
    leftBehind_ = true;
    // Kept in the note: a signal may still remove it.
    return false;
}

bool ReplacementFile::Write(const void* bytes, std::size_t count) {
    if (descriptor_ < 0) {
        errno = EBADF;
        return false;
    }
    return SystemFiles::WriteAll(descriptor_, bytes, count);
}

bool ReplacementFile::Close() {
    if (descriptor_ < 0) return true;
    const int result = SystemFiles::CloseFile(descriptor_);
    descriptor_ = -1;
    return result == 0;
}

bool ReplacementFile::Commit() {
    if (path_.empty()) return false;
    // The new file's bytes reach the disk before its name replaces the target's; otherwise a
    // crash soon after could leave the target empty or short.
    const bool flushed = descriptor_ < 0 || SystemFiles::SyncFile(descriptor_);
    if (!Close() || !flushed ||
        MoveFileExA(path_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        const int failure = errno;
        Discard();
        errno = failure;
        return false;
    }
    LeftOnSignal::Forget(path_);
    path_.clear();
    folderFlushed_ = SystemFiles::SyncFolderOf(target_);
    return true;
}
