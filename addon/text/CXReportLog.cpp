// CXReportLog: line assembly, host pieces of at most 255 characters and the toolkit's hook.
#include "addon/text/CXReportLog.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "addon/host/HostCalls.h"
#include "addon/text/MessageLists.h"
#include "step/file/IFC_Report.h"

namespace {

constexpr std::int32_t kLineBlock = 256;
constexpr std::int32_t kLargestKeptLine = 1024;
constexpr std::size_t kPrintfBuffer = 1024;
constexpr std::size_t kHostPiece = 255;

// The log that installed itself as the toolkit's hook most recently; the hook writes into it.
CXReportLog* hookedLog = nullptr;

const char* const kFilteredMessages[] = {"Warning   10031:", "No More Filtered Messages"};

bool IsFilteredMessage(const char* text) {
    for (const char* filtered : kFilteredMessages) {
        if (std::strstr(text, filtered) != nullptr) return true;
    }
    return false;
}

}  // namespace

CXReportLog gReportLog;

CXReportLog::CXReportLog() {
    line_.Reset(kLineBlock, kLineBlock);
    scratch_.Reset(kLineBlock, kLineBlock);
    hookedLog = this;
    IFC_MessageHook = &ReportLogHook;
}

CXReportLog::~CXReportLog() {
    if (line_.Length() > 0) FlushLine();
    if (hookedLog == this) hookedLog = nullptr;
    IFC_MessageHook = nullptr;
}

CXReportLog& CXReportLog::Append(const char* text) {
    while (text != nullptr && text[0] != '\0') {
        const char* lineEnd = std::strchr(text, '\n');
        if (lineEnd == nullptr) lineEnd = std::strchr(text, '\r');
        if (lineEnd == nullptr) {
            WriteLine(text);
            return *this;
        }
        lineComplete_ = 1;
        WriteLinePart(text, static_cast<std::int32_t>(lineEnd - text));
        text = lineEnd + 1;
    }
    return *this;
}

CXReportLog* CXReportLog::Printf(const char* format, ...) {
    if (format == nullptr) return this;
    char buffer[kPrintfBuffer];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (written >= 0 && static_cast<std::size_t>(written) < sizeof buffer) {
        Append(buffer);
    } else if (written > 0) {
        // A long name from a file makes a long text: it is formatted again in a block that fits.
        std::vector<char> large(static_cast<std::size_t>(written) + 1);
        std::vsnprintf(large.data(), large.size(), format, again);
        Append(large.data());
    }
    va_end(again);
    return this;
}

CXReportLog& CXReportLog::AppendInt(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return Append(buffer);
}

CXReportLog& CXReportLog::AppendLong(std::int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%" PRId32, value);
    return Append(buffer);
}

void CXReportLog::WriteLine(const char* text) {
    line_.Append(text);
    WriteCompletedLine();
}

void CXReportLog::WriteLinePart(const char* text, std::int32_t length) {
    line_.AppendN(text, length);
    WriteCompletedLine();
}

void CXReportLog::WriteCompletedLine() {
    if (lineComplete_ == 0) return;
    if (line_.Length() > 0) {
        WriteReportText(line_.CStr(), false);
        ++lineCount_;
        if (line_.Capacity() > kLargestKeptLine) {
            line_.Free();
            line_.Reserve(kLineBlock);
        } else {
            line_.Clear();
        }
    }
    lineComplete_ = 0;
}

void CXReportLog::FlushLine() {
    lineComplete_ = 1;
    WriteLine("\n");
}

void ReportLogHook(const char* text) {
    if (text == nullptr || hookedLog == nullptr || IsFilteredMessage(text)) return;
    CXReportLog& log = *hookedLog;
    log.Append(text);
    log.scratch_.Clear();
    log.scratch_.AppendText(kLineEndText);
    log.Append(log.scratch_.CStr());
}

void WriteReportText(const char* text, bool flag) {
    if (text == nullptr) return;
    const std::size_t total = std::strlen(text) + 1;
    if (total <= kHostPiece + 1) {
        Host_Report_WriteLine(text, flag);
        return;
    }
    char piece[kHostPiece + 1];
    for (std::size_t sent = 0; sent < total;) {
        const std::size_t length = std::min(total - sent, kHostPiece);
        std::memcpy(piece, text + sent, length);
        piece[length] = '\0';
        Host_Report_WriteLine(piece, flag);
        sent += length;
    }
}
