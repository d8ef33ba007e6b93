// The per-entity operations the store reaches through tables that the schema layers install.
#pragma once

#include <cstdint>
#include <cstdio>

#include "step/store/IFC_InstanceType.h"

struct IFC_Instance;

using IFC_InstanceOp = void (*)(IFC_Instance& instance);
using IFC_SwapOp = void (*)(IFC_Instance& instance, std::FILE* stream);
using IFC_ValidateOp = bool (*)(IFC_Instance& instance);

// The store knows no entity by name: besides the construction and destruction walks of the
// schema tables (step/schema/IFC_SchemaTables.h) it reaches the partial records of an instance
// through these tables, indexed by the leaf entity index of the instance's type (0 to 186), and
// through the whole-instance forms for a type without a single leaf. The entity layer fills its
// rows at start-up through IFC_InstanceTablesForInstall. An instance whose swap writer or reader
// is missing is never swapped out; a missing validator counts as valid.
struct IFC_InstanceTables {
    static constexpr std::uint32_t kInverseCount = 53;

    IFC_SwapOp swapWriteTable[IFC_InstanceType::kSlotCount] = {};
    IFC_SwapOp swapWriteComplex = nullptr;
    IFC_SwapOp swapReadTable[IFC_InstanceType::kSlotCount] = {};
    IFC_SwapOp swapReadComplex = nullptr;
    IFC_ValidateOp validateTable[IFC_InstanceType::kSlotCount] = {};
    IFC_ValidateOp validateComplex = nullptr;
    // The entity that owns inverse attribute k, for k = 0 to 52.
    std::uint32_t inverseTargetTable[kInverseCount] = {};
    bool hasInverseTargets = false;
};

// The installed tables, read by the store.
const IFC_InstanceTables& IFC_GetInstanceTables() noexcept;
// The same tables for the layers that fill their rows at start-up.
IFC_InstanceTables& IFC_InstanceTablesForInstall() noexcept;
