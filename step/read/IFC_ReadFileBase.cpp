// The reading side's base: the reading context behind every value message, and the decode hooks.
#include "step/read/IFC_ReadFileBase.h"

#include <cstring>

#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"
#include "step/read/IFC_Record.h"

bool IFC_ReadFileBase::DecodeCharS(IFC_TextBuffer&, int, int) { return false; }

bool IFC_ReadFileBase::DecodeCharX4(IFC_TextBuffer&, std::uint8_t, std::uint8_t, std::uint8_t,
                                    std::uint8_t) {
    return false;
}

bool IFC_ReadFileBase::DecodeCharX2(IFC_TextBuffer&, std::uint8_t, std::uint8_t) { return false; }

void IFC_ReadFileBase::BeginRead() {
    if (active_ != 0) {
        ClearContext();
    }
    Claim();
    active_ = 1;
}

void IFC_ReadFileBase::EndRead() {
    if (active_ != 0) {
        ClearContext();
    }
    Release();
}

void IFC_ReadFileBase::ClearContext() noexcept {
    instanceNumber_ = 0;
    attributeIndex_ = 0;
    partialEntity_ = nullptr;
    active_ = 0;
}

void IFC_ReadFileBase::Report(int code, const char* text) const {
    IFC_TextBuffer message;
    message.AppendFormat("Instance #%u, ", instanceNumber_);
    if (partialEntity_ != nullptr) {
        message.Append("partial entity ");
        message.Append(partialEntity_);
        message.Append(", ");
    }
    message.AppendFormat("attribute %d: ", attributeIndex_);
    message.Append(text != nullptr ? text : "");
    IFC_Report(code, message.Text(true));
}

void IFC_ReadFileBase::ReportExpecting(int code, const IFC_Param* param, const char* what) const {
    IFC_TextBuffer message;
    message.Append("Expecting ");
    message.Append(what != nullptr ? what : "");
    message.Append(", but found <");
    if (param != nullptr) {
        param->AppendText(message);
    }
    message.Append(">!");
    Report(code, message.Text(true));
}

void IFC_ReadFileBase::ExpectEndOfInstance(const IFC_Param* param) const {
    ReportExpecting(kExpectingEndOfInstance.code, param, kExpectingEndOfInstance.text);
}

void IFC_ReadFileBase::ExpectEndOfPartial(const IFC_Param* param) const {
    ReportExpecting(kExpectingEndOfPartial.code, param, kExpectingEndOfPartial.text);
}

void IFC_ReadFileBase::ExpectReference(const IFC_Param* param) const {
    ReportExpecting(kExpectingReference.code, param, kExpectingReference.text);
}

void IFC_ReadFileBase::ExpectReferenceOrTyped(const IFC_Param* param) const {
    ReportExpecting(kExpectingReferenceOrTyped.code, param, kExpectingReferenceOrTyped.text);
}

void IFC_ReadFileBase::ExpectTyped(const IFC_Param* param) const {
    ReportExpecting(kExpectingTyped.code, param, kExpectingTyped.text);
}

void IFC_ReadFileBase::ExpectDerivedMarker(const IFC_Param* param) const {
    ReportExpecting(kExpectingDerivedMarker.code, param, kExpectingDerivedMarker.text);
}

void IFC_ReadFileBase::ReportMissingAttribute() const {
    Report(kMissingAttribute.code, kMissingAttribute.text);
}

std::uint32_t IFC_ReadFileBase::ParseEnum(const IFC_Param* param, const char* const* names,
                                          std::uint32_t count) const {
    if (param == nullptr || param->kind == IFC_ParamKind::Unset) {
        return 0;
    }
    if (param->kind != IFC_ParamKind::Enumeration) {
        ReportExpecting(kExpectingEnumeration.code, param, kExpectingEnumeration.text);
        return 0;
    }
    const char* name = param->value.text != nullptr ? param->value.text : "";
    for (std::uint32_t i = 0; i < count; ++i) {
        if (names[i] != nullptr && std::strcmp(names[i], name) == 0) {
            return i + 1;
        }
    }
    IFC_TextBuffer allowed;
    allowed.Append("one of the values <");
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0) {
            allowed.Append(", ");
        }
        allowed.Append(names[i] != nullptr ? names[i] : "");
    }
    allowed.AppendChar('>');
    ReportExpecting(kExpectingEnumName.code, param, allowed.Text(true));
    return 0;
}

void IFC_ReportNeedsExternalMapping(std::uint32_t instanceNumber) {
    IFC_ReportFormat(kNeedsExternalMapping.code, kNeedsExternalMapping.text, instanceNumber);
}
