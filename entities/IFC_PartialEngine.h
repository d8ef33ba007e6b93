// The one engine that default-constructs, releases and walks the partial records of every entity.
#pragma once

#include <cstdint>

struct IFC_Instance;
struct IFC_AttributeDesc;

// Constructs entity `entity`'s partial record at `record` with every attribute unset: null
// references, strings and selects, enumeration 0, INTEGER 0x7FFFFFFF, BOOLEAN and LOGICAL
// 0xFFFFFFFF, REAL bit pattern 0x7FEFFFFFFFFFFFFF, NUMBER type word 2 (value bytes untouched)
// and aggregates of their class without a body; an open-ended entity keeps no further
// parameters. Bytes outside the fields are not written, an entity without attributes writes
// nothing, and nothing is allocated. The user-defined slot and indices past it write nothing.
void IFC_ConstructPartial(std::uint32_t entity, void* record);

// Releases what entity `entity`'s partial record owns, the further parameters of an open-ended
// entity first and then the attributes from the last declared one: strings and selects become
// null (a shared block or cell loses one share, an unshared one is freed), aggregates lose
// their body. Other fields and the record's memory stay.
void IFC_DestroyPartial(std::uint32_t entity, void* record);

// The destroyer of an instance with a single leaf: releases the partial records of the leaf's
// supertype chain, root first, each reached through its locator (the user-defined leaf through
// the installed user-defined release). An instance whose type has no single leaf is handed to
// IFC_DestroyAllPartials.
void IFC_DestroyLeafPartials(IFC_Instance& instance);

// Releases the partial records of every entity the instance's type holds, in ascending entity
// index (slot 186 through the installed user-defined release). Needs the data in memory and the
// owner's reordering off.
void IFC_DestroyAllPartials(IFC_Instance& instance);

// Default-constructs the partial record of every entity the instance's type holds, in ascending
// entity index, whatever the records held before (slot 186 through the installed user-defined
// default construction).
void IFC_InitAllPartials(IFC_Instance& instance);

// The walks the operations above are made of. A visitor gets the caller's context first.
using IFC_PartialVisitor = void (*)(void* context, std::uint32_t entity, void* record);
using IFC_FieldVisitor = void (*)(void* context, const IFC_AttributeDesc& attribute, void* field);

// Visits every entity the instance's type holds, 0 to 186 ascending, with the record its
// locator answers; a type without entities visits nothing.
void IFC_ForEachHeldPartial(IFC_Instance& instance, IFC_PartialVisitor visit, void* context);
// Visits the supertype chain of the instance's leaf, root first, with the located records;
// nothing for a type without a single leaf.
void IFC_ForEachChainPartial(IFC_Instance& instance, IFC_PartialVisitor visit, void* context);
// Visits the fields of a schema entity's record that own heap values (strings, selects,
// aggregates), last declared first: the order in which they are released.
void IFC_ForEachOwnedField(std::uint32_t entity, void* record, IFC_FieldVisitor visit,
                           void* context);
