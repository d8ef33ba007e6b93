// WallConnections: the joins between walls that a file's element connections describe.
#pragma once

#include <vector>

#include "entities/IFC151Handles.gen.h"

// Joins the host walls that the connections relate; answers the answer of the last join
// (false when none was made).
bool ImportWallConnections(const std::vector<IFC_RelConnectsElems_Hnd>& connections);
