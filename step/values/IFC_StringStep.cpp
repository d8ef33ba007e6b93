// Reading and writing STRING and BINARY values as ISO 10303-21 parameters.
#include "step/file/IFC_Report.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_String.h"
#include "step/write/IFC_WriteFileBase.h"

void IFC_String::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (param.kind == IFC_ParamKind::Unset) {
        return;
    }
    if (param.kind != IFC_ParamKind::String) {
        reader.ReportExpecting(kExpectingString.code, &param, kExpectingString.text);
        return;
    }
    AssignText(param.value.text);
    if (param.keptText != 0) {
        KeepEncodedText(param.EncodedText());
    }
}

void IFC_String::WriteStep(IFC_WriteFileBase& writer) const {
    const std::string_view encoded = EncodedText();
    if (encoded.empty()) {
        writer.WriteQuotedString(Text());
        return;
    }
    writer.WriteSeparator();
    writer.Put('\'');
    writer.Put(encoded.data(), encoded.size());
    writer.Put('\'');
}

void IFC_String::WriteStepAsBinary(IFC_WriteFileBase& writer) const {
    writer.WriteSeparator();
    if (block_ == nullptr) {
        writer.Put('$');
        return;
    }
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const std::string_view bits = View();
    const std::size_t unused = (4 - bits.size() % 4) % 4;
    writer.Put('"');
    writer.Put(kHexDigits[unused]);
    // The first group holds 4 - unused bits, every later group four.
    std::size_t i = 0;
    std::size_t groupSize = unused != 0 ? 4 - unused : 4;
    while (i < bits.size()) {
        unsigned value = 0;
        for (std::size_t k = 0; k < groupSize && i < bits.size(); ++k, ++i) {
            value = (value << 1) | (bits[i] == '1' ? 1u : 0u);
        }
        writer.Put(kHexDigits[value]);
        groupSize = 4;
    }
    writer.Put('"');
}
