// The quick way to the REAL text of a finite double, for the values it can prove it gets right.
#pragma once

#include <cstddef>

// Writes the REAL text that IFC_Real::FormatReal gives for `value` ("%.16G", or "%.17G" when
// sixteen digits do not read back, with the full stop rules) into `text` (at least 32 bytes)
// without its terminator, and answers its length. Answers 0, leaving `text` undefined, for a
// value it cannot prove the text of: one that is not finite, an integer of 16 digits or more,
// or a value whose shortest digits may differ from the rounded ones. The caller then takes the
// careful path.
std::size_t FormatRealQuick(double value, char* text) noexcept;
