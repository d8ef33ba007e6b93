// UserData: the link an exchanged IFC instance carries to the element kind it was exchanged as.
#include "exchange/identity/UserData.h"

#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"

namespace {

constexpr std::int16_t kUndefinedHandleWarning = 8;

}  // namespace

UserData::UserData(const IFC_Hnd& handle, std::uint32_t kind, std::uint32_t instanceNumber)
    : kind_(kind), instanceNumber_(instanceNumber) {
    if (handle.IsLive()) {
        attached_ = IFC_UserData::Set(handle.Instance(), this);
        return;
    }
    IFCXString warning;
    gReportLog.Append(warning.AppendWarning(kUndefinedHandleWarning).CStr());
}

void AttachUserData(const IFC_Hnd& handle, std::uint32_t kind, std::uint32_t instanceNumber) {
    auto* datum = new UserData(handle, kind, instanceNumber);
    if (!datum->IsAttached()) delete datum;
}

const UserData* FindUserData(const IFC_Hnd& handle) {
    return dynamic_cast<const UserData*>(IFC_UserData::Get(handle.LiveInstance()));
}
