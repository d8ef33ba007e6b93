// UnitExchange: named units to the five global factors on import, factors to IfcSiUnits on export.
#include "exchange/file/UnitExchange.h"

#include <cmath>
#include <iterator>

#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// IfcUnitTypeEnum
constexpr std::uint32_t kLengthUnit = 1;
constexpr std::uint32_t kMassUnit = 2;
constexpr std::uint32_t kTimeUnit = 3;
constexpr std::uint32_t kDurationUnit = 4;
constexpr std::uint32_t kTemperatureUnit = 6;
constexpr std::uint32_t kLuminousIntensityUnit = 8;
constexpr std::uint32_t kPlaneAngleUnit = 9;
constexpr std::uint32_t kSolidAngleUnit = 10;
constexpr std::uint32_t kAreaUnit = 11;
constexpr std::uint32_t kVolumeUnit = 12;
// IfcSiPrefix
constexpr std::uint32_t kNoPrefix = 0;
constexpr std::uint32_t kMilli = 11;
// IfcSiUnitName
constexpr std::uint32_t kMetre = 1;
constexpr std::uint32_t kSquareMetre = 2;
constexpr std::uint32_t kCubicMetre = 3;
constexpr std::uint32_t kGram = 4;
constexpr std::uint32_t kSecond = 5;
constexpr std::uint32_t kRadian = 10;
constexpr std::uint32_t kDegreeCelsius = 25;
constexpr std::uint32_t kLumen = 26;

constexpr double kDegreesPerRadian = 57.29577951308232;

// Row p gives the factor of IfcSiPrefix p (0: no prefix).
constexpr double kPrefixFactors[17] = {1,  1e-18, 1e-15, 1e-12, 1e-9, 1e-6, 0.001, 0.01, 0.1,
                                       10, 100,   1000,  1e6,   1e9,  1e12, 1e15,  1e18};

// The order in which an export matches a factor to a prefix.
constexpr std::uint32_t kPrefixSearchOrder[17] = {1, 2,  3,  4,  5,  6,  7,  8, 0,
                                                  9, 10, 11, 12, 13, 14, 15, 16};

double* GlobalFactorOf(std::uint32_t unitType) {
    switch (unitType) {
        case kLengthUnit:
            return &LengthUnitFactor;
        case kPlaneAngleUnit:
            return &AngleUnitFactor;
        case kSolidAngleUnit:
            return &SolidAngleUnitFactor;
        case kAreaUnit:
            return &AreaUnitFactor;
        case kVolumeUnit:
            return &VolumeUnitFactor;
        default:
            return nullptr;
    }
}

std::uint32_t UnitTypeOf(const IFC_NamedUnit_Hnd& unit) {
    const std::uint32_t type = unit.GetUnitType();
    return type == 0 ? kLengthUnit : type;
}

// Writes a factor that a unit gives; one that is not finite and positive is no factor.
void SetFactor(double* destination, double factor) {
    if (destination != nullptr && std::isfinite(factor) && factor > 0.0) *destination = factor;
}

void ImportConversionBasedUnit(const IFC_ConversionBasedUnit_Hnd& unit, double* destination,
                               double scale) {
    const IFC_MeasureWithUnit_Hnd conversion = unit.GetConversionFactor();
    double value = scale;
    conversion.GetValueComponent().GetReal(value);
    const IFC_Hnd inner = conversion.GetUnitComponent().Reference();
    if (!inner.IsKindOf(IFC_NamedUnit_Hnd::kEntityCode)) return;
    const double innerScale = value == 0.0 ? 0.0 : 1.0 / value;
    if (!std::isfinite(innerScale) || innerScale <= 0.0) {
        // The factor of the unit's kind stays as it was.
        gReportLog.Printf("Not used: #%d IFCCONVERSIONBASEDUNIT, its conversion factor is not a "
                          "positive number\r\n",
                          static_cast<int>(unit.GetNumber()));
        return;
    }
    ApplyConversionBase(IFC_NamedUnit_Hnd(inner.Instance()), destination, innerScale);
}

void AddSiUnit(xIF& file, IFC_Set<IFC_Unit>& units, std::uint32_t type, std::uint32_t prefix,
               std::uint32_t name) {
    units.Add(IFC_Unit(NewSiUnit(file, type, prefix, name)));
}

bool IsDegrees(double angleFactor) {
    return angleFactor + kIdentityTolerance > kDegreesPerRadian &&
           kDegreesPerRadian + kIdentityTolerance > angleFactor;
}

}  // namespace

void ImportUnits(const IFC_UnitAssignment_Hnd& assignment) {
    LengthUnitFactor = 1000.0;
    AreaUnitFactor = 1.0;
    VolumeUnitFactor = 1.0;
    AngleUnitFactor = kDegreesPerRadian;
    SolidAngleUnitFactor = 1.0;
    for (IFC_ISet<IFC_Unit> units(assignment.GetUnits()); units.HasCurrent(); units.Next()) {
        IFC_Unit unit;
        units.Current(unit);
        const IFC_Hnd reference = unit.Reference();
        if (!reference.IsKindOf(IFC_NamedUnit_Hnd::kEntityCode)) continue;
        double target = 1.0;
        ImportNamedUnit(IFC_NamedUnit_Hnd(reference.Instance()), &target, 1.0);
    }
}

void ImportNamedUnit(const IFC_NamedUnit_Hnd& unit, double* target, double scale) {
    double* destination = GlobalFactorOf(UnitTypeOf(unit));
    if (destination != nullptr) {
        scale = 1.0;
    } else {
        destination = target;
    }
    if (unit.IsKindOf(IFC_SiUnit_Hnd::kEntityCode)) {
        SetFactor(destination, PrefixFactor(IFC_SiUnit_Hnd(unit.Instance()).GetPrefix()) * scale);
    } else if (unit.IsKindOf(IFC_ConversionBasedUnit_Hnd::kEntityCode)) {
        ImportConversionBasedUnit(IFC_ConversionBasedUnit_Hnd(unit.Instance()), destination, scale);
    }
}

void ApplyConversionBase(const IFC_NamedUnit_Hnd& unit, double* target, double scale) {
    double* destination = GlobalFactorOf(UnitTypeOf(unit));
    if (destination == nullptr) destination = target;
    if (unit.IsKindOf(IFC_SiUnit_Hnd::kEntityCode)) {
        SetFactor(destination, PrefixFactor(IFC_SiUnit_Hnd(unit.Instance()).GetPrefix()) * scale);
    }
}

double PrefixFactor(std::uint32_t prefix) {
    return prefix < std::size(kPrefixFactors) ? kPrefixFactors[prefix] : 1.0;
}

std::uint32_t PrefixFromFactor(double* factor, double fallbackValue, std::uint32_t fallbackPrefix,
                               double divisor) {
    if (factor == nullptr) return kNoPrefix;
    const double ratio = *factor / divisor;
    for (const std::uint32_t prefix : kPrefixSearchOrder) {
        const double candidate = kPrefixFactors[prefix];
        if (ratio + kIdentityTolerance > candidate && ratio < candidate + kIdentityTolerance) {
            return prefix;
        }
    }
    *factor = fallbackValue;
    return fallbackPrefix;
}

IFC_UnitAssignment_Hnd ExportUnits(xIF& file) {
    IFC_Set<IFC_Unit> units;
    AddSiUnit(file, units, kLengthUnit, PrefixFromFactor(&LengthUnitFactor, 1000.0, kMilli, 1.0),
              kMetre);
    AddSiUnit(file, units, kAreaUnit, PrefixFromFactor(&AreaUnitFactor, 1.0, kNoPrefix, 1.0),
              kSquareMetre);
    AddSiUnit(file, units, kVolumeUnit, PrefixFromFactor(&VolumeUnitFactor, 1.0, kNoPrefix, 1.0),
              kCubicMetre);
    if (!IsDegrees(AngleUnitFactor)) {
        AddSiUnit(file, units, kPlaneAngleUnit,
                  PrefixFromFactor(&AngleUnitFactor, 1.0, kNoPrefix, 1.0), kRadian);
    }
    AddSiUnit(file, units, kMassUnit, kNoPrefix, kGram);
    AddSiUnit(file, units, kTimeUnit, kNoPrefix, kSecond);
    AddSiUnit(file, units, kDurationUnit, kNoPrefix, kSecond);
    AddSiUnit(file, units, kTemperatureUnit, kNoPrefix, kDegreeCelsius);
    AddSiUnit(file, units, kLuminousIntensityUnit, kNoPrefix, kLumen);
    return NewUnitAssignment(file, units);
}
