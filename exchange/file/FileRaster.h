// FileRaster: the raster a file writes its points and directions on, at which values read from
// it touch.
#pragma once

#include "exchange/file/FilePrecision.h"
#include "geometry/PlanTouch.h"

class IFC_File;

// The raster of the file's values as read: a point step of one unit of the last decimal of its
// finest point coordinates, in host units (two written points lie up to a diagonal of it apart),
// and a direction step of one unit of the last decimal of its coarsest rounded direction ratios
// (those of four decimals or more), at least the direction resolution the file's read measured
// (which holds what a direction meant as a unit vector misses unit length by). Never finer than
// the host's own touch, and a point step of at most kCoarsestTouchStep.
TouchRaster TouchRasterOf(const FileDecimals& decimals, double lengthFactor,
                          double directionResolution);
// The same, measuring the decimals of the file's model as it stands.
TouchRaster MeasureTouchRaster(IFC_File& file, double lengthFactor, double directionResolution);

// The raster of the held file (the file last read), taken from the decimals its read measured:
// what a save adds to the model leaves it. A held model that was never read (one a save wrote
// anew) is measured as it stands. While none is held, the raster of the file held last (the
// host's own touch before any).
TouchRaster CurrentTouchRaster();

// Measures the held file's raster anew, for a file just read; the kept raster without one.
TouchRaster NoteHeldFileRaster();
