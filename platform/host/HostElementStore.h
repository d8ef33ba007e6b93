// The host project's elements: numbered 1..count per type, unique ids, memos and opening chains.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/HostBytes.h"
#include "platform/host/HostElementRecord.h"

// The element memo as the host keeps it: 18 handles, numbered by their offset / 4 in the memo
// record (0 coordinates, 1 sub-polygon ends, 2 arcs, 4 parameters, 5 gables, 6 slab edges,
// 7 per-point values, 8 mesh lines, 9 mesh entries).
// The handles of a memo. Most elements hold one or two of the 18, so only those present take
// room: one slot each, in handle order, beside a mask of the handles present.
class HostMemoHandles {
public:
    static constexpr std::size_t kCount = 18;

    HostMemoHandles() = default;
    HostMemoHandles(const HostMemoHandles& other);
    HostMemoHandles& operator=(const HostMemoHandles& other);
    HostMemoHandles(HostMemoHandles&&) noexcept = default;
    HostMemoHandles& operator=(HostMemoHandles&&) noexcept = default;

    static constexpr std::size_t size() { return kCount; }
    // Handle k (below kCount); one that is absent reads as an absent block.
    const HostBlock& operator[](std::size_t k) const;
    // Sets handle k (below kCount); an absent block gives its room back.
    void Set(std::size_t k, HostBlock block);
    // The handles present, in handle order, to read or change in place.
    HostBlock* begin() { return slots_.get(); }
    HostBlock* end() { return slots_.get() + Present(); }
    bool IsEmpty() const { return present_ == 0; }

private:
    std::size_t Present() const { return static_cast<std::size_t>(std::popcount(present_)); }
    // The slot of handle k among those present.
    std::size_t SlotOf(std::size_t k) const {
        return static_cast<std::size_t>(std::popcount(present_ & ((1u << k) - 1u)));
    }

    std::uint32_t present_ = 0;  // bit k: handle k is present
    std::unique_ptr<HostBlock[]> slots_;
};

struct HostMemoData {
    static constexpr int kHandleCount = static_cast<int>(HostMemoHandles::kCount);
    HostMemoHandles handles;
    // The values of the array parameters of handle 4, in record order (absent for others).
    std::vector<HostBlock> parameterArrays;
    bool IsEmpty() const;
};

struct HostElement {
    HostElementBytes record{};
    HostMemoData memo;
    bool passesFilter = true;
};

// Elements of every type are numbered 1 to the count of their type; deleting an element
// renumbers those behind it; a list grows without moving the elements it holds. Equal memo
// blocks of the elements and defaults share one copy of their bytes. Unique ids are handed out once
// and stay with an element for its life. The store keeps the opening chains as the host's own
// fields: a wall holds the index of its first window (292) and first door (296), each window or
// door the index of the next one of its kind in the same wall (232), in creation order, 0 at the
// end; the owner wall of a window or door is the wall index at 224 (0: none).
class HostElementStore {
public:
    HostElementStore();

    static bool IsHostType(std::int32_t type) { return type >= 1 && type <= HostType::kLast; }

    std::int32_t Count(std::int32_t type) const;
    // The element of that type and index (1-based), null when there is none.
    const HostElement* Find(std::int32_t type, std::int32_t index) const;
    // The index of the element of that type with the unique id, 0 when there is none.
    std::int32_t IndexOfUniqueId(std::int32_t type, std::uint32_t uniqueId) const;

    // Adds the element of the record's type; fills the index, the unique id, the memo flag and
    // the chain fields into the record. Answers 0 or a HostError code (a window or door whose
    // owner wall does not exist is refused; owner 0 means none).
    std::uint32_t Create(HostElementBytes& record, HostMemoData memo);
    // Takes the bytes that the mask marks (0xFF) from the record; type, index, unique id and the
    // chain fields stay the host's. Every handle present in the memo replaces the element's.
    std::uint32_t Change(std::int32_t type, std::int32_t index, const HostElementBytes& record,
                         const std::uint8_t* mask, const HostMemoData* memo);
    // Removes the element; a wall takes its windows and doors with it. Indexes behind it and
    // every reference to them (owner walls, chains) are renumbered.
    std::uint32_t Delete(std::int32_t type, std::int32_t index);
    // Removes every element on the storey at once, with the windows and doors of its walls,
    // renumbering as Delete does.
    void DeleteOnStorey(std::int16_t storey);
    std::uint32_t SetFilter(std::int32_t type, std::int32_t index, bool passes);

    // The current default element of a type (its record carries the type).
    const HostElement& Defaults(std::int32_t type) const;
    void SetDefaults(std::int32_t type, const HostElementBytes& record, const HostMemoData& memo);

    // Gives every element the storey index that the map answers for its present one: what the
    // storey table asks for after it renumbered its storeys.
    void RenumberStoreys(const std::function<std::int16_t(std::int16_t)>& map);

    // The types that have at least one element, ascending.
    std::vector<std::int32_t> Types() const;

    // Changes with every change of the elements and is never the same for two stores that
    // differ: what is worked out from the elements is kept for as long as the stamp stays.
    std::uint64_t Stamp() const { return stamp_; }

private:
    void RelinkWall(std::int32_t wallIndex);
    // Links a window or door just added, the last of its type, at the end of its wall's chain:
    // what RelinkWall gives, from the chain's kept tail, without walking the chain or looking
    // through every window or door of the project.
    void ChainNewOpening(std::int32_t type, std::int32_t index);
    // Puts the window or door at the end of its wall's chain of its kind (the kept tail).
    void AppendToChain(std::int32_t type, std::int32_t wallIndex, std::int32_t index);
    // The kept tail of a wall's chain of one kind, 0 for an empty chain; grows with the walls.
    std::int32_t& ChainTail(std::int32_t type, std::int32_t wallIndex);
    // Every chain built anew in one pass over the windows and doors.
    void RelinkAll();
    // Gives every window and door the index its wall has after a removal (wallMap[old index],
    // 0 for a wall that goes) and removes those of walls that go.
    void FollowWalls(const std::vector<std::int32_t>& wallMap);
    static void RenumberIndexes(std::deque<HostElement>& list);
    // Makes the block (every block of the memo) share the bytes of an equal block the store
    // holds.
    void InternBlock(HostBlock& block);
    void InternBlocks(HostMemoData& memo);
    // 0 (no wall) or the index of an existing wall.
    bool IsOwnerWall(std::int32_t wallIndex) const;
    // Every way of changing the elements goes through here or through TakeNewStamp.
    std::deque<HostElement>& Elements(std::int32_t type) {
        TakeNewStamp();
        return elements_[type];
    }
    void TakeNewStamp();

    void RebuildIdIndex();
    // Widens the bounds of the elements' storeys to the record's storey.
    void NoteStorey(const HostElementBytes& record);

    std::map<std::int32_t, std::deque<HostElement>> elements_;
    // Type and index of each element by unique id.
    std::unordered_map<std::uint32_t, std::pair<std::int32_t, std::int32_t>> idIndex_;
    std::map<std::int32_t, HostElement> defaults_;
    // The last window (0) and door (1) of each wall's chains, by wall index (entry 0 unused), so
    // that a wall of many openings takes each new one in constant time.
    std::vector<std::array<std::int32_t, 2>> chainTails_;
    HostBytesPool blocks_;
    std::uint32_t nextUniqueId_ = 1001;
    std::uint64_t stamp_ = 0;
    // Every element's storey lies within these bounds (empty while low > high).
    std::int16_t storeyLow_ = std::numeric_limits<std::int16_t>::max();
    std::int16_t storeyHigh_ = std::numeric_limits<std::int16_t>::min();
};
