// Reading and writing aggregates as exchange-file list parameters.
#include "step/file/IFC_Messages.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_AnyAggr::WriteStep(IFC_WriteFileBase& writer) const {
    writer.WriteSeparator();
    if (body_ == nullptr) {
        writer.Put('$');
        return;
    }
    writer.SetParamWritten(false);
    writer.Put('(');
    for (const IFC_AggrNode* node = body_->first_; node != nullptr; node = node->next_) {
        WriteElement(*node, writer);
    }
    writer.SetParamWritten(true);
    writer.Put(')');
}

void IFC_AnyAggr::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (param.kind == IFC_ParamKind::List) {
        if (param.value.first == nullptr) {
            MakeEmpty();
            return;
        }
        for (const IFC_Param* element = param.value.first; element != nullptr;
             element = element->next) {
            ParseElement(*element, reader);
        }
        return;
    }
    if (param.kind != IFC_ParamKind::Unset) {
        reader.ReportExpecting(kExpectingList.code, &param, kExpectingList.text);
    }
}
