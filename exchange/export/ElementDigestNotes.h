// ElementDigestNotes: the digests of the host elements noted with the project after an exchange.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "exchange/identity/CXElementDigests.h"

class CXExportBuilder;

// The element types whose products a save keeps by their digest; windows and doors go with
// the wall they stand in.
bool IsKeptByDigest(std::int32_t type);
// The GlobalId (21 bytes) the element of record i carries as its user data; false without.
bool RecordGlobalId(ElemRecords records, std::int32_t i, char* globalId);
// Replaces the digests with those of every host element of the kept types that carries a
// GlobalId, as the file at path holds them (ElementDigest of each, read with its memo).
void NoteHostElementDigests(CXElementDigests& digests, const char* path);
// Adds the FillingDigest of every host door and window that carries a GlobalId: by it a save
// tells a door or window that still stands, with its wall, as the open made it. Noted by an open
// only; a save's digests hold none, as what it wrote is no open's.
void NoteFillingDigests(CXElementDigests& digests);

// What a reload of another file does with a product the host element stands for, by what the
// project noted at the open (or the last save) and what the other file holds now.
enum class CXReloadVerdict : std::uint8_t {
    // Not a reload of another file, or the host element changed since (or the open did not
    // note it): the comparisons of values decide.
    Compare,
    // The host element is as the open made it and the other file holds the product as the
    // opened file did: its records stay as they are.
    Keep,
    // The host element is as the open made it and the other file changed the product, or has
    // it no more: it is written as the host has it.
    Write,
};
// The verdict on the product of GlobalId id, whose host element has the digest hostDigest now
// (ElementDigest, or FillingDigest for a door or window): the product's own records are
// compared, or, with whole, the product with its openings and what fills them.
CXReloadVerdict ReloadVerdict(const CXExportBuilder& builder, const char* id,
                              std::uint64_t hostDigest, bool whole);
// The same for a host element that is, by what the caller found, as the open made it.
CXReloadVerdict ReloadVerdictOfUnchanged(const CXExportBuilder& builder, const char* id,
                                         bool whole);
// The same for an opening, or a door or window filling one, whose host element is as the open
// made it: Write only where the other file changed what the comparisons of values do not weigh
// (CXProductRecordDigest::local: an opening's records apart from where its wall stands, a door's
// or window's body); where it changed the rest, the comparisons decide.
CXReloadVerdict ReloadVerdictInElement(const CXExportBuilder& builder, const char* id);
