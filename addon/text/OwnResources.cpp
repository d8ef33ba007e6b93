// OwnResources: string lists through rsManager, data resources through the module's table.
#include "addon/text/OwnResources.h"

#include <cstring>

#include "addon/host/AddOnState.h"
#include "addon/host/HostMemory.h"
#include "addon/host/OwnResourceScope.h"
#include "platform/vxroot/ch03Manager.h"
#include "platform/vxroot/rsManager.h"
#include "platform/win32/Win32.h"

namespace {

constexpr std::uint32_t kCountSize = 4;

struct StringKind {
    std::int32_t listKind;
    const char* notInited;
    const char* failed;
};

constexpr StringKind kLocalised = {rsManager::kLocalised, kLocStringNotInited, kLocStringFailed};
constexpr StringKind kFixed = {rsManager::kFixed, kFixStringNotInited, kFixStringFailed};

char* FetchString(const StringKind& kind, char* buffer, std::int16_t listId, std::int16_t index) {
    if (buffer == nullptr) return buffer;
    if (!IsAddOnInitialised()) {
        ch03Manager::CopyN(buffer, kind.notInited, kResourceStringSize);
        return buffer;
    }
    const rsManager::ModuleId previous = UseOwnResourceModule();
    if (!rsManager::GetListString(buffer, listId, index, rsManager::kCurrent, kind.listKind)) {
        ch03Manager::CopyN(buffer, kind.failed, kResourceStringSize);
    }
    RestoreResourceModule(previous);
    return buffer;
}

}  // namespace

bool TCAPI_Resource_GetLocStr(char* buffer, std::int16_t listId, std::int16_t index) {
    return rsManager::GetListString(buffer, listId, index, rsManager::kCurrent,
                                    rsManager::kLocalised);
}

bool TCAPI_Resource_GetFixStr(char* buffer, std::int16_t listId, std::int16_t index) {
    return rsManager::GetListString(buffer, listId, index, rsManager::kCurrent, rsManager::kFixed);
}

char* GetLocString(char* buffer, std::int16_t listId, std::int16_t index) {
    return FetchString(kLocalised, buffer, listId, index);
}

char* GetFixString(char* buffer, std::int16_t listId, std::int16_t index) {
    return FetchString(kFixed, buffer, listId, index);
}

void LoadOwnResource(std::uint32_t type, std::uint16_t id, tectora::Handle* out) {
    if (out == nullptr) return;
    *out = nullptr;
    const char typeText[5] = {static_cast<char>(type >> 24), static_cast<char>(type >> 16),
                              static_cast<char>(type >> 8), static_cast<char>(type), '\0'};
    HMODULE module = AddOnModule();
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), typeText);
    if (resource == nullptr) return;
    HGLOBAL loaded = LoadResource(module, resource);
    if (loaded == nullptr) return;
    CopyCountedResource(LockResource(loaded), SizeofResource(module, resource), out);
}

void CopyCountedResource(const void* data, std::uint32_t size, tectora::Handle* out) {
    if (out == nullptr) return;
    *out = nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr || size < kCountSize) return;
    // The count is little-endian in every resource; a count that reads negative is refused.
    const std::uint32_t count =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    if (count == 0 || static_cast<std::int32_t>(count) < 0 || count > size - kCountSize) return;
    *out = NewHandle(count);
    if (*out == nullptr) return;
    std::memcpy(**out, bytes + kCountSize, count);
}
