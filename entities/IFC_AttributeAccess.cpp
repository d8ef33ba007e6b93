// The one access engine behind every typed getter and setter of the handle classes.
#include "entities/IFC_AttributeAccess.h"

#include "entities/IFC_InverseTables.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/xIF.h"
#include "step/values/IFC_AggrElements.h"

namespace {

const IFC_AttributeDesc* AttributeOf(std::uint32_t entity, std::uint32_t attribute) {
    const IFC_EntityDesc* desc = entity < kUserDefinedEntity ? IFC_GetEntityDesc(entity) : nullptr;
    if (desc == nullptr || attribute >= desc->attributeCount) {
        return nullptr;
    }
    return &desc->attributes[attribute];
}

IFC_Instance* ElementAt(const IFC_AggrNode* node) {
    return node != nullptr ? IFC_RefElements::ValueOf(*node).Instance() : nullptr;
}

}  // namespace

unsigned char* IFC_LocateField(const IFC_Hnd& handle, std::uint32_t entity,
                               std::uint32_t attribute) {
    if (!handle.IsKindOf(entity)) {
        return nullptr;
    }
    const IFC_AttributeDesc* desc = AttributeOf(entity, attribute);
    if (desc == nullptr) {
        return nullptr;
    }
    auto* record = static_cast<unsigned char*>(handle.Instance()->GetPartial(entity));
    return record != nullptr ? record + desc->nativeOffset : nullptr;
}

unsigned char* IFC_LocateFieldForChange(const IFC_Hnd& handle, std::uint32_t entity,
                                        std::uint32_t attribute) {
    unsigned char* field = IFC_LocateField(handle, entity, attribute);
    if (field != nullptr) {
        handle.Instance()->NoteChanged();
    }
    return field;
}

xIF* IFC_OwnerFile(const IFC_Instance& instance) noexcept {
    return dynamic_cast<xIF*>(instance.owner_);
}

void IFC_MoveListBackReferences(IFC_Instance& referrer, std::uint32_t entity,
                                std::uint32_t attribute, const IFC_AnyAggr& oldList,
                                const IFC_AnyAggr& newList) {
    if (referrer.owner_ == nullptr || entity >= kUserDefinedEntity) {
        return;
    }
    const IFC_InversePairRange pairs = IFC_ForwardPairsOf(entity);
    for (const IFC_InversePair* pair = pairs.first; pair != pairs.last; ++pair) {
        const IFC_InversePair& row = *pair;
        if (row.position != attribute) {
            continue;
        }
        const IFC_AggrNode* oldNode = oldList.First();
        const IFC_AggrNode* newNode = newList.First();
        while (oldNode != nullptr || newNode != nullptr) {
            referrer.owner_->MoveBackReference(ElementAt(oldNode), ElementAt(newNode), referrer,
                                               row.row, row.owner, row.source);
            oldNode = oldNode != nullptr ? oldNode->next_ : nullptr;
            newNode = newNode != nullptr ? newNode->next_ : nullptr;
        }
    }
}
