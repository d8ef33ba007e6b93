// Tick count, system time and new GUIDs, read from the injectable system sources.
#include <cstring>

#include "platform/vxroot/SystemSources.h"
#include "platform/win32/Win32.h"

DWORD GetTickCount() { return SystemSources::TickCount(); }

void GetSystemTimeAsFileTime(FILETIME* time) {
    if (time == nullptr) return;
    const std::uint64_t value = SystemSources::FileTime();
    time->dwLowDateTime = static_cast<DWORD>(value);
    time->dwHighDateTime = static_cast<DWORD>(value >> 32);
}

HRESULT CoCreateGuid(GUID* guid) {
    if (guid == nullptr) return E_FAIL;
    const std::optional<SystemSources::Guid> bytes = SystemSources::NewGuid();
    if (!bytes) return E_FAIL;
    // The first three fields read their bytes in little-endian order, as the platform stores them.
    const SystemSources::Guid& b = *bytes;
    guid->Data1 = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                  static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    guid->Data2 = static_cast<std::uint16_t>(b[4] | b[5] << 8);
    guid->Data3 = static_cast<std::uint16_t>(b[6] | b[7] << 8);
    std::memcpy(guid->Data4, b.data() + 8, 8);
    return S_OK;
}
