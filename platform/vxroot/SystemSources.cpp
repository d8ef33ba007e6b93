// The clock, tick count and GUID source behind the platform's time and identity functions.
#include "platform/vxroot/SystemSources.h"

#include <chrono>
#include <random>
#include <utility>

namespace {

struct Sources {
    std::function<std::uint64_t()> fileTime;
    std::function<std::uint32_t()> tickCount;
    std::function<std::optional<SystemSources::Guid>()> guid;
};

Sources& TheSources() {
    static Sources sources;
    return sources;
}

std::uint64_t RealFileTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return SystemSources::kUnixEpochAsFileTime + static_cast<std::uint64_t>(ticks);
}

std::uint32_t RealTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

SystemSources::Guid RandomGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    SystemSources::Guid guid{};
    for (std::size_t i = 0; i < guid.size(); i += 8) {
        std::uint64_t bits = generator();
        for (std::size_t k = 0; k < 8; ++k)
            guid[i + k] = static_cast<std::uint8_t>(bits >> (8 * k));
    }
    guid[6] = static_cast<std::uint8_t>((guid[6] & 0x0F) | 0x40);  // version 4
    guid[8] = static_cast<std::uint8_t>((guid[8] & 0x3F) | 0x80);  // variant 1
    return guid;
}

}  // namespace

std::uint64_t SystemSources::FileTime() {
    const Sources& sources = TheSources();
    return sources.fileTime ? sources.fileTime() : RealFileTime();
}

std::int64_t SystemSources::UnixSeconds() {
    const std::uint64_t fileTime = FileTime();
    if (fileTime < kUnixEpochAsFileTime) return 0;
    return static_cast<std::int64_t>((fileTime - kUnixEpochAsFileTime) / 10000000ull);
}

std::uint32_t SystemSources::TickCount() {
    const Sources& sources = TheSources();
    return sources.tickCount ? sources.tickCount() : RealTickCount();
}

std::optional<SystemSources::Guid> SystemSources::NewGuid() {
    const Sources& sources = TheSources();
    return sources.guid ? sources.guid() : std::optional<Guid>(RandomGuid());
}

void SystemSources::SetFileTime(std::function<std::uint64_t()> source) {
    TheSources().fileTime = std::move(source);
}

void SystemSources::SetTickCount(std::function<std::uint32_t()> source) {
    TheSources().tickCount = std::move(source);
}

void SystemSources::SetGuidSource(std::function<std::optional<Guid>()> source) {
    TheSources().guid = std::move(source);
}

void SystemSources::SetUnixSeconds(std::int64_t seconds) {
    const std::uint64_t fileTime =
        kUnixEpochAsFileTime + static_cast<std::uint64_t>(seconds) * 10000000ull;
    SetFileTime([fileTime] { return fileTime; });
}

void SystemSources::Reset() { TheSources() = Sources{}; }
