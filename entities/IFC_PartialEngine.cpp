// The one engine that default-constructs, releases and walks the partial records of every entity.
#include "entities/IFC_PartialEngine.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "entities/IFC_FieldAt.h"
#include "entities/IFC_FieldConstruction.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/schema/IFC_SchemaTables.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

namespace {

bool IsMeasure(const IFC_AttributeDesc& a) {
    return a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue);
}

bool OwnsValue(const IFC_AttributeDesc& a) {
    return a.kind == IFC_AttrKind::String || a.kind == IFC_AttrKind::Select ||
           a.kind == IFC_AttrKind::Aggregate;
}

void ReleaseField(void*, const IFC_AttributeDesc& a, void* field) {
    if (a.kind == IFC_AttrKind::String) {
        IFC_FieldAt<IFC_String>(field).Release();
    } else if (a.kind == IFC_AttrKind::Aggregate) {
        IFC_FieldAt<IFC_AnyAggr>(field).Release();
    } else if (IsMeasure(a)) {
        IFC_FieldAt<IFC_MeasureValue>(field).Release();
    } else {
        IFC_FieldAt<IFC_Select>(field).Release();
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

// One owned value of a leaf's chain: the entity whose partial record holds it, the field's
// offset inside that record, and how it is released.
enum class ReleaseKind : std::uint8_t {
    String,
    Aggregate,
    PlainList,  // an aggregate of references, REAL or INTEGER values
    Measure,
    Select,
    UserDefined
};

// The nodes of lists of references, REAL and INTEGER values: one size, nothing to destroy.
constexpr std::size_t kPlainNodeSize = sizeof(IFC_RefElements::Node);
static_assert(sizeof(IFC_RealElements::Node) == kPlainNodeSize &&
                  sizeof(IFC_IntElements::Node) == kPlainNodeSize,
              "plain list nodes share one size");
static_assert(std::is_trivially_destructible_v<IFC_RefElements::Node> &&
                  std::is_trivially_destructible_v<IFC_RealElements::Node> &&
                  std::is_trivially_destructible_v<IFC_IntElements::Node>,
              "plain list nodes hold nothing to release");

bool HasPlainElements(IFC_ElementKind kind) {
    return kind == IFC_ElementKind::Reference || kind == IFC_ElementKind::Real ||
           kind == IFC_ElementKind::LengthMeasure || kind == IFC_ElementKind::Integer;
}

struct ReleaseStep {
    std::uint32_t entity;
    std::uint32_t offset;
    ReleaseKind kind;
};

ReleaseKind KindOf(const IFC_AttributeDesc& a) {
    if (a.kind == IFC_AttrKind::String) {
        return ReleaseKind::String;
    }
    if (a.kind == IFC_AttrKind::Aggregate) {
        return HasPlainElements(a.elementKind) ? ReleaseKind::PlainList : ReleaseKind::Aggregate;
    }
    return IsMeasure(a) ? ReleaseKind::Measure : ReleaseKind::Select;
}

// The release steps of a leaf in the order of the walk over its chain: root first, within an
// entity the further parameters and then the owned attributes from the last declared one, as
// IFC_DestroyPartial releases them. `blockSteps` are the same steps with their offsets inside
// the data block of the leaf's entry in gBlockTypes, the type they were last worked out for.
struct LeafReleasePlan {
    bool built = false;
    std::vector<ReleaseStep> steps;
    std::vector<ReleaseStep> blockSteps;
};

std::array<LeafReleasePlan, kEntityCount> gReleasePlans;
// By leaf, the type whose data block the leaf's block steps were placed in; null when they are
// not placed. Types are known by address, and a type made after the type registry was freed may
// be given a freed one's: freeing the registry empties the table (which is never destroyed, as
// the registry may be freed at the end of the process).
constinit std::array<const IFC_InstanceType*, kEntityCount> gBlockTypes{};

void ForgetBlockTypes() noexcept { gBlockTypes.fill(nullptr); }

// The plan of a leaf, built when an instance of the leaf is first destroyed; a chain whose
// descriptors are not installed yet is planned again next time.
LeafReleasePlan& PlanOfLeaf(std::uint32_t leaf) {
    LeafReleasePlan& plan = gReleasePlans[leaf];
    if (plan.built) {
        return plan;
    }
    IFC_InstanceTypeRegistry::AddFreedHook(&ForgetBlockTypes);
    plan.steps.clear();
    gBlockTypes[leaf] = nullptr;
    bool complete = true;
    const std::uint8_t* chain = kLeafChains[leaf];
    for (std::uint32_t n = 1; n <= chain[0]; ++n) {
        const std::uint32_t entity = chain[n];
        if (entity == kUserDefinedEntity) {
            plan.steps.push_back({entity, 0, ReleaseKind::UserDefined});
            continue;
        }
        const IFC_EntityDesc* desc = SchemaEntity(entity);
        if (desc == nullptr) {
            complete = false;
            continue;
        }
        if (KeepsFurtherParameters(*desc)) {
            plan.steps.push_back({entity, desc->extraParamsOffset, ReleaseKind::String});
        }
        for (std::uint32_t i = desc->attributeCount; i-- > 0;) {
            const IFC_AttributeDesc& a = desc->attributes[i];
            if (OwnsValue(a)) {
                plan.steps.push_back({entity, a.nativeOffset, KindOf(a)});
            }
        }
    }
    plan.built = complete;
    return plan;
}

// The steps of a built plan placed in the data block of `type`: the steps of entities the type
// does not hold are left out.
const std::vector<ReleaseStep>& BlockSteps(std::uint32_t leaf, const IFC_InstanceType& type) {
    LeafReleasePlan& plan = gReleasePlans[leaf];
    if (gBlockTypes[leaf] != &type) {
        plan.blockSteps.clear();
        for (const ReleaseStep& step : plan.steps) {
            if (type.HasEntity(step.entity)) {
                plan.blockSteps.push_back(
                    {step.entity, type.offsets_[step.entity] + step.offset, step.kind});
            }
        }
        gBlockTypes[leaf] = plan.built ? &type : nullptr;
    }
    return plan.blockSteps;
}

// Releases the field at `field`; the user-defined record is released as a whole from its start.
[[gnu::always_inline]] inline void Release(ReleaseKind kind, unsigned char* field) {
    switch (kind) {
        case ReleaseKind::String:
            IFC_FieldAt<IFC_String>(field).Release();
            break;
        case ReleaseKind::Aggregate:
            IFC_FieldAt<IFC_AnyAggr>(field).Release();
            break;
        case ReleaseKind::PlainList:
            IFC_FieldAt<IFC_AnyAggr>(field).ReleasePlainNodes(kPlainNodeSize);
            break;
        case ReleaseKind::Measure:
            IFC_FieldAt<IFC_MeasureValue>(field).Release();
            break;
        case ReleaseKind::Select:
            IFC_FieldAt<IFC_Select>(field).Release();
            break;
        case ReleaseKind::UserDefined:
            if (IFC_PartialRecordOp destroy = IFC_GetSchemaTables().userDefinedDestroy) {
                destroy(field);
            }
            break;
    }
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
        IFC_FieldAt<IFC_String>(static_cast<unsigned char*>(record) + desc->extraParamsOffset)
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
    const IFC_InstanceType& type = *instance.type_;
    if (type.ListsHeld()) {
        for (std::uint32_t k = 0; k < type.partialCount_; ++k) {
            const std::uint32_t entity = type.held_[k];
            if (void* record = instance.GetPartial(entity)) visit(context, entity, record);
        }
        return;
    }
    // The walk ends with the last entity the type holds.
    std::uint32_t left = instance.type_->partialCount_;
    for (std::uint32_t entity = 0; entity < kEntityCount && left != 0; ++entity) {
        if (!instance.type_->HasEntity(entity)) {
            continue;
        }
        --left;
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

namespace {

// IFC_DestroyLeafPartials for an instance that is not settled, or whose leaf's plan is not yet
// built or placed for its type.
[[gnu::noinline]] void DestroyThroughPlan(IFC_Instance& instance, LeafReleasePlan& plan) {
    const IFC_InstanceType* type = instance.type_;
    const auto leaf = static_cast<std::uint32_t>(type->leaf_);
    PlanOfLeaf(leaf);
    if (plan.built) {
        BlockSteps(leaf, *type);
    }
    // A settled instance whose leaf owns nothing is left as it is: its block is not read.
    const bool settled = IFC_IsSettled(instance);
    if (settled && plan.steps.empty()) {
        return;
    }
    // The leaf is held, so the walk over the chain locates at least one record: the instance is
    // used once, as that walk would use it, and its fields are then released through the plan.
    // A settled instance is not moved by that use, and its block is read in place.
    std::uint8_t* data = settled ? instance.data_ : instance.GetDataBlock();
    if (data == nullptr) {
        return;
    }
    if (plan.built) {
        for (const ReleaseStep& step : BlockSteps(leaf, *type)) {
            Release(step.kind, data + step.offset);
        }
        return;
    }
    for (const ReleaseStep& step : plan.steps) {
        if (type->HasEntity(step.entity)) {
            Release(step.kind, data + type->offsets_[step.entity] + step.offset);
        }
    }
}

}  // namespace

void IFC_DestroyLeafPartials(IFC_Instance& instance) {
    const IFC_InstanceType* type = instance.type_;
    if (type == nullptr) {
        return;
    }
    if (!HasSingleLeaf(*type)) {
        IFC_DestroyAllPartials(instance);
        return;
    }
    const auto leaf = static_cast<std::uint32_t>(type->leaf_);
    LeafReleasePlan& plan = gReleasePlans[leaf];
    // The common case: a settled instance of a type the leaf's built plan is placed for.
    if (gBlockTypes[leaf] != type || !IFC_IsSettled(instance) || instance.data_ == nullptr) {
        DestroyThroughPlan(instance, plan);
        return;
    }
    std::uint8_t* data = instance.data_;
    const ReleaseStep* step = plan.blockSteps.data();
    const ReleaseStep* end = step + plan.blockSteps.size();
    // Points, loops, faces and polylines own one plain list and nothing else.
    if (end - step == 1 && step->kind == ReleaseKind::PlainList) {
        IFC_FieldAt<IFC_AnyAggr>(data + step->offset).ReleasePlainNodes(kPlainNodeSize);
        return;
    }
    for (; step != end; ++step) {
        Release(step->kind, data + step->offset);
    }
}

void IFC_DestroyAllPartials(IFC_Instance& instance) {
    IFC_ForEachHeldPartial(instance, &DestroyHeld, nullptr);
}

void IFC_InitAllPartials(IFC_Instance& instance) {
    IFC_ForEachHeldPartial(instance, &ConstructHeld, nullptr);
}
