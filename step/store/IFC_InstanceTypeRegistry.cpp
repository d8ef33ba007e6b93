// The process-wide instance-type registry, its per-leaf cache and the empty placeholder type.
#include "step/store/IFC_InstanceTypeRegistry.h"

#include <array>
#include <memory>

#include "step/schema/IFC_EntityDesc.h"

namespace {

using Buckets = std::array<IFC_InstanceType*, IFC_InstanceTypeRegistry::kBucketCount>;

// The registry's state is plain pointers, constant-initialised and never destroyed with the
// static objects at exit: an object destructor there would drop the bucket heads while the types
// in them were still registered, and every type not also held by the leaf cache (a complex type
// of several leaves, or one whose cache slot another type took) would be lost. The types live
// until Free, and stay reachable until then.
struct RegistryState {
    Buckets* buckets = nullptr;
    IFC_InstanceType* emptyType = nullptr;
    std::uint32_t typeCount = 0;  // types in the buckets
    std::array<IFC_InstanceTypeRegistry::FreedHook, IFC_InstanceTypeRegistry::kFreedHooks>
        freedHooks{};
};

constinit RegistryState state;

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
    if (state.buckets == nullptr) {
        auto buckets = std::make_unique<Buckets>();
        buckets->fill(nullptr);
        state.buckets = buckets.release();
    }
    if (state.emptyType == nullptr) {
        auto empty = std::make_unique<IFC_InstanceType>();
        empty->Init();
        empty->leaf_ = IFC_InstanceType::kLeafNone;
        state.emptyType = empty.release();
    }
}

void IFC_InstanceTypeRegistry::Free() noexcept {
    delete state.emptyType;
    state.emptyType = nullptr;
    if (state.buckets != nullptr) {
        for (IFC_InstanceType* head : *state.buckets) {
            while (head != nullptr) {
                IFC_InstanceType* next = head->next_;
                delete head;
                --state.typeCount;
                head = next;
            }
        }
        delete state.buckets;
        state.buckets = nullptr;
    }
    leafCache_.fill(nullptr);
    for (FreedHook hook : state.freedHooks) {
        if (hook != nullptr) {
            hook();
        }
    }
}

void IFC_InstanceTypeRegistry::AddFreedHook(FreedHook hook) noexcept {
    for (FreedHook& slot : state.freedHooks) {
        if (slot == hook) {
            return;
        }
        if (slot == nullptr) {
            slot = hook;
            return;
        }
    }
}

bool IFC_InstanceTypeRegistry::IsBuilt() noexcept { return state.buckets != nullptr; }

std::uint32_t IFC_InstanceTypeRegistry::TypeCount() noexcept { return state.typeCount; }

const IFC_InstanceType* IFC_InstanceTypeRegistry::EmptyType() {
    Build();
    return state.emptyType;
}

IFC_InstanceType* IFC_InstanceTypeRegistry::Find(const IFC_InstanceType& type) noexcept {
    if (state.buckets == nullptr) {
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
    IFC_InstanceType*& head = (*state.buckets)[BucketOf(*type)];
    type->next_ = head;
    head = type;
    ++state.typeCount;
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
