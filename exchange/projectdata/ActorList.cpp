// ActorList: reading, writing, finding, adding and removing the records of the actors block.
#include "exchange/projectdata/ActorList.h"

#include <cstring>

#include "platform/vxroot/ch03Manager.h"

namespace {

bool HasBlock(Handle actors) { return actors != nullptr && *actors != nullptr; }

// Whole records the block has room for behind its count word.
std::int64_t Capacity(Handle actors) {
    const std::int64_t size = GetHandleSize(actors);
    return size < kActorCountSize ? 0 : (size - kActorCountSize) / kActorRecordSize;
}

std::int32_t ReadCountWord(Handle actors) {
    std::int32_t count = 0;
    std::memcpy(&count, *actors, sizeof count);
    return count;
}

void WriteCountWord(Handle actors, std::int32_t count) {
    std::memcpy(*actors, &count, sizeof count);
}

char* RecordAt(Handle actors, std::int32_t i) {
    return *actors + kActorCountSize + static_cast<std::int64_t>(i - 1) * kActorRecordSize;
}

bool IsListedIndex(Handle actors, std::int32_t i) {
    return HasBlock(actors) && i >= 1 && i <= GetActorCount(actors);
}

bool NamesEqual(const char* text1, const char* text2) {
    return ch03Manager::Compare(text1, -1, text2, -1, ch03Manager::kIgnoreCase, 0) == 0;
}

bool IsSameActor(const ActorRecord& listed, const ActorRecord& record) {
    return listed.kind == record.kind && listed.role == record.role &&
           NamesEqual(listed.personName, record.personName) &&
           NamesEqual(listed.organisationName, record.organisationName);
}

}  // namespace

std::int32_t GetActorCount(Handle actors) {
    if (!HasBlock(actors) || GetHandleSize(actors) < kActorCountSize) return 0;
    const std::int32_t count = ReadCountWord(actors);
    if (count < 0) return 0;
    const std::int64_t capacity = Capacity(actors);
    return count > capacity ? static_cast<std::int32_t>(capacity) : count;
}

bool GetActor(Handle actors, std::int32_t i, ActorRecord* record) {
    if (record == nullptr || !IsListedIndex(actors, i)) return false;
    const std::int32_t lockState = LockHandle(actors);
    std::memcpy(record, RecordAt(actors, i), sizeof *record);
    RestoreHandleLock(actors, lockState);
    return true;
}

bool SetActor(Handle actors, std::int32_t i, const ActorRecord* record) {
    if (record == nullptr || !IsListedIndex(actors, i)) return false;
    const std::int32_t lockState = LockHandle(actors);
    std::memcpy(RecordAt(actors, i), record, sizeof *record);
    RestoreHandleLock(actors, lockState);
    return true;
}

bool SetActorCount(Handle actors, std::int32_t n) {
    if (!HasBlock(actors) || GetHandleSize(actors) < kActorCountSize) return false;
    if (n < 0 || n > Capacity(actors)) return false;
    WriteCountWord(actors, n);
    return true;
}

bool ContainsActor(Handle actors, const ActorRecord* record) {
    if (record == nullptr || !HasBlock(actors)) return false;
    const std::int32_t count = GetActorCount(actors);
    const std::int32_t lockState = LockHandle(actors);
    bool found = false;
    for (std::int32_t i = 1; i <= count && !found; ++i) {
        ActorRecord listed;
        std::memcpy(&listed, RecordAt(actors, i), sizeof listed);
        found = IsSameActor(listed, *record);
    }
    RestoreHandleLock(actors, lockState);
    return found;
}

bool AddActor(Handle* actors, const ActorRecord* record) {
    if (actors == nullptr || record == nullptr) return false;
    if (*actors == nullptr) {
        *actors = NewHandle(kActorCountSize + kActorRecordSize);
        if (*actors == nullptr) return false;
        WriteCountWord(*actors, 0);
    }
    if (!HasBlock(*actors) || GetHandleSize(*actors) < kActorCountSize) return false;
    if (ContainsActor(*actors, record)) return false;
    const std::int32_t count = GetActorCount(*actors);
    if (ResizeHandleRef(*actors, kActorCountSize + (count + 1) * kActorRecordSize) != 0) {
        return false;
    }
    WriteCountWord(*actors, count + 1);
    return SetActor(*actors, count + 1, record);
}

bool RemoveActor(Handle* actors, std::int32_t i) {
    if (actors == nullptr || !IsListedIndex(*actors, i)) return false;
    const std::int32_t count = GetActorCount(*actors);
    const std::int32_t lockState = LockHandle(*actors);
    std::memmove(RecordAt(*actors, i), RecordAt(*actors, i + 1),
                 static_cast<std::size_t>(count - i) * sizeof(ActorRecord));
    WriteCountWord(*actors, count - 1);
    RestoreHandleLock(*actors, lockState);
    return true;
}
