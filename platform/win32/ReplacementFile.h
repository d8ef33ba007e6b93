// ReplacementFile: a file written whole beside the file it is to replace, then moved over it, so
// that the replaced file is either as it was or the new one in full.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ReplacementFile {
public:
    // Makes the new file for the file the path names. A symbolic link is followed to the file
    // it names, so that the link stays and its file is replaced. The new file lies in the
    // folder of that file under a name of its own (the file's name, random characters and
    // ".tmp"), made exclusively, so that no file already there is opened or overwritten. It
    // takes the mode, owner, group and extended attributes (the access control list among
    // them) of the file it replaces: where the group or the access control list cannot be
    // kept (the attributes cannot be listed, the list read or set), the group gets no access
    // to it, and where the mode cannot be set it keeps the owner-only mode it is made with; it
    // never gets more access than the file had (IsAccessKept tells whether it has less).
    // A user's attribute (user.*) that does not take is named (AttributesNotKept); one of
    // another namespace, or of a file system without them, is left out.
    // Until it is moved or removed, its path is noted for removal should a signal end the run
    // (LeftOnSignal). A file that does not exist yet gets the mode a
    // new file gets. Empty, with errno set, when the path names something other than a regular
    // file (a folder: EISDIR; a named pipe or a device, never opened: EINVAL), when a name on the
    // way cannot be looked at (lstat fails other than with ENOENT: a link is never taken for a
    // file), when the file is marked read-only (its owner may not write it, whoever asks) or the
    // effective user may not write it (SystemFiles::MayWrite; EACCES for both), or when the new
    // file cannot be made. The file calls are those of SystemFiles; each is made again when a
    // signal interrupts it.
    static std::optional<ReplacementFile> Create(const std::string& path);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&& other) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Removes the new file unless it replaced its target (Discard).
    ~ReplacementFile();

    // The new file.
    const std::string& Path() const { return path_; }
    // The file it replaces: the path given, with links followed.
    const std::string& Target() const { return target_; }
    // The new file open for writing (the descriptor it was made with), -1 once closed.
    int Descriptor() const { return descriptor_; }

    // Appends the bytes to the new file through its descriptor; false, with errno set, when
    // they could not all be written (SystemFiles::WriteAll) or the file is closed.
    bool Write(const void* bytes, std::size_t count);
    // Closes the descriptor; false when what was written may not have reached the file.
    bool Close();
    // Closes and removes the new file unless it replaced its target; false, with errno set,
    // when it could not be removed (IsLeftBehind then tells, and Path names it).
    bool Discard();
    // Flushes the new file to the disk and closes it, moves it over the target (the platform's
    // move with replace, which refuses a target marked read-only), then flushes the folder, so
    // that after a crash the target is the old file or the new one in full. False when the
    // flush, the close or the move failed: the target is then as it was. Once the move has
    // succeeded the target is the new file and the answer is true, also when the folder could
    // not be flushed after it (IsFolderFlushed tells). A file closed before (written by other
    // means) is moved without its own flush. On failure the new file is removed (Discard).
    bool Commit();
    // False after a Commit whose move succeeded but whose flush of the folder failed: the
    // target is the new file, though the move may not outlast a crash. True otherwise.
    bool IsFolderFlushed() const { return folderFlushed_; }
    // False when the new file could not take the whole access of the file it replaces (its
    // group, access control list or mode): it then has less, never more.
    bool IsAccessKept() const { return accessKept_; }
    // The user's extended attributes (user.*) of the file it replaces that the new file could
    // not take; an empty name stands for all of them, when their names could not be listed.
    const std::vector<std::string>& AttributesNotKept() const { return attributesNotKept_; }
    // True once the new file could not be removed: it stays beside the target as Path names it.
    bool IsLeftBehind() const { return leftBehind_; }

private:
    ReplacementFile(std::string target, std::string path, int descriptor);

    std::string target_;
    std::string path_;  // empty once the file replaced its target
    int descriptor_ = -1;
    bool folderFlushed_ = true;
    bool accessKept_ = true;
    std::vector<std::string> attributesNotKept_;
    bool leftBehind_ = false;
};
