// ReplacementFile: a file written whole beside the file it is to replace, then moved over it, so
// that the replaced file is either as it was or the new one in full.
#pragma once

#include <optional>
#include <string>

class ReplacementFile {
public:
    // Makes the new file for the file the path names. A symbolic link is followed to the file
    // it names, so that the link stays and its file is replaced. The new file lies in the
    // folder of that file under a name of its own (the file's name, random characters and
    // ".tmp"), made exclusively, so that no file already there is opened or overwritten. It
    // takes the mode, owner and group of the file it replaces: where the group cannot be
    // kept, the group gets no access to it. A file that does not exist yet gets the mode a new
    // file gets. Empty, with errno set, when the path names something other than a file or
    // the new file cannot be made.
    static std::optional<ReplacementFile> Create(const std::string& path);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&& other) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Removes the new file unless it replaced its target.
    ~ReplacementFile();

    // The new file.
    const std::string& Path() const { return path_; }
    // The file it replaces: the path given, with links followed.
    const std::string& Target() const { return target_; }
    // The new file open for writing, -1 once closed.
    int Descriptor() const { return descriptor_; }

    // Closes the descriptor; false when what was written may not have reached the file.
    bool Close();
    // Closes the file and moves it over the target; false leaves the target as it was.
    bool Commit();
    // The new file has been moved over the target by other means: it is no longer removed.
    void Release();

private:
    ReplacementFile(std::string target, std::string path, int descriptor);

    std::string target_;
    std::string path_;  // empty once the file replaced its target
    int descriptor_ = -1;
};
