// DeletedObjects: the test for an object whose owner history records a deletion, and dropping such
// objects from a list.
#pragma once

#include <vector>

#include "entities/IFC151Handles.gen.h"

// True only when the object is a live IfcObject whose OwnerHistory's AuditTrail sets all of
// DeletionDate, DeletingUser and DeletingApplication.
bool IsDeletedObject(const IFC_Obj_Hnd& object);
// Removes from the list every object for which IsDeletedObject holds; the others keep their
// order.
void RemoveDeletedObjects(std::vector<IFC_Root_Hnd>& objects);
