// WallMessages: writing the wall translators' messages to the report log.
#include "walls/WallMessages.h"

#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"

void ReportWallWarningReals(std::int16_t n, double first, double second) {
    // The format is one of the add-on's own string lists, never file content.
    IFCXString text;
    text.AppendWarning(n);
    gReportLog.Printf(text.CStr(), first, second);
}

void ReportWallErrorNumbers(std::int16_t n, std::uint32_t first, std::uint32_t second) {
    IFCXString text;
    text.AppendError(n);
    gReportLog.Printf(text.CStr(), static_cast<int>(first), static_cast<int>(second));
}

void ReportWallError(std::int16_t n) { gReportLog.Append(IFCXString().AppendError(n).CStr()); }

void ReportWallText(const char* text) { gReportLog.Append(text); }
