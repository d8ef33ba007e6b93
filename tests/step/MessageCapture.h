// Test helper that routes toolkit messages into a private log and keeps their codes and texts.
#pragma once

#include <string>
#include <vector>

#include "step/file/IFC_Report.h"

// While it lives, messages go to its own log and hook; the previous log and hook come back at
// the end of the scope.
class MessageCapture {
public:
    MessageCapture() : previousLog_(IFC_SetMessageLog(&log_)), previousHook_(IFC_MessageHook) {
        Active() = this;
        IFC_MessageHook = &Hook;
    }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    ~MessageCapture() {
        IFC_MessageHook = previousHook_;
        IFC_SetMessageLog(previousLog_);
        Active() = nullptr;
    }

    IFC_MessageLog& Log() { return log_; }
    // Every formatted message, in order of arrival.
    const std::vector<std::string>& Texts() const { return texts_; }
    // The code of every message, parsed back from the formatted text.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const std::string& text : texts_) {
            codes.push_back(std::stoi(text.substr(10)));
        }
        return codes;
    }
    // The text of message `index` after "<prefix><code>: ".
    std::string Body(std::size_t index) const {
        const std::string& text = texts_.at(index);
        return text.substr(text.find(": ") + 2);
    }
    void Clear() {
        texts_.clear();
        log_.Clear();
    }

private:
    static MessageCapture*& Active() {
        static MessageCapture* active = nullptr;
        return active;
    }
    static void Hook(const char* text) {
        if (Active() != nullptr) {
            Active()->texts_.emplace_back(text);
        }
    }

    IFC_MessageLog log_;
    IFC_MessageLog* previousLog_;
    IFC_MessageHookFn previousHook_;
    std::vector<std::string> texts_;
};
