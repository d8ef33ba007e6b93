// The host's answers to the storey requests: the storey table ('GSTO') and commands ('CSTO').
#include <cstring>
#include <string>

#include "platform/host/HostProject.h"
#include "platform/host/HostRequestTable.h"
#include "platform/tectora/TectoraApi.h"
#include "platform/vxroot/bmManager.h"

namespace {

std::int32_t StoreyTable(HostState& state, std::uint32_t, void* first, void*) {
    if (first == nullptr) return tectora::APIERR_NULLARG;
    const HostStoreyTable& table = state.Part<HostProject>().storeys;
    auto* record = static_cast<tectora::StoreyTableRecord*>(first);
    *record = tectora::StoreyTableRecord{};
    const std::vector<HostStorey>& storeys = table.Storeys();
    if (!storeys.empty()) {
        record->first = storeys.front().index;
        record->last = storeys.back().index;
    }
    record->current = table.Current();
    record->entries = bmManager::HandleNew(
        static_cast<std::int64_t>(storeys.size() * sizeof(tectora::StoreyEntry)), 0, 0);
    if (record->entries == nullptr) return static_cast<std::int32_t>(HostError::kBadParameter);
    auto* entries = reinterpret_cast<tectora::StoreyEntry*>(*record->entries);
    for (std::size_t k = 0; k < storeys.size(); ++k) {
        entries[k].index = storeys[k].index;
        entries[k].level = storeys[k].level;
        std::strncpy(entries[k].name, storeys[k].name.c_str(), sizeof entries[k].name - 1);
    }
    return tectora::kNoError;
}

std::int32_t StoreyCommand(HostState& state, std::uint32_t, void* first, void*) {
    if (first == nullptr) return tectora::APIERR_NULLARG;
    HostStoreyTable& table = state.Part<HostProject>().storeys;
    auto* command = static_cast<tectora::StoreyCommandRecord*>(first);
    const std::string name(command->name, strnlen(command->name, sizeof command->name));
    HostStoreyCommandEntry entry{command->command, command->index, command->difference, name, 0};
    std::uint32_t code = HostError::kBadParameter;
    switch (command->command) {
        case 0:
            code = table.MakeCurrent(command->index);
            break;
        case 2:
            code = table.InsertAbove(command->index, command->difference, name);
            break;
        case 3:
            code = table.InsertBelow(command->index, command->difference, name);
            break;
        case 4:
            code = table.SetHeight(command->index, command->difference);
            break;
        case 5:
            code = table.Rename(command->index, name);
            break;
        default:
            break;
    }
    entry.answer = code;
    table.commandLog.push_back(entry);
    return static_cast<std::int32_t>(code);
}

const bool kStoreySlotsInstalled =
    InstallHostRequest(tectora::kSlotEnvironmentRequest, tectora::FourCc("GSTO"), &StoreyTable) &&
    InstallHostRequest(tectora::kSlotEnvironmentRequest, tectora::FourCc("CSTO"), &StoreyCommand);

}  // namespace
