// TectoraDelete: reading --delete and removing what it names from the host project.
#include "tools/tectora/TectoraDelete.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

constexpr std::string_view kStoreyPrefix = "storey:";

std::string EntryText(const HostSelectionEntry& entry) {
    return std::to_string(entry.kind) + ":" + std::to_string(entry.index);
}

// The unique ids of the named elements; false with a line in problems for each one missing.
bool ResolveElements(const HostElementStore& elements, const std::vector<HostSelectionEntry>& named,
                     std::vector<std::pair<std::int32_t, std::uint32_t>>& ids,
                     std::string& problems) {
    bool found = true;
    for (const HostSelectionEntry& entry : named) {
        const HostElement* element = elements.Find(entry.kind, entry.index);
        if (element == nullptr) {
            problems += "tectora: --delete: no element " + EntryText(entry) + "\n";
            found = false;
            continue;
        }
        ids.emplace_back(entry.kind,
                         ReadRecordField<std::uint32_t>(element->record, ElementField::kUniqueId));
    }
    return found;
}

}  // namespace

bool ReadDeleteText(std::string_view text, DeleteRequest& request, std::string& error) {
    DeleteRequest read;
    for (std::string_view word : HostSelectionWords(text)) {
        if (word.substr(0, kStoreyPrefix.size()) != kStoreyPrefix) {
            HostSelectionEntry entry;
            if (!ReadHostSelectionEntry(word, entry)) {
                error = "entry \"" + std::string(word) +
                        "\": expected kind:index, kind:index@storey or storey:<index>";
                return false;
            }
            read.elements.push_back(entry);
            continue;
        }
        const std::string_view number = word.substr(kStoreyPrefix.size());
        std::int16_t index = 0;
        const auto [last, failure] =
            std::from_chars(number.data(), number.data() + number.size(), index);
        if (number.empty() || failure != std::errc{} || last != number.data() + number.size()) {
            error = "entry \"" + std::string(word) + "\": expected storey:<index>";
            return false;
        }
        read.storeys.push_back(index);
    }
    request = std::move(read);
    return true;
}

bool DeleteFromProject(HostProject& project, const DeleteRequest& request, std::string& problems) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> ids;
    bool done = ResolveElements(project.elements, request.elements, ids, problems);
    for (const auto& [type, uniqueId] : ids) {
        const std::int32_t index = project.elements.IndexOfUniqueId(type, uniqueId);
        if (index != 0) project.elements.Delete(type, index);
    }
    // The storeys farthest from the ground go first, so that no removal renumbers another named.
    std::vector<std::int16_t> storeys = request.storeys;
    std::sort(storeys.begin(), storeys.end(), [](std::int16_t a, std::int16_t b) {
        return std::abs(a) != std::abs(b) ? std::abs(a) > std::abs(b) : a < b;
    });
    storeys.erase(std::unique(storeys.begin(), storeys.end()), storeys.end());
    for (std::int16_t storey : storeys) {
        if (project.DeleteStorey(storey) != 0) {
            problems += "tectora: --delete: storey " + std::to_string(storey) +
                        " cannot be removed (no such storey, or the last one)\n";
            done = false;
        }
    }
    return done;
}
