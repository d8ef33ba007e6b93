// The message reporter: every diagnostic of the toolkit, formatted, counted, kept and forwarded.
#include "step/file/IFC_Report.h"

#include <cstdarg>
#include <cstdio>

#include "step/file/IFC_TextBuffer.h"

namespace {

// Built by constant initialisation, so the default log is usable before any other static
// initialiser runs. Its end is registered before every other static object of the library, so
// that the toolkit's end, which empties it, finds it still alive.
[[gnu::init_priority(101)]] constinit IFC_MessageLog defaultLog;
constinit IFC_MessageLog* currentLog = &defaultLog;

constexpr const char* kSeverityPrefix[] = {"          ", "Warning   ", "Error     ", "Failure   "};

}  // namespace

IFC_MessageHookFn IFC_MessageHook = &IFC_PrintMessage;

IFC_MessageLog::~IFC_MessageLog() {
    if (currentLog == this) {
        currentLog = nullptr;
    }
}

int IFC_SeverityOf(int code) noexcept {
    const int severity = code / 10000;
    return severity >= 0 && severity <= 3 ? severity : -1;
}

void IFC_MessageLog::Add(int code, const char* text) {
    IFC_TextBuffer composed;
    const int severity = IFC_SeverityOf(code);
    if (severity >= 0) {
        composed.Append(kSeverityPrefix[severity]);
    }
    switch (severity) {
        case static_cast<int>(IFC_Severity::Information):
            ++informationCount_;
            break;
        case static_cast<int>(IFC_Severity::Warning):
            ++warningCount_;
            break;
        case static_cast<int>(IFC_Severity::Error):
            ++errorCount_;
            break;
        default:
            break;
    }
    composed.AppendFormat("%d: ", code);
    composed.Append(text != nullptr ? text : "");
    const char* message = composed.Text(true);
    messages_.emplace_back(std::string_view(message));
    if (IFC_MessageHook != nullptr) {
        IFC_MessageHook(message);
    }
}

void IFC_MessageLog::Clear() noexcept {
    messages_.clear();
    messages_.shrink_to_fit();
    informationCount_ = 0;
    warningCount_ = 0;
    errorCount_ = 0;
}

const IFC_String& IFC_MessageLog::Message(std::uint32_t index) const noexcept {
    static const IFC_String unset;
    return index < messages_.size() ? messages_[index] : unset;
}

void IFC_Report(int code, const char* text) {
    if (currentLog != nullptr) {
        currentLog->Add(code, text);
    }
}

void IFC_ReportFormat(int code, const char* format, ...) {
    if (currentLog == nullptr) {
        return;
    }
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text(needed > 0 ? static_cast<std::size_t>(needed) + 1 : 1, '\0');
    if (needed > 0) {
        std::vsnprintf(text.data(), text.size(), format, again);
    }
    va_end(again);
    currentLog->Add(code, text.data());
}

IFC_MessageLog* IFC_SetMessageLog(IFC_MessageLog* log) noexcept {
    IFC_MessageLog* previous = currentLog;
    currentLog = log;
    return previous;
}

IFC_MessageLog* IFC_GetMessageLog() noexcept { return currentLog; }

IFC_MessageLog& IFC_DefaultMessageLog() noexcept { return defaultLog; }

void IFC_PrintMessage(const char* text) { std::printf("%s\n", text); }
