// ElementDigestNotes: the digests of the host elements noted with the project after an exchange.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementDigest.h"
#include "exchange/identity/CXElementDigests.h"

class CXExportBuilder;

// The element types whose products a save keeps by their digest; windows and doors go with
// the wall they stand in.
bool IsKeptByDigest(std::int32_t type);
// The GlobalId (21 bytes) the element of record i carries as its user data; false without.
bool RecordGlobalId(ElemRecords records, std::int32_t i, char* globalId);
// Replaces the digests with those of every host element of the kept types that carries a
// GlobalId, as the file at path holds them (ElementDigest of each, read with its memo). What
// each reads of the host goes into memo, for the fillings' digests noted next.
void NoteHostElementDigests(CXElementDigests& digests, const char* path, CXElementDigestMemo& memo);
// Adds the FillingDigest of every host door and window that carries a GlobalId: by it a save
// tells a door or window that still stands, with its wall, as the open made it. Noted by an open
// only; a save's digests hold none, as what it wrote is no open's.
void NoteFillingDigests(CXElementDigests& digests, CXElementDigestMemo& memo);
