// The reading plan of a leaf entity: every field of its chain's partial records in file order.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/IFC151EntityConstants.gen.h"
#include "entities/IFC_PartialStepTables.h"
#include "step/schema/IFC_EntityDesc.h"

struct IFC_InstanceType;

// How one field is constructed and read. The common kinds have their own way; every other field
// is constructed and read through the generic field engine. A field that the leaf redeclares as
// DERIVE stands as "*" in the file and stays unset.
enum class xFieldOpKind : std::uint8_t {
    Reference,
    Real,
    RefList,
    RealList,
    IntList,
    String,
    Measure,
    Enumeration,
    Boolean,
    Logical,
    Other,
    Derived,
};

struct xFieldOp {
    const IFC_AttributeDesc* attribute;
    std::uint32_t offset;  // of the field in the instance's data block
    xFieldOpKind kind;
};

// A forward field whose references feed an inverse attribute.
struct xLinkOp {
    IFC_InversePair pair;
    std::uint32_t offset;  // of the field in the instance's data block
    std::uint8_t list;     // an aggregate of references, else one reference
};

// The fields of one partial record of the chain, and the links made once it is read.
struct xPartialOps {
    std::uint32_t firstField;
    std::uint32_t fieldCount;
    std::uint32_t firstLink;
    std::uint32_t linkCount;
};

// The plan of one leaf: its chain, root supertype first, with the partials that have nothing to
// read left out.
struct xLeafReadPlan {
    const IFC_InstanceType* type = nullptr;  // the leaf's type the offsets were taken from
    std::uint32_t partialCount = 0;
    xPartialOps partials[kMaxChain] = {};
    std::vector<xFieldOp> fields;
    std::vector<xLinkOp> links;
};

namespace ifc_plans {
// The plans made so far for the descriptors at `plansFor`, by leaf; null where no plan was made
// yet or the leaf has none. Written only by IFC_MakeLeafReadPlan, and emptied when the type
// registry is freed (plans know their types by address).
inline constinit const IFC_EntityDesc* plansFor = nullptr;
inline constinit const xLeafReadPlan* readPlans[kUserDefinedEntity] = {};
}  // namespace ifc_plans

// IFC_LeafReadPlan's way when the plan of the leaf for the installed descriptors is not at hand:
// makes it, or answers null for a leaf that has none.
const xLeafReadPlan* IFC_MakeLeafReadPlan(std::uint32_t leaf, const IFC_InstanceType& type);

// The plan of leaf `leaf`, whose instance type is `type`, for the installed descriptors; made
// when first asked (again for another type object, and after the type registry was freed). Null for an index outside the schema's
// entities, before install, and for a leaf whose chain holds an entity without a descriptor or one
// that keeps further parameters (those are read entity by entity through the partial engine).
inline const xLeafReadPlan* IFC_LeafReadPlan(std::uint32_t leaf, const IFC_InstanceType& type) {
    if (leaf < kUserDefinedEntity && ifc_plans::plansFor == ifc_schema::installedEntities &&
        ifc_plans::readPlans[leaf] != nullptr && ifc_plans::readPlans[leaf]->type == &type) {
        return ifc_plans::readPlans[leaf];
    }
    return IFC_MakeLeafReadPlan(leaf, type);
}
