// The records of the storey requests as the host answers them: table ('GSTO') and command ('CSTO').
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// 'GSTO': first, last and current storey index (signed 16-bit at 0, 2, 4); the handle of the
// 64-byte entries at 8.
struct HostStoreyTableRecord {
    std::int16_t first;
    std::int16_t last;
    std::int16_t current;
    std::int16_t unused6;
    tectora::Handle entries;
};
static_assert(offsetof(HostStoreyTableRecord, entries) == 8, "entries handle at 8");

// One entry: index at 0, level at 8, NUL-terminated name from 16.
struct HostStoreyEntry {
    std::int16_t index;
    std::uint8_t unused2[6];
    double level;
    char name[48];
};
static_assert(sizeof(HostStoreyEntry) == 64, "storey entries are 64 bytes");

// 'CSTO': command at 0 (0 make current, 2 insert above, 3 insert below, 4 set height,
// 5 rename), storey index at 4, level difference at 8, name from 24.
struct HostStoreyCommandRecord {
    std::int32_t command;
    std::int16_t index;
    std::int16_t unused6;
    double difference;
    std::uint8_t unused16[8];
    char name[64];
};
static_assert(offsetof(HostStoreyCommandRecord, name) == 24, "name at 24");
