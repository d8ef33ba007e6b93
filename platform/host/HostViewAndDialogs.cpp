// HostViewAndDialogs: the 'ZOOM' request and the dialog registration slots 53 and 54.
#include "platform/host/HostViewAndDialogs.h"

#include <algorithm>

#include "platform/host/HostRequestTable.h"
#include "platform/host/HostSlotRegistry.h"

namespace {

HostViewAndDialogs& Part(HostState& state) { return state.Part<HostViewAndDialogs>(); }

std::int32_t Zoom(HostState& state, std::uint32_t, void*, void*) {
    ++Part(state).zoomCount;
    return tectora::kNoError;
}

std::int32_t DialogRegister(std::uint32_t, const tectora::DialogRegistration* record) {
    if (record == nullptr) return tectora::APIERR_NULLARG;
    Part(*CurrentHostState()).dialogs.push_back(*record);
    return tectora::kNoError;
}

std::int32_t DialogUnregister(std::uint32_t, std::int32_t dialogId) {
    HostViewAndDialogs& part = Part(*CurrentHostState());
    const auto found =
        std::find_if(part.dialogs.begin(), part.dialogs.end(),
                     [dialogId](const tectora::DialogRegistration& record) {
                         return record.dialogId == static_cast<std::uint32_t>(dialogId);
                     });
    if (found == part.dialogs.end()) return kHostErrorDialogUnknown;
    part.dialogs.erase(found);
    part.unregistered.push_back(dialogId);
    return tectora::kNoError;
}

const bool kViewAndDialogsInstalled =
    InstallHostRequest(tectora::kSlotViewRequest, tectora::FourCc("ZOOM"), &Zoom) &&
    InstallHostSlot<tectora::kSlotDialogRegister>(&DialogRegister) &&
    InstallHostSlot<tectora::kSlotDialogUnregister>(&DialogUnregister);

}  // namespace
