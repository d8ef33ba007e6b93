// ElementRegistryStubs: stand-in bodies of the element registry that the import walks call.
#include "exchange/ElementRegistry.h"

#include "addon/elements/ElementUserData.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"

namespace {

constexpr std::int16_t kUndefinedHandleWarning = 8;
constexpr std::int32_t kRegistryTypeCount = 60;

}  // namespace

UserData::UserData(const IFC_Hnd& handle, std::uint32_t kindValue, std::uint32_t number)
    : kind(kindValue), instanceNumber(number) {
    if (handle.IsLive() && IFC_UserData::Set(handle.Instance(), this)) return;
    IFCXString warning;
    warning.AppendWarning(kUndefinedHandleWarning);
    gReportLog.Append(warning.CStr());
}

void RegisterElement(ElemRecords records, std::int32_t i, const IFC_Root_Hnd& handle) {
    if (GetRecordType(records, i) >= kRegistryTypeCount) return;
    const IFC_String projectId = handle.GetProjectId();
    SetRecordUserData(records, i, projectId.IsSet() ? projectId.Text() : "", handle.GetNumber());
}
