// FilePrecision: how finely a file writes its coordinates and directions, which the saves weigh
// beside the rule of geometry/SameValue.h.
#pragma once

#include <cstdint>

// The saves that measure a file also ask the rule that tells its values from the host's.
#include "geometry/SameValue.h"
#include "step/values/Tolerances.h"

class IFC_File;

// The fewest decimals (0 to 15) that a real written with them reads back as value; 16 when none
// do. A value read from "0.861600000" was written with 4.
int WrittenDecimals(double value);

// One unit of the last decimal that the finest of a file's point coordinates (file length
// units) and of its direction ratios is written with. Values written with fewer than four
// decimals are taken as exact, and so are values written with more than twelve: 0 then. A
// direction meant as a unit vector (its length within kMeantAsUnitLength of 1) whose ratios miss
// unit length holds its direction no finer than they miss it: the direction resolution is at
// least that.
struct FileResolution {
    double length = 0.0;
    double direction = 0.0;
};

// The decimals a file writes its point coordinates and direction ratios with, as WrittenDecimals
// counts them: the most of any coordinate and of any ratio, the fewest of the directions written
// with four decimals or more (their rounding; 16 when none is), and the most by which the ratios
// of a direction meant as a unit vector miss unit length. Also the least denominator over which
// every point coordinate is a whole number but for the rounding of the finest coordinates' last
// decimal: 16 for coordinates of sixteenths, 1000 for ones of three decimals, 768 for feet on
// sixty-fourths of an inch written with nine decimals (0.001302083 is 1/768 so rounded); 0 when
// a coordinate is written with more than twelve decimals.
struct FileDecimals {
    static constexpr int kNoneRounded = 16;

    int point = 0;
    std::uint64_t pointDenominator = 1;
    int direction = 0;
    int coarsestRoundedDirection = kNoneRounded;
    double missedUnitLength = 0.0;
};

// Walks the points and directions of the model once, and each one's list once; the points once
// more where their digits leave a raster coarser than their last decimal to be looked for.
FileDecimals MeasureFileDecimals(IFC_File& file);
// The resolution the decimals give.
FileResolution ResolutionOf(const FileDecimals& decimals);
// One step of the coarsest raster that every point coordinate lies on (file length units), but
// for the rounding of the last decimal: 1/16 for a file of inches on sixteenths, 1/768 for one of
// feet on sixty-fourths of an inch; 0 where a coordinate lies on none.
double PointStepOf(const FileDecimals& decimals);
// How far a point coordinate may lie off that raster through the rounding of the last decimal
// (file length units): half a unit of it; 0 where the decimals are not counted.
double PointRoundingOf(const FileDecimals& decimals);
// That of the file held for the exchange, as its last whole read measured it, where it is an
// exporter's rounding: a step coarser than kCoarsestPointStep is a module of the design. 0
// without a held file or such a raster.
double CurrentPointStep();
// PointRoundingOf for the held file, as its last whole read measured it; 0 without one.
double CurrentPointRounding();

// The resolution of the file held for the exchange (the file last read), kept by its read.
FileResolution CurrentFileResolution();
