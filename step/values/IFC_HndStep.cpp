// Reading and writing instance references as exchange-file parameters.
#include <cinttypes>
#include <cstdio>

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_ReferenceResolver.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_Hnd::WriteStep(IFC_WriteFileBase& writer) const {
    writer.WriteSeparator();
    if (!IsLive()) {
        writer.Put('$');
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "#%" PRIu32, instance_->number_);
    writer.Put(text);
}

void IFC_Hnd::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (param.kind == IFC_ParamKind::Reference) {
        auto* resolver = dynamic_cast<IFC_ReferenceResolver*>(&reader);
        if (resolver != nullptr) {
            instance_ = resolver->GetReferencedInstance(param.value.instanceNumber);
        }
        return;
    }
    if (param.kind != IFC_ParamKind::Unset) {
        reader.ExpectReference(&param);
    }
}
