// PortwayObjects: names, locations, folders and the file system made by the factory.
#include "platform/portway/PortwayObjects.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "platform/portway/PathText.h"
#include "platform/portway/PortwayState.h"
#include "platform/vxroot/RetryOnInterrupt.h"

namespace Portway {
namespace {

const NameObject* AsName(const IOName* name) { return static_cast<const NameObject*>(name); }
const LocationObject* AsLocation(const IOLocation* location) {
    return static_cast<const LocationObject*>(location);
}
LocationObject* AsLocation(IOLocation* location) { return static_cast<LocationObject*>(location); }

std::int32_t NameStatus(const IOName*) { return kIOOk; }
const char* NameText(const IOName* self) { return AsName(self)->text.c_str(); }

const IONameTable kNameTable = {NameStatus, {}, NameText};

std::int32_t LocationStatus(const IOLocation* self) { return AsLocation(self)->status; }

std::int32_t LocationIsEmpty(const IOLocation* self) {
    return AsLocation(self)->path.empty() ? 1 : 0;
}

std::int32_t LocationClear(IOLocation* self) {
    AsLocation(self)->path.clear();
    AsLocation(self)->status = kIOOk;
    return kIOOk;
}

std::int32_t LocationGetLastName(const IOLocation* self, IOName* name) {
    if (name == nullptr) return kIOErrBadArgument;
    const std::string last = LastPathName(AsLocation(self)->path);
    if (last.empty()) return kIOErrNotFound;
    static_cast<NameObject*>(name)->text = last;
    return kIOOk;
}

std::int32_t LocationSetLastName(IOLocation* self, const IOName* name) {
    if (name == nullptr || !IsUsableName(AsName(name)->text)) return kIOErrBadArgument;
    LocationObject* location = AsLocation(self);
    if (LastPathName(location->path).empty()) return kIOErrNotFound;
    location->path = AppendPathName(DeleteLastPathName(location->path), AsName(name)->text);
    return kIOOk;
}

std::int32_t LocationAppendName(IOLocation* self, const IOName* name) {
    if (name == nullptr || !IsUsableName(AsName(name)->text)) return kIOErrBadArgument;
    LocationObject* location = AsLocation(self);
    location->path = AppendPathName(location->path, AsName(name)->text);
    location->status = kIOOk;
    return kIOOk;
}

std::int32_t LocationDeleteLastName(IOLocation* self) {
    LocationObject* location = AsLocation(self);
    if (LastPathName(location->path).empty()) return kIOErrNotFound;
    location->path = DeleteLastPathName(location->path);
    return kIOOk;
}

std::int32_t LocationGetPath(const IOLocation* self, IOPathSink* sink) {
    if (sink == nullptr || sink->assign == nullptr) return kIOErrBadArgument;
    sink->assign(sink, AsLocation(self)->path.c_str());
    return kIOOk;
}

const IOLocationTable kLocationTable = {
    LocationStatus,      LocationIsEmpty,    LocationClear,          {}, LocationGetLastName,
    LocationSetLastName, LocationAppendName, LocationDeleteLastName, {}, LocationGetPath};

std::int32_t FolderStatus(const IOFolder* self) {
    return static_cast<const FolderObject*>(self)->status;
}

std::int32_t FolderCreateFolder(IOFolder* self, const IOName* name) {
    const FolderObject* folder = static_cast<const FolderObject*>(self);
    if (folder->status != kIOOk) return folder->status;
    if (name == nullptr || !IsUsableName(AsName(name)->text)) return kIOErrBadArgument;
    std::error_code error;
    const std::string target = JoinPathName(folder->path, AsName(name)->text);
    // A making a signal interrupted is made again.
    if (!RetryOnInterrupt(error, [&] { return std::filesystem::create_directory(target, error); })) {
        return kIOErrAccess;
    }
    RememberFolder(target);
    return kIOOk;
}

std::int32_t FolderContains(const IOFolder* self, const IOName* name, std::int32_t* exists) {
    if (exists != nullptr) *exists = 0;
    const FolderObject* folder = static_cast<const FolderObject*>(self);
    if (folder->status != kIOOk) return folder->status;
    if (name == nullptr || exists == nullptr || !IsUsableName(AsName(name)->text)) {
        return kIOErrBadArgument;
    }
    const std::string target = JoinPathName(folder->path, AsName(name)->text);
    if (IsKnownFolder(target)) {
        *exists = 1;
        return kIOOk;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (!std::filesystem::status_known(status)) return kIOErrAccess;
    if (std::filesystem::is_directory(status)) RememberFolder(target);
    *exists = std::filesystem::exists(status) ? 1 : 0;
    return kIOOk;
}

const IOFolderTable kFolderTable = {FolderStatus, nullptr, FolderCreateFolder, {}, FolderContains};

std::int32_t FileSystemGetSpecialLocation(const IOFileSystem*, std::int32_t which,
                                          IOLocation* location) {
    if (location == nullptr) return kIOErrBadArgument;
    const std::string folder = SpecialFolder(which);
    if (folder.empty()) return kIOErrNotFound;
    AsLocation(location)->path = TrimPath(folder);
    AsLocation(location)->status = kIOOk;
    return kIOOk;
}

const IOFileSystemTable kFileSystemTable = {FileSystemGetSpecialLocation};

template <typename T>
T* MakeObject() {
    if (TakeFault(FaultKind::Alloc)) return nullptr;
    T* object = new (std::nothrow) T();
    if (object != nullptr) CountObjectMade();
    return object;
}

template <typename T>
void DestroyObject(T* object) {
    if (object == nullptr) return;
    delete object;
    CountObjectGone();
}

}  // namespace

NameObject* MakeName(const char* text) {
    NameObject* name = MakeObject<NameObject>();
    if (name == nullptr) return nullptr;
    name->ops = &kNameTable;
    if (text != nullptr) name->text = text;
    return name;
}

LocationObject* MakeLocation(const char* path) {
    LocationObject* location = MakeObject<LocationObject>();
    if (location == nullptr) return nullptr;
    location->ops = &kLocationTable;
    if (path != nullptr) {
        location->path = TrimPath(path);
        location->status = location->path.empty() ? kIOErrBadArgument : kIOOk;
    }
    return location;
}

FolderObject* MakeFolder(const LocationObject* location) {
    FolderObject* folder = MakeObject<FolderObject>();
    if (folder == nullptr) return nullptr;
    folder->ops = &kFolderTable;
    if (location == nullptr || location->status != kIOOk || location->path.empty()) {
        folder->status = kIOErrBadArgument;
        return folder;
    }
    folder->path = location->path;
    if (IsKnownFolder(folder->path)) return folder;
    std::error_code error;
    if (std::filesystem::is_directory(folder->path, error)) {
        RememberFolder(folder->path);
    } else {
        folder->status = kIOErrNotFound;
    }
    return folder;
}

FileSystemObject* MakeFileSystem() {
    FileSystemObject* fileSystem = MakeObject<FileSystemObject>();
    if (fileSystem != nullptr) fileSystem->ops = &kFileSystemTable;
    return fileSystem;
}

void DestroyName(IOName* name) { DestroyObject(static_cast<NameObject*>(name)); }
void DestroyLocation(IOLocation* location) { DestroyObject(AsLocation(location)); }
void DestroyFolder(IOFolder* folder) { DestroyObject(static_cast<FolderObject*>(folder)); }
void DestroyFileSystem(IOFileSystem* fileSystem) {
    DestroyObject(static_cast<FileSystemObject*>(fileSystem));
}

}  // namespace Portway
