// Test helpers for typed entity access: an exchange-file store and products made by creators.
#pragma once

#include <cstdint>
#include <vector>

#include "entities/IFC151Creators.gen.h"
#include "step/store/xIF.h"

// Unset values of the attributes that every product (root, object and product part) takes.
struct UnsetProductParts {
    IFC_String projectId{"0123456789ABCDEFGHIJ"};
    IFC_OwnerHistory_Hnd ownerHistory;
    xL<xPT> typeDefinitions;
    xL<xOP> occurrenceProperties;
    xL<xP> extendedProperties;
    IFC_LocalPlacement_Hnd placement;
    IFC_ProductShape_Hnd shape;
    IFC_Cost_Hnd cost;
    IFC_ClassificationList_Hnd classification;
    IFC_MaterialSelect material;
    double unsetReal = IFC_Real::kUnset;
};

inline IFC_SpaceBoundary_Hnd MakeSpaceBoundary(xIF& file) {
    const UnsetProductParts u;
    return NewSpaceBoundary(file, u.projectId, u.ownerHistory, u.typeDefinitions,
                            u.occurrenceProperties, u.extendedProperties, u.placement, u.shape,
                            u.cost, u.classification, IFC_Bool::kTrue, u.unsetReal);
}

inline IFC_Space_Hnd MakeSpace(xIF& file, const xL<IFC_SpaceBoundary_Hnd>& boundedBy) {
    const UnsetProductParts u;
    return NewSpace(file, u.projectId, u.ownerHistory, u.typeDefinitions, u.occurrenceProperties,
                    u.extendedProperties, u.placement, u.shape, u.cost, u.classification, 1,
                    boundedBy, u.unsetReal, u.unsetReal, u.unsetReal, u.unsetReal);
}

inline IFC_Wall_Hnd MakeWall(xIF& file, const IFC_MaterialLayerSetUsage_Hnd& layers) {
    const UnsetProductParts u;
    return NewWall(file, u.projectId, u.ownerHistory, u.typeDefinitions, u.occurrenceProperties,
                   u.extendedProperties, u.placement, u.shape, u.cost, u.classification, 1, layers,
                   12.5, u.unsetReal);
}

inline IFC_Column_Hnd MakeColumn(xIF& file) {
    const UnsetProductParts u;
    return NewColumn(file, u.projectId, u.ownerHistory, u.typeDefinitions, u.occurrenceProperties,
                     u.extendedProperties, u.placement, u.shape, u.cost, u.classification,
                     u.material, 1, u.unsetReal, u.unsetReal);
}

inline IFC_RelContains_Hnd MakeRelContains(xIF& file, const IFC_Obj_Hnd& relating,
                                           const xL<IFC_Obj_Hnd>& related) {
    const UnsetProductParts u;
    return NewRelContains(file, u.projectId, u.ownerHistory, u.extendedProperties, IFC_Bool::kFalse,
                          IFC_Bool::kFalse, relating, related, 1, IFC_Bool::kTrue);
}

// The instance numbers of the store from the least to the most recently used instance: the
// order in which the file writer lists them.
inline std::vector<std::uint32_t> NumbersInWriteOrder(xIF& file) {
    std::vector<std::uint32_t> numbers;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_InstanceList::Newer(*i)) {
        numbers.push_back(i->number_);
    }
    return numbers;
}

// The instance numbers of every back-reference of `instance` with inverse row `row`.
inline std::vector<std::uint32_t> ReferrersOf(const IFC_Hnd& handle, std::uint32_t row) {
    std::vector<std::uint32_t> numbers;
    for (const IFC_BackRef* n = handle.Instance()->backRefs_; n != nullptr; n = n->next_) {
        if (n->inverseId_ == row) {
            numbers.push_back(n->referrer_->number_);
        }
    }
    return numbers;
}
