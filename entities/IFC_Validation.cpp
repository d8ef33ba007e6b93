// The one engine that validates instances against the attribute descriptions of their entities.
#include "entities/IFC_Validation.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "entities/IFC_DerivedRedeclarations.h"
#include "entities/IFC_FieldAt.h"
#include "entities/IFC_InverseAccess.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "entities/IFC_ValidationPlan.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_BoundValidators.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_InstanceList.h"
#include "step/store/IFC_StringBound.h"
#include "step/store/IFC_ValidationContext.h"

namespace {

constexpr std::uint32_t kUnsetInteger = 0x7FFFFFFFu;
constexpr std::uint32_t kUnsetCode = 0xFFFFFFFFu;

template <class T>
T WordAt(const unsigned char* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

// Inlined into the quick pass, where a required value's presence is the most common check.
[[gnu::always_inline]] inline bool IsSet(const xAttributeCheck& check,
                                         const unsigned char* field) {
    switch (check.kind) {
        case IFC_AttrKind::Reference:
            return IFC_FieldAt<IFC_Hnd>(field).IsLive();
        case IFC_AttrKind::String:
            return IFC_FieldAt<IFC_String>(field).IsSet();
        case IFC_AttrKind::Select:
            return check.measure ? IFC_FieldAt<IFC_MeasureValue>(field).IsSet()
                                 : IFC_FieldAt<IFC_Select>(field).IsSet();
        case IFC_AttrKind::Enumeration:
            return WordAt<std::uint32_t>(field) != 0;
        case IFC_AttrKind::Integer:
            return WordAt<std::uint32_t>(field) != kUnsetInteger;
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            return WordAt<std::uint32_t>(field) != kUnsetCode;
        case IFC_AttrKind::Real:
            // A value that is not finite is written "$", as an unset one is.
            return IFC_Real::IsWritable(WordAt<double>(field));
        case IFC_AttrKind::Number:
            return IFC_FieldAt<IFC_Number>(field).IsWritable();
        case IFC_AttrKind::Aggregate:
            return IFC_FieldAt<IFC_AnyAggr>(field).IsSet();
    }
    return true;
}

// True when the instance holds a subtype that redeclares this attribute as derived; the
// subtype's validator then checks the derived value instead.
bool IsRedeclaredHere(const IFC_Instance& instance, std::uint32_t entity, std::uint32_t attribute) {
    std::uint32_t count = 0;
    const IFC_DerivedRedeclaration* rows = IFC_DerivedRedeclarations(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (rows[i].owner == entity && rows[i].attribute == attribute &&
            instance.HasEntity(rows[i].redeclaring)) {
            return true;
        }
    }
    return false;
}

bool CheckReference(IFC_ValidationContext& context, const IFC_Hnd& value, std::uint32_t entity) {
    if (value.Instance()->HasEntity(entity)) {
        return true;
    }
    const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
    context.ReportWrongType(desc != nullptr ? desc->name : "", value.Instance()->number_);
    return false;
}

bool FitsSize(const IFC_AggrBound& bound, std::uint32_t count) {
    if ((bound.flags_ & IFC_AggrBound::kNoSizeCheck) != 0) {
        return true;
    }
    if ((bound.flags_ & IFC_AggrBound::kExactSize) != 0) {
        return count == bound.lower_;
    }
    return count >= bound.lower_ &&
           (bound.upper_ == IFC_AggrBound::kUnbounded || count <= bound.upper_);
}

template <class Kind, class Pass>
bool EveryElement(const IFC_AnyAggr& value, Pass pass) {
    for (const IFC_AggrNode* node = value.First(); node != nullptr; node = node->next_) {
        if (!pass(Kind::ValueOf(*node))) {
            return false;
        }
    }
    return true;
}

// True when every element passes the element check of the attribute's element kind without a
// message: set, and for references an instance of the element entity. Kinds whose check needs
// more (selects) answer false and go the aggregate's own way.
bool ElementsPass(const xAttributeCheck& check, const IFC_AnyAggr& value) {
    switch (check.elementKind) {
        case IFC_ElementKind::Reference: {
            const std::uint32_t entity = check.entity;
            return EveryElement<IFC_RefElements>(value, [entity](const IFC_Hnd& element) {
                return element.IsLive() && element.Instance()->HasEntity(entity);
            });
        }
        case IFC_ElementKind::Real:
        case IFC_ElementKind::LengthMeasure:
            return EveryElement<IFC_RealElements>(
                value, [](const IFC_Real& e) { return e.IsWritable(); });
        case IFC_ElementKind::Integer:
            return EveryElement<IFC_IntElements>(value, [](const IFC_Int& e) { return e.IsSet(); });
        case IFC_ElementKind::String:
            return EveryElement<IFC_StringElements>(value,
                                                    [](const IFC_String& e) { return e.IsSet(); });
        default:
            return false;
    }
}

// Aggregate bodies and their nodes come from the value pool in the order they were made, and
// validation goes from the newest instance to the oldest, so the values it reaches next lie
// below the current body in memory; asking for them this far ahead keeps the element loops from
// waiting on each one. An address outside the pool is only a wasted request.
constexpr std::uintptr_t kValuesAhead = 2048;
constexpr std::uintptr_t kCacheLine = 64;

void PrefetchOlderValues(const IFC_AnyAggr& value) {
    const std::uintptr_t ahead =
        reinterpret_cast<std::uintptr_t>(value.SharedBody()) - kValuesAhead;
    __builtin_prefetch(reinterpret_cast<const void*>(ahead));
    __builtin_prefetch(reinterpret_cast<const void*>(ahead - kCacheLine));
}

// An aggregate that fits its bounds with elements that all pass is valid without a message;
// any other goes through the aggregate's own check, which reports every finding.
bool CheckAggregate(IFC_ValidationContext& context, const xAttributeCheck& check,
                    const IFC_AnyAggr& value) {
    PrefetchOlderValues(value);
    if (FitsSize(check.aggregateBound, value.Count()) && ElementsPass(check, value)) {
        return true;
    }
    context.bound_ = &check.aggregateBound;
    const bool result = value.Validate(context);
    context.bound_ = nullptr;
    return result;
}

// The quick look at an aggregate attribute whose elements are of kind `Kind`: unset, it passes
// when optional; set, when it fits its bounds and every element passes.
template <class Kind, class Pass>
bool AggregatePassesQuickly(const xAttributeCheck& check, const unsigned char* field, bool optional,
                            Pass pass) {
    const IFC_AnyAggr& value = IFC_FieldAt<IFC_AnyAggr>(field);
    if (!value.IsSet()) {
        return optional;
    }
    PrefetchOlderValues(value);
    return FitsSize(check.aggregateBound, value.Count()) && EveryElement<Kind>(value, pass);
}

// True when the full check of the attribute would pass without a message (see xQuickCheck);
// `quick` and `optional` are the check's, as its step in the leaf's list keeps them.
bool PassesQuickly(const xAttributeCheck& check, xQuickCheck quick, bool optional,
                   const unsigned char* field) {
    switch (quick) {
        case xQuickCheck::Full:
            return false;
        case xQuickCheck::Present:
            return optional || IsSet(check, field);
        case xQuickCheck::Reference: {
            const IFC_Hnd& value = IFC_FieldAt<IFC_Hnd>(field);
            return value.IsLive() ? value.Instance()->HasEntity(check.entity) : optional;
        }
        case xQuickCheck::ReferenceAggregate: {
            // Every entity a plan names lies inside the instance types' table.
            const std::uint32_t entity = check.entity;
            if (entity >= IFC_InstanceType::kSlotCount) {
                return false;
            }
            return AggregatePassesQuickly<IFC_RefElements>(
                check, field, optional, [entity](const IFC_Hnd& element) {
                    const IFC_Instance* instance = element.Instance();
                    return instance != nullptr && !instance->IsDeleted() &&
                           instance->type_ != nullptr &&
                           instance->type_->offsets_[entity] != IFC_InstanceType::kAbsent;
                });
        }
        case xQuickCheck::RealAggregate:
            return AggregatePassesQuickly<IFC_RealElements>(
                check, field, optional, [](const IFC_Real& e) { return e.IsWritable(); });
        case xQuickCheck::IntegerAggregate:
            return AggregatePassesQuickly<IFC_IntElements>(
                check, field, optional, [](const IFC_Int& e) { return e.IsSet(); });
        case xQuickCheck::StringAggregate:
            return AggregatePassesQuickly<IFC_StringElements>(
                check, field, optional, [](const IFC_String& e) { return e.IsSet(); });
        case xQuickCheck::StringWidth: {
            const IFC_String& value = IFC_FieldAt<IFC_String>(field);
            return value.IsSet() ? value.FitsWidth(check.stringBound) : optional;
        }
        case xQuickCheck::Measure: {
            const IFC_MeasureValue& value = IFC_FieldAt<IFC_MeasureValue>(field);
            return value.IsSet() ? value.PassesPlainly() : optional;
        }
        case xQuickCheck::Select: {
            const IFC_Select& value = IFC_FieldAt<IFC_Select>(field);
            return value.IsSet() ? value.HoldsMemberOf(*check.members) : optional;
        }
    }
    return false;
}

// True when every attribute check of the leaf's entities that the instance holds would pass
// without a message.
bool LeafPassesQuickly(const IFC_Instance& instance, const xLeafPlan& leaf) {
    const IFC_InstanceType* type = instance.type_;
    const xQuickStep* end = leaf.steps + leaf.stepCount;
    for (const xQuickStep* step = leaf.steps; step != end; ++step) {
        const std::uint32_t offset = type->offsets_[step->entity];
        if (offset != IFC_InstanceType::kAbsent &&
            !PassesQuickly(*step->check, step->quick, step->optional,
                           instance.data_ + offset + step->offset)) {
            return false;
        }
    }
    return true;
}

// Rule 2: the value checks of a set attribute.
bool CheckValue(IFC_ValidationContext& context, const xAttributeCheck& check,
                const unsigned char* field) {
    context.bound_ = nullptr;
    switch (check.check) {
        case xValueCheckKind::Reference:
            return CheckReference(context, IFC_FieldAt<IFC_Hnd>(field), check.entity);
        case xValueCheckKind::Aggregate:
            return CheckAggregate(context, check, IFC_FieldAt<IFC_AnyAggr>(field));
        case xValueCheckKind::CompoundPlaneAngle:
            return IFC_CompoundPlaneAngle::ValidateBounds(IFC_FieldAt<IFC_AnyAggr>(field), context);
        case xValueCheckKind::String: {
            context.bound_ = &check.stringBound;
            const bool result = IFC_FieldAt<IFC_String>(field).CheckWidth(context);
            context.bound_ = nullptr;
            return result;
        }
        case xValueCheckKind::Measure:
            return IFC_FieldAt<IFC_MeasureValue>(field).Validate(context);
        case xValueCheckKind::Select:
            return IFC_FieldAt<IFC_Select>(field).ValidateMembers(context, *check.members);
        case xValueCheckKind::None:
            return true;
    }
    return true;
}

bool CheckOwnAttributes(IFC_Instance& instance, const xEntityPlan& plan,
                        const unsigned char* record, IFC_ValidationContext& context) {
    bool result = true;
    const xAttributeCheck* end = plan.checks + plan.checkCount;
    for (const xAttributeCheck* check = plan.checks; check != end; ++check) {
        if ((check->flags & xAttributeCheck::kRedeclared) != 0 &&
            IsRedeclaredHere(instance, plan.desc->entityIndex, check->ownIndex)) {
            continue;
        }
        const unsigned char* field = record + check->offset;
        if (!IsSet(*check, field)) {
            if ((check->flags & xAttributeCheck::kRequired) != 0) {
                context.Set(instance.number_, check->attributeIndex);
                instance.ReportMissingValue(check->attributeIndex, nullptr);
                result = false;
            }
            continue;
        }
        if (check->check != xValueCheckKind::None) {
            context.Set(instance.number_, check->attributeIndex);
            result = CheckValue(context, *check, field) && result;
        }
    }
    return result;
}

bool IsMemberOf(const IFC_Instance& value, const IFC_SelectMembers& members) {
    for (std::uint32_t i = 0; i < members.count; ++i) {
        if (value.HasEntity(members.entities[i])) {
            return true;
        }
    }
    return false;
}

// Rule 3: the derived values of the attributes that this entity redeclares.
bool CheckDerivedValues(IFC_Instance& instance, const xEntityPlan& plan,
                        IFC_ValidationContext& context) {
    const IFC_DerivedValueReader reader = IFC_GetDerivedValueReader();
    if (reader == nullptr) {
        return true;
    }
    std::uint32_t count = 0;
    const IFC_DerivedRedeclaration* rows = IFC_DerivedRedeclarations(count);
    const std::uint32_t* planned = IFC_GetValidationPlans().derivedRows + plan.firstDerived;
    const IFC_EntityDesc& desc = *plan.desc;
    bool result = true;
    for (std::uint32_t n = 0; n < plan.derivedCount; ++n) {
        const IFC_DerivedRedeclaration& row = rows[planned[n]];
        const std::uint32_t index = IFC_InheritedAttributeCount(row.owner) + row.attribute + 1;
        context.Set(instance.number_, index);
        context.redeclaringEntity_ = desc.expressName;
        const IFC_DerivedValue value = reader(instance, row.owner, row.attribute);
        const bool present =
            value.present && (value.instance == nullptr || !value.instance->IsDeleted());
        if (!present) {
            if (row.check != IFC_DerivedCheckKind::PresentEntity) {
                instance.ReportMissingValue(index, desc.expressName);
                result = false;
            }
        } else if (value.instance == nullptr) {
            // Built on demand of the declared type: nothing to check.
        } else if (row.check == IFC_DerivedCheckKind::RequiredSelect) {
            const IFC_SelectMembers* members =
                IFC_EntitySelectMembers(static_cast<std::int16_t>(row.type));
            if (members != nullptr && !IsMemberOf(*value.instance, *members)) {
                context.ReportWrongType(members->text, value.instance->number_);
                result = false;
            }
        } else {
            result = CheckReference(context, IFC_Hnd(value.instance), row.type) && result;
        }
        context.redeclaringEntity_ = nullptr;
    }
    return result;
}

// Rule 4: the cardinalities of the inverse attributes the entity owns. Findings are warnings and
// leave the result as it is.
void CheckInverseCardinalities(const IFC_Instance& instance, std::uint64_t rows) {
    for (; rows != 0; rows &= rows - 1) {
        IFC_CheckInverseRules(instance, static_cast<std::uint32_t>(std::countr_zero(rows)));
    }
}

// Validates the entity of the plan on an instance that holds it (a record in memory).
bool ValidatePlanned(IFC_Instance& instance, const xEntityPlan& plan, const unsigned char* record,
                     IFC_ValidationContext& context) {
    context.bound_ = nullptr;
    context.Set(instance.number_, 0);
    bool result = plan.checkCount == 0 || CheckOwnAttributes(instance, plan, record, context);
    if (plan.derivedCount != 0) {
        result = CheckDerivedValues(instance, plan, context) && result;
    }
    CheckInverseCardinalities(instance, plan.inverseRows);
    context.Set(instance.number_, 0);
    context.bound_ = nullptr;
    return result;
}

// The partial record of an entity of a settled instance, located without touching it; null when
// the instance does not hold the entity.
const void* PartialInPlace(const IFC_Instance& instance, std::uint32_t entity) {
    const IFC_InstanceType* type = instance.type_;
    return type->HasEntity(entity) ? instance.data_ + type->offsets_[entity] : nullptr;
}

// Validates one entity of an instance with the plans in hand. An entity with nothing to check
// leaves its record unread; the record is still located when locating it has an effect.
bool ValidateEntity(IFC_Instance& instance, const xEntityPlan& plan, std::uint32_t entity,
                    IFC_ValidationContext& context) {
    if (plan.desc == nullptr) {
        return true;
    }
    if (plan.IsEmpty() && instance.HasEntity(entity) && IFC_IsSettled(instance)) {
        context.bound_ = nullptr;
        context.Set(instance.number_, 0);
        return true;
    }
    const auto* record = static_cast<const unsigned char*>(instance.GetPartial(entity));
    return record == nullptr || ValidatePlanned(instance, plan, record, context);
}

// Validates an instance of a leaf entity through the full checks of every entity with work.
[[gnu::noinline]] bool ValidateLeafFully(IFC_Instance& instance) {
    const IFC_InstanceType* type = instance.type_;
    if (type == nullptr || type->leaf_ < 0) {
        return IFC_ValidateComplex(instance);
    }
    if (type->leaf_ >= static_cast<std::int32_t>(kUserDefinedEntity)) {
        return true;
    }
    const xValidationPlans& all = IFC_GetValidationPlans();
    const xEntityPlan* plans = all.entities;
    IFC_ValidationContext& context = IFC_ValidationContext::Current();
    bool result = true;
    if (IFC_IsSettled(instance)) {
        // Only the entities with work are visited, their records read in place.
        const xLeafPlan& leaf = all.leaves[type->leaf_];
        for (std::uint32_t n = 0; n < leaf.count; ++n) {
            const std::uint32_t entity = leaf.entities[n];
            const void* record = IFC_IsSettled(instance) ? PartialInPlace(instance, entity)
                                                         : instance.GetPartial(entity);
            if (record != nullptr) {
                result = ValidatePlanned(instance, plans[entity],
                                         static_cast<const unsigned char*>(record), context) &&
                         result;
            }
        }
        context.bound_ = nullptr;
        context.Set(instance.number_, 0);
        return result;
    }
    const std::uint8_t* chain = kLeafChains[type->leaf_];
    for (std::uint32_t n = 1; n <= chain[0]; ++n) {
        result = ValidateEntity(instance, plans[chain[n]], chain[n], context) && result;
    }
    return result;
}

}  // namespace

bool IFC_ValidatePartial(IFC_Instance& instance, std::uint32_t entity) {
    if (entity >= kUserDefinedEntity) {
        return true;
    }
    return ValidateEntity(instance, IFC_GetValidationPlans().entities[entity], entity,
                          IFC_ValidationContext::Current());
}

bool IFC_ValidateAs(IFC_Instance& instance) {
    // An instance of a quick leaf read in place whose every attribute passes the quick pass needs
    // only its inverse rules; any other goes the full way, which reports every finding.
    const IFC_InstanceType* type = instance.type_;
    if (type != nullptr && type->leaf_ >= 0 &&
        type->leaf_ < static_cast<std::int32_t>(kUserDefinedEntity) && IFC_IsSettled(instance)) {
        const xLeafPlan& leaf = IFC_GetValidationPlans().leaves[type->leaf_];
        if (leaf.quick && LeafPassesQuickly(instance, leaf)) {
            const bool loneReferrer =
                instance.backRefs_ == nullptr || instance.backRefs_->next_ == nullptr;
            const xInverseStep* end = leaf.inverses + leaf.inverseCount;
            for (const xInverseStep* step = leaf.inverses; step != end; ++step) {
                if (type->offsets_[step->entity] != IFC_InstanceType::kAbsent &&
                    !(loneReferrer && step->loneReferrer)) {
                    CheckInverseCardinalities(instance, step->rows);
                }
            }
            IFC_ValidationContext& context = IFC_ValidationContext::Current();
            context.bound_ = nullptr;
            context.Set(instance.number_, 0);
            return true;
        }
    }
    return ValidateLeafFully(instance);
}

bool IFC_ValidateComplex(IFC_Instance& instance) {
    const IFC_InstanceType* type = instance.type_;
    if (type == nullptr || type->partialCount_ == 0) {
        instance.ReportEmpty();
        return false;
    }
    const xEntityPlan* plans = IFC_GetValidationPlans().entities;
    IFC_ValidationContext& context = IFC_ValidationContext::Current();
    bool result = true;
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        if (type->HasEntity(entity)) {
            result = ValidateEntity(instance, plans[entity], entity, context) && result;
        }
    }
    return result;
}
