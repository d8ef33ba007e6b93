// Parsed records of the DATA and HEADER sections: plain parameter trees carved from a block pool.
#include "step/read/IFC_Record.h"

#include "step/file/IFC_TextBuffer.h"

namespace {

// A text between two delimiters, as strings, enumerations and binaries are shown.
void AppendDelimited(IFC_TextBuffer& text, char delimiter, const char* value) {
    text.AppendChar(delimiter);
    text.Append(value != nullptr ? value : "");
    text.AppendChar(delimiter);
}

void AppendParam(const IFC_Param& param, IFC_TextBuffer& text, int depth) {
    if (depth > IFC_Param::kMaxDepth) {
        text.Append("...");
        return;
    }
    switch (param.kind) {
        case IFC_ParamKind::Typed:
            if (param.userDefined != 0) {
                text.Append("! ");
            }
            text.Append(param.typeName != nullptr ? param.typeName : "");
            text.Append(" (");
            if (param.value.first != nullptr) {
                AppendParam(*param.value.first, text, depth + 1);
            }
            text.AppendChar(')');
            break;
        case IFC_ParamKind::Unset:
            text.AppendChar('$');
            break;
        case IFC_ParamKind::Omitted:
            text.AppendChar('*');
            break;
        case IFC_ParamKind::Integer:
            text.AppendFormat("%d", param.value.integer);
            break;
        case IFC_ParamKind::Real:
            text.AppendFormat("%.16g", param.value.real);
            break;
        case IFC_ParamKind::String:
            AppendDelimited(text, '\'', param.value.text);
            break;
        case IFC_ParamKind::Reference:
            text.AppendFormat("#%u", param.value.instanceNumber);
            break;
        case IFC_ParamKind::Enumeration:
            AppendDelimited(text, '.', param.value.text);
            break;
        case IFC_ParamKind::Binary:
            AppendDelimited(text, '"', param.value.text);
            break;
        case IFC_ParamKind::List:
            text.AppendChar('(');
            for (const IFC_Param* element = param.value.first; element != nullptr;
                 element = element->next) {
                if (element != param.value.first) {
                    text.Append(", ");
                }
                AppendParam(*element, text, depth + 1);
            }
            text.AppendChar(')');
            break;
    }
}

}  // namespace

void IFC_Param::AppendText(IFC_TextBuffer& text) const { AppendParam(*this, text, 0); }

std::string_view IFC_Param::EncodedText() const noexcept {
    if (kind != IFC_ParamKind::String || keptText == 0 || value.text == nullptr) {
        return {};
    }
    const std::string_view text(value.text);
    return std::string_view(value.text + text.size() + 1);
}
