// The clock, tick count and GUID source behind the platform's time and identity functions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// By default the sources read the real clock and make random GUIDs. Tests and the command-line
// host replace them so that written files and reports come out the same on every run.
class SystemSources {
public:
    using Guid = std::array<std::uint8_t, 16>;

    // Time as 100-nanosecond intervals since 1601-01-01 (the platform's file time).
    static std::uint64_t FileTime();
    // Seconds since 1970-01-01, derived from FileTime.
    static std::int64_t UnixSeconds();
    // Milliseconds since the system started, wrapping at 2^32.
    static std::uint32_t TickCount();
    // A new GUID, or nothing when the source cannot make one.
    static std::optional<Guid> NewGuid();

    static void SetFileTime(std::function<std::uint64_t()> source);
    static void SetTickCount(std::function<std::uint32_t()> source);
    static void SetGuidSource(std::function<std::optional<Guid>()> source);
    // Fixes the clock at a moment given in seconds since 1970.
    static void SetUnixSeconds(std::int64_t seconds);
    // Back to the real clock, tick count and random GUIDs.
    static void Reset();

    static constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ull;
};
