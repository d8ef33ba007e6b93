// Reading and writing measure values as typed parameters of the exchange file.
#include <algorithm>
#include <array>
#include <cstring>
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

// The keywords' lengths, worked out at build time.
constexpr std::array<std::size_t, 27> kKeywordLengths = [] {
    std::array<std::size_t, 27> lengths{};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        lengths[i] = std::string_view(ifc_measure::kKinds[i].keyword).size();
    }
    return lengths;
}();
static_assert(*std::min_element(kKeywordLengths.begin(), kKeywordLengths.end()) > 3,
              "every measure keyword has a fourth letter");

// The kinds by the length of their keyword, each row ended by 0: a keyword costs one strlen,
// then one comparison per kind of the same length and fourth letter.
constexpr std::size_t kLongestKeyword = 63;
constexpr std::size_t kKindsPerLength = 4;
constexpr auto kKindsByLength = [] {
    std::array<std::array<std::uint8_t, kKindsPerLength>, kLongestKeyword + 1> table{};
    for (std::size_t i = 0; i < kKeywordLengths.size(); ++i) {
        auto& row = table[kKeywordLengths[i]];
        std::size_t slot = 0;
        while (row[slot] != 0) {
            ++slot;
        }
        row[slot] = static_cast<std::uint8_t>(i + 1);
    }
    return table;
}();
static_assert(*std::max_element(kKeywordLengths.begin(), kKeywordLengths.end()) <= kLongestKeyword,
              "every measure keyword has a row of its length");
static_assert(
    [] {
        for (const auto& row : kKindsByLength) {
            if (row[kKindsPerLength - 1] != 0) {
                return false;
            }
        }
        return true;
    }(),
    "every row of kinds ends in 0");

// The kind whose keyword is exactly `keyword`; 0 when there is none.
std::uint8_t KindOfKeyword(const char* keyword) {
    const std::string_view name = keyword != nullptr ? keyword : "";
    if (name.size() > kLongestKeyword) {
        return 0;
    }
    for (const std::uint8_t kind : kKindsByLength[name.size()]) {
        if (kind == 0) {
            return 0;
        }
        // A name of a keyword's length has a fourth letter.
        const char* candidate = ifc_measure::kKinds[kind - 1].keyword;
        if (candidate[3] == name[3] && std::memcmp(candidate, name.data(), name.size()) == 0) {
            return kind;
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
            // An unknown read from the file is written back as it was read.
            if (cell.boolean_ == IFC_Logical::kUnknown) {
                IFC_Logical{cell.boolean_}.WriteStep(writer);
            } else {
                IFC_Bool{cell.boolean_}.WriteStep(writer);
            }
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
            // .U. is no boolean and is reported as such, but the value is kept: writing the
            // property again must not lose what the file said.
            if (!value.IsSet() && IsUnknownLogical(inner)) value.value = IFC_Logical::kUnknown;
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
