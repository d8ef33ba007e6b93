// The host project's elements: numbered 1..count per type, unique ids, memos and opening chains.
#include "platform/host/HostElementStore.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace {

bool IsOpeningType(std::int32_t type) {
    return type == HostType::kWindow || type == HostType::kDoor;
}

// The defaults a new project offers for each type: sizes a user would recognise, every other
// field zero.
HostElement MakeDefault(std::int32_t type) {
    HostElement element;
    HostElementBytes& r = element.record;
    WriteRecordField<std::int32_t>(r, ElementField::kType, type);
    WriteRecordField<std::int16_t>(r, ElementField::kLayer, 1);
    switch (type) {
        case HostType::kWall:
            WriteRecordField<double>(r, ElementField::kWallHeight, 3.0);
            WriteRecordField<double>(r, ElementField::kWallThickness, 0.3);
            WriteRecordField<double>(r, ElementField::kWallEndThickness, 0.3);
            break;
        case HostType::kColumn:
            WriteRecordField<double>(r, ElementField::kColumnCoreWidth, 0.3);
            WriteRecordField<double>(r, ElementField::kColumnCoreDepth, 0.3);
            WriteRecordField<double>(r, ElementField::kColumnHeight, 3.0);
            break;
        case HostType::kWindow:
            WriteRecordField<double>(r, ElementField::kOpeningWidth, 1.0);
            WriteRecordField<double>(r, ElementField::kOpeningHeight, 1.5);
            break;
        case HostType::kDoor:
            WriteRecordField<double>(r, ElementField::kOpeningWidth, 0.9);
            WriteRecordField<double>(r, ElementField::kOpeningHeight, 2.1);
            break;
        case HostType::kSlab:
            WriteRecordField<double>(r, ElementField::kSlabThickness, 0.3);
            break;
        case HostType::kRoof:
            WriteRecordField<double>(r, ElementField::kRoofThickness, 0.3);
            break;
        default:
            break;
    }
    return element;
}

}  // namespace

HostMemoHandles::HostMemoHandles(const HostMemoHandles& other) { *this = other; }

HostMemoHandles& HostMemoHandles::operator=(const HostMemoHandles& other) {
    if (this == &other) return *this;
    const std::size_t count = other.Present();
    std::unique_ptr<HostBlock[]> slots = count > 0 ? std::make_unique<HostBlock[]>(count) : nullptr;
    std::copy_n(other.slots_.get(), count, slots.get());
    slots_ = std::move(slots);
    present_ = other.present_;
    return *this;
}

const HostBlock& HostMemoHandles::operator[](std::size_t k) const {
    static const HostBlock absent;
    if (k >= kCount || (present_ & (1u << k)) == 0) return absent;
    return slots_[SlotOf(k)];
}

void HostMemoHandles::Set(std::size_t k, HostBlock block) {
    if (k >= kCount) return;
    const std::uint32_t bit = 1u << k;
    const std::size_t slot = SlotOf(k);
    if ((present_ & bit) != 0 && block.has_value()) {
        slots_[slot] = std::move(block);
        return;
    }
    if ((present_ & bit) == 0 && !block.has_value()) return;
    // The handle comes or goes: the slots are laid out anew, in handle order.
    const bool adding = block.has_value();
    const std::size_t count = Present();
    const std::size_t newCount = adding ? count + 1 : count - 1;
    std::unique_ptr<HostBlock[]> slots =
        newCount > 0 ? std::make_unique<HostBlock[]>(newCount) : nullptr;
    std::size_t to = 0;
    for (std::size_t from = 0; from < count; ++from) {
        if (from == slot) {
            if (!adding) continue;
            slots[to++] = std::move(block);
        }
        slots[to++] = std::move(slots_[from]);
    }
    if (adding && to < newCount) slots[to] = std::move(block);
    slots_ = std::move(slots);
    present_ ^= bit;
}

bool HostMemoData::IsEmpty() const { return handles.IsEmpty(); }

HostElementStore::HostElementStore() {
    for (std::int32_t type = 1; type <= HostType::kLast; ++type)
        defaults_[type] = MakeDefault(type);
    TakeNewStamp();
}

void HostElementStore::TakeNewStamp() {
    static std::atomic<std::uint64_t> lastStamp{0};
    stamp_ = ++lastStamp;
}

std::int32_t HostElementStore::Count(std::int32_t type) const {
    auto found = elements_.find(type);
    return found == elements_.end() ? 0 : static_cast<std::int32_t>(found->second.size());
}

const HostElement* HostElementStore::Find(std::int32_t type, std::int32_t index) const {
    auto found = elements_.find(type);
    if (found == elements_.end() || index < 1 ||
        index > static_cast<std::int32_t>(found->second.size())) {
        return nullptr;
    }
    return &found->second[static_cast<std::size_t>(index - 1)];
}

std::int32_t HostElementStore::IndexOfUniqueId(std::int32_t type, std::uint32_t uniqueId) const {
    auto found = idIndex_.find(uniqueId);
    if (uniqueId == 0 || found == idIndex_.end() || found->second.first != type) return 0;
    return found->second.second;
}

void HostElementStore::RebuildIdIndex() {
    idIndex_.clear();
    for (const auto& [type, list] : elements_) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            idIndex_[ReadRecordField<std::uint32_t>(list[k].record, ElementField::kUniqueId)] = {
                type, static_cast<std::int32_t>(k + 1)};
        }
    }
}

std::uint32_t HostElementStore::Create(HostElementBytes& record, HostMemoData memo) {
    const std::int32_t type = ReadRecordField<std::int32_t>(record, ElementField::kType);
    if (!IsHostType(type)) return HostError::kBadType;
    if (IsOpeningType(type) &&
        !IsOwnerWall(ReadRecordField<std::int32_t>(record, ElementField::kOpeningOwnerWall))) {
        return HostError::kBadParameter;
    }
    std::deque<HostElement>& list = Elements(type);
    HostElement element;
    element.record = record;
    element.memo = std::move(memo);
    InternBlocks(element.memo);
    const std::int32_t index = static_cast<std::int32_t>(list.size()) + 1;
    WriteRecordField<std::int32_t>(element.record, ElementField::kIndex, index);
    idIndex_[nextUniqueId_] = {type, index};
    WriteRecordField<std::uint32_t>(element.record, ElementField::kUniqueId, nextUniqueId_++);
    element.record[ElementField::kHasMemo] = element.memo.IsEmpty() ? 0 : 1;
    if (type == HostType::kWall) {
        WriteRecordField<std::int32_t>(element.record, ElementField::kWallFirstWindow, 0);
        WriteRecordField<std::int32_t>(element.record, ElementField::kWallFirstDoor, 0);
    }
    if (IsOpeningType(type)) {
        WriteRecordField<std::int32_t>(element.record, ElementField::kOpeningNext, 0);
    }
    NoteStorey(element.record);
    list.push_back(std::move(element));
    if (IsOpeningType(type)) ChainNewOpening(type, index);
    record = list.back().record;
    return 0;
}

std::uint32_t HostElementStore::Change(std::int32_t type, std::int32_t index,
                                       const HostElementBytes& record, const std::uint8_t* mask,
                                       const HostMemoData* memo) {
    if (!IsHostType(type)) return HostError::kBadType;
    if (Find(type, index) == nullptr) return HostError::kBadIndex;
    HostElement& element = Elements(type)[static_cast<std::size_t>(index - 1)];
    const HostElementBytes before = element.record;
    HostElementBytes merged = before;
    for (std::size_t k = 0; k < merged.size(); ++k) {
        merged[k] = static_cast<std::uint8_t>((before[k] & ~mask[k]) | (record[k] & mask[k]));
    }
    if (IsOpeningType(type) &&
        !IsOwnerWall(ReadRecordField<std::int32_t>(merged, ElementField::kOpeningOwnerWall))) {
        return HostError::kBadParameter;
    }
    element.record = merged;
    NoteStorey(merged);
    // The header and the chain fields are the host's own.
    std::copy_n(before.begin(), 28, element.record.begin());
    auto keep = [&](std::size_t offset) {
        std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(offset), 4,
                    element.record.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    if (type == HostType::kWall) {
        keep(ElementField::kWallFirstWindow);
        keep(ElementField::kWallFirstDoor);
    }
    if (IsOpeningType(type)) keep(ElementField::kOpeningNext);
    if (memo != nullptr) {
        for (int k = 0; k < HostMemoData::kHandleCount; ++k) {
            const HostBlock& block = memo->handles[static_cast<std::size_t>(k)];
            if (!block.has_value()) continue;
            HostBlock kept = block;
            InternBlock(kept);
            element.memo.handles.Set(static_cast<std::size_t>(k), std::move(kept));
            if (k == 4) {
                element.memo.parameterArrays = memo->parameterArrays;
                for (HostBlock& values : element.memo.parameterArrays) InternBlock(values);
            }
        }
    }
    element.record[ElementField::kHasMemo] = element.memo.IsEmpty() ? 0 : 1;
    if (IsOpeningType(type)) {
        const std::int32_t oldOwner =
            ReadRecordField<std::int32_t>(before, ElementField::kOpeningOwnerWall);
        const std::int32_t newOwner =
            ReadRecordField<std::int32_t>(element.record, ElementField::kOpeningOwnerWall);
        // The chain fields are the host's, so a window or door that stays in its wall keeps its
        // place; one that moves leaves one chain and joins the other in index order.
        if (oldOwner != newOwner) {
            RelinkWall(oldOwner);
            RelinkWall(newOwner);
        }
    }
    return 0;
}

std::uint32_t HostElementStore::Delete(std::int32_t type, std::int32_t index) {
    if (!IsHostType(type)) return HostError::kBadType;
    if (Find(type, index) == nullptr) return HostError::kBadIndex;
    std::deque<HostElement>& list = Elements(type);
    if (type == HostType::kWall) {
        std::vector<std::int32_t> wallMap(list.size() + 1);
        for (std::int32_t wall = 1; wall < static_cast<std::int32_t>(wallMap.size()); ++wall) {
            wallMap[static_cast<std::size_t>(wall)] = wall < index ? wall : wall - 1;
        }
        wallMap[static_cast<std::size_t>(index)] = 0;
        FollowWalls(wallMap);
    }
    list.erase(list.begin() + (index - 1));
    RenumberIndexes(list);
    if (type == HostType::kWall || IsOpeningType(type)) RelinkAll();
    RebuildIdIndex();
    return 0;
}

void HostElementStore::DeleteOnStorey(std::int16_t storey) {
    const auto isOnStorey = [storey](const HostElement& element) {
        return ReadRecordField<std::int16_t>(element.record, ElementField::kStorey) == storey;
    };
    const std::deque<HostElement>& walls = Elements(HostType::kWall);
    std::vector<std::int32_t> wallMap(walls.size() + 1, 0);
    std::int32_t kept = 0;
    for (std::size_t k = 0; k < walls.size(); ++k) {
        wallMap[k + 1] = isOnStorey(walls[k]) ? 0 : ++kept;
    }
    FollowWalls(wallMap);
    TakeNewStamp();
    for (auto& [type, list] : elements_) {
        std::erase_if(list, isOnStorey);
        RenumberIndexes(list);
    }
    RelinkAll();
    RebuildIdIndex();
}

// The openings of a wall that goes go with it; the others follow their renumbered wall.
void HostElementStore::FollowWalls(const std::vector<std::int32_t>& wallMap) {
    const auto ownerOf = [](const HostElement& opening) {
        return ReadRecordField<std::int32_t>(opening.record, ElementField::kOpeningOwnerWall);
    };
    // 0 stays 0 (no wall); an owner the map does not cover is left for RelinkAll to clear.
    const auto newOwner = [&wallMap](std::int32_t owner) {
        const bool mapped = owner > 0 && owner < static_cast<std::int32_t>(wallMap.size());
        return mapped ? wallMap[static_cast<std::size_t>(owner)] : owner;
    };
    for (std::int32_t openingType : {HostType::kWindow, HostType::kDoor}) {
        std::deque<HostElement>& openings = Elements(openingType);
        std::erase_if(openings, [&](const HostElement& opening) {
            return ownerOf(opening) != 0 && newOwner(ownerOf(opening)) == 0;
        });
        for (HostElement& opening : openings) {
            WriteRecordField<std::int32_t>(opening.record, ElementField::kOpeningOwnerWall,
                                           newOwner(ownerOf(opening)));
        }
        RenumberIndexes(openings);
    }
}

bool HostElementStore::IsOwnerWall(std::int32_t wallIndex) const {
    return wallIndex == 0 || Find(HostType::kWall, wallIndex) != nullptr;
}

void HostElementStore::RenumberIndexes(std::deque<HostElement>& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        WriteRecordField<std::int32_t>(list[k].record, ElementField::kIndex,
                                       static_cast<std::int32_t>(k + 1));
    }
}

std::uint32_t HostElementStore::SetFilter(std::int32_t type, std::int32_t index, bool passes) {
    if (Find(type, index) == nullptr) return HostError::kBadIndex;
    Elements(type)[static_cast<std::size_t>(index - 1)].passesFilter = passes;
    return 0;
}

const HostElement& HostElementStore::Defaults(std::int32_t type) const {
    auto found = defaults_.find(type);
    return found != defaults_.end() ? found->second : defaults_.begin()->second;
}

void HostElementStore::SetDefaults(std::int32_t type, const HostElementBytes& record,
                                   const HostMemoData& memo) {
    if (!IsHostType(type)) return;
    HostElement& element = defaults_[type];
    element.record = record;
    WriteRecordField<std::int32_t>(element.record, ElementField::kType, type);
    element.memo = memo;
    InternBlocks(element.memo);
}

void HostElementStore::InternBlock(HostBlock& block) {
    if (block.has_value()) blocks_.Intern(*block);
}

void HostElementStore::InternBlocks(HostMemoData& memo) {
    for (HostBlock& block : memo.handles) InternBlock(block);
    for (HostBlock& values : memo.parameterArrays) InternBlock(values);
}

void HostElementStore::NoteStorey(const HostElementBytes& record) {
    const std::int16_t storey = ReadRecordField<std::int16_t>(record, ElementField::kStorey);
    storeyLow_ = std::min(storeyLow_, storey);
    storeyHigh_ = std::max(storeyHigh_, storey);
}

void HostElementStore::RenumberStoreys(const std::function<std::int16_t(std::int16_t)>& map) {
    TakeNewStamp();
    // A storey added or removed above or below every element's storey moves none of them: the
    // elements are looked through only when the map moves a storey within the bounds.
    bool moves = false;
    std::int16_t low = std::numeric_limits<std::int16_t>::max();
    std::int16_t high = std::numeric_limits<std::int16_t>::min();
    for (std::int32_t storey = storeyLow_; storey <= storeyHigh_; ++storey) {
        const std::int16_t mapped = map(static_cast<std::int16_t>(storey));
        moves = moves || mapped != storey;
        low = std::min(low, mapped);
        high = std::max(high, mapped);
    }
    if (!moves) return;
    storeyLow_ = low;
    storeyHigh_ = high;
    for (auto& [type, list] : elements_) {
        for (HostElement& element : list) {
            const std::int16_t storey =
                ReadRecordField<std::int16_t>(element.record, ElementField::kStorey);
            WriteRecordField<std::int16_t>(element.record, ElementField::kStorey, map(storey));
        }
    }
}

std::vector<std::int32_t> HostElementStore::Types() const {
    std::vector<std::int32_t> types;
    for (const auto& [type, list] : elements_) {
        if (!list.empty()) types.push_back(type);
    }
    return types;
}

namespace {

std::size_t FirstOpeningField(std::int32_t type) {
    return type == HostType::kWindow ? ElementField::kWallFirstWindow
                                     : ElementField::kWallFirstDoor;
}

std::int32_t OwnerWall(const HostElement& opening) {
    return ReadRecordField<std::int32_t>(opening.record, ElementField::kOpeningOwnerWall);
}

}  // namespace

std::int32_t& HostElementStore::ChainTail(std::int32_t type, std::int32_t wallIndex) {
    const auto wall = static_cast<std::size_t>(wallIndex);
    if (chainTails_.size() <= wall) chainTails_.resize(wall + 1, {0, 0});
    return chainTails_[wall][type == HostType::kWindow ? 0 : 1];
}

void HostElementStore::AppendToChain(std::int32_t type, std::int32_t wallIndex,
                                     std::int32_t index) {
    std::int32_t& tail = ChainTail(type, wallIndex);
    if (tail == 0) {
        HostElement& wall = Elements(HostType::kWall)[static_cast<std::size_t>(wallIndex - 1)];
        WriteRecordField<std::int32_t>(wall.record, FirstOpeningField(type), index);
    } else {
        WriteRecordField<std::int32_t>(Elements(type)[static_cast<std::size_t>(tail - 1)].record,
                                       ElementField::kOpeningNext, index);
    }
    WriteRecordField<std::int32_t>(Elements(type)[static_cast<std::size_t>(index - 1)].record,
                                   ElementField::kOpeningNext, 0);
    tail = index;
}

// Rebuilds the window and door chains of one wall from the owner fields, in index order.
void HostElementStore::RelinkWall(std::int32_t wallIndex) {
    if (wallIndex < 1 || wallIndex > Count(HostType::kWall)) return;
    HostElement& wall = Elements(HostType::kWall)[static_cast<std::size_t>(wallIndex - 1)];
    for (std::int32_t openingType : {HostType::kWindow, HostType::kDoor}) {
        WriteRecordField<std::int32_t>(wall.record, FirstOpeningField(openingType), 0);
        ChainTail(openingType, wallIndex) = 0;
        const std::deque<HostElement>& openings = Elements(openingType);
        for (std::size_t k = 0; k < openings.size(); ++k) {
            if (OwnerWall(openings[k]) == wallIndex) {
                AppendToChain(openingType, wallIndex, static_cast<std::int32_t>(k + 1));
            }
        }
    }
}

void HostElementStore::ChainNewOpening(std::int32_t type, std::int32_t index) {
    const std::deque<HostElement>& openings = Elements(type);
    const std::int32_t wallIndex = OwnerWall(openings[static_cast<std::size_t>(index - 1)]);
    if (wallIndex < 1 || wallIndex > Count(HostType::kWall)) return;
    const HostElement& wall = Elements(HostType::kWall)[static_cast<std::size_t>(wallIndex - 1)];
    const std::int32_t first = ReadRecordField<std::int32_t>(wall.record, FirstOpeningField(type));
    const std::int32_t tail = ChainTail(type, wallIndex);
    // The kept tail is taken when it agrees with the chain's fields: an empty chain without a
    // tail, or a tail before the new one that belongs to the wall and ends the chain. Otherwise
    // the chain is built anew.
    const bool agrees =
        tail == 0 ? first == 0
                  : first != 0 && tail < index &&
                        OwnerWall(openings[static_cast<std::size_t>(tail - 1)]) == wallIndex &&
                        ReadRecordField<std::int32_t>(
                            openings[static_cast<std::size_t>(tail - 1)].record,
                            ElementField::kOpeningNext) == 0;
    if (agrees) {
        AppendToChain(type, wallIndex, index);
    } else {
        RelinkWall(wallIndex);
    }
}

void HostElementStore::RelinkAll() {
    std::deque<HostElement>& walls = Elements(HostType::kWall);
    for (HostElement& wall : walls) {
        WriteRecordField<std::int32_t>(wall.record, ElementField::kWallFirstWindow, 0);
        WriteRecordField<std::int32_t>(wall.record, ElementField::kWallFirstDoor, 0);
    }
    chainTails_.assign(walls.size() + 1, {0, 0});
    for (std::int32_t openingType : {HostType::kWindow, HostType::kDoor}) {
        std::deque<HostElement>& openings = Elements(openingType);
        for (std::size_t k = 0; k < openings.size(); ++k) {
            HostElement& opening = openings[k];
            const std::int32_t owner = OwnerWall(opening);
            if (owner < 0 || owner > static_cast<std::int32_t>(walls.size())) {
                WriteRecordField<std::int32_t>(opening.record, ElementField::kOpeningOwnerWall, 0);
            }
            WriteRecordField<std::int32_t>(opening.record, ElementField::kOpeningNext, 0);
            if (OwnerWall(opening) > 0) {
                AppendToChain(openingType, OwnerWall(opening), static_cast<std::int32_t>(k + 1));
            }
        }
    }
}
