// ReloadDecision: what a save into another file than the one the project's digests describe
// ("Reload other IFC file") does with each product a host element stands for, decided in one
// place for every kind from the host element's digest and the product's record digests.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;
class IFC_File;

// What a reload does with a product. Each answer means the same for every kind.
enum class CXReloadVerdict : std::uint8_t {
    // Not a reload of another file, the host element changed since the open (or the last save),
    // or the open did not note it: the comparisons of values decide.
    Compare,
    // The host element is as the open made it and the other file holds the product as the
    // opened file did: its records stay as that file holds them.
    Keep,
    // The host element is as the open made it and the other file changed the product, has it
    // no more, or marks it deleted: it is written as the host has it, live. What stands as the
    // host has it (by the comparisons of values) stays; what does not, or what the comparisons
    // do not weigh (the verdict's unseen), is written from the host.
    Write,
};

// Which of the product's record digests tell whether the other file changed it.
enum class CXReloadScope : std::uint8_t {
    // The product's own records and those it stands with.
    Own,
    // Own, and each opening of the element with what fills it.
    Whole,
};

struct CXReloadDecision {
    CXReloadVerdict verdict = CXReloadVerdict::Compare;
    // Write: the other file changed the product where the comparisons of values do not look
    // (an opening's records apart from where its element stands, a door's or window's body),
    // marked it deleted, or changed the element it stands in as the host writes it anew: every
    // record of it is written from the host.
    bool unseen = false;

    bool Keeps() const { return verdict == CXReloadVerdict::Keep; }
    bool Writes() const { return verdict == CXReloadVerdict::Write; }
    bool WritesAll() const { return Writes() && unseen; }
};

// Whether the host element of the product of GlobalId id is as the open (or the last save) made
// it: its digest now, hostDigest, is the one the project noted.
bool HostElementAsOpened(const char* id, std::uint64_t hostDigest);

// The decision on the product of GlobalId id whose host element is as the open made it
// (hostAsOpened) or not, by the record digests the open noted and the other file's, and whether
// that file marks the product deleted. Compare outside a reload of another file.
CXReloadDecision DecideReload(const CXExportBuilder& builder, const char* id, bool hostAsOpened,
                              CXReloadScope scope = CXReloadScope::Own);

// The decision a door or window (leaf, its own) takes with the opening it fills and the wall:
// where the reload writes anew, as the host has it between other faces, the wall body the other
// file cut the opening through face to face (wallBodyFromHost), and that file changed the
// opening with the wall (opening WritesAll), the leaf it changed is written as the host has it
// too, with its opening; otherwise its own.
CXReloadDecision CarriedDecision(const CXReloadDecision& leaf, const CXReloadDecision& opening,
                                 bool wallBodyFromHost);

// Notes, for a reload, the products the other file (model) marks deleted through their owner
// history's audit trail. Linear in the model.
void NoteReloadMarkedDeleted(CXExportBuilder& builder, IFC_File& model);

// A product the reload writes as the host has it stands live in the written file: where the
// other file marks it deleted, it takes the export's owner history.
void WriteLive(CXExportBuilder& builder, const IFC_Root_Hnd& product);
