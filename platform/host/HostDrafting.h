// HostDrafting: lines, arcs and circles put into the project from a drafting text.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/HostProject.h"

// Reads a drafting text, one element a line, and adds the elements to the project in the order
// of the lines, words between blanks. Coordinates are in metres, angles in degrees; the storey must exist and the
// drawing attribute (the pen) is 1 to 255. Blank lines and lines starting with '#' are skipped.
//   line   STOREY ATTRIBUTE X1 Y1 X2 Y2        from (X1, Y1) to (X2, Y2)
//   arc    STOREY ATTRIBUTE CX CY R BEGIN END  about (CX, CY), counterclockwise from BEGIN to END
//   circle STOREY ATTRIBUTE CX CY R
// False, with nothing added and error naming the line ("line 3: ..."), for anything else.
bool AddHostDrafting(std::string_view text, HostProject& project, std::string* error);
