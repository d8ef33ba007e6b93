// Reading and writing trimming select values as exchange-file parameters.
#include "step/file/IFC_Messages.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_String.h"
#include "step/values/IFC_TrimmingSelect.h"
#include "step/values/TypedParameter.h"

namespace {

constexpr const char* kParameterKeyword = "IFCPARAMETERVALUE";
constexpr std::uint32_t kParameterKeywordHash = IFC_HashName(kParameterKeyword);
constexpr const char* kExpectingTypedMember =
    "an instance reference or one of the following typed parameters: <IfcParameterValue>";

bool IsParameterKeyword(const char* keyword) {
    const std::string_view name = keyword != nullptr ? keyword : "";
    return IFC_HashName(name) == kParameterKeywordHash && name == kParameterKeyword;
}

}  // namespace

void IFC_TrimmingSelect::WriteStep(IFC_WriteFileBase& writer) const {
    const IFC_TrimmingCell* cell = GetCell();
    if (cell == nullptr) {
        writer.WriteSeparator();
        writer.Put('$');
    } else if (cell->kind_ == kPoint) {
        IFC_Hnd(cell->instance_).WriteStep(writer);
    } else if (cell->kind_ == kParameter) {
        ifc_typed::BeginTypedParameter(writer, kParameterKeyword);
        IFC_Real::Write(writer, cell->parameter_);
        ifc_typed::EndTypedParameter(writer);
    }
}

void IFC_TrimmingSelect::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    switch (param.kind) {
        case IFC_ParamKind::Unset:
            return;
        case IFC_ParamKind::Reference: {
            IFC_Hnd point;
            point.ParseStep(param, reader);
            *this = IFC_TrimmingSelect(point);
            return;
        }
        case IFC_ParamKind::Typed:
            if (param.userDefined != 0) {
                reader.ReportExpecting(kUserDefinedInSelect, &param, kExpectingTypedMember);
            } else if (!IsParameterKeyword(param.typeName)) {
                reader.ReportExpecting(kTypeNotInSelect, &param, kExpectingTypedMember);
            } else {
                IFC_Real parameter;
                if (param.value.first != nullptr) {
                    parameter.ParseStep(*param.value.first, reader);
                }
                *this = IFC_TrimmingSelect(parameter.value);
            }
            return;
        default:
            reader.ExpectReferenceOrTyped(&param);
            return;
    }
}
