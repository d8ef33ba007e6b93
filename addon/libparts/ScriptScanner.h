// The scanner operations with which generated scripts are read back token by token.
#pragma once

#include <cstdint>

// Every operation works on a zero-terminated script text and a cursor (a character index) that
// it advances. Callers start the cursor at 0 and move it only through these operations, so it
// never passes the terminator. All but ExpectScriptChar first skip blanks (tab, line feed,
// carriage return, space) and comments ("!" to the end of the line). On text of another form
// an operation answers false with the cursor where the mismatch was found.

// Skips blanks and comments; true when the cursor then stands on another character, false when
// the text ends first.
bool SkipScriptBlanks(const char* text, std::uint32_t& cursor);
// Requires "," and steps over it and the blanks after it; false when the text ends after it.
bool SkipScriptComma(const char* text, std::uint32_t& cursor);
// Skips, then takes the next character; true when it is c (the cursor is behind it in either
// case). False at the end of the text.
bool ExpectScriptChar(const char* text, std::uint32_t& cursor, char c);
// A name: a letter, then letters and digits, stored upper-cased into out (terminated after each
// character). A name longer than maxLen answers false with its first maxLen characters stored
// and the cursor behind them.
bool ReadScriptName(const char* text, std::uint32_t& cursor, char* out, std::int32_t maxLen);
// An integer: an optional "-" and decimal digits, ended by one of , = + - ] ) a blank, "!" or
// the end of the text. out is 0 unless the answer is true. Values beyond the 32-bit range
// answer false.
bool ReadScriptInt(const char* text, std::uint32_t& cursor, std::int32_t& out);
// A number: an optional "-", digits, an optional "." and fraction digits (no exponent, no "+"),
// ended as an integer is but not by "]". out is 0 unless the answer is true.
bool ReadScriptNumber(const char* text, std::uint32_t& cursor, double& out);
// A double-quoted string without escapes, the closing quote consumed. A line feed, more than
// maxLen characters or the end of the text answer false; out (maxLen + 1 bytes) is always
// terminated.
bool ReadScriptString(const char* text, std::uint32_t& cursor, char* out, std::int32_t maxLen);
