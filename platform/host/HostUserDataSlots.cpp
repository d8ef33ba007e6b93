// The host's answers to the element user-data slots: attach a block to an element, read it back.
#include <cstring>

#include "platform/host/HostHandleBlocks.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/HostUserData.h"
#include "platform/vxroot/bmManager.h"

using namespace tectora;

namespace {

// The unique id of the element the head names; 0 when there is none.
std::uint32_t UniqueIdOf(const ElementHead* head) {
    const HostElement* element = CurrentHostState()->Part<HostProject>().elements.Find(
        static_cast<std::int32_t>(head->type), static_cast<std::int32_t>(head->index));
    return element == nullptr
               ? 0
               : ReadRecordField<std::uint32_t>(element->record, ElementField::kUniqueId);
}

std::int32_t UserDataGet(std::uint32_t, const ElementHead* head, ElementUserData* userData) {
    if (head == nullptr || userData == nullptr) return APIERR_NULLARG;
    const std::uint32_t uniqueId = UniqueIdOf(head);
    if (uniqueId == 0) return static_cast<std::int32_t>(HostError::kBadIndex);
    std::memset(userData, 0, sizeof *userData);
    const auto& entries = CurrentHostState()->Part<HostUserData>().byUniqueId;
    const auto found = entries.find(uniqueId);
    if (found == entries.end()) return kNoError;
    userData->version = found->second.version;
    userData->platform = found->second.platform;
    userData->word2 = found->second.word2;
    userData->block = HandleFromBlock(found->second.block);
    return kNoError;
}

std::int32_t UserDataSet(std::uint32_t, const ElementHead* head, const ElementUserData* userData) {
    if (head == nullptr || userData == nullptr) return APIERR_NULLARG;
    const std::uint32_t uniqueId = UniqueIdOf(head);
    if (uniqueId == 0) return static_cast<std::int32_t>(HostError::kBadIndex);
    HostUserData::Entry entry;
    entry.version = userData->version;
    entry.platform = userData->platform;
    entry.word2 = userData->word2;
    const Handle block = userData->block;
    const std::int64_t size =
        block != nullptr && *block != nullptr ? bmManager::HandleSize(block) : 0;
    if (size > 0) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(*block);
        entry.block.assign(bytes, bytes + size);
    }
    CurrentHostState()->Part<HostUserData>().byUniqueId.insert_or_assign(uniqueId,
                                                                          std::move(entry));
    return kNoError;
}

const bool kUserDataSlotsInstalled = InstallHostSlot<kSlotElementUserDataGet>(&UserDataGet) &&
                                     InstallHostSlot<kSlotElementUserDataSet>(&UserDataSet);

}  // namespace
