// ElementDigest: a 64-bit digest of what a host element is, stable across reads of the element.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "addon/elements/CXElemRecord.h"

// What digests taken one after another share while the host's elements stay as they are: the
// own record digest (RecordDigest) of each element, read from the host once, and the levels of
// the storeys. A wall's digest reads each door and window of its chains, and a door's or
// window's its wall: with a memo, noting every element's digest reads each element once.
class CXElementDigestMemo {
public:
    // What the digests take of one element: its RecordDigest, the next element of its chain
    // (its AuxId) and its storey index; read is false where the host could not read it.
    struct Own {
        std::uint64_t digest = 0;
        std::uint32_t next = 0;
        std::uint16_t floor = 0;
        bool read = false;
    };

    CXElementDigestMemo() = default;
    ~CXElementDigestMemo();
    CXElementDigestMemo(const CXElementDigestMemo&) = delete;
    CXElementDigestMemo& operator=(const CXElementDigestMemo&) = delete;

    // The element's, read with its memo through a record of this memo's own the first time.
    const Own& Of(std::int32_t type, std::int32_t index);
    // True when the element was read before.
    bool Holds(std::int32_t type, std::int32_t index) const;
    // Notes the element of record i, which the caller read with its memo.
    const Own& Note(ElemRecords records, std::int32_t i);
    // The level (host units) of the storey of that index; 0 when the host lists none.
    double StoreyLevel(std::int16_t storeyIndex);

private:
    static std::uint64_t Key(std::int32_t type, std::int32_t index);
    // What the digests take of the element of record i, read with its memo.
    static void Fill(Own& own, ElemRecords records, std::int32_t i);

    std::unordered_map<std::uint64_t, Own> owns_;
    std::unordered_map<std::int16_t, double> levels_;
    bool levelsRead_ = false;
    ElemRecords records_ = nullptr;
};

// The digest of record i as read with its memo: the element record without what names the
// element's place in the host's lists (its index, unique id and storey index, the indices of the
// wall a window or door stands in, of the next one in its chain and of a wall's first ones, a
// part's index), the contents of every memo handle (the parameter list by each parameter's name,
// type and value), the rest of the memo and, for an element that places a library part, that
// part's name. Two reads of an element the user did not change give the same digest, in one
// session or after the project was stored and loaded again; any change of what the element is,
// but for the storey it stands on, changes it.
std::uint64_t RecordDigest(ElemRecords records, std::int32_t i);

// The digest of record i with the level (host units) of the storey it stands on, which the
// caller gives: an element moved to another storey has another digest, one whose storey only
// moved up the host's list (a storey below it deleted) keeps it. A wall's digest holds the
// windows and doors that stand in it, in the order of their chains: a wall whose fillings
// changed (moved, resized, added or removed) has another digest. Reads the fillings through
// records of its own.
// A memo, when given, reads each filling once for all the digests taken with it.
std::uint64_t ElementDigest(ElemRecords records, std::int32_t i, double storeyLevel,
                            CXElementDigestMemo* memo = nullptr);

// The digest of the door or window of record i with the wall it stands in: its own record's
// (RecordDigest), the wall's own record's (without the wall's other fillings) and the level of
// the wall's storey. A filling whose wall moved, or whose storey was raised, has another digest,
// though its own record, which places it along the wall, is the same. Reads the wall and the
// storey table through records of its own.
// With a memo, record i need not hold its memo where the memo holds the element already.
std::uint64_t FillingDigest(ElemRecords records, std::int32_t i,
                            CXElementDigestMemo* memo = nullptr);

// Mixes bytes into a running digest (64-bit FNV-1a).
std::uint64_t MixDigest(std::uint64_t digest, const void* bytes, std::size_t count);
