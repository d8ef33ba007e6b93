// Reading and writing measure values as typed parameters of the exchange file.
#include <algorithm>
#include <array>
#include <new>
#include <string_view>

#include "step/file/IFC_Messages.h"
#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_MeasureValue.h"
#include "step/values/MeasureKinds.h"
#include "step/values/TypedParameter.h"

using ifc_measure::PayloadKind;
using ifc_measure::PayloadOf;

namespace {

constexpr const char* kExpectingMeasure =
    "one of the following typed parameters: <IfcLengthMeasure, IfcMassMeasure, IfcTimeMeasure, "
    "IfcElectricCurrentMeasure, IfcThermodynamicTemperatureMeasure, IfcAmountOfSubstanceMeasure, "
    "IfcLuminousIntensityMeasure, IfcPlaneAngleMeasure, IfcSolidAngleMeasure, IfcAreaMeasure, "
    "IfcVolumeMeasure, IfcRatioMeasure, IfcParameterValue, IfcNumericMeasure, "
    "IfcContextDependentMeasure, IfcDescriptiveMeasure, IfcPositiveLengthMeasure, "
    "IfcPositivePlaneAngleMeasure, IfcPositiveRatioMeasure, IfcCountMeasure, "
    "IfcCompoundPlaneAngleMeasure, IfcTimeDurationMeasure, IfcTimeStamp, IfcBoolean, "
    "IfcInteger, IfcReal, IfcString>";

// The keywords' lengths, worked out at build time: a keyword costs one strlen and a scan of 27
// small integers, then one comparison per kind of the same length and fourth letter.
constexpr std::array<std::size_t, 27> kKeywordLengths = [] {
    std::array<std::size_t, 27> lengths{};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        lengths[i] = std::string_view(ifc_measure::kKinds[i].keyword).size();
    }
    return lengths;
}();
static_assert(*std::min_element(kKeywordLengths.begin(), kKeywordLengths.end()) > 3,
              "every measure keyword has a fourth letter");

// The kind whose keyword is exactly `keyword`; 0 when there is none.
std::uint8_t KindOfKeyword(const char* keyword) {
    const std::string_view name = keyword != nullptr ? keyword : "";
    for (std::size_t i = 0; i < kKeywordLengths.size(); ++i) {
        const char* candidate = ifc_measure::kKinds[i].keyword;
        // A name of a keyword's length has a fourth letter.
        if (kKeywordLengths[i] == name.size() && candidate[3] == name[3] && name == candidate) {
            return static_cast<std::uint8_t>(i + 1);
        }
    }
    return 0;
}

void WritePayload(const IFC_MeasureCell& cell, IFC_WriteFileBase& writer) {
    switch (PayloadOf(cell.kind_)) {
        case PayloadKind::Real:
            IFC_Real::Write(writer, cell.real_);
            break;
        case PayloadKind::Number:
            cell.number_.WriteStep(writer);
            break;
        case PayloadKind::Text:
            cell.text_.WriteStep(writer);
            break;
        case PayloadKind::List:
            cell.list_.WriteStep(writer);
            break;
        case PayloadKind::Integer:
            IFC_Int::Write(writer, cell.integer_);
            break;
        case PayloadKind::Boolean:
            IFC_Bool{cell.boolean_}.WriteStep(writer);
            break;
        case PayloadKind::None:
            break;
    }
}

void ParsePayload(IFC_MeasureCell& cell, const IFC_Param& inner, IFC_ReadFileBase& reader) {
    switch (PayloadOf(cell.kind_)) {
        case PayloadKind::Real:
            IFC_Real::Parse(cell.real_, inner, reader);
            break;
        case PayloadKind::Number:
            cell.number_.ParseStep(inner, reader);
            break;
        case PayloadKind::Text:
            cell.text_.ParseStep(inner, reader);
            break;
        case PayloadKind::List:
            cell.list_.ParseStep(inner, reader);
            break;
        case PayloadKind::Integer:
            IFC_Int::Parse(cell.integer_, inner, reader);
            break;
        case PayloadKind::Boolean: {
            IFC_Bool value{cell.boolean_};
            value.ParseStep(inner, reader);
            cell.boolean_ = value.value;
            break;
        }
        case PayloadKind::None:
            break;
    }
}

}  // namespace

void IFC_MeasureValue::WriteStep(IFC_WriteFileBase& writer) const {
    const IFC_MeasureCell* cell = GetCell();
    if (cell == nullptr) {
        writer.WriteSeparator();
        writer.Put('$');
        return;
    }
    const char* keyword = Keyword(cell->kind_);
    if (keyword == nullptr) {
        return;
    }
    ifc_typed::BeginTypedParameter(writer, keyword);
    WritePayload(*cell, writer);
    ifc_typed::EndTypedParameter(writer);
}

void IFC_MeasureValue::ParseStep(const IFC_Param& param, IFC_ReadFileBase& reader) {
    if (param.kind == IFC_ParamKind::Unset) {
        return;
    }
    if (param.kind != IFC_ParamKind::Typed) {
        reader.ExpectTyped(&param);
        return;
    }
    if (param.userDefined != 0) {
        reader.ReportExpecting(kUserDefinedInSelect, &param, kExpectingMeasure);
        return;
    }
    const std::uint8_t kind = KindOfKeyword(param.typeName);
    if (kind == 0) {
        reader.ReportExpecting(kTypeNotInSelect, &param, kExpectingMeasure);
        return;
    }
    IFC_MeasureCell* cell = new (std::nothrow) IFC_MeasureCell(kind);
    if (cell == nullptr) {
        return;
    }
    if (param.value.first != nullptr) {
        ParsePayload(*cell, *param.value.first, reader);
    }
    Adopt(cell);
}

void IFC_MeasureElements::WriteElement(const IFC_AggrNode& node, IFC_WriteFileBase& writer) {
    ValueOf(node).WriteStep(writer);
}

void IFC_MeasureElements::ParseElement(IFC_AnyAggr& aggregate, const IFC_Param& param,
                                       IFC_ReadFileBase& reader) {
    AppendUnset(aggregate).ParseStep(param, reader);
}
