// BrepMessages: writing the B-rep readers' errors and warnings to the report log.
#include "brep/BrepMessages.h"

#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"

void ReportBrepError(std::int16_t n, std::uint32_t instanceNumber) {
    // The text is one of the add-on's own string lists, never file content.
    IFCXString text;
    text.AppendError(n);
    gReportLog.Printf(text.CStr(), static_cast<int>(instanceNumber));
}

void ReportBrepWarning(std::int16_t n, std::uint32_t instanceNumber) {
    IFCXString text;
    text.AppendWarning(n);
    gReportLog.Printf(text.CStr(), static_cast<int>(instanceNumber));
}
