// The one engine that writes and reads the swap-file records of instances from the attribute
// descriptions.
#pragma once

#include <cstdint>
#include <cstdio>

struct IFC_Instance;

// A record after its footprint word holds the partial records of the instance, each the swap
// forms of its explicit attributes in declaration order, without separators or padding:
//   reference            8 bytes, the instance record's address (0 when null)
//   enumeration, INTEGER, BOOLEAN, LOGICAL  4 bytes as held, unset values included
//   REAL                 8 bytes, the IEEE 754 double as held (unset 0x7FEFFFFFFFFFFFFF)
//   NUMBER               16 bytes: the 8-byte value, the 32-bit type word, 4 filler bytes 0
//   STRING               32-bit length, then the characters; a null string is FF FF FF FF
//   select, aggregate    the forms of the value classes (kind byte FF or count FF FF FF FF unset)
// An entity that keeps further parameters verbatim adds them as one STRING after its attributes.
// All words are little-endian.

// Writes the partial records of a single-leaf instance: the leaf's supertype chain, root first;
// entities without attributes add nothing. A failed write shows in the stream's indicators.
void IFC_SwapWriteLeaf(IFC_Instance& instance, std::FILE* stream);

// Writes the partial records of an instance of several leaves: every entity its type holds, in
// ascending entity index (the user-defined slot is not visited).
void IFC_SwapWriteComplex(IFC_Instance& instance, std::FILE* stream);

// Rebuilds the partial records of a single-leaf instance in its new data block from the stream,
// positioned after the footprint: every record of the chain is default-constructed first, then
// the record's bytes are taken from the stream and checked (lengths and counts honoured only as
// far as the stream holds bytes, kind bytes within the ranges of their forms) and only then read.
// A record that does not fit is not read: the records keep their default values and the stream's
// end-of-file indicator is set, so that the store reports the failed read.
void IFC_SwapReadLeaf(IFC_Instance& instance, std::FILE* stream);

// The same for an instance of several leaves, in ascending entity index.
void IFC_SwapReadComplex(IFC_Instance& instance, std::FILE* stream);

// Writes, respectively reads, the record of a user-defined instance (leaf 186) in the form of its
// own values. The reader default-constructs the record, checks its bytes as above and only then
// reads it; a record that does not fit keeps the default and sets the end-of-file indicator.
void IFC_SwapWriteUserDefined(IFC_Instance& instance, std::FILE* stream);
void IFC_SwapReadUserDefined(IFC_Instance& instance, std::FILE* stream);

// Writes, respectively reads, one schema entity's partial record at `record`. The reader expects
// a default-constructed record and trusts the bytes: callers check them first.
void IFC_SwapWritePartial(std::uint32_t entity, const void* record, std::FILE* stream);
void IFC_SwapReadPartial(std::uint32_t entity, void* record, std::FILE* stream);
