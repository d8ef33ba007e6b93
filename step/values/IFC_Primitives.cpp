// The EXPRESS simple values INTEGER, REAL, NUMBER, BOOLEAN and LOGICAL, read and written as text.
#include "step/values/IFC_Primitives.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "step/file/IFC_Report.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/write/DigitText.h"
#include "step/write/IFC_WriteFileBase.h"
#include "step/write/RealText.h"

namespace {

bool IsUnsetParam(const IFC_Param& param) { return param.kind == IFC_ParamKind::Unset; }

// True when the enumeration's name is the one letter `letter` (".T.", ".F.", ".U.").
bool IsLetterNamed(const IFC_Param& param, char letter) {
    const char* text = param.value.text;
    return text != nullptr && text[0] == letter && text[1] == '\0';
}

// Formats with "%.<precision>G" in the "C" locale whatever the process locale is.
std::size_t FormatG(double value, int precision, char* text, std::size_t size) {
    const auto result =
        std::to_chars(text, text + size - 1, value, std::chars_format::general, precision);
    for (char* c = text; c < result.ptr; ++c) {
        if (*c == 'e') {
            *c = 'E';
        }
    }
    *result.ptr = '\0';
    return static_cast<std::size_t>(result.ptr - text);
}

bool ReadsBackAs(const char* text, std::size_t length, double value) {
    double back = 0.0;
    const auto result = std::from_chars(text, text + length, back);
    return result.ec == std::errc() && std::memcmp(&back, &value, sizeof value) == 0;
}

}  // namespace

void IFC_Int::Parse(std::int32_t& value, const IFC_Param& param, IFC_ReadFileBase& reader) {
    switch (param.kind) {
        case IFC_ParamKind::Unset:
            return;
        case IFC_ParamKind::Integer:
            value = param.value.integer;
            return;
        case IFC_ParamKind::Real: {
            const double real = std::trunc(param.value.real);
            // Outside the 32-bit range the conversion has no value to give: refused, not wrapped.
            if (!(real >= -2147483648.0 && real <= 2147483647.0)) {
                reader.ReportExpecting(kExpectingInteger.code, &param, kExpectingInteger.text);
                return;
            }
            reader.Report(kRealForInteger.code, kRealForInteger.text);
            value = static_cast<std::int32_t>(real);
            return;
        }
        default:
            reader.ReportExpecting(kExpectingInteger.code, &param, kExpectingInteger.text);
            return;
    }
}

void IFC_Int::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    Parse(value, param, reader);
}

void IFC_Int::Write(IFC_WriteFileBase& writer, std::int32_t value) {
    if (writer.IsDirectOutput()) {
        char* at = writer.SeparatorInto(writer.DirectRoom(4 + ifc_digits::kUnsigned32Room));
        if (value == kUnset) {
            *at++ = '$';
        } else {
            *at = '-';
            at += value < 0 ? 1 : 0;
            const std::uint32_t magnitude =
                value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
            at = ifc_digits::WriteUnsigned32(at, magnitude);
        }
        writer.CommitValue(at);
        return;
    }
    writer.WriteSeparator();
    if (value == kUnset) {
        writer.Put('$');
        return;
    }
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    writer.Put(text);
}

void IFC_Real::Parse(double& value, const IFC_Param& param, IFC_ReadFileBase& reader) {
    switch (param.kind) {
        case IFC_ParamKind::Unset:
            return;
        case IFC_ParamKind::Real:
            value = param.value.real;
            return;
        case IFC_ParamKind::Integer:
            reader.Report(kRealWithoutDecimalPoint.code, kRealWithoutDecimalPoint.text);
            value = param.value.integer;
            return;
        default:
            reader.ReportExpecting(kExpectingReal.code, &param, kExpectingReal.text);
            return;
    }
}

void IFC_Real::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    Parse(value, param, reader);
}

namespace {

// The REAL text of a finite value and its length, or 0 for a value that is not finite: the
// quick path where it can prove the text, "%.16G" and "%.17G" otherwise.
std::size_t RealText(double value, char (&text)[32]) {
    const std::size_t quick = FormatRealQuick(value, text);
    if (quick != 0) {
        text[quick] = '\0';
        return quick;
    }
    if (!std::isfinite(value)) {
        text[0] = '\0';
        return 0;
    }
    char digits[32];
    std::size_t length = FormatG(value, 16, digits, sizeof digits);
    if (!ReadsBackAs(digits, length, value)) {
        length = FormatG(value, 17, digits, sizeof digits);
    }
    const std::string_view g(digits, length);
    const std::size_t exponent = g.find('E');
    std::size_t out = 0;
    if (g.find('.') != std::string_view::npos) {
        std::memcpy(text, digits, length);
        out = length;
    } else if (exponent == std::string_view::npos) {
        std::memcpy(text, digits, length);
        out = length;
        text[out++] = '.';
    } else {
        std::memcpy(text, digits, exponent);
        out = exponent;
        text[out++] = '.';
        std::memcpy(text + out, digits + exponent, length - exponent);
        out += length - exponent;
    }
    text[out] = '\0';
    return out;
}

}  // namespace

bool IFC_Real::FormatReal(double value, char (&text)[32]) { return RealText(value, text) != 0; }

void IFC_Real::Write(IFC_WriteFileBase& writer, double value) {
    if (value != kUnset && writer.WriteRealQuick(value)) {
        return;
    }
    writer.WriteSeparator();
    char text[32];
    const std::size_t length = value == kUnset ? 0 : RealText(value, text);
    if (length == 0) {
        writer.Put('$');
        return;
    }
    writer.Put(text, length);
}

double IFC_Number::AsReal() const noexcept {
    switch (type) {
        case kReal:
            return value.real;
        case kInteger:
            return value.integer;
        default:
            return 0.0;
    }
}

void IFC_Number::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    switch (param.kind) {
        case IFC_ParamKind::Unset:
            return;
        case IFC_ParamKind::Real:
            value.real = param.value.real;
            type = kReal;
            return;
        case IFC_ParamKind::Integer:
            reader.Report(kNumberWithoutDecimalPoint.code, kNumberWithoutDecimalPoint.text);
            value.real = 0.0;
            value.integer = param.value.integer;
            type = kInteger;
            return;
        default:
            reader.ReportExpecting(kExpectingNumber.code, &param, kExpectingNumber.text);
            return;
    }
}

void IFC_Number::WriteStep(IFC_WriteFileBase& writer) const {
    IFC_Real::Write(writer, IsSet() ? AsReal() : IFC_Real::kUnset);
}

bool IsUnknownLogical(const IFC_Param& param) {
    return param.kind == IFC_ParamKind::Enumeration && IsLetterNamed(param, 'U');
}

void IFC_Bool::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (IsUnsetParam(param)) {
        return;
    }
    if (param.kind != IFC_ParamKind::Enumeration) {
        reader.ReportExpecting(kExpectingBoolean.code, &param, kExpectingBoolean.text);
    } else if (IsLetterNamed(param, 'T')) {
        value = kTrue;
    } else if (IsLetterNamed(param, 'F')) {
        value = kFalse;
    } else {
        reader.ReportExpecting(kExpectingBooleanName.code, &param, kExpectingBooleanName.text);
    }
}

void IFC_Bool::WriteStep(IFC_WriteFileBase& writer) const {
    if (value == kUnset) {
        writer.WriteValueText("$", 1);
    } else {
        writer.WriteValueText(value == kTrue ? ".T." : ".F.", 3);
    }
}

void IFC_Logical::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (IsUnsetParam(param)) {
        return;
    }
    if (param.kind != IFC_ParamKind::Enumeration) {
        reader.ReportExpecting(kExpectingLogical.code, &param, kExpectingLogical.text);
    } else if (IsLetterNamed(param, 'T')) {
        value = kTrue;
    } else if (IsLetterNamed(param, 'F')) {
        value = kFalse;
    } else if (IsLetterNamed(param, 'U')) {
        value = kUnknown;
    } else {
        reader.ReportExpecting(kExpectingLogicalName.code, &param, kExpectingLogicalName.text);
    }
}

void IFC_Logical::WriteStep(IFC_WriteFileBase& writer) const {
    const char* text = ".U.";
    if (value == kUnset) {
        writer.WriteValueText("$", 1);
        return;
    }
    if (value == kTrue) {
        text = ".T.";
    } else if (value == kFalse) {
        text = ".F.";
    }
    writer.WriteValueText(text, 3);
}
