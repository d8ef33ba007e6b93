// The report log against the simulated host: message lines as the report window receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../host/AddOnTestHost.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "step/file/IFC_Report.h"

namespace {

std::vector<std::string> ReportWindow(const HostState& state) {
    std::vector<std::string> lines;
    for (const HostReportLine& line : state.reportWindow) lines.push_back(line.text);
    return lines;
}

}  // namespace

TEST(ReportWindowTest, MessageLinesReachTheReportWindow) {
    AddOnTestHost test;
    ASSERT_TRUE(test.Start());
    CXReportLog log;
    IFCXString text;
    text.AppendError(27);
    log.Append(text.CStr());
    text.Clear();
    text.AppendWarning(54);
    log.Append(text.CStr());
    log.Printf("Walls at floor: %d\n", 3);
    IFC_Report(10031, "filtered away");
    IFC_Report(20045, "Process was aborted!");
    EXPECT_EQ(ReportWindow(test.State()),
              (std::vector<std::string>{"Error:   Allocation failed, probably memory full !\r",
                                        "Warning: layer has no name!\r", "Walls at floor: 3",
                                        "Error     20045: Process was aborted!\r"}));
    for (const HostReportLine& line : test.State().reportWindow) EXPECT_FALSE(line.flag);
}
