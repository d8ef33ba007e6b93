// ScriptTextBuffer: the chunks of text that together make one script of a library part.
#pragma once

#include <cstring>

#include "addon/containers/PagedArray.h"
#include "addon/text/CXString.h"

// The script is the concatenation of all chunks in index order; a chunk may end anywhere, but
// one appended text never spans two chunks.
using ScriptTextBuffer = PagedArray<CXString>;

// Chunks grow in steps of this many bytes.
constexpr std::int32_t kScriptChunkGrowth = 3000;

// Appends the text to the last chunk when it fits the chunk's free room (capacity minus
// length; the block then grows for the terminator when needed, but only a chunk of at most
// kScriptChunkGrowth bytes grows: a larger one is not copied again), else to a new chunk that
// starts as the empty text with growth kScriptChunkGrowth. Answers the chunk that took the
// text; when the array cannot take a new chunk the text goes to the array's scratch element
// and is lost for the script.
CXString& AppendScriptLine(ScriptTextBuffer& buffer, const CXString& text);
// The same for the first length characters of text (up to a terminator), which need not be
// held in a CXString first.
CXString& AppendScriptText(ScriptTextBuffer& buffer, const char* text, std::int32_t length);

// Appends many short texts to one script as AppendScriptText appends each of them, the chunks
// breaking at the same places: a text that fits the last chunk's free room waits in a buffer and
// joins the chunk with the texts around it in one piece. No other code appends to the script
// while the writer lives; the destructor (or Flush) hands the waiting texts over.
class ScriptTextWriter {
public:
    explicit ScriptTextWriter(ScriptTextBuffer& script) : script_(script) { FindLastChunk(); }
    ScriptTextWriter(const ScriptTextWriter&) = delete;
    ScriptTextWriter& operator=(const ScriptTextWriter&) = delete;
    ~ScriptTextWriter() { Flush(); }

    // The text holds no terminator within its length.
    void Append(const char* text, std::int32_t length) {
        if (length < room_ && length <= kWaitingRoom - waiting_) {
            std::memcpy(waitingText_ + waiting_, text, static_cast<std::size_t>(length));
            waiting_ += length;
            room_ -= length;
            return;
        }
        AppendSlowly(text, length);
    }
    void Flush();

private:
    static constexpr std::int32_t kWaitingRoom = 4096;

    void FindLastChunk();
    void AppendSlowly(const char* text, std::int32_t length);

    ScriptTextBuffer& script_;
    CXString* chunk_ = nullptr;
    // The last chunk's free room less the waiting texts; 0 without a chunk.
    std::int32_t room_ = 0;
    std::int32_t waiting_ = 0;
    char waitingText_[kWaitingRoom];
};
