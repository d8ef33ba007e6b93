// The reading plan of a leaf entity: every field of its chain's partial records in file order.
#include "entities/IFC_PartialStepPlan.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <new>

#include "entities/IFC_FieldConstruction.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialStep.h"
#include "entities/IFC_PartialStepFields.h"
#include "step/file/IFC_File.h"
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

// A fresh list field of a reference, REAL or INTEGER aggregate, read from `p`.
std::uint32_t ReadPlainList(const IFC_AttributeDesc& a, unsigned char* field, const IFC_Param& p,
                            IFC_File& file) {
    kAggregateMakers[a.aggregateClass](field);
    return IFC_ParsePlainList(FieldAt<IFC_AnyAggr>(field), a.elementKind, p, file);
}

// Constructs and reads one field; answers the dynamic bytes it owns then.
inline std::uint32_t ReadField(const xFieldOp& op, unsigned char* field, const IFC_Param& p,
                               IFC_File& file) {
    switch (op.kind) {
        case xFieldOpKind::Reference:
            if (p.kind == IFC_ParamKind::Reference) {
                new (field) IFC_Hnd(file.GetReferencedInstance(p.value.instanceNumber));
                return 0;
            }
            break;
        case xFieldOpKind::Real:
            if (p.kind == IFC_ParamKind::Real) {
                StoreWord(field, p.value.real);
                return 0;
            }
            break;
        case xFieldOpKind::RefList:
        case xFieldOpKind::RealList:
        case xFieldOpKind::IntList:
            return ReadPlainList(*op.attribute, field, p, file);
        case xFieldOpKind::Derived:
            IFC_ConstructFieldAt(*op.attribute, field);
            if (p.kind != IFC_ParamKind::Omitted) {
                file.ExpectDerivedMarker(&p);
            }
            return 0;
        case xFieldOpKind::Other:
            break;
    }
    IFC_ConstructFieldAt(*op.attribute, field);
    return IFC_ParsePartialField(*op.attribute, field, p, file);
}

void Link(xIF& file, IFC_Instance& referrer, IFC_Instance* target, const IFC_InversePair& p) {
    if (target != nullptr) {
        file.MoveBackReference(nullptr, target, referrer, p.row, p.owner, p.source);
    }
}

// Registers the back-references of one read partial record, in the order of its pairs.
void LinkPartial(const xLinkOp* op, const xLinkOp* end, const std::uint8_t* block, IFC_File& file) {
    IFC_Instance* referrer = file.CurrentInstance();
    if (referrer == nullptr) {
        return;
    }
    for (; op != end; ++op) {
        const std::uint8_t* field = block + op->offset;
        if (op->list == 0) {
            Link(file, *referrer, FieldAt<IFC_Hnd>(field).Instance(), op->pair);
            continue;
        }
        for (const IFC_AggrNode* node = FieldAt<IFC_AnyAggr>(field).First(); node != nullptr;
             node = node->next_) {
            Link(file, *referrer, IFC_RefElements::ValueOf(*node).Instance(), op->pair);
        }
    }
}

// The list ended before the partial record's field `op`: it and the rest stay unset.
void LeaveUnset(const xFieldOp* op, const xFieldOp* end, std::uint8_t* block, IFC_File& file) {
    for (; op != end; ++op) {
        IFC_ConstructFieldAt(*op->attribute, block + op->offset);
    }
    file.ReportMissingAttribute();
}

}  // namespace

const xLeafReadPlan* IFC_MakeLeafReadPlan(std::uint32_t leaf, const IFC_InstanceType& type) {
    const IFC_EntityDesc* installed = ifc_schema::installedEntities;
    if (leaf >= kUserDefinedEntity || installed == nullptr) {
        return nullptr;
    }
    xReadPlans& plans = Plans();
    if (plans.installed != installed) {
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

std::uint32_t IFC_ReadByPlan(const xLeafReadPlan& plan, IFC_Instance& instance,
                             const IFC_Param*& cursor, IFC_File& file) {
    std::uint32_t dynamicBytes = 0;
    std::uint8_t* block = instance.data_;
    const IFC_Param* p = cursor;
    const xPartialOps* partial = plan.partials;
    const xPartialOps* lastPartial = partial + plan.partialCount;
    for (; partial != lastPartial; ++partial) {
        const xFieldOp* op = plan.fields.data() + partial->firstField;
        const xFieldOp* end = op + partial->fieldCount;
        std::uint32_t partialBytes = 0;
        for (; op != end; ++op) {
            if (p == nullptr) {
                break;
            }
            partialBytes += ReadField(*op, block + op->offset, *p, file);
            p = p->next;
            file.NextAttribute();
        }
        if (op != end) {
            // A record cut short accounts for no dynamic bytes and links nothing.
            LeaveUnset(op, end, block, file);
            continue;
        }
        dynamicBytes += partialBytes;
        if (partial->linkCount != 0) {
            const xLinkOp* links = plan.links.data() + partial->firstLink;
            LinkPartial(links, links + partial->linkCount, block, file);
        }
    }
    cursor = p;
    return dynamicBytes;
}
