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

CXString& AppendScriptLine(ScriptTextBuffer& buffer, const CXString& text) {
    if (buffer.Count() > 0) {
        CXString& last = buffer.GetAt(buffer.Count() - 1);
        // A text that leaves no room for the terminator grows the chunk only while the chunk is
        // no larger than one step: a chunk that kept growing would be copied whole at each step,
        // and lines of one length fill every step exactly.
        const std::int32_t room = last.Capacity() - last.Length();
        if (text.Length() < room ||
            (text.Length() == room && last.Capacity() <= kScriptChunkGrowth)) {
            last.Append(text);
            return last;
        }
    }
    CXString& chunk = NewChunk(buffer);
    chunk.Append(text);
    return chunk;
}
