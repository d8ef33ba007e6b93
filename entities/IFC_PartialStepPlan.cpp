// The reading plan of a leaf entity: every field of its chain's partial records in file order.
#include "entities/IFC_PartialStepPlan.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialStep.h"
#include "entities/IFC_PartialStepFields.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

using namespace ifc_fields;

namespace {

// The plans of the descriptors they were made from; a leaf's entry is made once, null when the
// leaf is read through the partial engine.
struct xReadPlans {
    const IFC_EntityDesc* installed = nullptr;
    std::array<std::unique_ptr<xLeafReadPlan>, kEntityCount> plans;
    std::array<bool, kEntityCount> made{};
};

xReadPlans& Plans() {
    static xReadPlans plans;
    return plans;
}

xFieldOpKind OpKindOf(const IFC_AttributeDesc& a) {
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            return xFieldOpKind::Reference;
        case IFC_AttrKind::Real:
            return xFieldOpKind::Real;
        case IFC_AttrKind::String:
            return xFieldOpKind::String;
        case IFC_AttrKind::Select:
            return IsMeasure(a) ? xFieldOpKind::Measure : xFieldOpKind::Other;
        case IFC_AttrKind::Enumeration:
            return xFieldOpKind::Enumeration;
        case IFC_AttrKind::Boolean:
            return xFieldOpKind::Boolean;
        case IFC_AttrKind::Logical:
            return xFieldOpKind::Logical;
        case IFC_AttrKind::Aggregate:
            switch (a.elementKind) {
                case IFC_ElementKind::Reference:
                    return xFieldOpKind::RefList;
                case IFC_ElementKind::Real:
                case IFC_ElementKind::LengthMeasure:
                    return xFieldOpKind::RealList;
                case IFC_ElementKind::Integer:
                    return xFieldOpKind::IntList;
                default:
                    return xFieldOpKind::Other;
            }
        default:
            return xFieldOpKind::Other;
    }
}

void PlanLinks(xLeafReadPlan& plan, const IFC_EntityDesc& desc, std::uint32_t entity,
               std::uint32_t recordOffset) {
    const IFC_InversePair* last = kInversePairs + kInversePairStart[entity + 1];
    for (const IFC_InversePair* pair = kInversePairs + kInversePairStart[entity]; pair != last;
         ++pair) {
        const IFC_AttributeDesc& a = desc.attributes[pair->position];
        const bool list =
            a.kind == IFC_AttrKind::Aggregate && a.elementKind == IFC_ElementKind::Reference;
        if (a.kind == IFC_AttrKind::Reference || list) {
            plan.links.push_back(
                xLinkOp{*pair, recordOffset + a.nativeOffset, static_cast<std::uint8_t>(list)});
        }
    }
}

// Null when some entity of the chain has no descriptor or keeps further parameters.
std::unique_ptr<xLeafReadPlan> MakePlan(std::uint32_t leaf, const IFC_InstanceType& type) {
    auto plan = std::make_unique<xLeafReadPlan>();
    plan->type = &type;
    const std::uint8_t* chain = kLeafChains[leaf];
    for (std::uint32_t n = 1; n <= chain[0]; ++n) {
        const std::uint32_t entity = chain[n];
        const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
        if (desc == nullptr || desc->extraParamsOffset != kNoExtraParameters ||
            !type.HasEntity(entity)) {
            return nullptr;
        }
        if (desc->attributeCount == 0) {
            continue;
        }
        const std::uint32_t recordOffset = type.offsets_[entity];
        xPartialOps& partial = plan->partials[plan->partialCount++];
        partial.firstField = static_cast<std::uint32_t>(plan->fields.size());
        partial.fieldCount = desc->attributeCount;
        for (std::uint32_t i = 0; i < desc->attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc->attributes[i];
            const bool derived =
                (a.flags & kAttrRedeclaredDerived) != 0 && IFC_IsRedeclaredDerived(entity, i, type);
            plan->fields.push_back(xFieldOp{&a, recordOffset + a.nativeOffset,
                                            derived ? xFieldOpKind::Derived : OpKindOf(a)});
        }
        partial.firstLink = static_cast<std::uint32_t>(plan->links.size());
        PlanLinks(*plan, *desc, entity, recordOffset);
        partial.linkCount = static_cast<std::uint32_t>(plan->links.size()) - partial.firstLink;
    }
    return plan;
}

// The plans know their types by address, and a type made once the registry has been freed may
// be given a freed type's address: freeing the registry sends every lookup to the making of
// plans, which then starts afresh. Only the never-destroyed lookup table is touched, as the
// registry may be freed at the end of the process.
void DropReadPlans() noexcept {
    ifc_plans::plansFor = nullptr;
    std::fill(std::begin(ifc_plans::readPlans), std::end(ifc_plans::readPlans), nullptr);
}

}  // namespace

const xLeafReadPlan* IFC_MakeLeafReadPlan(std::uint32_t leaf, const IFC_InstanceType& type) {
    const IFC_EntityDesc* installed = ifc_schema::installedEntities;
    if (leaf >= kUserDefinedEntity || installed == nullptr) {
        return nullptr;
    }
    xReadPlans& plans = Plans();
    if (plans.installed != installed || ifc_plans::plansFor != installed) {
        IFC_InstanceTypeRegistry::AddFreedHook(&DropReadPlans);
        plans = xReadPlans{};
        plans.installed = installed;
        std::fill(std::begin(ifc_plans::readPlans), std::end(ifc_plans::readPlans), nullptr);
        ifc_plans::plansFor = installed;
    }
    if (!plans.made[leaf] || (plans.plans[leaf] != nullptr && plans.plans[leaf]->type != &type)) {
        plans.plans[leaf] = MakePlan(leaf, type);
        plans.made[leaf] = true;
        ifc_plans::readPlans[leaf] = plans.plans[leaf].get();
    }
    return plans.plans[leaf].get();
}
