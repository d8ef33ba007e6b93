// The one rule by which a text read from a file becomes safe inside generated script text.
#pragma once

#include <cstdint>

#include "addon/text/CXString.h"

// Script strings stand between double quotes and know no escapes, and a line break ends a
// statement. A text from a file is therefore written with every double quote turned into a
// single quote and every control character (bytes below 0x20 and 0x7F, line breaks included)
// turned into a blank; all other bytes stay as they are. Such a text can never end its string
// or start a statement, and the script reader reads it back unchanged.

// The byte as it may stand inside a script string.
char ScriptSafeChar(char c);
// Applies the rule to a zero-terminated text in place; answers the number of bytes changed.
// Nothing for null.
std::int32_t MakeScriptSafe(char* text);
// Appends the text as a script string: a double quote, the text under the rule, a double
// quote. A null text gives the empty string "".
void AppendScriptString(CXString& script, const char* text);
