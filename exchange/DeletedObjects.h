// DeletedObjects: dropping the objects whose owner history records a deletion.
#pragma once

#include <vector>

#include "entities/IFC151Handles.gen.h"

// Removes from the list every object for which IsDeletedObject holds; the others keep their
// order.
void RemoveDeletedObjects(std::vector<IFC_Root_Hnd>& objects);
