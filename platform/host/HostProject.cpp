// The host's open project: its elements, storeys and attribute tables, kept consistent.
#include "platform/host/HostProject.h"

HostProject::HostProject() {
    storeys.SetRenumberHook([this](const std::function<std::int16_t(std::int16_t)>& map) {
        elements.RenumberStoreys(map);
    });
}

std::uint32_t HostProject::DeleteStorey(std::int16_t index) {
    if (storeys.Find(index) == nullptr || storeys.Storeys().size() == 1) {
        return HostError::kBadIndex;
    }
    elements.DeleteOnStorey(index);
    return storeys.Delete(index);
}
