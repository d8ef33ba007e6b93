// ExportIdentity: the placement of a library-part object, lamp or mesh as the host holds it, and
// the GlobalId under which an exported element is written.
#include "exchange/export/ExportIdentity.h"

#include <string_view>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/ui/CXOptions.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"

namespace {

// Reads element (type, index) into a record of its own and hands it to use when the read
// succeeds; false only when no record could be had.
template <typename Use>
bool WithElementRecord(std::int32_t index, std::int32_t type, Use use) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return false;
    if (ReadElementRecord(records, type, index)) use(records);
    FreeRecords(&records);
    return true;
}

}  // namespace

bool GetLibPartPlacement(ObjectView* view, std::int32_t index, std::int32_t type,
                         Matrix3x4* placement) {
    placement->SetIdentity();
    return WithElementRecord(index, type, [&](ElemRecords records) {
        if (type != ObjectTypeId() && type != LampTypeId()) return;
        const ObjectView* object = GetObjectRecord(records, 0);
        if (object == nullptr) return;
        *view = *object;
        placement->SetRotationZ(object->posX, object->posY, object->level, object->angle);
    });
}

bool GetMeshPlacement(MeshView* view, std::int32_t index, std::int32_t type, Matrix3x4* placement) {
    placement->SetIdentity();
    return WithElementRecord(index, type, [&](ElemRecords records) {
        if (type != MeshTypeId()) return;
        const MeshView* mesh = GetMeshRecord(records, 0);
        if (mesh != nullptr) *view = *mesh;
    });
}

IFC_String GetElementGlobalId(ElemRecords records, std::int32_t i) {
    if (GetOptionKeepGlobalIds()) {
        char globalId[kGlobalIdLength + 1] = {};
        // An element read without a GlobalId holds an empty one, which no product may carry.
        if (GetRecordUserData(records, i, globalId, nullptr) && globalId[0] != '\0') {
            return IFC_String(std::string_view(globalId));
        }
    }
    return NewGlobalId();
}

IFC_String GetNewInstanceGlobalId(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                                  std::uint32_t entityCode) {
    IFC_String globalId = GetElementGlobalId(records, i);
    if (!globalId.IsSet() || builder.GetFile() == nullptr) return globalId;
    const IFC_Root_Hnd holder = builder.globalIds.Find(*builder.GetFile(), globalId.Text());
    if (holder.IsLive() && !holder.IsKindOf(entityCode)) return NewGlobalId();
    return globalId;
}
