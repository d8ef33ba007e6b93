// OpenedProducts: the products of the file an open read, noted so that a save can tell them from
// those only a file read again holds.
#include "exchange/registry/OpenedProducts.h"

#include <utility>

#include "exchange/file/DeletedObjects.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "step/values/IFC_Primitives.h"

void NoteOpenedProducts(IFC_File& file) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr) return;
    CXMadeProducts opened;
    for (const IFC_Root_Hnd& root : CollectRoots(file)) {
        if (!root.IsLive() || !root.IsKindOf(IFC_Obj_Hnd::kEntityCode)) continue;
        const IFC_String id = root.GetProjectId();
        if (!id.IsSet()) continue;
        opened.Add(id.Text());
        // A product the file marks deleted was an element the user deleted: a save into another
        // file that still has it live marks it deleted there too.
        if (IsDeletedObject(IFC_Obj_Hnd(root.Instance()))) data->madeProducts.Add(id.Text());
    }
    data->openedProducts = std::move(opened);
}
