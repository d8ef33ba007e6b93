// ActorList: the project team as a list of actor records held in one memory handle.
#pragma once

#include <cstdint>

#include "addon/host/HostMemory.h"

// One member of the project team, 1272 bytes, stored as it stands with the project data (this
// machine's byte order, no padding):
//   offset size field
//      0    4   kind: 1 person, 2 organisation, 3 person and organisation (0 in a new record)
//      4    4   role: 1 Supplier, 2 Manufacturer, 3 Contractor, 4 SubContractor, 5 Architect,
//               6 StructuralEngineer, 7 ServicesEngineer, 8 CostEngineer, 9 Client,
//               10 BuildingOwner, 11 BuildingOperator, 12 Other; 0 none
//      8  256   role description
//    264  128   person name (kinds 1 and 3)
//    392  128   organisation name (kinds 2 and 3)
//    520  128   address line
//    648  128   town (the second address line)
//    776   16   postal code
//    792   32   country
//    824   64   telephone
//    888  128   e-mail address
//   1016  256   organisation description
// Texts are NUL-terminated within their field, empty when their first byte is 0.
struct ActorRecord {
    std::uint32_t kind;
    std::uint32_t role;
    char roleDescription[256];
    char personName[128];
    char organisationName[128];
    char addressLine[128];
    char town[128];
    char postalCode[16];
    char country[32];
    char telephone[64];
    char email[128];
    char organisationDescription[256];
};
static_assert(sizeof(ActorRecord) == 1272, "the stored actor record is 1272 bytes");

// Record kinds, and the role Other.
constexpr std::uint32_t kPersonKind = 1;
constexpr std::uint32_t kOrganisationKind = 2;
constexpr std::uint32_t kPersonAndOrganisationKind = 3;
constexpr std::uint32_t kRoleOther = 12;

// The actors block (the contents of the actors handle): a 32-bit count n at offset 0, then
// record i (1-based) at 4 + (i - 1) * 1272.
constexpr std::int64_t kActorCountSize = 4;
constexpr std::int64_t kActorRecordSize = static_cast<std::int64_t>(sizeof(ActorRecord));

// The list's count; 0 for a null handle or block. A count word larger than the block can hold
// is taken as the number of whole records the block holds, a negative one as 0.
std::int32_t GetActorCount(Handle actors);
// Copies record i (1-based) out; false for a null handle, block or output, or i outside
// 1..count.
bool GetActor(Handle actors, std::int32_t i, ActorRecord* record);
// Overwrites record i; false in the same cases as GetActor.
bool SetActor(Handle actors, std::int32_t i, const ActorRecord* record);
// Writes the count word; false for a null handle or block, a negative n, or an n larger than
// the block holds.
bool SetActorCount(Handle actors, std::int32_t n);
// True when a listed record is the same actor: equal kind and role, and person and
// organisation names equal without regard to ASCII letter case. False for an empty list.
bool ContainsActor(Handle actors, const ActorRecord* record);
// Appends the record unless the same actor is listed. Creates the handle (count 0) when *actors
// is null. False, with the list unchanged, when the actor is listed or memory runs out.
bool AddActor(Handle* actors, const ActorRecord* record);
// Removes record i; the later records move up one place and the block keeps its size. False for
// a null handle or i outside 1..count.
bool RemoveActor(Handle* actors, std::int32_t i);
