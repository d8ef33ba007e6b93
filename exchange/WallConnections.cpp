// WallConnections: the joins between walls that a file's element connections describe.
#include "exchange/WallConnections.h"

bool ImportWallConnections(const std::vector<IFC_RelConnectsElems_Hnd>&) { return false; }
