// The host's requests by four-character code on the environment, interface and view slots.
#include "platform/host/HostRequestTable.h"

#include <bit>
#include <vector>

#include "platform/host/HostSlotRegistry.h"

namespace {

// The answers of one slot by request code, in a table that is open-addressed by the code's hash:
// a reader asks twice at every line of its file. The table is filled at start-up and grows until
// every code sits at its own entry (or, past kMaxEntries, at most half full), so that a look-up
// of an installed code reads one entry; a code without an answer ends at an empty entry.
struct RequestEntry {
    std::uint32_t request = 0;
    HostRequestFunc function = nullptr;
};

class RequestTable {
public:
    void Install(std::uint32_t request, HostRequestFunc function) {
        if (2 * (count_ + 1) > entries_.size()) Grow(entries_.empty() ? 16 : 2 * entries_.size());
        const std::size_t k = Position(request);
        if (entries_[k].function == nullptr) {
            entries_[k].request = request;
            ++count_;
        }
        entries_[k].function = function;
        // A code away from its own entry makes the table grow while it may.
        if (k != Home(request)) {
            while (!AreAllHome() && entries_.size() < kMaxEntries) Grow(2 * entries_.size());
        }
    }

    HostRequestFunc Find(std::uint32_t request) const {
        if (first_ == nullptr) return nullptr;
        // An empty entry holds code 0 and no answer, so that a match answers either way.
        const RequestEntry& entry = first_[Home(request)];
        if (entry.request == request || entry.function == nullptr) return entry.function;
        return FindAway(request);
    }

private:
    static constexpr std::size_t kMaxEntries = 4096;

    // The top bits of the code times the golden ratio: codes that differ in their last letter
    // spread over the whole table.
    std::size_t Home(std::uint32_t request) const {
        return static_cast<std::size_t>((request * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    // The position of the code's entry, or of the empty entry where it would go.
    std::size_t Position(std::uint32_t request) const {
        std::size_t k = Home(request);
        while (entries_[k].function != nullptr && entries_[k].request != request) {
            k = (k + 1) & (entries_.size() - 1);
        }
        return k;
    }

    [[gnu::noinline]] HostRequestFunc FindAway(std::uint32_t request) const {
        return entries_[Position(request)].function;
    }

    bool AreAllHome() const {
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            if (entries_[k].function != nullptr && Home(entries_[k].request) != k) return false;
        }
        return true;
    }

    void Grow(std::size_t size) {
        std::vector<RequestEntry> old = std::move(entries_);
        entries_.assign(size, RequestEntry{});
        shift_ = 64 - std::countr_zero(size);
        for (const RequestEntry& entry : old) {
            if (entry.function != nullptr) entries_[Position(entry.request)] = entry;
        }
        first_ = entries_.data();
    }

    std::vector<RequestEntry> entries_;
    const RequestEntry* first_ = nullptr;
    int shift_ = 64;
    std::size_t count_ = 0;
};

// Made before any area installs its answers, so that a look-up needs no first-use test.
template <int Slot>
constinit RequestTable theRequests;

RequestTable* RequestsOfSlot(int slot) {
    switch (slot) {
        case tectora::kSlotEnvironmentRequest:
            return &theRequests<tectora::kSlotEnvironmentRequest>;
        case tectora::kSlotInterfaceRequest:
            return &theRequests<tectora::kSlotInterfaceRequest>;
        case tectora::kSlotViewRequest:
            return &theRequests<tectora::kSlotViewRequest>;
        default:
            return nullptr;
    }
}

// The answer of slot Slot for the request, or kHostErrorUnknownRequest.
template <int Slot>
std::int32_t SlotRequest(std::uint32_t token, std::uint32_t request, void* first, void* second) {
    HostState* state = CurrentHostState();
    const HostRequestFunc function = theRequests<Slot>.Find(request);
    if (state == nullptr || function == nullptr) return kHostErrorUnknownRequest;
    return function(*state, token, first, second);
}

using tectora::kSlotEnvironmentRequest;
using tectora::kSlotInterfaceRequest;
using tectora::kSlotViewRequest;

const bool kRequestTableInstalled =
    InstallHostSlot<kSlotEnvironmentRequest>(&SlotRequest<kSlotEnvironmentRequest>) &&
    InstallHostSlot<kSlotInterfaceRequest>(&SlotRequest<kSlotInterfaceRequest>) &&
    InstallHostSlot<kSlotViewRequest>(&SlotRequest<kSlotViewRequest>);

}  // namespace

bool InstallHostRequest(int slot, std::uint32_t request, HostRequestFunc function) {
    RequestTable* requests = RequestsOfSlot(slot);
    if (requests == nullptr || function == nullptr) return false;
    requests->Install(request, function);
    return true;
}
