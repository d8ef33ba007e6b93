// HostAddOnData: slots 51 and 52, writing and reading the calling add-on's stored block.
#include "platform/host/HostAddOnData.h"

#include <cstring>

#include "platform/host/HostSlotRegistry.h"

namespace {

HostAddOnDataStore& Store(HostState& state) { return state.Part<HostAddOnDataStore>(); }

std::int32_t AddonDataWrite(std::uint32_t token, std::int32_t version, std::int32_t size,
                            const void* data) {
    HostState& state = *CurrentHostState();
    if (size < 0 || (size > 0 && data == nullptr)) return tectora::APIERR_NULLARG;
    HostStoredBlock block;
    block.version = static_cast<std::uint32_t>(version);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (size > 0) block.bytes.assign(bytes, bytes + size);
    Store(state).blocks[AddOnDataKey(state, state.CallingAddOn(token))] = std::move(block);
    return tectora::kNoError;
}

std::int32_t AddonDataRead(std::uint32_t token, std::uint32_t* version, std::uint32_t* size,
                           void* data) {
    HostState& state = *CurrentHostState();
    const auto& blocks = Store(state).blocks;
    const auto found = blocks.find(AddOnDataKey(state, state.CallingAddOn(token)));
    if (found == blocks.end()) return kHostErrorNoAddOnData;
    const HostStoredBlock& block = found->second;
    if (version != nullptr) *version = block.version;
    if (size != nullptr) *size = static_cast<std::uint32_t>(block.bytes.size());
    if (data != nullptr && !block.bytes.empty()) {
        std::memcpy(data, block.bytes.data(), block.bytes.size());
    }
    return tectora::kNoError;
}

const bool kAddOnDataInstalled = InstallHostSlot<tectora::kSlotAddonDataWrite>(&AddonDataWrite) &&
                                 InstallHostSlot<tectora::kSlotAddonDataRead>(&AddonDataRead);

}  // namespace

std::string AddOnDataKey(const HostState& state, int addOn) {
    if (addOn < 0 || addOn >= static_cast<int>(state.addOns.size())) return "";
    return state.addOns[static_cast<std::size_t>(addOn)].name;
}
