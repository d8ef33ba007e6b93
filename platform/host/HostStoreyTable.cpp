// The host project's storeys: an ordered table of levels with the storey commands.
#include "platform/host/HostStoreyTable.h"

#include <limits>

#include "platform/host/HostElementRecord.h"

namespace {

constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();

}  // namespace

HostStoreyTable::HostStoreyTable() { Reset(0, {0.0}); }

const HostStorey* HostStoreyTable::Find(std::int16_t index) const {
    const std::size_t position = Position(index);
    return position == kNotFound ? nullptr : &storeys_[position];
}

std::size_t HostStoreyTable::Position(std::int16_t index) const {
    // Storeys are numbered without gaps: the index names the position, checked before trusting.
    if (!storeys_.empty()) {
        const auto position = static_cast<std::size_t>(index - storeys_.front().index);
        if (position < storeys_.size() && storeys_[position].index == index) return position;
    }
    for (std::size_t k = 0; k < storeys_.size(); ++k) {
        if (storeys_[k].index == index) return k;
    }
    return kNotFound;
}

void HostStoreyTable::Reset(std::int16_t firstIndex, const std::vector<double>& levels,
                            const std::vector<std::string>& names) {
    storeys_.clear();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        HostStorey storey;
        storey.index = static_cast<std::int16_t>(firstIndex + static_cast<int>(k));
        storey.level = levels[k];
        storey.name = k < names.size() ? names[k].substr(0, kNameCapacity) : std::string();
        storeys_.push_back(storey);
    }
    for (std::size_t k = 0; k + 1 < storeys_.size(); ++k) {
        storeys_[k].height = storeys_[k + 1].level - storeys_[k].level;
    }
    current_ = storeys_.empty() ? 0 : storeys_.front().index;
    for (const HostStorey& storey : storeys_) {
        if (storey.index >= 0) {
            current_ = storey.index;
            break;
        }
    }
}

std::uint32_t HostStoreyTable::MakeCurrent(std::int16_t index) {
    if (Position(index) == kNotFound) return HostError::kBadIndex;
    current_ = index;
    return 0;
}

std::uint32_t HostStoreyTable::InsertAbove(std::int16_t& index, double difference,
                                           const std::string& name) {
    const std::size_t position = Position(index);
    if (position == kNotFound) return HostError::kBadIndex;
    if (refuseInsert_) return HostError::kBadParameter;
    if (storeys_.back().index >= std::numeric_limits<std::int16_t>::max()) {
        return HostError::kBadIndex;
    }
    HostStorey added;
    added.level = storeys_[position].level + difference;
    added.height = position + 1 < storeys_.size() ? storeys_[position + 1].level - added.level
                                                  : storeys_[position].height;
    added.name = name.substr(0, kNameCapacity);
    if (index >= 0) {
        // Above the ground: the new storey takes index + 1 and the storeys above move up.
        const std::int16_t from = static_cast<std::int16_t>(index + 1);
        added.index = from;
        Renumber([from](std::int16_t old) {
            return old >= from ? static_cast<std::int16_t>(old + 1) : old;
        });
    } else {
        // Below the ground: the given storey and those below it move down.
        const std::int16_t through = index;
        Renumber([through](std::int16_t old) {
            return old <= through ? static_cast<std::int16_t>(old - 1) : old;
        });
        index = static_cast<std::int16_t>(index - 1);
        added.index = static_cast<std::int16_t>(index + 1);
    }
    storeys_.insert(storeys_.begin() + static_cast<std::ptrdiff_t>(position + 1), added);
    return 0;
}

std::uint32_t HostStoreyTable::InsertBelow(std::int16_t& index, double difference,
                                           const std::string& name) {
    const std::size_t position = Position(index);
    if (position == kNotFound) return HostError::kBadIndex;
    if (refuseInsert_) return HostError::kBadParameter;
    if (storeys_.front().index <= std::numeric_limits<std::int16_t>::min()) {
        return HostError::kBadIndex;
    }
    HostStorey added;
    added.level = storeys_[position].level - difference;
    added.height = difference;
    added.name = name.substr(0, kNameCapacity);
    if (index > 0) {
        // Above the ground: the new storey takes the given index and the given one moves up.
        const std::int16_t from = index;
        Renumber([from](std::int16_t old) {
            return old >= from ? static_cast<std::int16_t>(old + 1) : old;
        });
        added.index = from;
        index = static_cast<std::int16_t>(index + 1);
    } else {
        // At or below the ground: the new storey takes index - 1 and those below move down.
        const std::int16_t below = static_cast<std::int16_t>(index - 1);
        Renumber([below](std::int16_t old) {
            return old <= below ? static_cast<std::int16_t>(old - 1) : old;
        });
        added.index = below;
    }
    if (position > 0) storeys_[position - 1].height = added.level - storeys_[position - 1].level;
    storeys_.insert(storeys_.begin() + static_cast<std::ptrdiff_t>(position), added);
    return 0;
}

std::uint32_t HostStoreyTable::SetHeight(std::int16_t index, double height) {
    const std::size_t position = Position(index);
    if (position == kNotFound) return HostError::kBadIndex;
    if (height <= 0.0) return HostError::kBadParameter;
    storeys_[position].height = height;
    if (position + 1 < storeys_.size()) {
        const double shift = storeys_[position].level + height - storeys_[position + 1].level;
        for (std::size_t k = position + 1; k < storeys_.size(); ++k) storeys_[k].level += shift;
    }
    return 0;
}

std::uint32_t HostStoreyTable::Rename(std::int16_t index, const std::string& name) {
    const std::size_t position = Position(index);
    if (position == kNotFound) return HostError::kBadIndex;
    if (refuseRename_) return HostError::kBadName;
    storeys_[position].name = name.substr(0, kNameCapacity);
    return 0;
}

std::uint32_t HostStoreyTable::Delete(std::int16_t index) {
    const std::size_t position = Position(index);
    if (position == kNotFound || storeys_.size() == 1) return HostError::kBadIndex;
    storeys_.erase(storeys_.begin() + static_cast<std::ptrdiff_t>(position));
    if (position > 0 && position < storeys_.size()) {
        storeys_[position - 1].height = storeys_[position].level - storeys_[position - 1].level;
    }
    if (index >= 0) {
        Renumber([index](std::int16_t old) {
            return old > index ? static_cast<std::int16_t>(old - 1) : old;
        });
    } else {
        Renumber([index](std::int16_t old) {
            return old < index ? static_cast<std::int16_t>(old + 1) : old;
        });
    }
    // A current storey that went is followed by the one that took its place, else the top one.
    if (Position(current_) == kNotFound) current_ = storeys_.back().index;
    return 0;
}

void HostStoreyTable::Renumber(const std::function<std::int16_t(std::int16_t)>& map) {
    for (HostStorey& storey : storeys_) storey.index = map(storey.index);
    current_ = map(current_);
    if (renumberHook_) renumberHook_(map);
}
