// OpeningMessages: writing the messages of the opening and filling translators to the report log.
#include "openings/OpeningMessages.h"

#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"

void ReportUnknownFiller(std::uint32_t number) {
    // The format is one of the add-on's own string lists, never file content.
    IFCXString text;
    text.AppendError(kUnknownFillerError);
    gReportLog.Printf(text.CStr(), static_cast<int>(number));
}
