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

bool FillFromLocation(IOFactory* factory, const IOLocation* location, FileNames* names,
                      std::int32_t nameSize, std::int32_t pathSize) {
    CPathBuf path;
    if (location->ops->GetPath(location, &path) != kIOOk || path.HasFailed()) return false;
    CIOHolder<IOName> name(factory->ops->NewName(factory));
    if (name.Status() != kIOOk || location->ops->GetLastName(location, name.Get()) != kIOOk) {
        return false;
    }
    const bool pathFits = CopyWhole(names->path, path.Text(), pathSize);
    const bool nameFits = CopyWhole(names->name, name->ops->Text(name.Get()), nameSize);
    return pathFits && nameFits;
}

void EmptyTexts(FileNames* names) {
    if (names == nullptr) return;
    if (names->name != nullptr) names->name[0] = '\0';
    if (names->path != nullptr) names->path[0] = '\0';
}

bool FillBoth(const tectora::FileTypeParams* params, FileNames* a, FileNames* b,
              std::int32_t nameSize, std::int32_t pathSize) {
    IOFactory* factory = GetIOFactory();
    if (params == nullptr || params->location == nullptr || factory == nullptr) return false;
    CIOHolder<IOLocation> location(
        factory->ops->CopyLocation(factory, static_cast<const IOLocation*>(params->location)));
    if (location.Status() != kIOOk ||
        !FillFromLocation(factory, location.Get(), a, nameSize, pathSize)) {
        return false;
    }
    if (b == nullptr) return true;
    if (params->secondName == nullptr) {
        *b = *a;
        return true;
    }
    CIOHolder<IOName> second(factory->ops->NewNameFromText(factory, params->secondName));
    return second.Status() == kIOOk &&
           location->ops->SetLastName(location.Get(), second.Get()) == kIOOk &&
           FillFromLocation(factory, location.Get(), b, nameSize, pathSize);
}

}  // namespace

bool GetFileNames(const tectora::FileTypeParams* params, FileNames* a, FileNames* b,
                  std::int32_t nameSize, std::int32_t pathSize) {
    const CIOFactoryUse use;
    if (FillBoth(params, a, b, nameSize, pathSize)) return true;
    EmptyTexts(a);
    EmptyTexts(b);
    return false;
}
