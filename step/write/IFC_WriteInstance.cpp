// The DATA-section instance writer: one instance as one record in internal, external or
// user-defined form.
#include <array>

#include "step/file/IFC_File.h"
#include "step/file/IFC_PartialStepOps.h"
#include "step/file/IFC_UDRecord.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

// The entities already written of the internally mapped instance being written, so that an
// entity reached twice through several supertypes is written once. An entity counts as written
// when its mark equals the current instance's stamp, so starting an instance costs one
// increment instead of clearing the set. One set for the program: two files are never written
// at the same time.
struct WrittenEntities {
    std::array<std::uint32_t, IFC_InstanceType::kSlotCount> marks{};
    std::uint32_t stamp = 0;

    void StartInstance() noexcept {
        if (++stamp == 0) {  // the stamps went round: no old mark may match a new stamp
            marks.fill(0);
            stamp = 1;
        }
    }
    // Marks the entity and answers whether it had been written before.
    bool Mark(std::uint32_t entity) noexcept {
        if (marks[entity] == stamp) {
            return true;
        }
        marks[entity] = stamp;
        return false;
    }
};

WrittenEntities& WrittenEntitySet() {
    static WrittenEntities written;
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
    if (WrittenEntitySet().Mark(entity.entityIndex)) {
        return;
    }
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
        WrittenEntitySet().StartInstance();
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
