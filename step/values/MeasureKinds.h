// The 27 kinds of the measure select: keyword, type name and payload form (internal to values).
#pragma once

#include <cstdint>

namespace ifc_measure {

enum class PayloadKind : std::uint8_t { None, Real, Number, Text, List, Integer, Boolean };

struct KindInfo {
    const char* keyword;   // as the file carries it
    const char* typeName;  // as the schema spells it
    PayloadKind payload;
};

// Row k - 1 describes kind k.
inline constexpr KindInfo kKinds[27] = {
    {"IFCLENGTHMEASURE", "IfcLengthMeasure", PayloadKind::Real},
    {"IFCMASSMEASURE", "IfcMassMeasure", PayloadKind::Real},
    {"IFCTIMEMEASURE", "IfcTimeMeasure", PayloadKind::Real},
    {"IFCELECTRICCURRENTMEASURE", "IfcElectricCurrentMeasure", PayloadKind::Real},
    {"IFCTHERMODYNAMICTEMPERATUREMEASURE", "IfcThermodynamicTemperatureMeasure", PayloadKind::Real},
    {"IFCAMOUNTOFSUBSTANCEMEASURE", "IfcAmountOfSubstanceMeasure", PayloadKind::Real},
    {"IFCLUMINOUSINTENSITYMEASURE", "IfcLuminousIntensityMeasure", PayloadKind::Real},
    {"IFCPLANEANGLEMEASURE", "IfcPlaneAngleMeasure", PayloadKind::Real},
    {"IFCSOLIDANGLEMEASURE", "IfcSolidAngleMeasure", PayloadKind::Real},
    {"IFCAREAMEASURE", "IfcAreaMeasure", PayloadKind::Real},
    {"IFCVOLUMEMEASURE", "IfcVolumeMeasure", PayloadKind::Real},
    {"IFCRATIOMEASURE", "IfcRatioMeasure", PayloadKind::Real},
    {"IFCPARAMETERVALUE", "IfcParameterValue", PayloadKind::Real},
    {"IFCNUMERICMEASURE", "IfcNumericMeasure", PayloadKind::Number},
    {"IFCCONTEXTDEPENDENTMEASURE", "IfcContextDependentMeasure", PayloadKind::Real},
    {"IFCDESCRIPTIVEMEASURE", "IfcDescriptiveMeasure", PayloadKind::Text},
    {"IFCPOSITIVELENGTHMEASURE", "IfcPositiveLengthMeasure", PayloadKind::Real},
    {"IFCPOSITIVEPLANEANGLEMEASURE", "IfcPositivePlaneAngleMeasure", PayloadKind::Real},
    {"IFCPOSITIVERATIOMEASURE", "IfcPositiveRatioMeasure", PayloadKind::Real},
    {"IFCCOUNTMEASURE", "IfcCountMeasure", PayloadKind::Number},
    {"IFCCOMPOUNDPLANEANGLEMEASURE", "IfcCompoundPlaneAngleMeasure", PayloadKind::List},
    {"IFCTIMEDURATIONMEASURE", "IfcTimeDurationMeasure", PayloadKind::Real},
    {"IFCTIMESTAMP", "IfcTimeStamp", PayloadKind::Integer},
    {"IFCBOOLEAN", "IfcBoolean", PayloadKind::Boolean},
    {"IFCINTEGER", "IfcInteger", PayloadKind::Integer},
    {"IFCREAL", "IfcReal", PayloadKind::Real},
    {"IFCSTRING", "IfcString", PayloadKind::Text},
};

// The payload form of a kind; None outside 1 to 27.
constexpr PayloadKind PayloadOf(std::uint8_t kind) noexcept {
    return kind >= 1 && kind <= 27 ? kKinds[kind - 1].payload : PayloadKind::None;
}

}  // namespace ifc_measure
