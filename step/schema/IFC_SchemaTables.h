// The per-entity tables that the schema and entity layers install for the toolkit core at start-up.
#pragma once

#include <cstdint>

#include "step/schema/IFC_EntityDesc.h"
#include "step/schema/IFC_EntityNameIndex.h"

class IFC_File;
struct IFC_Instance;
struct IFC_Param;

// A late-binding factory: builds instance #instanceNumber of one entity from the record's first
// parameter (null for an empty list) on the file being read; null when the schema check fails.
using IFC_Factory = IFC_Instance* (*)(IFC_File& file, std::uint32_t instanceNumber,
                                      const IFC_Param* firstParam);
// Releases what the partial records of an instance own (strings, aggregates, selects); the data
// block itself stays for the caller to free. Needs the data in memory and reordering off.
using IFC_PartialDestroyer = void (*)(IFC_Instance& instance);
// A whole-instance walk over all 187 entity slots (destroy-all or default-construct-all).
using IFC_InstanceWalk = void (*)(IFC_Instance& instance);
// An operation on one partial record in place (default construction or release).
using IFC_PartialRecordOp = void (*)(void* record);

// Everything the core reaches through tables indexed by entity index. Null pointers stand for
// tables that are not installed; the core treats a missing row as "nothing to do" or "no instance".
struct IFC_SchemaTables {
    IFC_EntityDesc* entities;      // 187 descriptors
    IFC_EntityDesc* const* order;  // IFC_EntityOrder, 187 entries and a null
    const IFC_EntityNameIndex* nameIndex;
    const IFC_Factory* factories;            // IFC_FactoryTable, 187 rows (row 186 answers null)
    const IFC_PartialDestroyer* destroyers;  // IFC_PartialDtorTable, 187 rows by leaf index
    IFC_InstanceWalk destroyAllPartials;  // IFC_Instance::DestroyAllPartials (negative leaf index)
    IFC_InstanceWalk initAllPartials;     // IFC_Instance::InitAllPartials (any leaf index)
    // The record of slot 186 (user-defined entities), supplied by the layer that keeps their
    // values: its default construction (one record "UNNAMED" without parameters) and its release.
    IFC_PartialRecordOp userDefinedConstruct;
    IFC_PartialRecordOp userDefinedDestroy;
};

// Installs the tables; later calls replace earlier ones field by field where the new field is
// not null, so the schema layer and the entity layer can each install their own part.
void IFC_InstallSchemaTables(const IFC_SchemaTables& tables);
// The installed tables; every field is null before the first install.
const IFC_SchemaTables& IFC_GetSchemaTables();
