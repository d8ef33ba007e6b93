// TectoraSources: the global options that fix the host's clock, GUIDs and 'APPL' version.
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/tectora/TectoraOptions.h"

class TectoraHost;

// Reads "YYYY-MM-DDTHH:MM:SS" (a moment in UTC) as seconds since 1970; false for anything else,
// a day that does not exist included.
bool ReadClockText(std::string_view text, std::int64_t& unixSeconds);
// Reads "CODE,RELEASE", two numbers from 0 to 65535; false for anything else.
bool ReadHostVersionText(std::string_view text, std::uint16_t& versionCode, std::uint16_t& release);

// Gives the host the application kind and version of the options and, when asked, a fixed clock
// (local time becomes UTC) and GUIDs from a seed: the k-th GUID of the run, k from 0, holds
// seed + k in its first 32-bit word (little-endian) and zero in every other byte, and the tick
// count stays 0.
void ApplyHostSources(TectoraHost& host, const TectoraOptions& options);
