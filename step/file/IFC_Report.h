// The message reporter: every diagnostic of the toolkit, formatted, counted, kept and forwarded.
#pragma once

#include <cstdint>
#include <vector>

#include "step/file/IFC_Messages.h"
#include "step/values/IFC_String.h"

// Severity of a code: its ten-thousands digit (integer division truncating toward zero).
enum class IFC_Severity : int { Information = 0, Warning = 1, Error = 2, Failure = 3 };

// Keeps every formatted message in order of arrival and counts them by severity. The log only
// grows; `Clear` empties it as a whole. There is no failure counter.
class IFC_MessageLog {
public:
    constexpr IFC_MessageLog() = default;
    IFC_MessageLog(const IFC_MessageLog&) = delete;
    IFC_MessageLog& operator=(const IFC_MessageLog&) = delete;
    // A log destroyed while it is the current log leaves the toolkit without a current log.
    ~IFC_MessageLog();

    // Formats one message as the 10-character severity prefix, the code in decimal, ": " and
    // the text; counts it by severity, keeps it and then passes it to the message hook.
    // Severities outside 0 to 3 get no prefix and no count; failures are not counted.
    void Add(int code, const char* text);
    // Releases every kept message and sets the three counters to 0.
    void Clear() noexcept;

    std::uint32_t MessageCount() const noexcept {
        return static_cast<std::uint32_t>(messages_.size());
    }
    // The formatted message at `index` (0 = first); an unset string when out of range.
    const IFC_String& Message(std::uint32_t index) const noexcept;
    std::uint32_t InformationCount() const noexcept { return informationCount_; }
    std::uint32_t WarningCount() const noexcept { return warningCount_; }
    std::uint32_t ErrorCount() const noexcept { return errorCount_; }

private:
    std::vector<IFC_String> messages_;
    std::uint32_t informationCount_ = 0;
    std::uint32_t warningCount_ = 0;
    std::uint32_t errorCount_ = 0;
};

// Receives every formatted message after it has been counted and kept. Null means no hook.
using IFC_MessageHookFn = void (*)(const char* text);
// The hook in force; it holds `IFC_PrintMessage` at load, and the add-on's report log replaces it.
extern IFC_MessageHookFn IFC_MessageHook;

// Reports a message to the current log; without a current log it is dropped (not counted, not
// kept, not forwarded). Never fails towards its caller.
void IFC_Report(int code, const char* text);
// Formats `format` with its arguments and reports the result under `code`.
void IFC_ReportFormat(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Makes `log` (may be null) the current log and returns the previous one.
IFC_MessageLog* IFC_SetMessageLog(IFC_MessageLog* log) noexcept;
// Returns the current log, or null.
IFC_MessageLog* IFC_GetMessageLog() noexcept;
// The log that is current at load; the import driver reads and empties it.
IFC_MessageLog& IFC_DefaultMessageLog() noexcept;
// The default hook: prints the text and a line feed on the standard output.
void IFC_PrintMessage(const char* text);
// Severity of a code, or -1 when the code has none (40000 and above, -10000 and below).
int IFC_SeverityOf(int code) noexcept;
