// DeletedObjects: the deletion test of an object and dropping the deleted ones.
#include "exchange/file/DeletedObjects.h"

#include "step/values/IFC_Primitives.h"

bool IsDeletedObject(const IFC_Obj_Hnd& object) {
    if (!object.IsKindOf(IFC_Obj_Hnd::kEntityCode)) return false;
    const IFC_OwnerHistory_Hnd history = object.GetOwnerHistory();
    if (!history.IsLive()) return false;
    const IFC_AuditTrail_Hnd trail = history.GetAuditTrail();
    if (!trail.IsLive()) return false;
    return trail.GetDeletionDate() != IFC_Int::kUnset && trail.GetDeletingUser() != IFC_Int::kUnset &&
           trail.GetDeletingApplication() != IFC_Int::kUnset;
}

void RemoveDeletedObjects(std::vector<IFC_Root_Hnd>& objects) {
    std::erase_if(objects, [](const IFC_Root_Hnd& object) {
        return IsDeletedObject(IFC_Obj_Hnd(object.Instance()));
    });
}
