// The process-wide instance-type registry, its per-leaf cache and the empty placeholder type.
#include "step/store/IFC_InstanceTypeRegistry.h"

#include <array>
#include <memory>

#include "step/schema/IFC_EntityDesc.h"

namespace {

struct RegistryState {
    std::unique_ptr<std::array<IFC_InstanceType*, IFC_InstanceTypeRegistry::kBucketCount>> buckets;
    std::unique_ptr<IFC_InstanceType> emptyType;
};

RegistryState& State() noexcept {
    static RegistryState state;
    return state;
}

std::uint32_t BucketOf(const IFC_InstanceType& type) noexcept {
    return type.hash_ & (IFC_InstanceTypeRegistry::kBucketCount - 1);
}

// Adds the supertype chain of `desc` to `type`, root first. Every entity of this schema has at
// most one supertype; the depth bound keeps a malformed table from recursing without end.
void AddChain(IFC_InstanceType& type, const IFC_EntityDesc& desc, std::uint32_t depth) {
    if (depth > IFC_InstanceType::kSlotCount) {
        return;
    }
    if (desc.supertypes != nullptr) {
        for (IFC_EntityDesc* const* super = desc.supertypes; *super != nullptr; ++super) {
            AddChain(type, **super, depth + 1);
        }
    }
    type.AddPartial(desc.entityIndex, desc.partialSize, desc.nativeSize, desc.nativeAlign);
}

}  // namespace

void IFC_InstanceTypeRegistry::Build() {
    RegistryState& state = State();
    if (!state.buckets) {
        state.buckets = std::make_unique<std::array<IFC_InstanceType*, kBucketCount>>();
        state.buckets->fill(nullptr);
    }
    if (!state.emptyType) {
        state.emptyType = std::make_unique<IFC_InstanceType>();
        state.emptyType->Init();
        state.emptyType->leaf_ = IFC_InstanceType::kLeafNone;
    }
}

void IFC_InstanceTypeRegistry::Free() noexcept {
    RegistryState& state = State();
    state.emptyType.reset();
    if (state.buckets) {
        for (IFC_InstanceType* head : *state.buckets) {
            while (head != nullptr) {
                IFC_InstanceType* next = head->next_;
                delete head;
                head = next;
            }
        }
        state.buckets.reset();
    }
    leafCache_.fill(nullptr);
}

bool IFC_InstanceTypeRegistry::IsBuilt() noexcept { return State().buckets != nullptr; }

const IFC_InstanceType* IFC_InstanceTypeRegistry::EmptyType() {
    Build();
    return State().emptyType.get();
}

IFC_InstanceType* IFC_InstanceTypeRegistry::Find(const IFC_InstanceType& type) noexcept {
    RegistryState& state = State();
    if (!state.buckets) {
        return nullptr;
    }
    for (IFC_InstanceType* t = (*state.buckets)[BucketOf(type)]; t != nullptr; t = t->next_) {
        if (t->SameEntities(type)) {
            return t;
        }
    }
    return nullptr;
}

void IFC_InstanceTypeRegistry::Register(IFC_InstanceType* type) {
    Build();
    IFC_InstanceType*& head = (*State().buckets)[BucketOf(*type)];
    type->next_ = head;
    head = type;
}

IFC_InstanceType* IFC_InstanceTypeRegistry::RegisterCopy(const IFC_InstanceType& scratch) {
    auto copy = std::make_unique<IFC_InstanceType>(scratch);
    copy->next_ = nullptr;
    IFC_InstanceType* type = copy.release();
    Register(type);
    if (type->leaf_ >= 0) {
        SetCached(static_cast<std::uint32_t>(type->leaf_), type);
    }
    return type;
}

void IFC_InstanceTypeRegistry::SetCached(std::uint32_t leaf, IFC_InstanceType* type) noexcept {
    if (leaf < IFC_InstanceType::kSlotCount) {
        leafCache_[leaf] = type;
    }
}

IFC_InstanceType* IFC_InstanceTypeRegistry::MakeForLeaf(std::uint32_t leaf, CheckFn check,
                                                        std::uint32_t instanceNumber) {
    const IFC_EntityDesc* desc = IFC_GetEntityDesc(leaf);
    if (desc == nullptr) {
        return nullptr;
    }
    auto type = std::make_unique<IFC_InstanceType>();
    type->Init();
    type->leaf_ = static_cast<std::int32_t>(leaf);
    AddChain(*type, *desc, 0);
    if (check != nullptr && !check(*type, instanceNumber)) {
        return nullptr;
    }
    IFC_InstanceType* kept = type.release();
    SetCached(leaf, kept);
    Register(kept);
    return kept;
}
