// Storeys: the host's storey table, storey records, storey numbers and the current storey cache.
#include "addon/elements/Storeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/host/HostMemory.h"
#include "addon/host/HostRequests.h"
#include "platform/tectora/TectoraApi.h"
#include "step/values/Tolerances.h"

namespace {

constexpr double kNoLevel = 1e20;
constexpr std::int32_t kNumberBase = 10000;
constexpr std::size_t kNumberNameBuffer = 32;

struct StoreyCache {
    bool valid = false;
    std::uint16_t index = 0;
    double level = 0.0;
    double frameBase = 0.0;
    // The frame base in force when the current storey was found or made: its level is measured
    // from it, also after the walk that read the storey has left that frame.
    double levelBase = 0.0;
};

StoreyCache storeyCache;

StoreyView* ViewOf(ElemRecords records, std::int32_t i) {
    if (GetRecordType(records, i) != StoreyTypeId()) return nullptr;
    return reinterpret_cast<StoreyView*>(GetRecordPtr(records, i)->view);
}

// The number of whole entries in the handle.
std::int32_t EntryCount(tectora::Handle entries) {
    if (entries == nullptr || *entries == nullptr) return 0;
    return static_cast<std::int32_t>(GetHandleSize(entries) /
                                     static_cast<std::int64_t>(sizeof(tectora::StoreyEntry)));
}

const tectora::StoreyEntry* EntryAt(tectora::Handle* entries, std::int32_t k) {
    if (entries == nullptr || k < 0 || k >= EntryCount(*entries)) return nullptr;
    return reinterpret_cast<const tectora::StoreyEntry*>(**entries) + k;
}

// Asks 'GSTO'; the number of entries that both the table and its handle hold.
std::int32_t ReadStoreyTable(tectora::StoreyTableRecord& table, std::int32_t& code) {
    table = tectora::StoreyTableRecord{};
    code = HostRequest(kRequestStoreyTable, &table, nullptr);
    if (code != 0) return 0;
    const std::int32_t listed = static_cast<std::int32_t>(table.last) - table.first + 1;
    return std::clamp(listed, 0, EntryCount(table.entries));
}

// Makes the first entry of the host's storey table that the test (entry, index of the host's
// current storey) accepts the cached current storey, its level measured from levelBase; false,
// the cache unchanged, when none does.
template <class Test>
bool CacheStoreyWhere(Test&& test, double levelBase) {
    tectora::StoreyTableRecord table;
    std::int32_t code = 0;
    const std::int32_t count = ReadStoreyTable(table, code);
    bool found = false;
    for (std::int32_t k = 0; k < count && !found; ++k) {
        const tectora::StoreyEntry* entry = EntryAt(&table.entries, k);
        if (!test(*entry, table.current)) continue;
        found = true;
        storeyCache.valid = true;
        storeyCache.index = static_cast<std::uint16_t>(entry->index);
        storeyCache.level = entry->level;
        storeyCache.levelBase = levelBase;
    }
    DisposeHandle(&table.entries);
    return found;
}

std::int32_t SendCommand(tectora::StoreyCommandRecord& command) {
    return HostRequest(kRequestStoreyCommand, &command, nullptr);
}

}  // namespace

void SetStoreyRecord(ElemRecords records, std::int32_t i, double level, std::int32_t number) {
    if (GetRecordPtr(records, i) == nullptr) return;
    SetRecordType(records, i, StoreyTypeId());
    SetRecordElemId(records, i, static_cast<std::uint32_t>(number));
    StoreyView* view = ViewOf(records, i);
    view->level = level;
    std::snprintf(view->name, sizeof view->name, kStoreyNameFormat, static_cast<long>(number));
}

double GetRecordStoreyLevel(ElemRecords records, std::int32_t i) {
    const StoreyView* view = ViewOf(records, i);
    return view == nullptr ? 0.0 : view->level;
}

void GetRecordStoreyName(ElemRecords records, std::int32_t i, char* text) {
    if (text == nullptr) return;
    const StoreyView* view = ViewOf(records, i);
    CopyBoundedText(text, kStoreyNameSize,
                    view == nullptr ? "Internal Error (Story)!" : view->name);
}

std::int32_t FindOrCreateStorey(ElemRecords records, std::int32_t i) {
    const StoreyView* view = ViewOf(records, i);
    if (view == nullptr) return -1;
    const double level = view->level;
    tectora::StoreyTableRecord table;
    std::int32_t code = 0;
    const std::int32_t count = ReadStoreyTable(table, code);
    if (code != 0) return code;
    storeyCache.index = static_cast<std::uint16_t>(table.current);
    if (table.entries == nullptr || *table.entries == nullptr) {
        DisposeHandle(&table.entries);
        return 0;
    }
    storeyCache.valid = true;
    storeyCache.level = level;
    storeyCache.levelBase = storeyCache.frameBase;

    double below = -kNoLevel;
    double above = kNoLevel;
    std::int32_t belowAt = 0;
    std::int32_t aboveAt = 0;
    std::int32_t foundAt = -1;
    for (std::int32_t k = 0; k < count; ++k) {
        const double entryLevel = EntryAt(&table.entries, k)->level;
        if (std::fabs(entryLevel - level) < kIdentityTolerance) {
            foundAt = k;
            break;
        }
        if (entryLevel >= level && entryLevel < above) {
            above = entryLevel;
            aboveAt = k;
        }
        if (entryLevel < level && entryLevel > below) {
            below = entryLevel;
            belowAt = k;
        }
    }

    tectora::StoreyCommandRecord command{};
    CopyBoundedText(command.name, sizeof command.name, view->name);
    if (foundAt >= 0) {
        const std::int16_t index = EntryAt(&table.entries, foundAt)->index;
        command.index = index;
        if (RequestStoreyRename(&command) != 0) {
            SetRecordElemId(records, i, static_cast<std::uint32_t>(GetStoreyNumberByIndex(index)));
        }
        storeyCache.index = static_cast<std::uint16_t>(index);
        storeyCache.valid = true;
    } else if (std::fabs(below + kNoLevel) > kIdentityTolerance) {
        command.command = tectora::kStoreyInsertAbove;
        command.index = EntryAt(&table.entries, belowAt)->index;
        command.difference = level - below;
        code = SendCommand(command);
        // The storey below gets the height that reaches the new storey, only when it exists:
        // the record still names the storey below by the index the host answered.
        if (code == 0) {
            storeyCache.index = static_cast<std::uint16_t>(command.index + 1);
            command.command = tectora::kStoreySetHeight;
            command.difference = level - below;
            SendCommand(command);
        }
    } else if (std::fabs(above - kNoLevel) > kIdentityTolerance && above > level) {
        command.command = tectora::kStoreyInsertBelow;
        command.index = EntryAt(&table.entries, aboveAt)->index;
        command.difference = above - level;
        code = SendCommand(command);
        if (code == 0) storeyCache.index = static_cast<std::uint16_t>(command.index - 1);
    }
    DisposeHandle(&table.entries);
    return code;
}

bool GetCurrentStorey(std::uint16_t* index, double* level) {
    if (index != nullptr) *index = storeyCache.index;
    if (level != nullptr) *level = storeyCache.level;
    return storeyCache.valid;
}

void ClearStoreyCache() { storeyCache = StoreyCache{}; }

bool FollowHostCurrentStorey() {
    const bool found = CacheStoreyWhere([](const tectora::StoreyEntry& entry,
                                           std::int16_t current) { return entry.index == current; },
                                        0.0);
    if (!found) storeyCache.valid = false;
    return found;
}

bool MakeStoreyAtLevelCurrent(double level, double levelBase) {
    return CacheStoreyWhere(
        [level](const tectora::StoreyEntry& entry, std::int16_t) {
            return std::fabs(entry.level - level) < kIdentityTolerance;
        },
        levelBase);
}

CXStoreyCacheScope::CXStoreyCacheScope()
    : valid_(storeyCache.valid),
      index_(storeyCache.index),
      level_(storeyCache.level),
      levelBase_(storeyCache.levelBase) {}

CXStoreyCacheScope::~CXStoreyCacheScope() {
    storeyCache.valid = valid_;
    storeyCache.index = index_;
    storeyCache.level = level_;
    storeyCache.levelBase = levelBase_;
}

void SetStoreyFrameBase(double base) { storeyCache.frameBase = base; }

double GetStoreyFrameBase() { return storeyCache.frameBase; }

double CurrentStoreyHeight() { return storeyCache.level + storeyCache.levelBase; }

std::int32_t GetStoreyTable(tectora::Handle* entries) {
    tectora::StoreyTableRecord table;
    std::int32_t code = 0;
    const std::int32_t count = ReadStoreyTable(table, code);
    if (entries != nullptr) {
        *entries = table.entries;
    } else {
        DisposeHandle(&table.entries);
    }
    return count;
}

void FreeStoreyTable(tectora::Handle* entries) { DisposeHandle(entries); }

std::int16_t GetStoreyTableIndex(tectora::Handle* entries, std::int32_t k) {
    const tectora::StoreyEntry* entry = EntryAt(entries, k);
    return entry == nullptr ? 0 : entry->index;
}

double GetStoreyTableLevel(tectora::Handle* entries, std::int32_t k) {
    const tectora::StoreyEntry* entry = EntryAt(entries, k);
    return entry == nullptr ? 0.0 : entry->level;
}

std::int32_t GetStoreyTableName(tectora::Handle* entries, std::int32_t k, char* text,
                                std::int32_t size) {
    const tectora::StoreyEntry* entry = EntryAt(entries, k);
    if (text != nullptr && size > 0) text[0] = '\0';
    if (entry == nullptr) return 0;
    const auto length = static_cast<std::int32_t>(strnlen(entry->name, sizeof entry->name));
    if (text == nullptr || length >= size) return -length;
    std::memcpy(text, entry->name, static_cast<std::size_t>(length));
    text[length] = '\0';
    return length;
}

std::int32_t GetStoreyNumber(tectora::Handle* entries, std::int32_t k) {
    const tectora::StoreyEntry* entry = EntryAt(entries, k);
    if (entry == nullptr) return 0;
    char name[kNumberNameBuffer];
    CopyBoundedText(name, sizeof name, entry->name);
    long number = 0;
    if (std::sscanf(name, kStoreyNameFormat, &number) == 1)
        return static_cast<std::int32_t>(number);
    // 10000 plus the level in hundredths, cut towards zero; levels beyond reason saturate.
    const double hundredths = std::trunc(entry->level * -100.0);
    const double clamped = std::clamp(hundredths, -2.0e9, 2.0e9);
    return kNumberBase - static_cast<std::int32_t>(clamped);
}

std::int32_t GetStoreyNumberByIndex(std::int16_t storeyIndex) {
    tectora::Handle entries = nullptr;
    const std::int32_t count = GetStoreyTable(&entries);
    std::int32_t number = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        if (GetStoreyTableIndex(&entries, k) == storeyIndex) {
            number = GetStoreyNumber(&entries, k);
            break;
        }
    }
    FreeStoreyTable(&entries);
    return number;
}

double GetStoreyLevel(std::int16_t storeyIndex) {
    tectora::Handle entries = nullptr;
    const std::int32_t count = GetStoreyTable(&entries);
    double level = 0.0;
    for (std::int32_t k = 0; k < count; ++k) {
        if (GetStoreyTableIndex(&entries, k) == storeyIndex) {
            level = GetStoreyTableLevel(&entries, k);
            break;
        }
    }
    FreeStoreyTable(&entries);
    return level;
}

std::int32_t SetCurrentStorey(std::int16_t storeyIndex) {
    tectora::StoreyCommandRecord command{};
    command.command = tectora::kStoreyMakeCurrent;
    command.index = storeyIndex;
    return SendCommand(command);
}

bool GetCurrentStoreyIndex(std::int16_t* index) {
    tectora::StoreyTableRecord table;
    std::int32_t code = 0;
    ReadStoreyTable(table, code);
    DisposeHandle(&table.entries);
    if (code != 0) return false;
    if (index != nullptr) *index = table.current;
    return true;
}
