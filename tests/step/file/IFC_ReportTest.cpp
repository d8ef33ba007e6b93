// Tests of the message reporter: formatting, counting, keeping and forwarding of messages.
#include <gtest/gtest.h>

#include <string>

#include "step/file/IFC_Report.h"
#include "tests/step/MessageCapture.h"

TEST(IFC_ReportTest, FormatsAndCountsEachSeverity) {
    struct Case {
        int code;
        const char* text;
        std::string formatted;
        std::uint32_t information, warnings, errors;
    };
    const Case cases[] = {
        {10010, "Missing full stop in real number!",
         "Warning   10010: Missing full stop in real number!", 0, 1, 0},
        {5, "Reorganizing instance numbers", "          5: Reorganizing instance numbers", 1, 0, 0},
        {20002, "x", "Error     20002: x", 0, 0, 1},
        {30001, "x", "Failure   30001: x", 0, 0, 0},
        {-5, "x", "          -5: x", 1, 0, 0},
        {40000, "x", "40000: x", 0, 0, 0},
        {-10000, "x", "-10000: x", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        MessageCapture capture;
        IFC_Report(c.code, c.text);
        ASSERT_EQ(capture.Texts().size(), 1u);
        EXPECT_EQ(capture.Texts()[0], c.formatted);
        EXPECT_EQ(capture.Log().MessageCount(), 1u);
        EXPECT_EQ(capture.Log().Message(0).View(), c.formatted);
        EXPECT_EQ(capture.Log().InformationCount(), c.information);
        EXPECT_EQ(capture.Log().WarningCount(), c.warnings);
        EXPECT_EQ(capture.Log().ErrorCount(), c.errors);
    }
}

TEST(IFC_ReportTest, DropsMessagesWithoutCurrentLog) {
    MessageCapture capture;
    IFC_MessageLog* previous = IFC_SetMessageLog(nullptr);
    IFC_Report(20002, "dropped");
    IFC_SetMessageLog(previous);
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(capture.Log().MessageCount(), 0u);
    EXPECT_EQ(capture.Log().ErrorCount(), 0u);
}

TEST(IFC_ReportTest, KeepsAndCountsMessagesWithoutHook) {
    MessageCapture capture;
    IFC_MessageHook = nullptr;
    IFC_Report(10010, "a");
    IFC_Report(20002, "b");
    EXPECT_TRUE(capture.Texts().empty());
    ASSERT_EQ(capture.Log().MessageCount(), 2u);
    EXPECT_EQ(capture.Log().Message(0).View(), "Warning   10010: a");
    EXPECT_EQ(capture.Log().Message(1).View(), "Error     20002: b");
    EXPECT_EQ(capture.Log().WarningCount(), 1u);
    EXPECT_EQ(capture.Log().ErrorCount(), 1u);
    EXPECT_FALSE(capture.Log().Message(2).IsSet());
}

namespace {
std::uint32_t errorsSeenByHook = 0;
void CountingHook(const char*) { errorsSeenByHook = IFC_GetMessageLog()->ErrorCount(); }
}  // namespace

TEST(IFC_ReportTest, CallsHookAfterCountingTheMessage) {
    MessageCapture capture;
    IFC_MessageHook = &CountingHook;
    IFC_Report(20002, "x");
    EXPECT_EQ(errorsSeenByHook, 1u);
}

TEST(IFC_ReportTest, SetMessageLogReturnsThePreviousLog) {
    IFC_MessageLog* atStart = IFC_GetMessageLog();
    EXPECT_EQ(atStart, &IFC_DefaultMessageLog());
    IFC_MessageLog mine;
    EXPECT_EQ(IFC_SetMessageLog(&mine), atStart);
    EXPECT_EQ(IFC_GetMessageLog(), &mine);
    EXPECT_EQ(IFC_SetMessageLog(atStart), &mine);
}

TEST(IFC_ReportTest, DestroyingTheCurrentLogLeavesNoCurrentLog) {
    IFC_MessageLog* atStart = IFC_GetMessageLog();
    {
        IFC_MessageLog temporary;
        IFC_SetMessageLog(&temporary);
    }
    EXPECT_EQ(IFC_GetMessageLog(), nullptr);
    IFC_SetMessageLog(atStart);
}

TEST(IFC_ReportTest, ClearEmptiesTheLogAndItsCounters) {
    MessageCapture capture;
    IFC_Report(5, "a");
    IFC_Report(10010, "b");
    capture.Log().Clear();
    EXPECT_EQ(capture.Log().MessageCount(), 0u);
    EXPECT_EQ(capture.Log().InformationCount(), 0u);
    EXPECT_EQ(capture.Log().WarningCount(), 0u);
}

TEST(IFC_ReportTest, ReportFormatFillsTheMessageFormat) {
    MessageCapture capture;
    IFC_ReportFormat(kMissingInstance.code, kMissingInstance.text, 4000000000u);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0],
              "Error     20013: Instance #4000000000 is referenced but does not exist in the file "
              "or is invalid!");
}
