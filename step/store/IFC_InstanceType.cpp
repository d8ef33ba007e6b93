// Building instance types entity by entity and finding their leaf.
#include "step/store/IFC_InstanceType.h"

#include "step/schema/IFC_EntityDesc.h"

namespace {

std::uint32_t RoundUp(std::uint32_t value, std::uint32_t align) noexcept
{
    if (align <= 1) {
        return value;
    }
    return (value + align - 1) / align * align;
}

bool HoldsAny(const IFC_InstanceType& type, IFC_EntityDesc* const* list) noexcept
{
    for (; list != nullptr && *list != nullptr; ++list) {
        if (type.HasEntity((*list)->entityIndex)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void IFC_InstanceType::Init() noexcept
{
    partialCount_ = 0;
    dataSize_ = kHeaderSize;
    hash_ = 0;
    leaf_ = kLeafUndetermined;
    offsets_.fill(kAbsent);
    blockSize_ = kHeaderSize;
}

void IFC_InstanceType::AddPartial(std::uint32_t entity, std::uint32_t partialSize,
                                  std::uint32_t nativeSize, std::uint32_t nativeAlign) noexcept
{
    if (entity >= kSlotCount || offsets_[entity] != kAbsent) {
        return;
    }
    const std::uint32_t offset = RoundUp(blockSize_, nativeAlign);
    offsets_[entity] = offset;
    blockSize_ = offset + nativeSize;
    ++partialCount_;
    dataSize_ += partialSize;
    hash_ = ((hash_ % kHashModulus) << 5) + (entity + 1);
}

void IFC_InstanceType::AddPartial(std::uint32_t entity) noexcept
{
    const IFC_EntityDesc* desc = IFC_GetEntityDesc(entity);
    if (desc == nullptr) {
        return;
    }
    AddPartial(entity, desc->partialSize, desc->nativeSize, desc->nativeAlign);
}

void IFC_InstanceType::FindLeaf(IFC_EntityDesc* const* order) noexcept
{
    std::uint32_t leafCount = 0;
    for (; order != nullptr && *order != nullptr; ++order) {
        const IFC_EntityDesc& desc = **order;
        if (!HasEntity(desc.entityIndex)) {
            continue;
        }
        // The ONEOF list stands for the subtypes when there is one; this schema has no plain
        // subtype lists and no supertype expressions.
        const bool hasHeldSubtype = desc.oneofSubtypes != nullptr
                                        ? HoldsAny(*this, desc.oneofSubtypes)
                                        : HoldsAny(*this, desc.otherSubtypes);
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
