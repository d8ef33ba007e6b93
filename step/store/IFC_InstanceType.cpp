// Building instance types entity by entity and finding their leaf.
#include "step/store/IFC_InstanceType.h"

#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_SupertypeExpr.h"

namespace {

std::uint32_t RoundUp(std::uint32_t value, std::uint32_t align) noexcept {
    if (align <= 1) {
        return value;
    }
    return (value + align - 1) / align * align;
}

bool HoldsAny(const IFC_InstanceType& type, IFC_EntityDesc* const* list) noexcept {
    for (; list != nullptr && *list != nullptr; ++list) {
        if (type.HasEntity((*list)->entityIndex)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void IFC_InstanceType::Init() noexcept {
    partialCount_ = 0;
    dataSize_ = kHeaderSize;
    hash_ = 0;
    leaf_ = kLeafUndetermined;
    offsets_.fill(kAbsent);
    blockSize_ = kHeaderSize;
}

void IFC_InstanceType::AddPartial(std::uint32_t entity, std::uint32_t partialSize,
                                  std::uint32_t nativeSize, std::uint32_t nativeAlign) noexcept {
    if (entity >= kSlotCount || offsets_[entity] != kAbsent) {
        return;
    }
    const std::uint32_t offset = RoundUp(blockSize_, nativeAlign);
    offsets_[entity] = offset;
    blockSize_ = offset + nativeSize;
    if (partialCount_ < kListedCount) {
        std::uint32_t at = partialCount_;
        for (; at > 0 && held_[at - 1] > entity; --at) held_[at] = held_[at - 1];
        held_[at] = static_cast<std::uint8_t>(entity);
    }
    ++partialCount_;
    dataSize_ += partialSize;
    hash_ = ((hash_ % kHashModulus) << 5) + (entity + 1);
}

void IFC_InstanceType::AddPartial(std::uint32_t entity) noexcept {
    const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
    if (desc == nullptr) {
        return;
    }
    AddPartial(entity, desc->partialSize, desc->nativeSize, desc->nativeAlign);
}

void IFC_InstanceType::FindLeaf(IFC_EntityDesc* const* order) noexcept {
    std::uint32_t leafCount = 0;
    for (; order != nullptr && *order != nullptr; ++order) {
        const IFC_EntityDesc& desc = **order;
        if (!HasEntity(desc.entityIndex)) {
            continue;
        }
        bool hasHeldSubtype = false;
        if (desc.oneofSubtypes != nullptr) {
            hasHeldSubtype = HoldsAny(*this, desc.oneofSubtypes);
        } else if (desc.otherSubtypes != nullptr) {
            hasHeldSubtype = HoldsAny(*this, desc.otherSubtypes);
        } else if (desc.supertypeExpression != nullptr) {
            hasHeldSubtype =
                MentionsPresent(*static_cast<const IFC_AndOrTerm*>(desc.supertypeExpression));
        }
        if (hasHeldSubtype) {
            continue;
        }
        leaf_ = static_cast<std::int32_t>(desc.entityIndex);
        if (++leafCount > 1) {
            leaf_ = kLeafNone;
            return;
        }
    }
}

namespace {

bool FactorMentions(const IFC_InstanceType& type, const IFC_SupertypeFactor* factor) noexcept;

bool AndMentions(const IFC_InstanceType& type, const IFC_AndTerm* term) noexcept {
    return term != nullptr &&
           (FactorMentions(type, term->left_) || FactorMentions(type, term->right_));
}

bool AndOrMentions(const IFC_InstanceType& type, const IFC_AndOrTerm* term) noexcept {
    return term != nullptr && (AndMentions(type, term->left_) || AndMentions(type, term->right_));
}

bool FactorMentions(const IFC_InstanceType& type, const IFC_SupertypeFactor* factor) noexcept {
    if (factor == nullptr) {
        return false;
    }
    switch (factor->kind_) {
        case IFC_SupertypeFactor::FactorKind::Entity:
            return factor->entity_ != nullptr && type.HasEntity(factor->entity_->entityIndex);
        case IFC_SupertypeFactor::FactorKind::OneOf:
            for (const IFC_AndOrTerm* const* m = factor->members_; m != nullptr && *m != nullptr;
                 ++m) {
                if (AndOrMentions(type, *m)) {
                    return true;
                }
            }
            return false;
        case IFC_SupertypeFactor::FactorKind::Inner:
            return AndOrMentions(type, factor->inner_);
    }
    return false;
}

}  // namespace

bool IFC_InstanceType::MentionsPresent(const IFC_AndOrTerm& term) const noexcept {
    return AndOrMentions(*this, &term);
}
