// The readers and writers of partial records that the schema layers install for the exchange file.
#pragma once

#include <cstdint>

class IFC_File;
class IFC_WriteFileBase;
struct IFC_InstanceType;
struct IFC_Param;

// Reads entity `entity`'s attributes into its freshly constructed partial record from the
// parameter under `cursor`, advancing the cursor past every parameter taken (null when all were
// taken), and answers the dynamic bytes the record now owns.
using IFC_ParsePartialOp = std::uint32_t (*)(std::uint32_t entity, void* record,
                                             const IFC_Param*& cursor, const IFC_InstanceType& type,
                                             IFC_File& file);
// Writes entity `entity`'s own attributes from its partial record as parameters of the record
// being written.
using IFC_WritePartialOp = void (*)(std::uint32_t entity, const void* record,
                                    IFC_WriteFileBase& writer, const IFC_InstanceType& type);

// The exchange file knows no entity by name: it reaches the schema's attribute readers and
// writers through these operations, which the entity layer installs at start-up. Without them
// no partial is read (its parameters are left over) and none is written.
struct IFC_PartialStepOps {
    IFC_ParsePartialOp parsePartial = nullptr;
    IFC_WritePartialOp writePartial = nullptr;
};

void IFC_InstallPartialStepOps(const IFC_PartialStepOps& ops) noexcept;
const IFC_PartialStepOps& IFC_GetPartialStepOps() noexcept;
