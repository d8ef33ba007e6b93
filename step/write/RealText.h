// The quick way to the REAL text of a finite double, for the values it can prove it gets right.
#pragma once

#include <cstddef>

// Writes the REAL text that IFC_Real::FormatReal gives for `value` ("%.16G", or "%.17G" when
// sixteen digits do not read back, with the full stop rules) into `text` (at least 32 bytes)
// without its terminator, and answers its length. An integer below 10^15 is written from its
// digits; any other value from its sixteen (seventeen) rounded digits once an exact comparison
// has shown that they are the rounding and whether they read back. Answers 0, leaving `text`
// undefined, for a value it cannot prove the text of: one that is not finite or subnormal, an
// integer of 16 digits or more, a value outside about 10^-6 to 10^15, or one whose rounded
// digits are a power of ten. The caller then takes the careful path.
std::size_t FormatRealQuick(double value, char* text) noexcept;

// Room FormatRealQuickInRoom needs: it stores whole words and may fill bytes past the text.
constexpr std::size_t kRealQuickRoom = 48;

// FormatRealQuick into room of kRealQuickRoom bytes, whose bytes past the answered length it
// may overwrite; the writer calls it with room at the end of its output block.
std::size_t FormatRealQuickInRoom(double value, char* room) noexcept;
