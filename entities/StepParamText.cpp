// Exchange-file text of a parsed parameter, for parameters kept verbatim (internal to entities/).
#include "entities/StepParamText.h"

#include <cstdio>
#include <cstring>

#include "step/read/IFC_Record.h"
#include "step/values/IFC_Primitives.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendString(const char* s, std::string& text) {
    text += '\'';
    for (; *s != '\0'; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        if (c == '\'' || c == '\\') {
            text += static_cast<char>(c);
            text += static_cast<char>(c);
        } else if (c >= 32 && c <= 126) {
            text += static_cast<char>(c);
        } else {
            text += "\\X\\";
            text += kHexDigits[c >> 4];
            text += kHexDigits[c & 15];
        }
    }
    text += '\'';
}

// The bits as a text of "0" and "1": the count of unused leading bits, then hexadecimal digits.
void AppendBinary(const char* bits, std::string& text) {
    const std::size_t count = std::strlen(bits);
    const std::size_t unused = (4 - count % 4) % 4;
    text += '"';
    text += static_cast<char>('0' + unused);
    unsigned digit = 0;
    std::size_t filled = unused;
    for (std::size_t i = 0; i < count; ++i) {
        digit = (digit << 1) | (bits[i] == '1' ? 1u : 0u);
        if (++filled == 4) {
            text += kHexDigits[digit];
            digit = 0;
            filled = 0;
        }
    }
    text += '"';
}

void AppendList(const IFC_Param* first, std::string& text) {
    text += '(';
    for (const IFC_Param* p = first; p != nullptr; p = p->next) {
        if (p != first) {
            text += ',';
        }
        AppendStepParamText(*p, text);
    }
    text += ')';
}

}  // namespace

void AppendStepParamText(const IFC_Param& param, std::string& text) {
    char number[32];
    switch (param.kind) {
        case IFC_ParamKind::Typed:
            if (param.userDefined != 0) {
                text += '!';
            }
            text += param.typeName != nullptr ? param.typeName : "";
            text += '(';
            if (param.value.first != nullptr) {
                AppendStepParamText(*param.value.first, text);
            }
            text += ')';
            break;
        case IFC_ParamKind::Unset:
            text += '$';
            break;
        case IFC_ParamKind::Omitted:
            text += '*';
            break;
        case IFC_ParamKind::Integer:
            std::snprintf(number, sizeof number, "%d", static_cast<int>(param.value.integer));
            text += number;
            break;
        case IFC_ParamKind::Real:
            text += IFC_Real::FormatReal(param.value.real, number) ? number : "$";
            break;
        case IFC_ParamKind::String:
            AppendString(param.value.text != nullptr ? param.value.text : "", text);
            break;
        case IFC_ParamKind::Reference:
            std::snprintf(number, sizeof number, "#%u",
                          static_cast<unsigned>(param.value.instanceNumber));
            text += number;
            break;
        case IFC_ParamKind::Enumeration:
            text += '.';
            text += param.value.text != nullptr ? param.value.text : "";
            text += '.';
            break;
        case IFC_ParamKind::Binary:
            AppendBinary(param.value.text != nullptr ? param.value.text : "", text);
            break;
        case IFC_ParamKind::List:
            AppendList(param.value.first, text);
            break;
    }
}
