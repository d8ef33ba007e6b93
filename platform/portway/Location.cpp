// IO::Location: path operations of the I/O library's path class and the file system object.
#include "platform/portway/Location.h"

#include "platform/portway/IOFactory.h"
#include "platform/portway/PathText.h"
#include "platform/portway/PortwayState.h"
#include "platform/vxroot/bmManager.h"

namespace IO {

FileSystem fileSystem;

Location::Location(const char* path) {
    if (path != nullptr) path_ = Portway::TrimPath(path);
    status_ = path_.empty() ? kIOErrBadArgument : kIOOk;
}

void Location::Clear() {
    path_.clear();
    status_ = kIOOk;
}

std::int32_t Location::AppendToLocal(const Name& name) {
    if (status_ != kIOOk) return status_;
    if (!Portway::IsUsableName(name.GetText())) return kIOErrBadArgument;
    path_ = Portway::AppendPathName(path_, name.GetText());
    return kIOOk;
}

std::int32_t Location::DeleteLastLocalName() {
    if (status_ != kIOOk) return status_;
    if (Portway::LastPathName(path_).empty()) return kIOErrNotFound;
    path_ = Portway::DeleteLastPathName(path_);
    return kIOOk;
}

std::int32_t Location::GetLastLocalName(Name* name) const {
    if (name == nullptr) return kIOErrBadArgument;
    if (status_ != kIOOk) return status_;
    const std::string last = Portway::LastPathName(path_);
    if (last.empty()) return kIOErrNotFound;
    *name = Name(last.c_str());
    return kIOOk;
}

std::int32_t Location::SetLastLocalName(const Name& name) {
    if (status_ != kIOOk) return status_;
    if (!Portway::IsUsableName(name.GetText())) return kIOErrBadArgument;
    if (Portway::LastPathName(path_).empty()) return kIOErrNotFound;
    path_ = Portway::AppendPathName(Portway::DeleteLastPathName(path_), name.GetText());
    return kIOOk;
}

std::int32_t Location::ToPath(CString<256>* path) const {
    if (path == nullptr) return kIOErrBadArgument;
    if (status_ != kIOOk) return status_;
    const bool stored = path->Set(path_.c_str(), path_.size(), [](std::size_t bytes) {
        if (Portway::TakeFault(Portway::FaultKind::Alloc)) return static_cast<char*>(nullptr);
        return static_cast<char*>(bmManager::PtrNew(static_cast<std::int64_t>(bytes)));
    });
    return stored ? kIOOk : kIOErrNoMemory;
}

std::int32_t FileSystem::GetSpecialLocation(std::int32_t which, Location* location) const {
    if (location == nullptr) return kIOErrBadArgument;
    const std::string folder = Portway::SpecialFolder(which);
    if (folder.empty()) return kIOErrNotFound;
    *location = Location(folder.c_str());
    return kIOOk;
}

}  // namespace IO
