// FixedFifteen: numbers written with fifteen decimals, exactly as "%0.15f" writes them.
#pragma once

#include <cstdint>

// "%0.15f" of any double: a sign, 309 digits, the point and 15 decimals.
constexpr std::int32_t kFixedFifteenRoom = 326;

// Writes the value as "%0.15f" writes it and answers the end of the text; out has room for
// kFixedFifteenRoom characters.
char* WriteFixedFifteen(double value, char* out);
