// HostRequests: the storey rename, the zoom and the application-kind answers.
#include "addon/host/HostRequests.h"

#include <cstring>

#include "platform/tectora/TectoraApi.h"

namespace {

constexpr std::int32_t kStoreyRenameCommand = 5;

}  // namespace

std::int32_t RequestZoom() { return HostRequest(kRequestZoom, nullptr, nullptr); }

std::int32_t RequestStoreyRename(void* storeyCommand) {
    if (storeyCommand == nullptr) return -1;
    const std::int32_t command = kStoreyRenameCommand;
    std::memcpy(storeyCommand, &command, sizeof command);
    return HostRequest(kRequestStoreyCommand, storeyCommand, nullptr);
}

std::uint16_t GetApplicationKind(std::uint16_t* versionCode, std::uint16_t* release) {
    // Cleared first, so that a refused request reads as kind 0 rather than as stale bytes.
    tectora::ApplicationInfo info{};
    HostRequest(kRequestApplication, &info, nullptr);
    if (versionCode != nullptr) *versionCode = info.versionCode;
    if (release != nullptr) *release = info.release;
    return static_cast<std::uint16_t>(info.kind & 0xFFFFu);
}

bool IsMainHost() { return GetApplicationKind(nullptr, nullptr) == 0; }

bool IsHostKindTwo() { return GetApplicationKind(nullptr, nullptr) == 2; }

bool GetHostVersion(double* version, std::uint16_t* release) {
    std::uint16_t versionCode = 0;
    const std::uint16_t kind = GetApplicationKind(&versionCode, release);
    if (version != nullptr) {
        switch (versionCode) {
            case 1:
                *version = 6.0;
                break;
            case 2:
                *version = 6.5;
                break;
            case 3:
                *version = 7.0;
                break;
            case 4:
                *version = 8.0;
                break;
            default:
                *version = 9.0;
                break;
        }
    }
    return kind == 0 || kind == 2;
}

std::uint16_t FirstHostVersionCode() { return 1; }

double AngleForHost(double angle) {
    GetHostVersion(nullptr, nullptr);
    return angle;
}

double AngleFromHost(double angle) {
    GetHostVersion(nullptr, nullptr);
    return angle;
}
