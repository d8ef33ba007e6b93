// ScriptTextBuffer: the chunks of text that together make one script of a library part.
#pragma once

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
