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
        if (text.Length() <= last.Capacity() - last.Length()) {
            last.Append(text);
            return last;
        }
    }
    CXString& chunk = NewChunk(buffer);
    chunk.Append(text);
    return chunk;
}
