// DesignGridImport: the import translator of IfcDesignGrid.
#include "grids/DesignGridImport.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/Storeys.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/registry/CXElementRegistry.h"
#include "grids/CXGrid.h"
#include "grids/GridLibPart.h"

namespace {

// The host element type that a design grid's UserData names.
constexpr std::uint32_t kDesignGridUserDataType = 44;

// A grid placed on a storey's placement comes in on that storey, any other on the current one;
// the storey current before comes back for the objects that follow.
void Translate(CXImportContext& context, const IFC_Obj_Hnd& object) {
    const IFC_DesignGrid_Hnd grid(object.Instance());
    const CXStoreyCacheScope keepCurrent;
    MakePlacementStoreyCurrent(context, grid.GetLocalPlacement());
    ImportDesignGrid(grid);
}

const bool kDesignGridTranslatorInstalled = [] {
    InstallImportTranslator(IFC_DesignGrid_Hnd::kEntityCode, &Translate);
    return true;
}();

}  // namespace

std::int16_t ImportDesignGridPart(const IFC_DesignGrid_Hnd& grid, ElemRecords records,
                                  std::int32_t i) {
    const CXGrid model(grid, LengthUnitFactor);
    if (model.valid == 0) return -1;
    return WriteGridLibPart(model, records, i) ? 0 : -1;
}

void ImportDesignGrid(const IFC_DesignGrid_Hnd& grid) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    AttachUserData(grid, kDesignGridUserDataType, grid.GetNumber());
    if (ImportDesignGridPart(grid, records, 0) == 0) {
        const IFC_String projectId = grid.GetProjectId();
        const char* globalId = projectId.IsSet() ? projectId.Text() : "";
        if (CreateRecordElementWithUserData(records, 0, globalId, grid.GetNumber()) == 0 &&
            GetRecordType(records, 0) == ObjectTypeId()) {
            RegisterElement(records, 0, grid);
        }
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}
