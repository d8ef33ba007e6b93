// FTM::FileTypeManager: the I/O library's registry of file types that file dialogs filter on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace IO {
class Location;
}

namespace FTM {

using TypeID = std::int32_t;
using GroupID = std::int32_t;

// The group every manager starts with; types added under it stand on their own.
constexpr GroupID RootGroup = 0;
// The id no type ever has; adding a type that cannot be added answers it.
constexpr TypeID UnknownType = 0;

// Decides from a file's contents whether it is of a type; types may go without one.
using ContentsCheck = bool (*)(const IO::Location& file);

// A file type: its display name, the extension without a dot, creator and type codes, an icon
// id (-1 none), an optional contents check and a reserved pointer.
class FileType {
public:
    FileType(const char* name, const char* extension, std::uint32_t creator, std::uint32_t type,
             std::int32_t iconId, ContentsCheck check, const void* reserved);

    const std::string& GetName() const { return name_; }
    const std::string& GetExtension() const { return extension_; }
    std::uint32_t GetCreator() const { return creator_; }
    std::uint32_t GetType() const { return type_; }
    std::int32_t GetIconId() const { return iconId_; }
    ContentsCheck GetContentsCheck() const { return check_; }

private:
    std::string name_;
    std::string extension_;
    std::uint32_t creator_;
    std::uint32_t type_;
    std::int32_t iconId_;
    ContentsCheck check_;
};

// A named set of file types. Type ids are unique in the process, so a file dialog can look a
// type up from its id alone; a manager's types disappear with it.
class FileTypeManager {
public:
    explicit FileTypeManager(const char* name);
    ~FileTypeManager();
    FileTypeManager(const FileTypeManager&) = delete;
    FileTypeManager& operator=(const FileTypeManager&) = delete;

    // Adds a copy of the type under a group and answers its new id; UnknownType for a group this
    // manager does not have.
    TypeID AddType(const FileType& type, GroupID group);
    // Removes a type of this manager; nothing for an id it does not hold.
    void RemoveType(TypeID id);

    const std::string& GetName() const { return name_; }

    // The type with this id in any live manager, or null.
    static const FileType* FindType(TypeID id);

private:
    std::string name_;
    std::vector<TypeID> ids_;
};

}  // namespace FTM
