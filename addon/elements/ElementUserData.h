// Element user data: the 32-byte block that ties a host element to its IFC instance and
// GlobalId.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// The block as kept by the host with the element (persisted, read back at every export):
//
//   offset  size  meaning
//   0       2     byte-order tag "WW"; "MM" when written in the other byte order
//   2       2     version, 2
//   4       4     unique id of the host element when the block was written
//   8       4     IFC instance number of the element's instance
//   12      20    GlobalId, without a terminating NUL
//
// The add-on writes it little-endian with the tag "WW". Older blocks have no tag and 28 bytes:
// unique id at 0, instance number at 4, GlobalId at 8.
constexpr std::int32_t kUserDataBlockSize = 32;
constexpr std::int32_t kOldUserDataBlockSize = 28;
constexpr std::int32_t kGlobalIdLength = 20;

// The block's bytes for a unique id, an instance number and a GlobalId (at most 20 characters
// taken, the rest of the field zero).
void MakeUserDataBlock(std::uint8_t* block, std::uint32_t uniqueId, std::uint32_t instanceNumber,
                       const char* globalId);
// Reads a block of size bytes for the element of that unique id: true when it belongs to the
// element, with the instance number and the GlobalId (20 characters and a NUL) where given. A
// block shorter than its form, of another version, or of another element answers false.
bool ReadUserDataBlock(const std::uint8_t* block, std::int64_t size, std::uint32_t uniqueId,
                       std::uint32_t* instanceNumber, char* globalId);

// Creates the record's element and, when the creation succeeded, attaches the block with the
// unique id the creation gave. Answers the creation's code.
std::int32_t CreateRecordElementWithUserData(ElemRecords records, std::int32_t i,
                                             const char* globalId, std::uint32_t instanceNumber);
// Attaches the block to the record's existing element; true when the host took it.
bool SetRecordUserData(ElemRecords records, std::int32_t i, const char* globalId,
                       std::uint32_t instanceNumber);
// True when the element carries a block that belongs to it; then the instance number and the
// GlobalId (21 bytes) where given.
bool GetRecordUserData(ElemRecords records, std::int32_t i, char* globalId,
                       std::uint32_t* instanceNumber);
