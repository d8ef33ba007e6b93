// ScriptXform: the 3D script statement that places what follows it by a transformation.
#pragma once

#include "addon/text/CXString.h"
#include "geometry/LocalTran.h"

// Appends "\nXFORM " and the images of the x, y and z axes and of the origin, row by row, each
// number "%0.15f", rows ended by ",\n" and nothing after the last number. Always true.
bool WriteXform(CXString& text, const LocalTran& transform);
