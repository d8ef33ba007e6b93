// Resources of a module, found in the table that the resource compiler linked into it.
#include <cstdlib>

#include "platform/win32/ModuleResources.h"
#include "platform/win32/Win32.h"

namespace {

// A resource name is a number: MAKEINTRESOURCEA(id) or the text "#id". Zero when it is neither.
std::uint32_t ResourceNumber(LPCSTR name) {
    if (name == nullptr) return 0;
    if (IS_INTRESOURCE(name))
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name));
    if (name[0] != '#') return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(name + 1, &end, 10);
    return end != name + 1 && *end == '\0' && value <= 0xFFFF ? static_cast<std::uint32_t>(value)
                                                              : 0;
}

}  // namespace

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    const std::uint32_t id = ResourceNumber(name);
    if (id == 0 || type == nullptr || IS_INTRESOURCE(type)) return nullptr;
    return FindModuleResource(module, type, id);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource == nullptr ? nullptr : resource->bytes;
}

DWORD SizeofResource(HMODULE, HRSRC resource) { return resource == nullptr ? 0 : resource->size; }

const void* LockResource(HGLOBAL data) { return data; }
