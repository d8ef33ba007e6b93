// Factory: the I/O library's factory table and its export "GetFactory".
#include <cstdlib>

#include "platform/portway/IOFactory.h"
#include "platform/portway/PortwayObjects.h"
#include "platform/portway/PortwayState.h"

namespace Portway {
namespace {

const LocationObject* AsLocation(const IOLocation* location) {
    return static_cast<const LocationObject*>(location);
}

std::int32_t FactoryCheck(IOFactory*) {
    return TakeFault(FaultKind::Check) ? kIOErrFailure : kIOOk;
}

IOName* FactoryNewName(IOFactory*) { return MakeName(nullptr); }
IOName* FactoryNewNameFromText(IOFactory*, const char* text) { return MakeName(text); }
void FactoryDeleteName(IOFactory*, IOName* name) { DestroyName(name); }

IOLocation* FactoryNewEmptyLocation(IOFactory*) { return MakeLocation(nullptr); }

IOLocation* FactoryNewLocationFromPath(IOFactory*, const char* path) {
    return MakeLocation(path != nullptr ? path : "");
}

IOLocation* FactoryCopyLocation(IOFactory*, const IOLocation* location) {
    if (location == nullptr) return MakeLocation("");
    LocationObject* copy = MakeLocation(nullptr);
    if (copy == nullptr) return nullptr;
    copy->path = AsLocation(location)->path;
    copy->status = AsLocation(location)->status;
    return copy;
}

void FactoryDeleteLocation(IOFactory*, IOLocation* location) { DestroyLocation(location); }

IOFolder* FactoryNewFolder(IOFactory*, const IOLocation* location) {
    return MakeFolder(AsLocation(location));
}

void FactoryDeleteFolder(IOFactory*, IOFolder* folder) { DestroyFolder(folder); }

IOChannel* FactoryNewFileChannel(IOFactory*, const IOLocation* location, std::int32_t access) {
    return MakeFileChannel(AsLocation(location), access);
}

void FactoryDeleteFileChannel(IOFactory*, IOChannel* channel) { DestroyFileChannel(channel); }

IOFileSystem* FactoryNewFileSystem(IOFactory*) { return MakeFileSystem(); }

void FactoryDeleteFileSystem(IOFactory*, IOFileSystem* fileSystem) {
    DestroyFileSystem(fileSystem);
}

void* FactoryAlloc(IOFactory*, std::uint32_t byteCount) {
    if (TakeFault(FaultKind::Alloc)) return nullptr;
    void* block = std::malloc(byteCount > 0 ? byteCount : 1);
    if (block != nullptr) CountObjectMade();
    return block;
}

void FactoryFree(IOFactory*, void* block) {
    if (block == nullptr) return;
    std::free(block);
    CountObjectGone();
}

const IOFactoryTable kFactoryTable = {FactoryCheck,
                                      nullptr,
                                      FactoryNewName,
                                      FactoryNewNameFromText,
                                      nullptr,
                                      FactoryDeleteName,
                                      {},
                                      FactoryNewEmptyLocation,
                                      FactoryNewLocationFromPath,
                                      nullptr,
                                      FactoryCopyLocation,
                                      nullptr,
                                      FactoryDeleteLocation,
                                      FactoryNewFolder,
                                      {},
                                      FactoryDeleteFolder,
                                      FactoryNewFileChannel,
                                      {},
                                      FactoryDeleteFileChannel,
                                      FactoryNewFileSystem,
                                      FactoryDeleteFileSystem,
                                      FactoryAlloc,
                                      FactoryFree};

IOFactory gFactory = {&kFactoryTable};

}  // namespace
}  // namespace Portway

extern "C" __attribute__((visibility("default"))) IOFactory* GetFactory() {
    Portway::CountFactoryCall();
    return &Portway::gFactory;
}
