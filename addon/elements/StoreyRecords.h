// The records of the host's storey requests: the storey table ('GSTO') and command ('CSTO').
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// Answer of 'GSTO': offset 0 first storey index, 2 last, 4 current (signed 16-bit each);
// offset 8 the handle of the entries, one per storey from first to last.
struct StoreyTableRecord {
    std::int16_t first;
    std::int16_t last;
    std::int16_t current;
    std::int16_t unused6;
    tectora::Handle entries;
};
static_assert(offsetof(StoreyTableRecord, entries) == 8, "entries handle at 8");

// One storey entry, 64 bytes: index at 0, level at 8, NUL-terminated name from 16.
struct StoreyEntry {
    std::int16_t index;
    std::uint8_t unused2[6];
    double level;
    char name[48];
};
static_assert(sizeof(StoreyEntry) == 64, "storey entries are 64 bytes");
static_assert(offsetof(StoreyEntry, name) == 16, "storey name at 16");

// Commands of 'CSTO'.
enum StoreyCommand : std::int32_t {
    kStoreyMakeCurrent = 0,
    kStoreyInsertAbove = 2,
    kStoreyInsertBelow = 3,
    kStoreySetHeight = 4,
    kStoreyRename = 5,
};

// Record of 'CSTO', 88 bytes: command at 0; storey index at 4 (after an insertion the index the
// host answers); level difference at 8 (commands 2, 3 and 4); name from 24 (commands 2, 3, 5).
struct StoreyCommandRecord {
    std::int32_t command;
    std::int16_t index;
    std::int16_t unused6;
    double difference;
    std::uint8_t unused16[8];
    char name[64];
};
static_assert(offsetof(StoreyCommandRecord, difference) == 8, "difference at 8");
static_assert(offsetof(StoreyCommandRecord, name) == 24, "name at 24");
