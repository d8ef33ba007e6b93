// ScriptTextBuffer: the chunks of text that together make one script of a library part.
#include "addon/libparts/ScriptTextBuffer.h"

namespace {

CXString& NewChunk(ScriptTextBuffer& buffer) {
    CXString& chunk = buffer.Append(CXString());
    chunk.Assign("");
    chunk.SetGrowth(kScriptChunkGrowth);
    return chunk;
}

}  // namespace

CXString& AppendScriptText(ScriptTextBuffer& buffer, const char* text, std::int32_t length) {
    if (buffer.Count() > 0) {
        CXString& last = buffer.GetAt(buffer.Count() - 1);
        // A text that leaves no room for the terminator grows the chunk only while the chunk is
        // no larger than one step: a chunk that kept growing would be copied whole at each step,
        // and lines of one length fill every step exactly.
        const std::int32_t room = last.Capacity() - last.Length();
        if (length < room || (length == room && last.Capacity() <= kScriptChunkGrowth)) {
            last.AppendN(text, length);
            return last;
        }
    }
    CXString& chunk = NewChunk(buffer);
    chunk.AppendN(text, length);
    return chunk;
}

CXString& AppendScriptLine(ScriptTextBuffer& buffer, const CXString& text) {
    return AppendScriptText(buffer, text.CStr(), text.Length());
}

void ScriptTextWriter::FindLastChunk() {
    chunk_ = script_.Count() > 0 ? &script_.GetAt(script_.Count() - 1) : nullptr;
    room_ = chunk_ != nullptr ? chunk_->Capacity() - chunk_->Length() : 0;
}

// The waiting texts each fit the room strictly, so together they leave the chunk's block as it
// was, as the appends one by one would.
void ScriptTextWriter::Flush() {
    if (waiting_ > 0 && chunk_ != nullptr) chunk_->AppendN(waitingText_, waiting_);
    waiting_ = 0;
}

void ScriptTextWriter::AppendSlowly(const char* text, std::int32_t length) {
    Flush();
    AppendScriptText(script_, text, length);
    FindLastChunk();
}
