// PortwayControl: process-wide settings, failure switches and object counts of the I/O library.
#include "platform/portway/PortwayControl.h"

#include <array>
#include <string>
#include <unordered_set>

#include "platform/portway/PortwayState.h"
#include "platform/vxroot/SystemFiles.h"

namespace Portway {
namespace {

constexpr std::int32_t kSpecialCount = 8;
constexpr std::size_t kFaultKindCount = 5;
// The folders remembered at most; past that they are forgotten and looked for again.
constexpr std::size_t kKnownFolderLimit = 4096;

struct LibraryState {
    std::array<std::string, kSpecialCount> specialFolders;
    std::unordered_set<std::string> knownFolders;
    // Write failures and the write limit are the system's (SystemFiles), shared with every
    // other file write of the platform.
    std::array<std::int32_t, kFaultKindCount> pendingFaults{};
    std::int32_t liveObjects = 0;
    std::int32_t channelsMade = 0;
    std::int32_t factoryCalls = 0;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

}  // namespace

void SetSpecialFolder(std::int32_t which, const char* folder) {
    if (which < 0 || which >= kSpecialCount) return;
    State().specialFolders[static_cast<std::size_t>(which)] = folder != nullptr ? folder : "";
    State().knownFolders.clear();
}

void FailNext(FaultKind kind, std::int32_t count) {
    if (kind == FaultKind::Write) {
        SystemFiles::FailNextWrites(count);
        return;
    }
    State().pendingFaults[static_cast<std::size_t>(kind)] = count > 0 ? count : 0;
}

void FailWritesAfter(std::int64_t bytes) { SystemFiles::FailWritesAfter(bytes); }

void ClearFaults() {
    State().pendingFaults.fill(0);
    SystemFiles::ClearWriteFaults();
    for (std::size_t kind = 0; kind < SystemFiles::kFileCallKinds; ++kind) {
        SystemFiles::FailCallNumber(static_cast<SystemFiles::FileCallKind>(kind), 0);
    }
}

std::int32_t LiveObjectCount() { return State().liveObjects; }

std::int32_t MadeChannelCount() { return State().channelsMade; }

std::int32_t GetFactoryCallCount() { return State().factoryCalls; }

std::string SpecialFolder(std::int32_t which) {
    if (which < 0 || which >= kSpecialCount) return {};
    return State().specialFolders[static_cast<std::size_t>(which)];
}

bool IsKnownFolder(const std::string& path) { return State().knownFolders.count(path) != 0; }

void RememberFolder(const std::string& path) {
    std::unordered_set<std::string>& known = State().knownFolders;
    if (known.size() >= kKnownFolderLimit) known.clear();
    known.insert(path);
}

bool TakeFault(FaultKind kind) {
    if (kind == FaultKind::Write) return SystemFiles::TakeWriteFailure();
    std::int32_t& pending = State().pendingFaults[static_cast<std::size_t>(kind)];
    if (pending <= 0) return false;
    --pending;
    return true;
}

std::uint32_t TakeWriteBudget(std::uint32_t count) { return SystemFiles::TakeWriteBudget(count); }

void CountObjectMade() { ++State().liveObjects; }
void CountChannelMade() { ++State().channelsMade; }
void CountObjectGone() { --State().liveObjects; }
void CountFactoryCall() { ++State().factoryCalls; }

}  // namespace Portway
