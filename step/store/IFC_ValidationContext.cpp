// Validation messages composed from the validation context.
#include "step/store/IFC_ValidationContext.h"

#include "step/file/IFC_Messages.h"
#include "step/file/IFC_Report.h"
#include "step/file/IFC_TextBuffer.h"

namespace {

const char* PluralS(std::uint32_t n) noexcept { return n == 1 ? "" : "s"; }

}  // namespace

void IFC_ReportInstance(int code, std::uint32_t instanceNumber, std::uint32_t attributeIndex,
                        const char* redeclaringEntity, const char* text) {
    IFC_TextBuffer line;
    line.AppendFormat("Instance #%u", instanceNumber);
    if (attributeIndex != 0) {
        line.AppendFormat(", attribute %u", attributeIndex);
    }
    line.Append(": ");
    line.Append(text != nullptr ? text : "");
    if (redeclaringEntity != nullptr && redeclaringEntity[0] != '\0') {
        line.Append(" (according to the redeclaration of the attribute in entity <");
        line.Append(redeclaringEntity);
        line.Append(">)");
    }
    IFC_Report(code, line.Text(false));
}

void IFC_ValidationContext::ReportWrongType(const char* typeName,
                                            std::uint32_t referencedNumber) const {
    IFC_TextBuffer reference;
    if (referencedNumber == 0) {
        reference.Append("$");
    } else {
        reference.AppendFormat("#%u", referencedNumber);
    }
    IFC_TextBuffer text;
    text.AppendFormat(kWrongReferenceType.text, typeName != nullptr ? typeName : "",
                      reference.Text(false));
    IFC_ReportInstance(kWrongReferenceType.code, instanceNumber_, attributeIndex_,
                       redeclaringEntity_, text.Text(false));
}

void IFC_ValidationContext::ReportUnsetTypedParameter() const {
    IFC_ReportInstance(kUnsetTypedParameter.code, instanceNumber_, attributeIndex_,
                       redeclaringEntity_, kUnsetTypedParameter.text);
}

void IFC_ValidationContext::ReportOptionalElement() const {
    IFC_ReportInstance(kOptionalElement.code, instanceNumber_, attributeIndex_, redeclaringEntity_,
                       kOptionalElement.text);
}

void IFC_ValidationContext::ReportAggregateSize(const char* word, std::uint32_t elementCount,
                                                std::uint32_t bound) const {
    IFC_TextBuffer text;
    text.AppendFormat(kAggregateSize.text, word, bound, PluralS(bound), elementCount);
    IFC_ReportInstance(kAggregateSize.code, instanceNumber_, attributeIndex_, redeclaringEntity_,
                       text.Text(false));
}

void IFC_ValidationContext::ReportStringLength(const char* word, std::uint32_t characterCount,
                                               std::uint32_t width) const {
    IFC_TextBuffer text;
    text.AppendFormat(kStringLength.text, word, width, PluralS(width), characterCount);
    IFC_ReportInstance(kStringLength.code, instanceNumber_, attributeIndex_, redeclaringEntity_,
                       text.Text(false));
}
