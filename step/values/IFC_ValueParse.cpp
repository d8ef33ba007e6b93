// Reading references, entity-only selects and aggregates from parsed parameters.
#include "step/file/IFC_Messages.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_AggrElements.h"
#include "step/values/IFC_Hnd.h"
#include "step/values/IFC_ReferenceResolver.h"
#include "step/values/IFC_Select.h"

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

void IFC_RefElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                   IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_StringElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                      IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_SelectElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                      IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_RealElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                    IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_IntElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                   IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_TrimmingElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                        IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}
