// TectoraSources: reading --clock and --host-version, and fixing the host's sources with them.
#include "tools/tectora/TectoraSources.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

#include "platform/host/TectoraHost.h"

namespace {

// The digits text[from, from + count) as a number; false when one is not a digit.
bool ReadDigits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t k = from; k < from + count; ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        value = value * 10 + (text[k] - '0');
    }
    return true;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
std::int64_t DaysSince1970(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

bool ReadUint16(std::string_view text, std::uint16_t& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && failure == std::errc{} && end == text.data() + text.size();
}

}  // namespace

bool ReadClockText(std::string_view text, std::int64_t& unixSeconds) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
        !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
        !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return false;
    }
    unixSeconds = DaysSince1970(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

bool ReadHostVersionText(std::string_view text, std::uint16_t& versionCode,
                         std::uint16_t& release) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return ReadUint16(text.substr(0, comma), versionCode) &&
           ReadUint16(text.substr(comma + 1), release);
}

void ApplyHostSources(TectoraHost& host, const TectoraOptions& options) {
    host.SetApplication(options.kind, options.hostVersionCode, options.hostRelease);
    if (options.clock) {
        // The file headers stamp local time; the fixed clock is read as UTC.
        setenv("TZ", "UTC0", 1);
        tzset();
        host.FixClock(*options.clock);
    }
    if (options.guidSeed) {
        host.SetTickCount([] { return 0u; });
        host.SetGuidSource([seed = *options.guidSeed, k = 0u]() mutable {
            SystemSources::Guid guid{};
            const std::uint32_t word = seed + k++;
            for (int i = 0; i < 4; ++i) guid[i] = static_cast<std::uint8_t>(word >> (8 * i));
            return std::optional<SystemSources::Guid>(guid);
        });
    }
}
