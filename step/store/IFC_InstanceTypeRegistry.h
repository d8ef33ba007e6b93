// The process-wide registry of instance types, the per-leaf type cache and the empty type.
#pragma once

#include <array>
#include <cstdint>

#include "step/store/IFC_InstanceType.h"

// Every instance type built by creators, factories and the reader is registered here, in 4096
// buckets by hash & 0xFFF, newest first; types live until the registry is freed at unload and
// are shared by every file of the process (a registry never freed keeps them reachable to the
// end of the process). The empty type (no partials, data size 8, hash 0, leaf kLeafNone) is the
// type of forward-reference placeholders; it is not in a bucket.
class IFC_InstanceTypeRegistry {
public:
    static constexpr std::uint32_t kBucketCount = 4096;

    // The check a factory runs on a new leaf type before it is kept (the schema check of the
    // parser): (type, number of the instance being read) -> valid.
    using CheckFn = bool (*)(IFC_InstanceType& type, std::uint32_t instanceNumber);

    // Allocates the bucket heads and the empty type when there are none. Safe to call again.
    static void Build();
    // Frees the empty type, every registered type and the bucket heads. The per-leaf cache is
    // cleared as well, so a later Build starts afresh, and every freed hook is called.
    static void Free() noexcept;
    // A function that drops what a cache keeps about types by their address: a type made after
    // Free may be given the address of a freed one. A hook may run at the end of the process,
    // so it touches only state that is never destroyed (constant-initialised plain values).
    using FreedHook = void (*)() noexcept;
    // Free calls `hook` from now on; adding it again changes nothing. At most kFreedHooks are
    // kept; a null hook is ignored.
    static void AddFreedHook(FreedHook hook) noexcept;
    static constexpr std::uint32_t kFreedHooks = 8;
    static bool IsBuilt() noexcept;
    // The number of registered types the registry owns (0 after Free).
    static std::uint32_t TypeCount() noexcept;

    // The empty type; Build runs first when needed.
    static const IFC_InstanceType* EmptyType();

    // The first registered type with the same hash and the same 187 slots, or null.
    static IFC_InstanceType* Find(const IFC_InstanceType& type) noexcept;
    // Pushes `type` on the front of its bucket; the registry owns it from then on.
    static void Register(IFC_InstanceType* type);
    // Registers a copy of `scratch` (counts, sizes, hash, leaf, slots) and answers it; when its
    // leaf is an entity index the copy also replaces the cached type of that leaf.
    static IFC_InstanceType* RegisterCopy(const IFC_InstanceType& scratch);

    // The cached type of leaf entity `leaf` (0 to 186), or null.
    static IFC_InstanceType* Cached(std::uint32_t leaf) noexcept {
        return leaf < IFC_InstanceType::kSlotCount ? leafCache_[leaf] : nullptr;
    }
    static void SetCached(std::uint32_t leaf, IFC_InstanceType* type) noexcept;

    // The type of leaf entity `leaf`: the cached one, or a new one made of the leaf's supertype
    // chain, root first, from the installed descriptors. When `check` is given it runs on the
    // new type; a type that fails is discarded and the answer is null (the next call builds and
    // checks again). A kept type is cached and registered. Null as well for an index outside the
    // table or before descriptors are installed.
    static IFC_InstanceType* ForLeaf(std::uint32_t leaf, CheckFn check = nullptr,
                                     std::uint32_t instanceNumber = 0) {
        if (IFC_InstanceType* cached = Cached(leaf)) {
            return cached;
        }
        return MakeForLeaf(leaf, check, instanceNumber);
    }

private:
    // ForLeaf's way when the leaf has no cached type yet.
    static IFC_InstanceType* MakeForLeaf(std::uint32_t leaf, CheckFn check,
                                         std::uint32_t instanceNumber);

    // The cached type of each leaf; constant-initialised, so a lookup needs no guard.
    static constinit inline std::array<IFC_InstanceType*, IFC_InstanceType::kSlotCount>
        leafCache_{};
};
