// The DATA-section instance writer: one instance as one record in internal, external or
// user-defined form.
#include <array>

#include "step/file/IFC_File.h"
#include "step/file/IFC_PartialStepOps.h"
#include "step/file/IFC_UDRecord.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

// The entities of an internally mapped leaf in the order they are written: supertypes first,
// each entity once, even when it is reached through several supertypes. Planned once per leaf
// for the descriptors installed, without allocating; one table for the program, as two files
// are never written at the same time.
class WritePlans {
public:
    using Slots = std::array<std::uint8_t, IFC_InstanceType::kSlotCount>;

    // The entity indexes of the leaf's plan and their count.
    const Slots& Of(const IFC_EntityDesc& leaf, std::uint32_t& count) {
        const std::uint32_t slot = leaf.entityIndex;
        if (leaves_[slot] != &leaf) {
            Plan(leaf);
        }
        count = counts_[slot];
        return plans_[slot];
    }

private:
    void Plan(const IFC_EntityDesc& leaf) {
        std::array<bool, IFC_InstanceType::kSlotCount> seen{};
        std::uint32_t count = 0;
        AddSupertypesFirst(leaf, seen, plans_[leaf.entityIndex], count);
        counts_[leaf.entityIndex] = static_cast<std::uint8_t>(count);
        leaves_[leaf.entityIndex] = &leaf;
    }

    static void AddSupertypesFirst(const IFC_EntityDesc& entity,
                                   std::array<bool, IFC_InstanceType::kSlotCount>& seen,
                                   Slots& plan, std::uint32_t& count) {
        if (seen[entity.entityIndex]) {
            return;
        }
        seen[entity.entityIndex] = true;
        if (entity.supertypes != nullptr) {
            for (IFC_EntityDesc* const* super = entity.supertypes; *super != nullptr; ++super) {
                AddSupertypesFirst(**super, seen, plan, count);
            }
        }
        plan[count++] = static_cast<std::uint8_t>(entity.entityIndex);
    }

    std::array<const IFC_EntityDesc*, IFC_InstanceType::kSlotCount> leaves_{};
    std::array<Slots, IFC_InstanceType::kSlotCount> plans_{};
    Slots counts_{};
};

WritePlans& TheWritePlans() {
    static WritePlans plans;
    return plans;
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
    std::uint32_t count = 0;
    const WritePlans::Slots& plan = TheWritePlans().Of(entity, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        WritePartial(instance, *IFC_GetEntityDesc(plan[i]));
    }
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
