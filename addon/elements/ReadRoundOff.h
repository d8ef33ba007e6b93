// ReadRoundOff: how far apart two values made from the same digits of a file may come out.
#pragma once

// The round-off that reading a value from its digits, carrying it through the placements and
// units of the read and comparing it leaves, relative to the largest number it was made from:
// some hundreds of units in the last place of a double. Values no farther apart are one value.
// A unit of the last digit a file writes lies above it only at a reach below 1e13 times that
// unit (1 km for the tenth decimal of a metre).
inline constexpr double kReadRoundOff = 1e-13;
