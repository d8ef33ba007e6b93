// The host project's storeys: an ordered table of levels with the storey commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One storey command as the host received it, with its answer (for tests and tools).
struct HostStoreyCommandEntry {
    std::int32_t command = 0;
    std::int16_t index = 0;
    double difference = 0.0;
    std::string name;
    std::uint32_t answer = 0;
};

struct HostStorey {
    std::int16_t index = 0;
    double level = 0.0;
    double height = 3.0;
    std::string name;
};

// Storeys are numbered without gaps from the first (negative below the ground storey) to the
// last; storey 0 is the ground storey while one exists. Inserting a storey renumbers the
// storeys on its side of the ground storey, and the renumber hook passes the change on to the
// elements (old index -> new index). A storey's height is the distance to the storey above;
// setting it moves every storey above by the difference.
class HostStoreyTable {
public:
    static constexpr std::size_t kNameCapacity = 47;  // characters that an entry name holds

    // A new project: one ground storey at level 0.
    HostStoreyTable();

    const std::vector<HostStorey>& Storeys() const { return storeys_; }
    std::int16_t Current() const { return current_; }
    const HostStorey* Find(std::int16_t index) const;

    // Replaces the table: storeys from `firstIndex` upward at the given levels, unnamed unless
    // names are given; the current storey becomes the first one at or above 0.
    void Reset(std::int16_t firstIndex, const std::vector<double>& levels,
               const std::vector<std::string>& names = {});

    // The storey commands; each answers 0 or a HostError code.
    std::uint32_t MakeCurrent(std::int16_t index);
    // Inserts a storey `difference` above (or below) the given one; `index` then holds the
    // given storey's index after the renumbering.
    std::uint32_t InsertAbove(std::int16_t& index, double difference, const std::string& name);
    std::uint32_t InsertBelow(std::int16_t& index, double difference, const std::string& name);
    std::uint32_t SetHeight(std::int16_t index, double height);
    std::uint32_t Rename(std::int16_t index, const std::string& name);
    // Removes a storey (the last one left is refused). The storeys farther from the ground on
    // its side move one index towards it; the storey below it reaches up to the one above.
    // The elements on the storey are the project's to remove first.
    std::uint32_t Delete(std::int16_t index);

    void SetRenumberHook(
        std::function<void(const std::function<std::int16_t(std::int16_t)>&)> hook) {
        renumberHook_ = std::move(hook);
    }
    // Makes Rename, or the insertions, refuse every request (to test a refusing host).
    void SetRefuseRename(bool refuse) { refuseRename_ = refuse; }
    void SetRefuseInsert(bool refuse) { refuseInsert_ = refuse; }

    // The storey commands received through the host's storey request, in order.
    std::vector<HostStoreyCommandEntry> commandLog;

private:
    std::size_t Position(std::int16_t index) const;
    void Renumber(const std::function<std::int16_t(std::int16_t)>& map);

    std::vector<HostStorey> storeys_;
    std::int16_t current_ = 0;
    bool refuseRename_ = false;
    bool refuseInsert_ = false;
    std::function<void(const std::function<std::int16_t(std::int16_t)>&)> renumberHook_;
};
