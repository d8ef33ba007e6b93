// Reading and writing entity-only select values as exchange-file parameters.
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_Select.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_Select::WriteStep(IFC_WriteFileBase& writer) const {
    const IFC_SelectCell* cell = GetCell();
    if (cell == nullptr) {
        writer.WriteSeparator();
        writer.Put('$');
    } else if (cell->kind_ == 0) {
        IFC_Hnd(cell->instance_).WriteStep(writer);
    }
}

void IFC_Select::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (param.kind == IFC_ParamKind::Reference) {
        IFC_Hnd reference;
        reference.ParseStep(param, reader);
        *this = IFC_Select(reference);
        return;
    }
    if (param.kind != IFC_ParamKind::Unset) {
        reader.ExpectReference(&param);
    }
}
