// FileNames: the name and path of an exchanged file, taken from the host's file-type record.
#include "addon/io/FileNames.h"

#include <cstring>

#include "addon/io/CIOHolder.h"
#include "addon/io/CPathBuf.h"
#include "platform/tectora/TectoraApi.h"

namespace {

// Copies text into a buffer of size bytes; false, with the buffer emptied, when it does not fit.
bool CopyWhole(char* buffer, const char* text, std::int32_t size) {
    const std::size_t length = std::strlen(text);
    if (buffer == nullptr || size < 1 || length >= static_cast<std::size_t>(size)) {
        if (buffer != nullptr && size > 0) buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text, length + 1);
    return true;
}

FileNamesProblem FillFromLocation(IOFactory* factory, const IOLocation* location, FileNames* names,
                                  std::int32_t nameSize, std::int32_t pathSize) {
    CPathBuf path;
    if (location->ops->GetPath(location, &path) != kIOOk || path.HasFailed()) {
        return FileNamesProblem::Unreadable;
    }
    CIOHolder<IOName> name(factory->ops->NewName(factory));
    if (name.Status() != kIOOk || location->ops->GetLastName(location, name.Get()) != kIOOk) {
        return FileNamesProblem::Unreadable;
    }
    const bool pathFits = CopyWhole(names->path, path.Text(), pathSize);
    const bool nameFits = CopyWhole(names->name, name->ops->Text(name.Get()), nameSize);
    if (!nameFits) return FileNamesProblem::NameTooLong;
    return pathFits ? FileNamesProblem::None : FileNamesProblem::PathTooLong;
}

void EmptyTexts(FileNames* names) {
    if (names == nullptr) return;
    if (names->name != nullptr) names->name[0] = '\0';
    if (names->path != nullptr) names->path[0] = '\0';
}

FileNamesProblem FillBoth(const tectora::FileTypeParams* params, FileNames* a, FileNames* b,
                          std::int32_t nameSize, std::int32_t pathSize) {
    IOFactory* factory = GetIOFactory();
    if (params == nullptr || params->location == nullptr || factory == nullptr) {
        return FileNamesProblem::Unreadable;
    }
    CIOHolder<IOLocation> location(
        factory->ops->CopyLocation(factory, static_cast<const IOLocation*>(params->location)));
    if (location.Status() != kIOOk) return FileNamesProblem::Unreadable;
    const FileNamesProblem first = FillFromLocation(factory, location.Get(), a, nameSize, pathSize);
    if (first != FileNamesProblem::None || b == nullptr) return first;
    if (params->secondName == nullptr) {
        *b = *a;
        return FileNamesProblem::None;
    }
    CIOHolder<IOName> second(factory->ops->NewNameFromText(factory, params->secondName));
    if (second.Status() != kIOOk ||
        location->ops->SetLastName(location.Get(), second.Get()) != kIOOk) {
        return FileNamesProblem::Unreadable;
    }
    return FillFromLocation(factory, location.Get(), b, nameSize, pathSize);
}

}  // namespace

bool GetFileNames(const tectora::FileTypeParams* params, FileNames* a, FileNames* b,
                  std::int32_t nameSize, std::int32_t pathSize, FileNamesProblem* problem) {
    const CIOFactoryUse use;
    const FileNamesProblem found = FillBoth(params, a, b, nameSize, pathSize);
    if (problem != nullptr) *problem = found;
    if (found == FileNamesProblem::None) return true;
    EmptyTexts(a);
    EmptyTexts(b);
    return false;
}
