// The DATA-section instance writer: one instance as one record in internal, external or
// user-defined form.
#include <array>

#include "step/file/IFC_File.h"
#include "step/file/IFC_PartialStepOps.h"
#include "step/file/IFC_UDRecord.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

// The entities already written of the internally mapped instance being written, so that an
// entity reached twice through several supertypes is written once. One set for the program:
// two files are never written at the same time.
std::array<std::uint8_t, IFC_InstanceType::kSlotCount>& WrittenEntitySet() {
    static std::array<std::uint8_t, IFC_InstanceType::kSlotCount> written{};
    return written;
}

}  // namespace

void IFC_File::WritePartial(IFC_Instance& instance, const IFC_EntityDesc& entity) {
    const IFC_WritePartialOp write = IFC_GetPartialStepOps().writePartial;
    if (entity.entityIndex >= kUserDefinedEntity || write == nullptr) {
        return;
    }
    if (const void* record = instance.GetPartial(entity.entityIndex)) {
        write(entity.entityIndex, record, *this, *instance.type_);
    }
}

void IFC_File::WriteSupertypesFirst(IFC_Instance& instance, const IFC_EntityDesc& entity) {
    std::uint8_t& written = WrittenEntitySet()[entity.entityIndex];
    if (written != 0) {
        return;
    }
    written = 1;
    if (entity.supertypes != nullptr) {
        for (IFC_EntityDesc* const* super = entity.supertypes; *super != nullptr; ++super) {
            WriteSupertypesFirst(instance, **super);
        }
    }
    WritePartial(instance, entity);
}

void IFC_File::WriteInstance(IFC_Instance& instance) {
    if (instance.number_ == 0) {
        return;  // a record without its number could not be read back
    }
    const IFC_InstanceType& type = *instance.type_;
    if (type.HasEntity(kUserDefinedEntity)) {
        auto* partial =
            static_cast<const IFC_UserDefined_Partial*>(instance.GetPartial(kUserDefinedEntity));
        BeginUserDefinedInstance(instance.number_);
        partial->WriteStep(*this);
        Put(";\n");
        return;
    }
    const bool internal =
        type.partialCount_ == 1 || (ConformanceCode() == kConformanceClass1 && type.leaf_ >= 0);
    if (internal && type.leaf_ >= 0) {
        WrittenEntitySet().fill(0);
        const IFC_EntityDesc& leaf = *IFC_GetEntityDesc(static_cast<std::uint32_t>(type.leaf_));
        BeginEntity(instance.number_, IsSpaced() ? leaf.name : leaf.secondName);
        WriteSupertypesFirst(instance, leaf);
        SetParamWritten(false);
        Put(");\n");
        return;
    }
    BeginExternalInstance(instance.number_);
    bool first = true;
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        if (!type.HasEntity(entity)) {
            continue;
        }
        if (!first) {
            Put(' ');
        }
        first = false;
        const IFC_EntityDesc& desc = *IFC_GetEntityDesc(entity);
        SetParamWritten(false);
        Put(IsSpaced() ? desc.name : desc.secondName);
        Put(IsSpaced() ? " (" : "(");
        WritePartial(instance, desc);
        SetParamWritten(false);
        Put(')');
    }
    SetParamWritten(false);
    Put(");\n");
}
