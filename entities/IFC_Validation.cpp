// The one engine that validates instances against the attribute descriptions of their entities.
#include "entities/IFC_Validation.h"

#include <array>
#include <bit>
#include <cstring>

#include "entities/IFC_DerivedRedeclarations.h"
#include "entities/IFC_InverseAccess.h"
#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC_PartialStepTables.h"
#include "entities/IFC_PartialValueTypes.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_BoundValidators.h"
#include "step/store/IFC_Instance.h"
#include "step/store/IFC_StringBound.h"
#include "step/store/IFC_ValidationContext.h"

namespace {

constexpr std::uint32_t kUnsetInteger = 0x7FFFFFFFu;
constexpr std::uint32_t kUnsetCode = 0xFFFFFFFFu;
constexpr std::uint64_t kUnsetRealBits = 0x7FEFFFFFFFFFFFFFull;
constexpr std::uint32_t kUnsetNumberType = 2;
constexpr std::size_t kNumberTypeOffset = 8;

// The element record of aggregates whose elements are also checked for their type: any
// non-null address switches the element kinds' type checks on.
constexpr char kTypeCheckMarker = 1;

template <class T>
const T& FieldAt(const unsigned char* field) {
    return *std::launder(reinterpret_cast<const T*>(field));
}

template <class T>
T WordAt(const unsigned char* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

bool IsMeasure(const IFC_AttributeDesc& a) {
    return a.typeIndex == static_cast<std::int16_t>(IFC_SelectType::MeasureValue);
}

// Attributes whose description is not fully established are not checked, so that files that
// are valid are not reported as wrong.
bool IsEstablished(const IFC_AttributeDesc& a) {
    return (a.flags & (kAttrInferred | kAttrUnknown)) == 0;
}

bool IsSet(const IFC_AttributeDesc& a, const unsigned char* field) {
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            return FieldAt<IFC_Hnd>(field).IsLive();
        case IFC_AttrKind::String:
            return FieldAt<IFC_String>(field).IsSet();
        case IFC_AttrKind::Select:
            return IsMeasure(a) ? FieldAt<IFC_MeasureValue>(field).IsSet()
                                : FieldAt<IFC_Select>(field).IsSet();
        case IFC_AttrKind::Enumeration:
            return WordAt<std::uint32_t>(field) != 0;
        case IFC_AttrKind::Integer:
            return WordAt<std::uint32_t>(field) != kUnsetInteger;
        case IFC_AttrKind::Boolean:
        case IFC_AttrKind::Logical:
            return WordAt<std::uint32_t>(field) != kUnsetCode;
        case IFC_AttrKind::Real:
            return WordAt<std::uint64_t>(field) != kUnsetRealBits;
        case IFC_AttrKind::Number:
            return WordAt<std::uint32_t>(field + kNumberTypeOffset) != kUnsetNumberType;
        case IFC_AttrKind::Aggregate:
            return FieldAt<IFC_AnyAggr>(field).IsSet();
    }
    return true;
}

const IFC_SelectMembers* EntitySelectMembers(std::int16_t selectType) {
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

bool IsCompoundPlaneAngle(const IFC_AttributeDesc& a) {
    return a.typeName != nullptr && std::strcmp(a.typeName, "IfcCompoundPlaneAngleMeasure") == 0;
}

bool CheckReference(IFC_ValidationContext& context, const IFC_Hnd& value, std::uint32_t entity) {
    if (value.Instance()->HasEntity(entity)) {
        return true;
    }
    const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
    context.ReportWrongType(desc != nullptr ? desc->name : "", value.Instance()->number_);
    return false;
}

// Rule 2: the value checks of a set attribute.
bool CheckValue(IFC_ValidationContext& context, const IFC_AttributeDesc& a,
                const unsigned char* field) {
    context.bound_ = nullptr;
    switch (a.kind) {
        case IFC_AttrKind::Reference:
            return CheckReference(context, FieldAt<IFC_Hnd>(field),
                                  static_cast<std::uint32_t>(a.typeIndex));
        case IFC_AttrKind::Aggregate: {
            const auto& value = FieldAt<IFC_AnyAggr>(field);
            if (IsCompoundPlaneAngle(a)) {
                return IFC_CompoundPlaneAngle::ValidateBounds(value, context);
            }
            const IFC_AggrBound bound = AggregateBound(a);
            context.bound_ = &bound;
            const bool result = value.Validate(context);
            context.bound_ = nullptr;
            return result;
        }
        case IFC_AttrKind::String: {
            if (a.upperBound <= 0) {
                return true;
            }
            IFC_StringBound bound;
            bound.width_ = static_cast<std::uint32_t>(a.upperBound);
            bound.flags_ = (a.flags & kAttrFixedWidth) != 0 ? IFC_StringBound::kFixedWidth : 0;
            context.bound_ = &bound;
            const bool result = FieldAt<IFC_String>(field).CheckWidth(context);
            context.bound_ = nullptr;
            return result;
        }
        case IFC_AttrKind::Select: {
            if (IsMeasure(a)) {
                return FieldAt<IFC_MeasureValue>(field).Validate(context);
            }
            const IFC_SelectMembers* members = EntitySelectMembers(a.typeIndex);
            return members == nullptr ||
                   FieldAt<IFC_Select>(field).ValidateMembers(context, *members);
        }
        default:
            return true;
    }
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

// The number of explicit attributes of the supertypes of an entity.
std::uint32_t InheritedAttributeCount(std::uint32_t entity) {
    const std::uint8_t* chain = kLeafChains[entity];
    std::uint32_t count = 0;
    for (std::uint32_t n = 1; n < chain[0]; ++n) {
        count += IFC_GetEntityDesc(chain[n])->attributeCount;
    }
    return count;
}

bool CheckOwnAttributes(IFC_Instance& instance, const IFC_EntityDesc& desc,
                        const unsigned char* record, IFC_ValidationContext& context) {
    const std::uint32_t base = InheritedAttributeCount(desc.entityIndex);
    // The attributes of an open-ended entity are not all known, nor whether the known ones may
    // be omitted: their values are checked, their absence is not.
    const bool presenceKnown = (desc.flags & kEntityOpenEnded) == 0;
    bool result = true;
    for (std::uint32_t i = 0; i < desc.attributeCount; ++i) {
        const IFC_AttributeDesc& a = desc.attributes[i];
        if (!IsEstablished(a) || ((a.flags & kAttrRedeclaredDerived) != 0 &&
                                  IsRedeclaredHere(instance, desc.entityIndex, i))) {
            continue;
        }
        context.Set(instance.number_, base + i + 1);
        const unsigned char* field = record + a.nativeOffset;
        if (!IsSet(a, field)) {
            if ((a.flags & kAttrOptional) == 0 && presenceKnown) {
                instance.ReportMissingValue(base + i + 1, nullptr);
                result = false;
            }
            continue;
        }
        result = CheckValue(context, a, field) && result;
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
bool CheckDerivedValues(IFC_Instance& instance, const IFC_EntityDesc& desc,
                        IFC_ValidationContext& context) {
    const IFC_DerivedValueReader reader = IFC_GetDerivedValueReader();
    if (reader == nullptr) {
        return true;
    }
    std::uint32_t count = 0;
    const IFC_DerivedRedeclaration* rows = IFC_DerivedRedeclarations(count);
    bool result = true;
    for (std::uint32_t i = 0; i < count; ++i) {
        const IFC_DerivedRedeclaration& row = rows[i];
        if (row.redeclaring != desc.entityIndex || row.check == IFC_DerivedCheckKind::NotChecked) {
            continue;
        }
        const std::uint32_t index = InheritedAttributeCount(row.owner) + row.attribute + 1;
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
                EntitySelectMembers(static_cast<std::int16_t>(row.type));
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

// The inverse rows each entity owns, one bit per row, gathered once.
const std::array<std::uint64_t, kEntityCount>& InverseRowsByOwner() {
    static const std::array<std::uint64_t, kEntityCount> rows = [] {
        std::array<std::uint64_t, kEntityCount> owned{};
        for (std::uint32_t row = 0; row < kInverseRowCount && row < 64; ++row) {
            if (kInverseTargets[row] < kEntityCount) {
                owned[kInverseTargets[row]] |= std::uint64_t{1} << row;
            }
        }
        return owned;
    }();
    return rows;
}

// Rule 4: the cardinalities of the inverse attributes the entity owns. Findings are warnings and
// leave the result as it is.
void CheckInverseCardinalities(const IFC_Instance& instance, std::uint32_t entity) {
    for (std::uint64_t rows = InverseRowsByOwner()[entity]; rows != 0; rows &= rows - 1) {
        IFC_CheckInverseRules(instance, static_cast<std::uint32_t>(std::countr_zero(rows)));
    }
}

bool ValidateEntities(IFC_Instance& instance, const std::uint8_t* entities, std::uint32_t count) {
    bool result = true;
    for (std::uint32_t n = 0; n < count; ++n) {
        result = IFC_ValidatePartial(instance, entities[n]) && result;
    }
    return result;
}

}  // namespace

bool IFC_ValidatePartial(IFC_Instance& instance, std::uint32_t entity) {
    const IFC_EntityDesc* desc = entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
    if (desc == nullptr) {
        return true;
    }
    const auto* record = static_cast<const unsigned char*>(instance.GetPartial(entity));
    if (record == nullptr) {
        return true;
    }
    IFC_ValidationContext& context = IFC_ValidationContext::Current();
    context.bound_ = nullptr;
    context.Set(instance.number_, 0);
    bool result = CheckOwnAttributes(instance, *desc, record, context);
    result = CheckDerivedValues(instance, *desc, context) && result;
    CheckInverseCardinalities(instance, entity);
    context.Set(instance.number_, 0);
    context.bound_ = nullptr;
    return result;
}

bool IFC_ValidateAs(IFC_Instance& instance) {
    const IFC_InstanceType* type = instance.type_;
    if (type == nullptr || type->leaf_ < 0) {
        return IFC_ValidateComplex(instance);
    }
    if (type->leaf_ >= static_cast<std::int32_t>(kUserDefinedEntity)) {
        return true;
    }
    const std::uint8_t* chain = kLeafChains[type->leaf_];
    return ValidateEntities(instance, chain + 1, chain[0]);
}

bool IFC_ValidateComplex(IFC_Instance& instance) {
    const IFC_InstanceType* type = instance.type_;
    if (type == nullptr || type->partialCount_ == 0) {
        instance.ReportEmpty();
        return false;
    }
    bool result = true;
    for (std::uint32_t entity = 0; entity < kUserDefinedEntity; ++entity) {
        if (type->HasEntity(entity)) {
            result = IFC_ValidatePartial(instance, entity) && result;
        }
    }
    return result;
}
