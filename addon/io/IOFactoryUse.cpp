// IOFactoryUse: the process-wide factory of the I/O library, its use count and file-system object.
#include "addon/io/IOFactoryUse.h"

#include "platform/win32/Win32.h"

namespace {

struct FactoryState {
    HMODULE library = nullptr;
    IOFactory* factory = nullptr;
    std::int32_t useCount = 0;
};

FactoryState& State() {
    static FactoryState state;
    return state;
}

// The file-system object and the use of the factory that keeps it, from the first static
// initialiser that asks for it until the static objects are destroyed.
class FileSystemHolder {
public:
    FileSystemHolder() {
        IOFactory* factory = GetIOFactory();
        if (factory != nullptr) fileSystem_ = factory->ops->NewFileSystem(factory);
    }
    ~FileSystemHolder() {
        IOFactory* factory = GetIOFactory();
        if (factory != nullptr && fileSystem_ != nullptr) {
            factory->ops->DeleteFileSystem(factory, fileSystem_);
        }
        fileSystem_ = nullptr;
    }
    FileSystemHolder(const FileSystemHolder&) = delete;
    FileSystemHolder& operator=(const FileSystemHolder&) = delete;

    IOFileSystem* Get() const { return fileSystem_; }

private:
    CIOFactoryUse use_;
    IOFileSystem* fileSystem_ = nullptr;
};

FileSystemHolder& Holder() {
    static FileSystemHolder holder;
    return holder;
}

// Loads the factory and makes the file-system object during static initialisation.
const bool kFileSystemMade = (Holder(), true);

}  // namespace

std::int32_t LoadIOFactory() {
    FactoryState& state = State();
    if (state.library == nullptr) state.library = LoadLibraryA("Portway");
    if (state.library == nullptr) return -1;
    auto getFactory = reinterpret_cast<IOGetFactoryFn>(GetProcAddress(state.library, "GetFactory"));
    if (getFactory == nullptr) {
        UnloadIOFactory();
        return -1;
    }
    state.factory = getFactory();
    if (state.factory == nullptr) {
        UnloadIOFactory();
        return -1;
    }
    if (state.factory->ops == nullptr || state.factory->ops->Check == nullptr ||
        state.factory->ops->Check(state.factory) != kIOOk) {
        state.factory = nullptr;
        UnloadIOFactory();
        return -1;
    }
    return 0;
}

std::int32_t UnloadIOFactory() { return 0; }

IOFactory* GetIOFactory() { return State().factory; }

void* IOFactoryAlloc(std::uint32_t byteCount) {
    IOFactory* factory = State().factory;
    return factory != nullptr ? factory->ops->Alloc(factory, byteCount) : nullptr;
}

void IOFactoryFree(void* block) {
    IOFactory* factory = State().factory;
    if (factory != nullptr && block != nullptr) factory->ops->Free(factory, block);
}

CIOFactoryUse::CIOFactoryUse() {
    FactoryState& state = State();
    if (state.useCount == 0) LoadIOFactory();
    ++state.useCount;
}

CIOFactoryUse::CIOFactoryUse(const CIOFactoryUse&) : CIOFactoryUse() {}

CIOFactoryUse::~CIOFactoryUse() {
    FactoryState& state = State();
    --state.useCount;
    if (state.useCount == 0) UnloadIOFactory();
}

std::int32_t CIOFactoryUse::UseCount() { return State().useCount; }

IOFileSystem* GetIOFileSystem() {
    static_cast<void>(kFileSystemMade);
    return Holder().Get();
}
