// DeletedObjects: dropping the objects whose owner history records a deletion.
#include "exchange/DeletedObjects.h"

#include "exchange/SpatialImport.h"

void RemoveDeletedObjects(std::vector<IFC_Root_Hnd>& objects) {
    std::erase_if(objects, [](const IFC_Root_Hnd& object) {
        return IsDeletedObject(IFC_Obj_Hnd(object.Instance()));
    });
}
