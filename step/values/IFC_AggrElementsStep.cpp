// Reading and writing the elements of aggregates, one kind of element after the other.
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_AggrElements.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_RefElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_RefElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                   IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_StringElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_StringElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                      IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_SelectElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_SelectElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                      IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_RealElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_RealElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                    IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_IntElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_IntElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                   IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}

void IFC_TrimmingElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_TrimmingElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                        IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}
