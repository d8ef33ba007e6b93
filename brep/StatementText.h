// StatementText: a script statement put together in a fixed buffer and handed to its line in
// few pieces, the lengths of its parts known instead of counted.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "addon/libparts/ScriptTextBuffer.h"
#include "addon/text/CXString.h"
#include "addon/text/FixedFifteen.h"

// Empties the line on construction; Flush (or the destructor) appends what is buffered. A part
// longer than the buffer goes to the line directly, so any text keeps its order. AppendTo hands
// the statement to a script as one text, straight from the buffer while it fits there.
class StatementText {
public:
    explicit StatementText(CXString& line) : line_(line) { line_.Clear(); }
    StatementText(const StatementText&) = delete;
    StatementText& operator=(const StatementText&) = delete;
    ~StatementText() { Flush(); }

    StatementText& Put(std::string_view text) {
        const auto size = static_cast<std::int32_t>(text.size());
        if (length_ + size > kCapacity) Flush();
        if (size > kCapacity) {
            line_.AppendN(text.data(), size);
        } else if (size > 0) {
            std::memcpy(buffer_ + length_, text.data(), text.size());
            length_ += size;
        }
        return *this;
    }
    StatementText& PutInt(int value) {
        if (length_ + kIntRoom > kCapacity) Flush();
        length_ = static_cast<std::int32_t>(
            std::to_chars(buffer_ + length_, buffer_ + kCapacity, value).ptr - buffer_);
        return *this;
    }
    // Puts the value as "%0.15f" (and CXString::AppendDouble) writes it.
    StatementText& PutDouble(double value) {
        if (length_ + kFixedFifteenRoom > kCapacity) Flush();
        length_ = static_cast<std::int32_t>(WriteFixedFifteen(value, buffer_ + length_) - buffer_);
        return *this;
    }
    void Flush() {
        if (length_ > 0) line_.AppendN(buffer_, length_);
        length_ = 0;
    }
    // Appends the statement to the script as AppendScriptLine appends the line, and starts the
    // next statement.
    void AppendTo(ScriptTextBuffer& script) {
        if (line_.Length() == 0) {
            AppendScriptText(script, buffer_, length_);
        } else {
            Flush();
            AppendScriptLine(script, line_);
        }
        length_ = 0;
        line_.Clear();
    }
    // The same through a writer of the script.
    void AppendTo(ScriptTextWriter& script) {
        if (line_.Length() == 0) {
            script.Append(buffer_, length_);
        } else {
            Flush();
            script.Append(line_.CStr(), line_.Length());
        }
        length_ = 0;
        line_.Clear();
    }

private:
    static constexpr std::int32_t kCapacity = 1024;
    // "%d" of any int: a sign and ten digits.
    static constexpr std::int32_t kIntRoom = 11;

    CXString& line_;
    char buffer_[kCapacity];
    std::int32_t length_ = 0;
};
