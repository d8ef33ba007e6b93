// Renders scanned characters for tokenizer messages (internal to step/read).
#pragma once

#include "step/file/IFC_TextBuffer.h"

namespace ifc_read {

// Appends the character itself, "EOF" for the end of input (-1) and "end of line" for a line
// break.
inline void AppendCharText(IFC_TextBuffer& text, int c) {
    if (c < 0) {
        text.Append("EOF");
    } else if (c == '\n' || c == '\r') {
        text.Append("end of line");
    } else {
        text.AppendChar(static_cast<char>(c));
    }
}

}  // namespace ifc_read
