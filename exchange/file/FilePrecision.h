// FilePrecision: how finely a file writes its coordinates and directions, and the tolerances
// within which a value read from it and the host's value are one value.
#pragma once

#include "geometry/P3Vector.h"

class IFC_File;

// The fewest decimals (0 to 15) that a real written with them reads back as value; 16 when none
// do. A value read from "0.861600000" was written with 4.
int WrittenDecimals(double value);

// One unit of the last decimal that the finest of a file's point coordinates (file length
// units) and of its direction ratios is written with. Values written with fewer than four
// decimals are taken as exact, and so are values written with more than twelve: 0 then. A
// direction meant as a unit vector (its length within 1e-4 of 1) whose ratios miss unit length
// holds its direction no finer than they miss it: the direction resolution is at least that.
struct FileResolution {
    double length = 0.0;
    double direction = 0.0;
};

// Walks the points and directions of the model once.
FileResolution MeasureFileResolution(IFC_File& file);

// The resolution of the file held for the exchange (the file last read), kept by its read.
FileResolution CurrentFileResolution();

// The tolerance within which two lengths about `size` long (host units), each read from the held
// file or made from values read from it, are the same: the file's resolution in host units, and
// at least 1e-9 of the size (what converting between units leaves) and 1e-12.
double LengthTolerance(double size = 0.0);
// The tolerance of the components of a unit direction read from the held file: its resolution,
// and at least 1e-12.
double DirectionTolerance();
// The tolerance of a point at `reach` (host units) from the origin of the frame it is placed in:
// its own length tolerance, and the direction tolerance of the frame's axes over that reach.
double PlacedPointTolerance(double reach);
// Whether two unit directions, one read from the held file or made from directions read from
// it, are one direction: every component within a few times the direction tolerance (a frame
// made of two rounded directions moves each by both their roundings).
bool SameDirection(const P3Vector& a, const P3Vector& b);
