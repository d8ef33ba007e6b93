// The DATA-section instance writer: one instance as one record in internal, external or
// user-defined form.
#include <algorithm>
#include <array>
#include <cstring>

#include "step/file/IFC_File.h"
#include "step/file/IFC_PartialStepOps.h"
#include "step/file/IFC_UDRecord.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/write/DigitText.h"

namespace {

// Room a record opening "=NAME(" may take in a leaf's plan; a longer name opens the long way.
constexpr std::size_t kOpeningRoom = 64;

// How an internally mapped leaf is written: the entities in the order they are written
// (supertypes first, each entity once, even when it is reached through several supertypes),
// leaving out those that write nothing (no attributes of their own and no parameters kept),
// and the record openings after the instance number, compact "=NAME(" and spaced " = NAME (". Planned once per leaf for
// the descriptors installed, without allocating; one table for the program, as two files are
// never written at the same time.
struct RecordOpening {
    std::uint32_t length = 0;  // 0 when the name does not fit kOpeningRoom
    std::array<char, kOpeningRoom> text{};

    void Make(const char* before, const char* name, const char* after) {
        const std::size_t beforeLength = std::strlen(before);
        const std::size_t nameLength = std::strlen(name);
        const std::size_t afterLength = std::strlen(after);
        length = 0;
        if (beforeLength + nameLength + afterLength > kOpeningRoom) {
            return;
        }
        char* at = text.data();
        at = std::copy_n(before, beforeLength, at);
        at = std::copy_n(name, nameLength, at);
        at = std::copy_n(after, afterLength, at);
        length = static_cast<std::uint32_t>(at - text.data());
    }
};

struct WritePlan {
    std::array<std::uint8_t, IFC_InstanceType::kSlotCount> entities{};
    std::uint32_t count = 0;
    RecordOpening compact;
    RecordOpening spaced;
};

class WritePlans {
public:
    const WritePlan& Of(const IFC_EntityDesc& leaf) {
        const std::uint32_t slot = leaf.entityIndex;
        if (leaves_[slot] != &leaf) {
            Plan(leaf);
        }
        return plans_[slot];
    }

private:
    void Plan(const IFC_EntityDesc& leaf) {
        std::array<bool, IFC_InstanceType::kSlotCount> seen{};
        WritePlan& plan = plans_[leaf.entityIndex];
        plan.count = 0;
        AddSupertypesFirst(leaf, seen, plan);
        plan.compact.Make("=", leaf.secondName != nullptr ? leaf.secondName : "", "(");
        plan.spaced.Make(" = ", leaf.name != nullptr ? leaf.name : "", " (");
        leaves_[leaf.entityIndex] = &leaf;
    }

    static bool WritesNothing(const IFC_EntityDesc& entity) {
        return entity.attributeCount == 0 && (entity.flags & kEntityOpenEnded) == 0;
    }

    static void AddSupertypesFirst(const IFC_EntityDesc& entity,
                                   std::array<bool, IFC_InstanceType::kSlotCount>& seen,
                                   WritePlan& plan) {
        if (seen[entity.entityIndex]) {
            return;
        }
        seen[entity.entityIndex] = true;
        if (entity.supertypes != nullptr) {
            for (IFC_EntityDesc* const* super = entity.supertypes; *super != nullptr; ++super) {
                AddSupertypesFirst(**super, seen, plan);
            }
        }
        if (!WritesNothing(entity)) {
            plan.entities[plan.count++] = static_cast<std::uint8_t>(entity.entityIndex);
        }
    }

    std::array<const IFC_EntityDesc*, IFC_InstanceType::kSlotCount> leaves_{};
    std::array<WritePlan, IFC_InstanceType::kSlotCount> plans_{};
};

WritePlans& TheWritePlans() {
    static WritePlans plans;
    return plans;
}

// Writes the partial records of the plan's entities that the instance holds, touching its data
// block once for all of them.
void WritePlannedEntities(IFC_Instance& instance, const WritePlan& plan, IFC_File& file) {
    const IFC_WritePartialOp write = IFC_GetPartialStepOps().writePartial;
    if (write == nullptr) {
        return;
    }
    const IFC_InstanceType& type = *instance.type_;
    std::uint8_t* block = instance.GetDataBlock();
    for (std::uint32_t i = 0; i < plan.count; ++i) {
        const std::uint32_t entity = plan.entities[i];
        if (entity < kUserDefinedEntity && type.HasEntity(entity)) {
            write(entity, block + type.offsets_[entity], file, type);
        }
    }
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
    WritePlannedEntities(instance, TheWritePlans().Of(entity), *this);
}

void IFC_File::WriteInstance(IFC_Instance& instance) {
    const IFC_InstanceType& type = *instance.type_;
    // A record without its number, or one of no entity at all ("()"), could not be read back;
    // references to such an instance keep its number.
    if (instance.number_ == 0 || type.partialCount_ == 0) {
        return;
    }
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
        const WritePlan& plan = TheWritePlans().Of(leaf);
        const RecordOpening& opening = IsSpaced() ? plan.spaced : plan.compact;
        if (IsDirectOutput() && opening.length != 0) {
            // "#n=NAME(" as the number and one copy of the leaf's prebuilt opening.
            char* at = DirectRoom(1 + ifc_digits::kUnsigned32Room + kOpeningRoom);
            *at = '#';
            at = ifc_digits::WriteUnsigned32(at + 1, instance.number_);
            std::memcpy(at, opening.text.data(), kOpeningRoom);
            CommitDirect(at + opening.length);
            SetParamWritten(false);
        } else {
            BeginEntity(instance.number_, IsSpaced() ? leaf.name : leaf.secondName);
        }
        WritePlannedEntities(instance, plan, *this);
        SetParamWritten(false);
        Put(");\n", 3);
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
