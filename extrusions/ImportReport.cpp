// ImportReport: the report line of an IFC element of which the import could make nothing.
#include "extrusions/ImportReport.h"

#include "addon/text/CXReportLog.h"

void ReportNoElementMade(std::uint32_t instanceNumber, const char* entityName) {
    gReportLog.Printf("Not imported: #%d %s, no element could be made of its shape\r\n",
                      static_cast<int>(instanceNumber), entityName);
}
