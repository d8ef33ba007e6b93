// The instance type: which entities an instance is made of and where their partial records lie.
#pragma once

#include <array>
#include <cstdint>

struct IFC_AndOrTerm;
struct IFC_EntityDesc;

// One set of entities that instances can be made of, shared by every instance of that set.
// Slot E of the offset table is the byte offset of entity E's partial record inside an
// instance's data block, or kAbsent when the instance is not an E. The data block starts with
// two 32-bit header words (footprint, swap offset), so the first partial lies at byte 8.
//
// Two sizes are kept: dataSize_ is the counted figure (8 plus the partial sizes of the 32-bit
// reference layout) that footprints and memory budgets use; blockSize_ is what a data block
// really takes on this host. Offsets are running sums of the in-memory record sizes, each rounded
// up to the record's alignment; presence, order of addition and the hash do not depend on it.
struct IFC_InstanceType {
    // Entity indices 0 to 185 are the schema's entities, 186 the user-defined entity.
    static constexpr std::uint32_t kSlotCount = 187;
    static constexpr std::uint32_t kUserDefinedEntity = 186;
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;
    static constexpr std::uint32_t kHeaderSize = 8;
    // Leaf values besides an entity index.
    static constexpr std::int32_t kLeafUndetermined = -1;
    static constexpr std::int32_t kLeafNone = -2;  // several leaves, none, or rejected
    // The modulus of the name hash, which the type hash shares.
    static constexpr std::uint32_t kHashModulus = 0x7FFFFD9u;

    std::uint32_t partialCount_ = 0;
    std::uint32_t dataSize_ = kHeaderSize;  // counted size
    std::uint32_t hash_ = 0;
    std::int32_t leaf_ = kLeafUndetermined;
    IFC_InstanceType* next_ = nullptr;  // next type of the same registry bucket
    std::array<std::uint32_t, kSlotCount> offsets_ = MakeAbsentOffsets();
    std::uint32_t blockSize_ = kHeaderSize;  // bytes of a data block in memory
    // The held entities in ascending order, while there are no more than kListedCount of them
    // (every type a schema makes holds fewer): a walk over them skips the absent slots.
    static constexpr std::uint32_t kListedCount = 24;
    std::array<std::uint8_t, kListedCount> held_{};

    // True when held_ lists every held entity.
    bool ListsHeld() const noexcept { return partialCount_ <= kListedCount; }

    // Resets to no partials, data size 8, hash 0, leaf undetermined and every slot absent;
    // the registry link is left as it is.
    void Init() noexcept;

    // Adds entity `entity`: its slot gets the block size rounded up to `nativeAlign`, the block
    // grows by `nativeSize`, the counted data size by `partialSize`, the count by one, and the
    // hash steps to ((hash mod 0x7FFFFD9) << 5) + entity + 1. An entity already present, or an
    // index outside the table, changes nothing.
    void AddPartial(std::uint32_t entity, std::uint32_t partialSize, std::uint32_t nativeSize,
                    std::uint32_t nativeAlign) noexcept;
    // The same with the sizes of the installed entity descriptor; nothing without one.
    void AddPartial(std::uint32_t entity) noexcept;
    // The same for a record that takes `partialSize` bytes both counted and in memory, aligned
    // to 8 (records built by hand, as in tests).
    void AddPartial(std::uint32_t entity, std::uint32_t partialSize) noexcept {
        AddPartial(entity, partialSize, partialSize, 8);
    }

    // Determines the leaf by walking `order` (the schema order, null-terminated): a held entity
    // none of whose subtypes is held is a leaf, the subtypes being its ONEOF list when it has
    // one, else its plain list, else those named in its supertype expression. One leaf gives
    // its index, a second one gives kLeafNone and ends the walk; no leaf leaves
    // kLeafUndetermined.
    void FindLeaf(IFC_EntityDesc* const* order) noexcept;

    // True when any entity named anywhere in the supertype expression is held; reports and
    // marks nothing.
    bool MentionsPresent(const IFC_AndOrTerm& term) const noexcept;

    // True when the instance holds entity `entity`; false for an index outside the table.
    bool HasEntity(std::uint32_t entity) const noexcept {
        return entity < kSlotCount && offsets_[entity] != kAbsent;
    }

    // True when hash and every slot equal the other's (the registry's notion of equal types).
    bool SameEntities(const IFC_InstanceType& other) const noexcept {
        return hash_ == other.hash_ && offsets_ == other.offsets_;
    }

    static constexpr std::array<std::uint32_t, kSlotCount> MakeAbsentOffsets() noexcept {
        std::array<std::uint32_t, kSlotCount> offsets{};
        offsets.fill(kAbsent);
        return offsets;
    }
};
