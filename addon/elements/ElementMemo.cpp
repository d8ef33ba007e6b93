// The polygons, arcs, gables, edges and mesh data of an element record's memo.
#include "addon/elements/ElementMemo.h"

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementViews.h"
#include "addon/host/HostMemory.h"
#include "addon/host/HostRequests.h"

namespace {

Handle* Slot(ElemRecords records, std::int32_t i, int handle) {
    CXElemRecord* record = GetRecordPtr(records, i);
    return record == nullptr ? nullptr : &record->memo.handles[handle];
}

// Replaces the handle in the slot by a new one of n entries; nothing for n below 1 (the old
// handle then stays).
void Allocate(ElemRecords records, std::int32_t i, int handle, std::int32_t n, std::int64_t size) {
    Handle* slot = Slot(records, i, handle);
    if (slot == nullptr || n < 1) return;
    DisposeHandle(slot);
    *slot = NewHandle(static_cast<std::int64_t>(n) * size);
}

std::int32_t EntryCount(Handle handle, std::int64_t size) {
    if (handle == nullptr || *handle == nullptr) return 0;
    return static_cast<std::int32_t>(GetHandleSize(handle) / size);
}

// The address of entry k of a handle, null when the entry is not inside it.
std::uint8_t* Entry(Handle handle, std::int32_t k, std::int64_t size) {
    if (k < 0 || k >= EntryCount(handle, size)) return nullptr;
    return reinterpret_cast<std::uint8_t*>(*handle) + static_cast<std::int64_t>(k) * size;
}

Handle HandleOf(ElemRecords records, std::int32_t i, int handle) {
    Handle* slot = Slot(records, i, handle);
    return slot == nullptr ? nullptr : *slot;
}

// A wall's view keeps the number of its gables current.
void NoteGableCount(ElemRecords records, std::int32_t i) {
    CXElemRecord* wall = GetWallRecordPtr(records, i);
    if (wall == nullptr) return;
    reinterpret_cast<WallView*>(wall->view)->gableCount = GetGableCount(records, i);
}

}  // namespace

void AllocMemoPolygon(ElemRecords records, std::int32_t i, std::int32_t nCoords,
                      std::int32_t nPends, std::int32_t nArcs) {
    if (nCoords <= 0) return;
    Allocate(records, i, MemoHandle::kCoords, nCoords, kMemoCoordSize);
    Allocate(records, i, MemoHandle::kPends, nPends, kMemoPendSize);
    if (nArcs > 0) Allocate(records, i, MemoHandle::kArcs, nArcs, kMemoArcSize);
}

void AllocMemoMesh(ElemRecords records, std::int32_t i, std::int32_t nCoords, std::int32_t nPends,
                   std::int32_t nLines, std::int32_t nEntries) {
    if (nCoords > 0) {
        Allocate(records, i, MemoHandle::kCoords, nCoords, kMemoCoordSize);
        Allocate(records, i, MemoHandle::kValues, nCoords, kMemoValueSize);
        Allocate(records, i, MemoHandle::kPends, nPends, kMemoPendSize);
    }
    if (nLines > 0) Allocate(records, i, MemoHandle::kLines, nLines, kMemoLineSize);
    if (nEntries > 0) Allocate(records, i, MemoHandle::kEntries, nEntries, kMemoEntrySize);
}

void AllocMemoEdges(ElemRecords records, std::int32_t i, std::int32_t n) {
    // New handles are cleared, so the first entry's words after its first are already 0.
    Allocate(records, i, MemoHandle::kEdges, n, kMemoEdgeSize);
}

bool AllocGables(ElemRecords records, std::int32_t i, std::int32_t n) {
    Allocate(records, i, MemoHandle::kGables, n, kMemoGableSize);
    NoteGableCount(records, i);
    return n > 0 && EntryCount(HandleOf(records, i, MemoHandle::kGables), kMemoGableSize) == n;
}

std::int32_t GetGableCount(ElemRecords records, std::int32_t i) {
    return EntryCount(HandleOf(records, i, MemoHandle::kGables), kMemoGableSize);
}

bool GetGable(ElemRecords records, std::int32_t i, std::int32_t k, GableValues* values) {
    NoteGableCount(records, i);
    const std::uint8_t* entry = Entry(HandleOf(records, i, MemoHandle::kGables), k, kMemoGableSize);
    if (entry == nullptr) return false;
    if (values != nullptr) std::memcpy(values, entry, sizeof(GableValues));
    return true;
}

bool SetGable(ElemRecords records, std::int32_t i, std::int32_t k, const GableValues& values) {
    NoteGableCount(records, i);
    std::uint8_t* entry = Entry(HandleOf(records, i, MemoHandle::kGables), k, kMemoGableSize);
    if (entry == nullptr) return false;
    std::memcpy(entry, &values, sizeof(GableValues));
    return true;
}

Handle* GetMemoCoordsSlot(ElemRecords records, std::int32_t i) {
    return Slot(records, i, MemoHandle::kCoords);
}

Handle* GetMemoArcsSlot(ElemRecords records, std::int32_t i) {
    return Slot(records, i, MemoHandle::kArcs);
}

Handle* GetMemoEdgesSlot(ElemRecords records, std::int32_t i) {
    return Slot(records, i, MemoHandle::kEdges);
}

Handle GetMemoPends(ElemRecords records, std::int32_t i) {
    return HandleOf(records, i, MemoHandle::kPends);
}

Handle GetMemoEntries(ElemRecords records, std::int32_t i) {
    return HandleOf(records, i, MemoHandle::kEntries);
}

Handle GetMemoValues(ElemRecords records, std::int32_t i) {
    return HandleOf(records, i, MemoHandle::kValues);
}

std::uint8_t* GetMemoLine(ElemRecords records, std::int32_t i, std::int32_t k) {
    return Entry(HandleOf(records, i, MemoHandle::kLines), k, kMemoLineSize);
}

void SetMemoCoord(Handle coords, std::int32_t k, double x, double y) {
    std::uint8_t* entry = Entry(coords, k, kMemoCoordSize);
    if (entry == nullptr) return;
    WriteRecordField<double>(entry, 0, x);
    WriteRecordField<double>(entry, 8, y);
}

void SetMemoEdge(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t kind,
                 double angle) {
    std::uint8_t* entry = Entry(HandleOf(records, i, MemoHandle::kEdges), k, kMemoEdgeSize);
    if (entry == nullptr) return;
    WriteRecordField<std::int32_t>(entry, 4, kind);
    WriteRecordField<double>(entry, 8, angle);
}

bool GetMemoEdge(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t* kind,
                 double* angle) {
    const std::uint8_t* entry = Entry(HandleOf(records, i, MemoHandle::kEdges), k, kMemoEdgeSize);
    if (entry == nullptr) return false;
    if (kind != nullptr) *kind = ReadRecordField<std::int32_t>(entry, 4);
    if (angle != nullptr) *angle = ReadRecordField<double>(entry, 8);
    return true;
}

void SetMemoArc(Handle arcs, std::int32_t k, std::int32_t first, std::int32_t last, double angle) {
    std::uint8_t* entry = Entry(arcs, k, kMemoArcSize);
    if (entry == nullptr) return;
    WriteRecordField<std::int32_t>(entry, 0, first);
    WriteRecordField<std::int32_t>(entry, 4, last);
    WriteRecordField<double>(entry, 8, AngleFromHost(angle));
}

void SetMemoArcEnd(Handle arcs, std::int32_t k, std::int32_t last, double angle) {
    std::uint8_t* entry = Entry(arcs, k, kMemoArcSize);
    if (entry == nullptr) return;
    WriteRecordField<std::int32_t>(entry, 4, last);
    WriteRecordField<double>(entry, 8, AngleFromHost(angle));
}

void SetMemoPend(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t value) {
    std::uint8_t* entry = Entry(GetMemoPends(records, i), k, kMemoPendSize);
    if (entry != nullptr) WriteRecordField<std::int32_t>(entry, 0, value);
}

void SetMemoValue(ElemRecords records, std::int32_t i, std::int32_t k, double value) {
    std::uint8_t* entry = Entry(GetMemoValues(records, i), k, kMemoValueSize);
    if (entry != nullptr) WriteRecordField<double>(entry, 0, value);
}

void SetMemoEntry(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t value) {
    std::uint8_t* entry = Entry(GetMemoEntries(records, i), k, kMemoEntrySize);
    if (entry != nullptr) WriteRecordField<std::int32_t>(entry, 0, value);
}

bool GetMemoPoint(ElemRecords records, std::int32_t i, std::int32_t k, double* x, double* y) {
    if (k < 0) return false;
    const std::uint8_t* entry =
        Entry(HandleOf(records, i, MemoHandle::kCoords), k + 1, kMemoCoordSize);
    if (entry == nullptr) return false;
    if (x != nullptr) *x = ReadRecordField<double>(entry, 0);
    if (y != nullptr) *y = ReadRecordField<double>(entry, 8);
    return true;
}

std::int32_t GetMemoPointCount(ElemRecords records, std::int32_t i) {
    const std::int32_t entries =
        EntryCount(HandleOf(records, i, MemoHandle::kCoords), kMemoCoordSize);
    return entries > 1 ? entries - 1 : 0;
}

bool GetMemoPend(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t* value) {
    const std::uint8_t* entry = Entry(GetMemoPends(records, i), k, kMemoPendSize);
    if (entry == nullptr) return false;
    if (value != nullptr) *value = ReadRecordField<std::int32_t>(entry, 0);
    return true;
}

bool GetMemoArc(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t* first,
                std::int32_t* last, double* angle) {
    const std::uint8_t* entry = Entry(HandleOf(records, i, MemoHandle::kArcs), k, kMemoArcSize);
    if (entry == nullptr) return false;
    if (first != nullptr) *first = ReadRecordField<std::int32_t>(entry, 0);
    if (last != nullptr) *last = ReadRecordField<std::int32_t>(entry, 4);
    if (angle != nullptr) *angle = ReadRecordField<double>(entry, 8);
    return true;
}
