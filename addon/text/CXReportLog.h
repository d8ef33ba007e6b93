// CXReportLog: the add-on's one channel to the host's report window, line by line.
#pragma once

#include <cstdint>

#include "addon/text/IFCXString.h"

// Collects text until a line end arrives and then hands the completed line to the host's report
// window in pieces the host accepts. Constructing a log makes it the toolkit's message hook;
// destroying it writes a pending line and removes the hook.
class CXReportLog {
public:
    CXReportLog();
    CXReportLog(const CXReportLog&) = delete;
    CXReportLog& operator=(const CXReportLog&) = delete;
    ~CXReportLog();

    // Appends text; each "\n" in it (or, when it holds none, each "\r") completes the current
    // line, which is written without that character. Nothing for null or "".
    CXReportLog& Append(const char* text);
    // Formats with printf rules and appends the result; a null format appends nothing. A result
    // of any length is appended whole. Pass file texts as arguments, never as the format.
    CXReportLog* Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    CXReportLog& AppendInt(int value);
    CXReportLog& AppendLong(std::int32_t value);
    // Appends text to the current line and writes the line when a line end has completed it.
    void WriteLine(const char* text);
    // Writes the current line with a "\n" as its last character (a line of only "\n" when the
    // current line is empty).
    void FlushLine();

    // Lines handed to the host since construction.
    std::uint32_t LineCount() const { return lineCount_; }
    // The text of the current, not yet written line.
    const char* PendingLine() const { return line_.CStr(); }

private:
    void WriteLinePart(const char* text, std::int32_t length);
    void WriteCompletedLine();

    IFCXString line_;
    IFCXString scratch_;
    std::int32_t lineComplete_ = 0;
    std::uint32_t lineCount_ = 0;

    friend void ReportLogHook(const char* text);
};

// The report log of the add-on, from load to unload.
extern CXReportLog gReportLog;

// The toolkit's message hook: drops messages containing "Warning   10031:" or
// "No More Filtered Messages"; appends every other one to the report log as a line of its own.
void ReportLogHook(const char* text);

// Hands a text of any length to the host's report window: whole when it has at most 255
// characters, else in pieces of 255 bytes of the text and its terminator.
void WriteReportText(const char* text, bool flag);
