// The one creation engine behind every creator: a new instance of one leaf entity from values.
#include "entities/IFC_Creation.h"

#include <cstring>
#include <new>

#include "entities/IFC_FieldAt.h"
#include "entities/IFC_InverseTables.h"
#include "entities/IFC_PartialEngine.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceTypeRegistry.h"
#include "step/store/xIF.h"
#include "step/values/IFC_AggrElements.h"

namespace {

bool IsMeasure(const IFC_AttributeDesc& a) {
    return a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue);
}

// Shares or copies one argument into its freshly constructed, unset field and answers the
// dynamic bytes the field now accounts for.
std::uint32_t FillField(const IFC_AttributeDesc& a, unsigned char* field, const void* arg) {
    switch (a.kind) {
        case IFC_AttrKind::Reference: {
            IFC_Instance* instance = static_cast<const IFC_Hnd*>(arg)->Instance();
            std::memcpy(field, &instance, sizeof instance);
            return 0;
        }
        case IFC_AttrKind::String: {
            IFC_String& s = IFC_FieldAt<IFC_String>(field);
            s.Assign(*static_cast<const IFC_String*>(arg));
            return s.IsSet() ? s.Length() + 2 : 0;
        }
        case IFC_AttrKind::Select:
            if (IsMeasure(a)) {
                IFC_MeasureValue& m = IFC_FieldAt<IFC_MeasureValue>(field);
                m = *static_cast<const IFC_MeasureValue*>(arg);
                return m.ByteSize();
            } else {
                IFC_Select& s = IFC_FieldAt<IFC_Select>(field);
                s = *static_cast<const IFC_Select*>(arg);
                return s.ByteSize();
            }
        case IFC_AttrKind::Aggregate: {
            IFC_AnyAggr& list = IFC_FieldAt<IFC_AnyAggr>(field);
            list.Assign(*static_cast<const IFC_AnyAggr*>(arg));
            return list.ByteSize();
        }
        case IFC_AttrKind::Real:
            std::memcpy(field, arg, sizeof(double));
            return 0;
        case IFC_AttrKind::Number:
            std::memcpy(field, arg, sizeof(IFC_Number));
            return 0;
        case IFC_AttrKind::Enumeration:
        case IFC_AttrKind::Integer:
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            std::memcpy(field, arg, sizeof(std::uint32_t));
            return 0;
    }
    return 0;
}

// Gives every instance that a forward attribute of `entity` refers to (each element of such a
// list) a back-reference to `record`.
void LinkInverses(xIF& file, IFC_Instance& record, std::uint32_t entity, const IFC_EntityDesc& desc,
                  unsigned char* partial) {
    const IFC_InversePairRange pairs = IFC_ForwardPairsOf(entity);
    for (const IFC_InversePair* pair = pairs.first; pair != pairs.last; ++pair) {
        const IFC_InversePair& row = *pair;
        const IFC_AttributeDesc& a = desc.attributes[row.position];
        unsigned char* field = partial + a.nativeOffset;
        if (a.kind == IFC_AttrKind::Reference) {
            IFC_Instance* target = nullptr;
            std::memcpy(&target, field, sizeof target);
            file.MoveBackReference(nullptr, target, record, row.row, row.owner, row.source);
        } else if (a.kind == IFC_AttrKind::Aggregate) {
            for (const IFC_AggrNode* node = IFC_FieldAt<IFC_AnyAggr>(field).First(); node != nullptr;
                 node = node->next_) {
                file.MoveBackReference(nullptr, IFC_RefElements::ValueOf(*node).Instance(), record,
                                       row.row, row.owner, row.source);
            }
        }
    }
}

}  // namespace

IFC_Instance* IFC_CreateInstance(xIF& file, std::uint32_t leaf, const void* const* args) {
    const IFC_InstanceType* type = IFC_InstanceTypeRegistry::ForLeaf(leaf);
    if (type == nullptr || leaf >= kUserDefinedEntity) {
        return nullptr;
    }
    IFC_Instance* record = file.NewInstance(type, file.NextNumber(), 0);
    file.SetCurrentInstance(record);
    std::uint32_t dynamicBytes = 0;
    {
        IFC_ReorderSuspension suspension(file);
        const std::uint8_t* chain = kLeafChains[leaf];
        std::uint32_t next = 0;
        for (std::uint32_t n = 1; n <= chain[0]; ++n) {
            const std::uint32_t entity = chain[n];
            auto* partial = static_cast<unsigned char*>(record->GetPartial(entity));
            const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
            if (partial == nullptr || desc == nullptr) {
                continue;
            }
            IFC_ConstructPartial(entity, partial);
            for (std::uint32_t i = 0; i < desc->attributeCount; ++i, ++next) {
                const IFC_AttributeDesc& a = desc->attributes[i];
                if (args != nullptr && args[next] != nullptr) {
                    dynamicBytes += FillField(a, partial + a.nativeOffset, args[next]);
                }
            }
            LinkInverses(file, *record, entity, *desc, partial);
        }
    }
    record->SetFootprint(type->dataSize_ + dynamicBytes);
    file.AppendInstance(*record);
    return record;
}
