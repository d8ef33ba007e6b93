// The table of resources that the resource compiler links into a module, and its look-up.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

// Every module with resources exports one table under kModuleResourceSymbol. A resource's bytes
// are a little-endian u32 byte count n followed by n bytes; size is 4 + n.
struct ModuleResource {
    char type[5];  // four characters and a terminator, e.g. "STRS"
    std::uint16_t id;
    const std::uint8_t* bytes;
    std::uint32_t size;
};

struct ModuleResourceList {
    std::uint32_t count;
    const ModuleResource* resources;
};

inline constexpr const char* kModuleResourceSymbol = "ModuleResourceTable";

// The resource table of a loaded module (a handle of the module loader; null for the program
// itself), or null when the module has none.
inline const ModuleResourceList* FindModuleResourceList(void* module) {
    void* scope = module;
    if (scope == nullptr) {
        scope = dlopen(nullptr, RTLD_LAZY);
        if (scope == nullptr) return nullptr;
    }
    void* symbol = dlsym(scope, kModuleResourceSymbol);
    if (module == nullptr) dlclose(scope);
    return static_cast<const ModuleResourceList*>(symbol);
}

// The resource of a module with the given four-character type and id, or null.
inline const ModuleResource* FindModuleResource(void* module, const char* type, std::uint32_t id) {
    const ModuleResourceList* list = FindModuleResourceList(module);
    if (list == nullptr || type == nullptr) return nullptr;
    for (std::uint32_t i = 0; i < list->count; ++i) {
        const ModuleResource& resource = list->resources[i];
        if (resource.id == id && std::strncmp(resource.type, type, 5) == 0) return &resource;
    }
    return nullptr;
}
