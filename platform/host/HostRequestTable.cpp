// The host's requests by four-character code on the environment, interface and view slots.
#include "platform/host/HostRequestTable.h"

#include <vector>

#include "platform/host/HostSlotRegistry.h"

namespace {

// The answers by slot and request code, the slot in the upper half of the key, in a table that
// is open-addressed by the key's hash: a reader asks twice at every line of its file. The table
// is filled at start-up and at most half full, so a look-up ends at the key or at an empty entry.
struct RequestEntry {
    std::uint64_t key = 0;
    HostRequestFunc function = nullptr;
};

class RequestTable {
public:
    void Install(std::uint64_t key, HostRequestFunc function) {
        if (2 * (count_ + 1) > entries_.size()) Grow();
        RequestEntry& entry = entries_[Position(entries_, key)];
        if (entry.key != key) {
            entry.key = key;
            ++count_;
        }
        entry.function = function;
    }

    HostRequestFunc Find(std::uint64_t key) const {
        if (entries_.empty()) return nullptr;
        const RequestEntry& entry = entries_[Position(entries_, key)];
        return entry.key == key ? entry.function : nullptr;
    }

private:
    // The position of the key's entry, or of the empty entry (key 0) where it would go.
    static std::size_t Position(const std::vector<RequestEntry>& entries, std::uint64_t key) {
        const std::size_t mask = entries.size() - 1;
        std::size_t k = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (entries[k].key != key && entries[k].key != 0) k = (k + 1) & mask;
        return k;
    }

    void Grow() {
        std::vector<RequestEntry> larger(entries_.empty() ? 16 : 2 * entries_.size());
        for (const RequestEntry& entry : entries_) {
            if (entry.key != 0) larger[Position(larger, entry.key)] = entry;
        }
        entries_ = std::move(larger);
    }

    std::vector<RequestEntry> entries_;
    std::size_t count_ = 0;
};

// Made before any area installs its answers, so that a look-up needs no first-use test.
constinit RequestTable theRequests;

RequestTable& TheRequests() { return theRequests; }

// The top bit set, so that no key is 0, the empty entry's.
std::uint64_t RequestKey(int slot, std::uint32_t request) {
    constexpr std::uint64_t kUsed = std::uint64_t{1} << 63;
    return kUsed | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(slot) & 0x7FFFFFFFu) << 32) |
           request;
}

// The answer of slot Slot for the request, or kHostErrorUnknownRequest.
template <int Slot>
std::int32_t SlotRequest(std::uint32_t token, std::uint32_t request, void* first, void* second) {
    HostState* state = CurrentHostState();
    const HostRequestFunc function = TheRequests().Find(RequestKey(Slot, request));
    if (state == nullptr || function == nullptr) return kHostErrorUnknownRequest;
    return function(*state, token, first, second);
}

using tectora::kSlotEnvironmentRequest;
using tectora::kSlotInterfaceRequest;
using tectora::kSlotViewRequest;

const bool kInstalled =
    InstallHostSlot<kSlotEnvironmentRequest>(&SlotRequest<kSlotEnvironmentRequest>) &&
    InstallHostSlot<kSlotInterfaceRequest>(&SlotRequest<kSlotInterfaceRequest>) &&
    InstallHostSlot<kSlotViewRequest>(&SlotRequest<kSlotViewRequest>);

}  // namespace

bool InstallHostRequest(int slot, std::uint32_t request, HostRequestFunc function) {
    TheRequests().Install(RequestKey(slot, request), function);
    return true;
}
