// DesignGridImport: the import translator of IfcDesignGrid.
#include "grids/DesignGridImport.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/registry/CXElementRegistry.h"
#include "grids/CXGrid.h"
#include "grids/GridLibPart.h"

namespace {

// The host element type that a design grid's UserData names.
constexpr std::uint32_t kDesignGridUserDataType = 44;

void Translate(CXImportContext&, const IFC_Obj_Hnd& object) {
    ImportDesignGrid(IFC_DesignGrid_Hnd(object.Instance()));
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
