// The validation plan of every entity: the attribute checks, derived values and inverse rows that
// validation runs, gathered once from the descriptors (internal to entities/).
#pragma once

#include <cstdint>

#include "entities/IFC151EntityConstants.gen.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_StringBound.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_Select.h"

// What the value check of a set attribute does.
enum class xValueCheckKind : std::uint8_t {
    None,                // a set value passes
    Reference,           // the instance must hold `entity`
    Aggregate,           // size bounds and elements against `aggregateBound`
    CompoundPlaneAngle,  // the fixed [3:3] bound of a compound plane angle
    String,              // width against `stringBound`
    Measure,             // the measure value's own check
    Select,              // membership in `members`
};

// How the quick pass of validation looks at an attribute: it answers only whether the full check
// would pass without a message. Full: it cannot tell, and the instance goes the full way.
// Present: an unset value fails when required, a set one passes. The others check a set value
// as their full check does: the referenced entity, an aggregate's size bounds and elements of
// one kind, a string's width, a measure's payload, a select's members.
enum class xQuickCheck : std::uint8_t {
    Full,
    Present,
    Reference,
    ReferenceAggregate,
    RealAggregate,
    IntegerAggregate,
    StringAggregate,
    StringWidth,
    Measure,
    Select,
};

// One attribute that validation looks at: a confirmed attribute that is either required
// (its absence is reported) or has a value check. Attributes that neither report absence nor
// check a value are left out of the plan.
struct xAttributeCheck {
    static constexpr std::uint8_t kRequired = 1;    // an unset value is reported (20046)
    static constexpr std::uint8_t kRedeclared = 2;  // a subtype may redeclare it as derived

    std::uint32_t offset = 0;          // byte offset of the field in the partial record
    std::uint32_t ownIndex = 0;        // 0-based among the entity's own attributes
    std::uint32_t attributeIndex = 0;  // 1-based in the entity's full attribute list
    IFC_AttrKind kind = IFC_AttrKind::Reference;
    IFC_ElementKind elementKind = IFC_ElementKind::None;
    xValueCheckKind check = xValueCheckKind::None;
    std::uint8_t flags = 0;
    bool measure = false;  // a Select field that holds a measure value
    xQuickCheck quick = xQuickCheck::Full;
    std::uint32_t entity = 0;  // Reference, and aggregates of references: the entity
    const IFC_SelectMembers* members = nullptr;  // Select: the members
    IFC_AggrBound aggregateBound;                // Aggregate
    IFC_StringBound stringBound;                 // String
};

// Everything validation does for one entity of an instance that holds it.
struct xEntityPlan {
    const IFC_EntityDesc* desc = nullptr;     // null: nothing is validated for the entity
    const xAttributeCheck* checks = nullptr;  // in attribute order
    std::uint32_t checkCount = 0;
    std::uint32_t firstDerived = 0;  // the entity's checked redeclaration rows:
    std::uint32_t derivedCount = 0;  //   [firstDerived, firstDerived + derivedCount)
    std::uint64_t inverseRows = 0;   // one bit per inverse row with rules it owns

    // True when validation has nothing to do for the entity.
    bool IsEmpty() const noexcept {
        return checkCount == 0 && derivedCount == 0 && inverseRows == 0;
    }
};

// One attribute check of a leaf's quick pass and the entity whose partial record holds the field,
// with the check's field offset, quick form and optionality at hand.
struct xQuickStep {
    const xAttributeCheck* check = nullptr;
    std::uint32_t entity = 0;
    std::uint32_t offset = 0;  // the check's offset
    xQuickCheck quick = xQuickCheck::Full;
    bool optional = false;  // the check is not kRequired
};

// The inverse rows with rules (`inverseRows` of its plan) of one entity of a leaf. `loneReferrer`:
// every rule of the rows passes whenever an instance has at most one back-reference node (each
// node counts at most once for a row), so such an instance needs no count.
struct xInverseStep {
    std::uint64_t rows = 0;
    std::uint32_t entity = 0;
    bool loneReferrer = false;
};

// The entities of a leaf's supertype chain that validation has work for, root first. `quick`:
// every attribute check of those entities has a quick form and none of them checks derived
// values, so that an instance of the leaf whose attributes all pass the quick pass needs only
// the inverse rules of `inverseRows` (one per entity, in the order of `entities`). `inverse`:
// some entity of them owns inverse rules. The quick pass walks the checks of those entities as
// one list, `steps` (every check of every entity, root first, in attribute order), and their
// inverse rules as another, `inverses` (the entities that own any, root first); an entry whose
// entity the instance does not hold is passed over, as the entity is.
struct xLeafPlan {
    std::uint8_t count = 0;
    bool quick = false;
    bool inverse = false;
    std::uint8_t entities[kMaxChain] = {};
    std::uint32_t stepCount = 0;
    std::uint32_t inverseCount = 0;
    const xQuickStep* steps = nullptr;
    const xInverseStep* inverses = nullptr;
};

// The plans of the installed schema: one per entity index 0 to 186 (a null descriptor stands
// for a slot without one), one per leaf entity 0 to 185, and the checked redeclaration rows of
// all entities grouped by redeclaring entity (indexes into IFC_DerivedRedeclarations, as the
// entity plans' firstDerived and derivedCount address them).
struct xValidationPlans {
    const xEntityPlan* entities = nullptr;
    const xLeafPlan* leaves = nullptr;
    const std::uint32_t* derivedRows = nullptr;
};

namespace ifc_validation {
// The plans last handed out and the descriptors they were built from; checked against the
// installed ones, so that the lookup made for every instance validated needs no guard.
extern const xValidationPlans* currentPlans;
extern const IFC_EntityDesc* currentPlansFor;
// Builds the plans of the installed descriptors when they are new, and hands them out.
const xValidationPlans& RefreshPlans();
}  // namespace ifc_validation

// The plans, built on first use and again whenever other descriptors have been installed since.
inline const xValidationPlans& IFC_GetValidationPlans() {
    if (ifc_validation::currentPlans != nullptr &&
        ifc_validation::currentPlansFor == ifc_schema::installedEntities) {
        return *ifc_validation::currentPlans;
    }
    return ifc_validation::RefreshPlans();
}

// The members of an entity-only select type; null for other select types.
const IFC_SelectMembers* IFC_EntitySelectMembers(std::int16_t selectType);

// The number of explicit attributes of the supertypes of an entity.
std::uint32_t IFC_InheritedAttributeCount(std::uint32_t entity);
