// GeometryMessages: writing the geometry readers' errors and warnings to the report log.
#include "geometry/GeometryMessages.h"

#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"

void ReportGeometryError(std::int16_t n) {
    IFCXString text;
    text.AppendError(n);
    gReportLog.Append(text.CStr());
}

void ReportGeometryWarning(std::int16_t n) {
    IFCXString text;
    text.AppendWarning(n);
    gReportLog.Append(text.CStr());
}

void ReportGeometryWarningValue(std::int16_t n, int value) {
    // The text is one of the add-on's own string lists, never file content.
    IFCXString text;
    text.AppendWarning(n);
    gReportLog.Printf(text.CStr(), value);
}
