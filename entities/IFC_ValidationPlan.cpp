// The validation plan of every entity, gathered once from the installed descriptors.
#include "entities/IFC_ValidationPlan.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "entities/IFC_DerivedRedeclarations.h"
#include "entities/IFC_InverseTables.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialStepTables.h"

namespace {

// The element record of aggregates whose elements are also checked for their type: any
// non-null address switches the element kinds' type checks on.
constexpr char kTypeCheckMarker = 1;

bool IsMeasure(const IFC_AttributeDesc& a) {
    return a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue);
}

// Attributes whose name, type, bounds or OPTIONAL flag are unconfirmed are not checked, so that
// files that are valid are not reported as wrong.
bool IsConfirmed(const IFC_AttributeDesc& a) {
    return (a.flags & (kAttrInferred | kAttrUnknown)) == 0;
}

bool IsCompoundPlaneAngle(const IFC_AttributeDesc& a) {
    return a.typeName != nullptr && std::strcmp(a.typeName, "IfcCompoundPlaneAngleMeasure") == 0;
}

// The size bounds of an aggregate attribute: no size check for [0:?] and for bounds that are
// expressions; element types are checked for entity and select elements.
IFC_AggrBound AggregateBound(const IFC_AttributeDesc& a) {
    IFC_AggrBound bound;
    const bool open = a.upperBound < 0;
    if ((a.lowerBound == 0 && open) || (a.flags & kAttrUpperBoundAttr) != 0) {
        bound.flags_ = IFC_AggrBound::kNoSizeCheck;
    } else {
        bound.lower_ = static_cast<std::uint32_t>(a.lowerBound);
        bound.upper_ = open ? IFC_AggrBound::kUnbounded : static_cast<std::uint32_t>(a.upperBound);
    }
    if (a.elementKind == IFC_ElementKind::Reference || a.elementKind == IFC_ElementKind::Select) {
        bound.elementRecord_ = &kTypeCheckMarker;
    }
    return bound;
}

// The value check of an attribute and the records it reads.
void PlanValueCheck(const IFC_AttributeDesc& a, xAttributeCheck& check) {
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            check.check = xValueCheckKind::Reference;
            check.entity = static_cast<std::uint32_t>(a.typeIndex);
            break;
        case IFC_AttrKind::Aggregate:
            if (IsCompoundPlaneAngle(a)) {
                check.check = xValueCheckKind::CompoundPlaneAngle;
            } else {
                check.check = xValueCheckKind::Aggregate;
                check.aggregateBound = AggregateBound(a);
                check.entity = static_cast<std::uint32_t>(a.typeIndex);
            }
            break;
        case IFC_AttrKind::String:
            if (a.upperBound > 0) {
                check.check = xValueCheckKind::String;
                check.stringBound.width_ = static_cast<std::uint32_t>(a.upperBound);
                check.stringBound.flags_ =
                    (a.flags & kAttrFixedWidth) != 0 ? IFC_StringBound::kFixedWidth : 0;
            }
            break;
        case IFC_AttrKind::Select:
            if (IsMeasure(a)) {
                check.check = xValueCheckKind::Measure;
            } else if ((check.members = IFC_EntitySelectMembers(a.typeIndex)) != nullptr) {
                check.check = xValueCheckKind::Select;
            }
            break;
        default:
            break;
    }
}

// The quick form of a planned check; Full where only the full check can tell.
xQuickCheck QuickCheck(const xAttributeCheck& check) {
    if ((check.flags & xAttributeCheck::kRedeclared) != 0) {
        return xQuickCheck::Full;
    }
    switch (check.check) {
        case xValueCheckKind::None:
            return xQuickCheck::Present;
        case xValueCheckKind::Reference:
            return check.kind == IFC_AttrKind::Reference ? xQuickCheck::Reference
                                                         : xQuickCheck::Full;
        case xValueCheckKind::Aggregate:
            if (check.kind != IFC_AttrKind::Aggregate) {
                return xQuickCheck::Full;
            }
            switch (check.elementKind) {
                case IFC_ElementKind::Reference:
                    return xQuickCheck::ReferenceAggregate;
                case IFC_ElementKind::Real:
                case IFC_ElementKind::LengthMeasure:
                    return xQuickCheck::RealAggregate;
                case IFC_ElementKind::Integer:
                    return xQuickCheck::IntegerAggregate;
                case IFC_ElementKind::String:
                    return xQuickCheck::StringAggregate;
                default:
                    return xQuickCheck::Full;
            }
        case xValueCheckKind::String:
            return check.kind == IFC_AttrKind::String ? xQuickCheck::StringWidth
                                                      : xQuickCheck::Full;
        case xValueCheckKind::Measure:
            return check.kind == IFC_AttrKind::Select && check.measure ? xQuickCheck::Measure
                                                                       : xQuickCheck::Full;
        case xValueCheckKind::Select:
            return check.kind == IFC_AttrKind::Select && !check.measure ? xQuickCheck::Select
                                                                        : xQuickCheck::Full;
        case xValueCheckKind::CompoundPlaneAngle:
            return xQuickCheck::Full;
    }
    return xQuickCheck::Full;
}

// The inverse rows with cardinality rules that each entity owns, one bit per row.
std::uint64_t RuledInverseRows(std::uint32_t entity) {
    std::uint64_t owned = 0;
    for (std::uint32_t row = 0; row < kInverseRowCount && row < 64; ++row) {
        if (kInverseTargets[row] == entity && row < IFC_InstanceTables::kInverseCount &&
            kInverseRules[row].rules != 0) {
            owned |= std::uint64_t{1} << row;
        }
    }
    return owned;
}

// True when the rules of every row pass for a count of 0 and for a count of 1, as the inverse
// check compares them.
bool PassWithLoneReferrer(std::uint64_t rows) {
    for (; rows != 0; rows &= rows - 1) {
        const IFC_InverseRule& rule = kInverseRules[std::countr_zero(rows)];
        if ((rule.rules & kInverseExactlyOne) != 0) {
            return false;
        }
        if ((rule.rules & kInverseAtLeast) != 0 && static_cast<std::uint32_t>(rule.minimum) != 0) {
            return false;
        }
        if ((rule.rules & kInverseAtMost) != 0 && static_cast<std::uint32_t>(rule.maximum) < 1) {
            return false;
        }
    }
    return true;
}

struct xPlanTables {
    const IFC_EntityDesc* installed = nullptr;
    std::array<xEntityPlan, kEntityCount> plans{};
    std::array<xLeafPlan, kUserDefinedEntity> leaves{};
    std::vector<xAttributeCheck> checks;
    std::vector<std::uint32_t> derivedRows;
    std::vector<xQuickStep> steps;
    std::vector<xInverseStep> inverses;
    xValidationPlans view;

    void Build(const IFC_EntityDesc* descs) {
        installed = descs;
        plans = {};
        checks.clear();
        derivedRows.clear();
        steps.clear();
        inverses.clear();
        std::array<std::uint32_t, kEntityCount> firstCheck{};
        for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
            firstCheck[entity] = static_cast<std::uint32_t>(checks.size());
            const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
            if (desc == nullptr) {
                continue;
            }
            xEntityPlan& plan = plans[entity];
            plan.desc = desc;
            PlanAttributes(*desc);
            plan.checkCount = static_cast<std::uint32_t>(checks.size()) - firstCheck[entity];
            PlanDerivedRows(plan, entity);
            plan.inverseRows = RuledInverseRows(entity);
        }
        for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
            plans[entity].checks = checks.data() + firstCheck[entity];
        }
        std::array<std::uint32_t, kUserDefinedEntity> firstStep{};
        std::array<std::uint32_t, kUserDefinedEntity> firstInverse{};
        for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
            firstStep[entity] = static_cast<std::uint32_t>(steps.size());
            firstInverse[entity] = static_cast<std::uint32_t>(inverses.size());
            PlanLeaf(entity);
        }
        for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
            leaves[entity].steps = steps.data() + firstStep[entity];
            leaves[entity].inverses = inverses.data() + firstInverse[entity];
        }
        view = {plans.data(), leaves.data(), derivedRows.data()};
    }

    void PlanLeaf(std::uint32_t leaf) {
        xLeafPlan& plan = leaves[leaf];
        plan = {};
        const std::uint8_t* chain = kLeafChains[leaf];
        for (std::uint32_t n = 1; n <= chain[0]; ++n) {
            const xEntityPlan& entity = plans[chain[n]];
            if (entity.desc != nullptr && !entity.IsEmpty()) {
                plan.entities[plan.count++] = chain[n];
            }
        }
        plan.quick = true;
        for (std::uint32_t n = 0; n < plan.count; ++n) {
            const xEntityPlan& entity = plans[plan.entities[n]];
            plan.inverse = plan.inverse || entity.inverseRows != 0;
            plan.quick = plan.quick && entity.derivedCount == 0;
            for (std::uint32_t c = 0; c < entity.checkCount; ++c) {
                plan.quick = plan.quick && entity.checks[c].quick != xQuickCheck::Full;
            }
        }
        // Only a quick leaf walks the lists.
        const std::size_t firstStep = steps.size();
        const std::size_t firstInverse = inverses.size();
        for (std::uint32_t n = 0; plan.quick && n < plan.count; ++n) {
            const std::uint32_t entity = plan.entities[n];
            const xEntityPlan& entityPlan = plans[entity];
            for (std::uint32_t c = 0; c < entityPlan.checkCount; ++c) {
                const xAttributeCheck& check = entityPlan.checks[c];
                steps.push_back({&check, entity, check.offset, check.quick,
                                 (check.flags & xAttributeCheck::kRequired) == 0});
            }
            if (entityPlan.inverseRows != 0) {
                inverses.push_back({entityPlan.inverseRows, entity,
                                    PassWithLoneReferrer(entityPlan.inverseRows)});
            }
        }
        plan.stepCount = static_cast<std::uint32_t>(steps.size() - firstStep);
        plan.inverseCount = static_cast<std::uint32_t>(inverses.size() - firstInverse);
    }

    void PlanAttributes(const IFC_EntityDesc& desc) {
        const std::uint32_t base = IFC_InheritedAttributeCount(desc.entityIndex);
        // The attributes of an open-ended entity are not all known, nor whether the known ones
        // may be omitted: their values are checked, their absence is not.
        const bool presenceKnown = (desc.flags & kEntityOpenEnded) == 0;
        for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
            const IFC_AttributeDesc& a = desc.attributes[i];
            if (!IsConfirmed(a)) {
                continue;
            }
            xAttributeCheck check;
            check.offset = a.nativeOffset;
            check.ownIndex = i;
            check.attributeIndex = base + i + 1;
            check.kind = a.kind;
            check.elementKind = a.elementKind;
            check.measure = a.kind == IFC_AttrKind::Select && IsMeasure(a);
            if ((a.flags & kAttrOptional) == 0 && presenceKnown) {
                check.flags |= xAttributeCheck::kRequired;
            }
            if ((a.flags & kAttrRedeclaredDerived) != 0) {
                check.flags |= xAttributeCheck::kRedeclared;
            }
            PlanValueCheck(a, check);
            check.quick = QuickCheck(check);
            if ((check.flags & xAttributeCheck::kRequired) != 0 ||
                check.check != xValueCheckKind::None) {
                checks.push_back(check);
            }
        }
    }

    void PlanDerivedRows(xEntityPlan& plan, std::uint32_t entity) {
        std::uint32_t count = 0;
        const IFC_DerivedRedeclaration* rows = IFC_DerivedRedeclarations(count);
        plan.firstDerived = static_cast<std::uint32_t>(derivedRows.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            if (rows[i].redeclaring == entity &&
                rows[i].check != IFC_DerivedCheckKind::NotChecked) {
                derivedRows.push_back(i);
            }
        }
        plan.derivedCount = static_cast<std::uint32_t>(derivedRows.size()) - plan.firstDerived;
    }
};

xPlanTables& PlanTables() {
    static xPlanTables tables;
    const IFC_EntityDesc* descs = IFC_EntityDescs();
    if (tables.installed != descs) {
        tables.Build(descs);
    }
    return tables;
}

}  // namespace

namespace ifc_validation {

const xValidationPlans* currentPlans = nullptr;
const IFC_EntityDesc* currentPlansFor = nullptr;

const xValidationPlans& RefreshPlans() {
    xPlanTables& tables = PlanTables();
    currentPlans = &tables.view;
    currentPlansFor = tables.installed;
    return *currentPlans;
}

}  // namespace ifc_validation

const IFC_SelectMembers* IFC_EntitySelectMembers(std::int16_t selectType) {
    switch (static_cast<IFC_SelectType>(selectType)) {
        case IFC_SelectType::ActorSelect:
            return &kActorSelectMembers;
        case IFC_SelectType::Axis2Placement:
            return &kAxis2PlacementMembers;
        case IFC_SelectType::BooleanOperand:
            return &kBooleanOperandMembers;
        case IFC_SelectType::CsgSelect:
            return &kCsgSelectMembers;
        case IFC_SelectType::DateTimeSelect:
            return &kDateTimeSelectMembers;
        case IFC_SelectType::MaterialSelect:
            return &kMaterialSelectMembers;
        case IFC_SelectType::ObjectWithPlacementSelect:
            return &kObjectWithPlacementSelectMembers;
        case IFC_SelectType::ReferenceCurveSelect:
            return &kReferenceCurveSelectMembers;
        case IFC_SelectType::ReferencePointSelect:
            return &kReferencePointSelectMembers;
        case IFC_SelectType::Unit:
            return &kUnitMembers;
        default:
            return nullptr;
    }
}

std::uint32_t IFC_InheritedAttributeCount(std::uint32_t entity) {
    const std::uint8_t* chain = kLeafChains[entity];
    std::uint32_t count = 0;
    for (std::uint32_t n = 1; n < chain[0]; ++n) {
        count += IFC_GetEntityDesc(chain[n])->attributeCount;
    }
    return count;
}
