// The polygons, arcs, gables, edges and mesh data of an element record's memo.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// Entry sizes of the memo handles.
constexpr std::int64_t kMemoCoordSize = 16;  // double x, double y
constexpr std::int64_t kMemoPendSize = 4;    // signed 32-bit end index
constexpr std::int64_t kMemoArcSize = 16;    // 32-bit first, 32-bit last, double angle
constexpr std::int64_t kMemoGableSize = 88;  // eight doubles and the host's further bytes
constexpr std::int64_t kMemoEdgeSize = 16;
constexpr std::int64_t kMemoValueSize = 8;  // one double per coordinate
constexpr std::int64_t kMemoLineSize = 32;
constexpr std::int64_t kMemoEntrySize = 4;

// The eight values of a gable (cut plane) of a wall, in the order of the memo entry.
struct GableValues {
    double a, b, c, d, nx, ny, xb, xe;
};

// Each allocation replaces (and disposes) a handle the memo already holds. A failed
// allocation leaves the handle null; readers treat a null handle as empty.
// Coordinates and sub-polygon ends when nCoords > 0, and the arcs when nArcs > 0.
void AllocMemoPolygon(ElemRecords records, std::int32_t i, std::int32_t nCoords,
                      std::int32_t nPends, std::int32_t nArcs);
// Coordinates, per-point values and ends when nCoords > 0; mesh lines when nLines > 0; mesh
// entries when nEntries > 0.
void AllocMemoMesh(ElemRecords records, std::int32_t i, std::int32_t nCoords, std::int32_t nPends,
                   std::int32_t nLines, std::int32_t nEntries);
// n slab edge entries; the first one's three words after its first are clear.
void AllocMemoEdges(ElemRecords records, std::int32_t i, std::int32_t n);
// AllocGables, GetGable and SetGable also store the gable count in a wall's view.
bool AllocGables(ElemRecords records, std::int32_t i, std::int32_t n);
std::int32_t GetGableCount(ElemRecords records, std::int32_t i);
// Gable k (0-based); false when there is no gable handle or k is not below the count.
bool GetGable(ElemRecords records, std::int32_t i, std::int32_t k, GableValues* values);
bool SetGable(ElemRecords records, std::int32_t i, std::int32_t k, const GableValues& values);

// Addresses of memo handle slots, and the handles themselves (null for a record that is not
// there).
tectora::Handle* GetMemoCoordsSlot(ElemRecords records, std::int32_t i);
tectora::Handle* GetMemoArcsSlot(ElemRecords records, std::int32_t i);
tectora::Handle* GetMemoEdgesSlot(ElemRecords records, std::int32_t i);
tectora::Handle GetMemoPends(ElemRecords records, std::int32_t i);
tectora::Handle GetMemoEntries(ElemRecords records, std::int32_t i);
tectora::Handle GetMemoValues(ElemRecords records, std::int32_t i);
// The address of mesh line k; null when there is no such line.
std::uint8_t* GetMemoLine(ElemRecords records, std::int32_t i, std::int32_t k);

// Writers of entry k of a handle; nothing happens for a null handle or an entry outside it.
void SetMemoCoord(tectora::Handle coords, std::int32_t k, double x, double y);
void SetMemoArc(tectora::Handle arcs, std::int32_t k, std::int32_t first, std::int32_t last,
                double angle);
void SetMemoArcEnd(tectora::Handle arcs, std::int32_t k, std::int32_t last, double angle);
// Slab edge entry k: its kind (the word after the first, which stays as it is) and its angle in
// radians; nothing outside the handle.
void SetMemoEdge(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t kind,
                 double angle);
void SetMemoPend(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t value);
// The per-point value of coordinate slot k, and mesh entry k; nothing outside the handle.
void SetMemoValue(ElemRecords records, std::int32_t i, std::int32_t k, double value);
void SetMemoEntry(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t value);

// Point k + 1 of the coordinates (entry 0 is not used); false when it is not there.
bool GetMemoPoint(ElemRecords records, std::int32_t i, std::int32_t k, double* x, double* y);
// The number of coordinates behind the unused entry 0 (0 without coordinates).
std::int32_t GetMemoPointCount(ElemRecords records, std::int32_t i);
// Sub-polygon end k; false when it is not there.
bool GetMemoPend(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t* value);
// Slab edge entry k; false when it is not there.
bool GetMemoEdge(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t* kind,
                 double* angle);
// Arc k; false when k is not below the number of arcs.
bool GetMemoArc(ElemRecords records, std::int32_t i, std::int32_t k, std::int32_t* first,
                std::int32_t* last, double* angle);
