// OpenedProducts: the products of the file an open read, noted so that a save can tell them from
// those only a file read again holds.
#include "exchange/registry/OpenedProducts.h"

#include "exchange/file/DeletedObjects.h"
#include "step/values/IFC_Primitives.h"

void NoteOpenedRoot(const IFC_Root_Hnd& root, CXOpenedProductNotes& notes,
                    CXMadeProducts& madeProducts) {
    // A design grid is no object, but a save tells a grid only another file holds by it too.
    if (!root.IsLive() || !(root.IsKindOf(IFC_Obj_Hnd::kEntityCode) ||
                            root.IsKindOf(IFC_DesignGrid_Hnd::kEntityCode))) {
        return;
    }
    const IFC_String id = root.GetProjectId();
    if (!id.IsSet()) return;
    notes.opened.Add(id.Text());
    // A product the file marks deleted was an element the user deleted: a save into another
    // file that still has it live marks it deleted there too.
    if (!root.IsKindOf(IFC_Obj_Hnd::kEntityCode) ||
        !IsDeletedObject(IFC_Obj_Hnd(root.Instance()))) {
        return;
    }
    madeProducts.Add(id.Text());
    if (root.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) notes.deletedStoreys.Add(id.Text());
}
