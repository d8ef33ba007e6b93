// Tests of CXReportLog: line assembly, host pieces, the toolkit hook and its filters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "OwnModuleSetup.h"
#include "addon/host/AddOnState.h"
#include "addon/text/CXReportLog.h"
#include "step/file/IFC_Report.h"

namespace cx_report_log_test {

namespace {

std::vector<std::string>& Written() {
    static std::vector<std::string> lines;
    return lines;
}

std::int32_t RecordReportLine(std::uint32_t, const char* text, bool) {
    Written().emplace_back(text);
    return 0;
}

void InstallReportWindow() {
    std::array<tectora::HostFunc, tectora::kHostSlotCount> table{};
    table[tectora::kSlotReportWriteLine] = reinterpret_cast<tectora::HostFunc>(&RecordReportLine);
    CopyHostTable(table.data());
    Written().clear();
}

// A host whose only slot is the report window.
class CXReportLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAddOnState();
        InstallReportWindow();
    }
    void TearDown() override { ResetAddOnState(); }
};

}  // namespace

TEST_F(CXReportLogTest, AssemblesLinesAtLineEnds) {
    struct Case {
        std::vector<const char*> appends;
        std::vector<std::string> lines;
        std::string pending;
    };
    const Case cases[] = {
        {{"abc"}, {}, "abc"},
        {{"abc", "def\n"}, {"abcdef"}, ""},
        {{"a\r\nb"}, {"a\r"}, "b"},
        {{"a\rb"}, {"a"}, "b"},
        {{"a\rb\nc"}, {"a\rb"}, "c"},
        {{"\n"}, {}, ""},
        {{"one\ntwo\n\nthree"}, {"one", "two"}, "three"},
        {{"", nullptr}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appends.empty() || c.appends[0] == nullptr ? "" : c.appends[0]);
        Written().clear();
        CXReportLog log;
        for (const char* text : c.appends) log.Append(text);
        EXPECT_EQ(Written(), c.lines);
        EXPECT_EQ(log.LineCount(), c.lines.size());
        EXPECT_EQ(std::string(log.PendingLine()), c.pending);
    }
}

TEST_F(CXReportLogTest, FlushLineWritesTheLineWithItsLineFeed) {
    CXReportLog log;
    log.FlushLine();
    log.Append("end");
    log.FlushLine();
    EXPECT_EQ(Written(), (std::vector<std::string>{"\n", "end\n"}));
    EXPECT_EQ(log.LineCount(), 2u);
}

TEST_F(CXReportLogTest, WritesAPendingLineWhenDestroyed) {
    {
        CXReportLog log;
        log.Append("unfinished");
    }
    EXPECT_EQ(Written(), (std::vector<std::string>{"unfinished\n"}));
}

TEST_F(CXReportLogTest, FormatsNumbersAndPrintfTexts) {
    CXReportLog log;
    log.AppendInt(-7).Append(" ").AppendLong(2147483647).Append("\n");
    log.Printf("Walls at floor: %d\n", 12);
    log.Printf(nullptr);
    EXPECT_EQ(Written(), (std::vector<std::string>{"-7 2147483647", "Walls at floor: 12"}));
}

TEST_F(CXReportLogTest, PrintfKeepsALongFileTextWhole) {
    const std::string name(5000, 'N');
    CXReportLog log;
    log.Printf("Different composit wall: %s already exists !\n", name.c_str());
    std::string joined;
    for (const std::string& piece : Written()) joined += piece;
    EXPECT_EQ(joined, "Different composit wall: " + name + " already exists !");
}

TEST_F(CXReportLogTest, CutsLongLinesIntoHostPieces) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    const Case cases[] = {
        {255, {255}},         {256, {255, 1}},       {300, {255, 45}},
        {510, {255, 255, 0}}, {600, {255, 255, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Written().clear();
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        WriteReportText(text.c_str(), false);
        std::vector<std::size_t> pieces;
        std::string joined;
        for (const std::string& piece : Written()) {
            pieces.push_back(piece.size());
            joined += piece;
        }
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(joined, text);
    }
}

TEST_F(CXReportLogTest, KeepsALongLineInPiecesAndShrinksItsBlock) {
    CXReportLog log;
    const std::string text(3000, 'x');
    log.Append(text.c_str()).Append("\n");
    EXPECT_EQ(Written().size(), 12u);
    EXPECT_EQ(log.LineCount(), 1u);
    log.Append("next\n");
    EXPECT_EQ(Written().back(), "next");
}

TEST_F(CXReportLogTest, ToolkitMessagesReachTheReportExceptFilteredOnes) {
    CXReportLog log;
    ASSERT_EQ(IFC_MessageHook, &ReportLogHook);
    IFC_Report(10031, "Unknown entity skipped");
    ReportLogHook("No More Filtered Messages");
    ReportLogHook(nullptr);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(std::string(log.PendingLine()), "");

    // Outside the initialised state the line end of a hooked message is the loader's warning,
    // which ends the line all the same.
    IFC_Report(10002, "Instance #5: bad reference");
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Written()[0],
              "Warning   10002: Instance #5: bad reference"
              "Warning at GetLocString: Extension is not inited yet/already!");
}

TEST_F(CXReportLogTest, HookedMessagesEndWithTheListedLineEndWhileInitialised) {
    OwnModuleSetup module(true);
    InstallReportWindow();
    CXReportLog log;
    log.Append("pending ");
    IFC_Report(20045, "Process was aborted!");
    EXPECT_EQ(Written(),
              (std::vector<std::string>{"pending Error     20045: Process was aborted!\r"}));
}

TEST_F(CXReportLogTest, RemovesItsHookWhenDestroyed) {
    { CXReportLog log; }
    EXPECT_EQ(IFC_MessageHook, nullptr);
    IFC_MessageHook = &ReportLogHook;
    ReportLogHook("goes nowhere");
    EXPECT_TRUE(Written().empty());
    IFC_MessageHook = nullptr;
}

}  // namespace cx_report_log_test
