// ImportReports: what an import does with the objects it does not turn into host elements.
#include "exchange/import/ImportReports.h"

#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

constexpr std::int16_t kUnprocessedObjectWarning = 28;
// The code and name reported for an object without a leaf entity.
constexpr std::int32_t kNoEntityCode = 187;
constexpr const char* kNoEntityName = "IFC__NONE_PIT";

}  // namespace

void ReportUnprocessedObject(const CXImportContext&, const IFC_Obj_Hnd& object) {
    std::int32_t code = kNoEntityCode;
    const char* name = kNoEntityName;
    const IFC_Instance* instance = object.LiveInstance();
    if (instance != nullptr && instance->type_ != nullptr && instance->type_->leaf_ >= 0) {
        const IFC_EntityDesc* entity =
            IFC_GetEntityDesc(static_cast<std::uint32_t>(instance->type_->leaf_));
        if (entity != nullptr) {
            code = instance->type_->leaf_;
            name = entity->name;
        }
    }
    IFCXString format;
    format.AppendWarning(kUnprocessedObjectWarning);
    gReportLog.Printf(format.CStr(), static_cast<int>(object.GetNumber()), static_cast<int>(code),
                      name);
}

void CountProduct() {}
