// The one engine that default-constructs, releases and walks the partial records of every entity.
#include "entities/IFC_PartialEngine.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "entities/IFC_FieldConstruction.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_Instance.h"

namespace {

bool IsMeasure(const IFC_AttributeDesc& a) {
    return a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue);
}

bool OwnsValue(const IFC_AttributeDesc& a) {
    return a.kind == IFC_AttrKind::String || a.kind == IFC_AttrKind::Select ||
           a.kind == IFC_AttrKind::Aggregate;
}

template <class T>
T& FieldAt(void* field) {
    return *std::launder(static_cast<T*>(field));
}

void ReleaseField(void*, const IFC_AttributeDesc& a, void* field) {
    if (a.kind == IFC_AttrKind::String) {
        FieldAt<IFC_String>(field).Release();
    } else if (a.kind == IFC_AttrKind::Aggregate) {
        FieldAt<IFC_AnyAggr>(field).Release();
    } else if (IsMeasure(a)) {
        FieldAt<IFC_MeasureValue>(field).Release();
    } else {
        FieldAt<IFC_Select>(field).Release();
    }
}

const IFC_EntityDesc* SchemaEntity(std::uint32_t entity) {
    return entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
}

// One held entity of a walk: schema entities through the engine, slot 186 through the
// user-defined record's own operation when one is installed.
void ConstructHeld(void*, std::uint32_t entity, void* record) {
    if (entity != kUserDefinedEntity) {
        IFC_ConstructPartial(entity, record);
    } else if (IFC_PartialRecordOp construct = IFC_GetSchemaTables().userDefinedConstruct) {
        construct(record);
    }
}

void DestroyHeld(void*, std::uint32_t entity, void* record) {
    if (entity != kUserDefinedEntity) {
        IFC_DestroyPartial(entity, record);
    } else if (IFC_PartialRecordOp destroy = IFC_GetSchemaTables().userDefinedDestroy) {
        destroy(record);
    }
}

// Only open-ended entities keep further parameters; a descriptor that leaves the offset at 0
// without the mark keeps none.
bool KeepsFurtherParameters(const IFC_EntityDesc& desc) {
    return (desc.flags & kEntityOpenEnded) != 0 && desc.extraParamsOffset != kNoExtraParameters;
}

bool HasSingleLeaf(const IFC_InstanceType& type) {
    return type.leaf_ >= 0 && type.leaf_ <= static_cast<std::int32_t>(kUserDefinedEntity);
}

}  // namespace

void IFC_ConstructPartial(std::uint32_t entity, void* record) {
    const IFC_EntityDesc* desc = SchemaEntity(entity);
    if (desc == nullptr || record == nullptr) {
        return;
    }
    auto* bytes = static_cast<unsigned char*>(record);
    for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
        const IFC_AttributeDesc& a = desc->attributes[i];
        IFC_ConstructFieldAt(a, bytes + a.nativeOffset);
    }
    if (KeepsFurtherParameters(*desc)) {
        new (bytes + desc->extraParamsOffset) IFC_String();
    }
}

void IFC_DestroyPartial(std::uint32_t entity, void* record) {
    const IFC_EntityDesc* desc = SchemaEntity(entity);
    if (desc == nullptr || record == nullptr) {
        return;
    }
    // The further parameters follow the last attribute, so they go first.
    if (KeepsFurtherParameters(*desc)) {
        FieldAt<IFC_String>(static_cast<unsigned char*>(record) + desc->extraParamsOffset)
            .Release();
    }
    IFC_ForEachOwnedField(entity, record, &ReleaseField, nullptr);
}

void IFC_ForEachOwnedField(std::uint32_t entity, void* record, IFC_FieldVisitor visit,
                           void* context) {
    const IFC_EntityDesc* desc = SchemaEntity(entity);
    if (desc == nullptr || record == nullptr) {
        return;
    }
    auto* bytes = static_cast<unsigned char*>(record);
    for (std::uint32_t i = desc->attributeCount; i-- > 0;) {
        const IFC_AttributeDesc& a = desc->attributes[i];
        if (OwnsValue(a)) {
            visit(context, a, bytes + a.nativeOffset);
        }
    }
}

void IFC_ForEachHeldPartial(IFC_Instance& instance, IFC_PartialVisitor visit, void* context) {
    if (instance.type_ == nullptr) {
        return;
    }
    for (std::uint32_t entity = 0; entity < kEntityCount; ++entity) {
        if (!instance.type_->HasEntity(entity)) {
            continue;
        }
        if (void* record = instance.GetPartial(entity)) {
            visit(context, entity, record);
        }
    }
}

void IFC_ForEachChainPartial(IFC_Instance& instance, IFC_PartialVisitor visit, void* context) {
    if (instance.type_ == nullptr || !HasSingleLeaf(*instance.type_)) {
        return;
    }
    const std::uint8_t* chain = kLeafChains[instance.type_->leaf_];
    for (std::uint32_t n = 1; n <= chain[0]; ++n) {
        // Every entity of the chain is located, also those that own nothing.
        if (void* record = instance.GetPartial(chain[n])) {
            visit(context, chain[n], record);
        }
    }
}

void IFC_DestroyLeafPartials(IFC_Instance& instance) {
    if (instance.type_ != nullptr && !HasSingleLeaf(*instance.type_)) {
        IFC_DestroyAllPartials(instance);
        return;
    }
    IFC_ForEachChainPartial(instance, &DestroyHeld, nullptr);
}

void IFC_DestroyAllPartials(IFC_Instance& instance) {
    IFC_ForEachHeldPartial(instance, &DestroyHeld, nullptr);
}

void IFC_InitAllPartials(IFC_Instance& instance) {
    IFC_ForEachHeldPartial(instance, &ConstructHeld, nullptr);
}
