// Resource modules of the platform: which modules are open, which is current, and their strings.
#include "platform/vxroot/rsManager.h"

#include <cstring>
#include <map>

#include "platform/win32/ModuleResources.h"

namespace {

struct Modules {
    std::map<rsManager::ModuleId, std::int32_t> uses;
    rsManager::ModuleId current = rsManager::kNoModule;
};

Modules& TheModules() {
    static Modules modules;
    return modules;
}

std::uint32_t ReadU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::int32_t rsManager::OpenModule(void* moduleHandle) {
    ++TheModules().uses[reinterpret_cast<ModuleId>(moduleHandle)];
    return kNoError;
}

std::int32_t rsManager::CloseModule(ModuleId module) {
    Modules& modules = TheModules();
    auto found = modules.uses.find(module);
    if (found == modules.uses.end()) return kBadModule;
    if (--found->second == 0) modules.uses.erase(found);
    return kNoError;
}

rsManager::ModuleId rsManager::CurrentModule() { return TheModules().current; }

rsManager::ModuleId rsManager::SetCurrentModule(ModuleId module) {
    Modules& modules = TheModules();
    const ModuleId previous = modules.current;
    modules.current = module;
    return previous;
}

bool rsManager::GetListString(char* buffer, std::int16_t listId, std::int16_t index,
                              ModuleId module, std::int32_t kind) {
    if (buffer == nullptr || index < 1) return false;
    if (module == kCurrent) module = CurrentModule();
    if (!IsModuleOpen(module)) return false;
    const char* type = kind == kFixed ? "STRF" : "STRS";
    const ModuleResource* resource = FindModuleResource(reinterpret_cast<void*>(module), type,
                                                        static_cast<std::uint16_t>(listId));
    if (resource == nullptr || resource->size < 4) return false;
    const std::uint32_t count = ReadU32(resource->bytes);
    if (count > resource->size - 4) return false;
    const char* text = reinterpret_cast<const char*>(resource->bytes + 4);
    const char* end = text + count;
    // Walk to the index-th string; the last string may lack its terminator at the list's end.
    for (std::int16_t k = 1; k < index; ++k) {
        const void* zero = std::memchr(text, 0, static_cast<std::size_t>(end - text));
        if (zero == nullptr) return false;
        text = static_cast<const char*>(zero) + 1;
    }
    if (text >= end) return false;
    std::size_t length = 0;
    while (text + length < end && text[length] != '\0') ++length;
    if (length > kStringBufferSize - 1) length = kStringBufferSize - 1;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return true;
}

bool rsManager::IsModuleOpen(ModuleId module) { return TheModules().uses.count(module) != 0; }

std::int32_t rsManager::OpenModuleCount() {
    return static_cast<std::int32_t>(TheModules().uses.size());
}
