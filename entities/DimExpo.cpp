// The dimensional exponents of an SI unit, made once per unit and kept attached to it.
#include "entities/DimExpo.h"

#include <array>
#include <cstdint>

#include "entities/IFC151Creators.gen.h"

namespace {

// Length, mass, time, electric current, thermodynamic temperature, amount of substance and
// luminous intensity exponents of the SI unit names METRE (1) to SIEVERT (30).
using Exponents = std::array<std::int8_t, 7>;
constexpr std::array<Exponents, 30> kSiUnitExponents = {{
    {1, 0, 0, 0, 0, 0, 0},    // METRE
    {2, 0, 0, 0, 0, 0, 0},    // SQUARE_METRE
    {3, 0, 0, 0, 0, 0, 0},    // CUBIC_METRE
    {0, 1, 0, 0, 0, 0, 0},    // GRAM
    {0, 0, 1, 0, 0, 0, 0},    // SECOND
    {0, 0, 0, 1, 0, 0, 0},    // AMPERE
    {0, 0, 0, 0, 1, 0, 0},    // KELVIN
    {0, 0, 0, 0, 0, 1, 0},    // MOLE
    {0, 0, 0, 0, 0, 0, 1},    // CANDELA
    {0, 0, 0, 0, 0, 0, 0},    // RADIAN
    {0, 0, 0, 0, 0, 0, 0},    // STERADIAN
    {0, 0, -1, 0, 0, 0, 0},   // HERTZ
    {1, 1, -2, 0, 0, 0, 0},   // NEWTON
    {-1, 1, -2, 0, 0, 0, 0},  // PASCAL
    {2, 1, -2, 0, 0, 0, 0},   // JOULE
    {2, 1, -3, 0, 0, 0, 0},   // WATT
    {0, 0, 1, 1, 0, 0, 0},    // COULOMB
    {2, 1, -3, -1, 0, 0, 0},  // VOLT
    {-2, -1, 4, 1, 0, 0, 0},  // FARAD
    {2, 1, -3, -2, 0, 0, 0},  // OHM
    {-2, -1, 3, 2, 0, 0, 0},  // SIEMENS
    {2, 1, -2, -1, 0, 0, 0},  // WEBER
    {0, 1, -2, -1, 0, 0, 0},  // TESLA
    {2, 1, -2, -2, 0, 0, 0},  // HENRY
    {0, 0, 0, 0, 1, 0, 0},    // DEGREE_CELSIUS
    {0, 0, 0, 0, 0, 0, 1},    // LUMEN
    {-2, 0, 0, 0, 0, 0, 1},   // LUX
    {0, 0, -1, 0, 0, 0, 0},   // BECQUEREL
    {2, 0, -2, 0, 0, 0, 0},   // GRAY
    {2, 0, -2, 0, 0, 0, 0},   // SIEVERT
}};

constexpr std::uint32_t kMetre = 1;

using ExponentSetter = void (IFC_DimensionalExponents_Hnd::*)(const std::int32_t&) const;
constexpr std::array<ExponentSetter, 7> kSetters = {
    &IFC_DimensionalExponents_Hnd::SetLengthExponent,
    &IFC_DimensionalExponents_Hnd::SetMassExponent,
    &IFC_DimensionalExponents_Hnd::SetTimeExponent,
    &IFC_DimensionalExponents_Hnd::SetElectricCurrentExponent,
    &IFC_DimensionalExponents_Hnd::SetThermodynamicTemperatureExponent,
    &IFC_DimensionalExponents_Hnd::SetAmountOfSubstanceExponent,
    &IFC_DimensionalExponents_Hnd::SetLuminousIntensityExponent,
};

// The exponents instance of the unit: the one attached before, set back to all zeros, or a new
// one attached now. Null when none is attached and there is no file to make one in.
IFC_DimensionalExponents_Hnd ZeroedExponents(xIF* file, const IFC_SiUnit_Hnd& unit) {
    IFC_Instance* instance = unit.Instance();
    if (auto* kept =
            static_cast<DimExpo*>(IFC_UserData::Find(instance, IFC_UserData::kDerivedValueKind))) {
        const std::int32_t zero = 0;
        for (ExponentSetter set : kSetters) {
            (kept->exponents_.*set)(zero);
        }
        return kept->exponents_;
    }
    if (file == nullptr) {
        return IFC_DimensionalExponents_Hnd();
    }
    auto* datum = new DimExpo;
    datum->exponents_ = NewDimensionalExponents(*file, 0, 0, 0, 0, 0, 0, 0);
    if (IFC_Instance* made = datum->exponents_.Instance()) {
        made->flags_ = static_cast<std::uint8_t>(made->flags_ | IFC_Instance::kDerived);
    }
    IFC_DimensionalExponents_Hnd exponents = datum->exponents_;
    if (!IFC_UserData::Attach(instance, datum, IFC_UserData::kDerivedValueKind)) {
        delete datum;
    }
    return exponents;
}

}  // namespace

void DimExpo::ForSiUnit(xIF* file, IFC_DimensionalExponents_Hnd& out, const IFC_SiUnit_Hnd& unit) {
    IFC_DimensionalExponents_Hnd exponents = ZeroedExponents(file, unit);
    std::uint32_t name = unit.GetName();
    if (name == 0) {
        name = kMetre;
    }
    if (name <= kSiUnitExponents.size()) {
        const Exponents& row = kSiUnitExponents[name - 1];
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] != 0) {
                const std::int32_t value = row[i];
                (exponents.*kSetters[i])(value);
            }
        }
    }
    out = exponents;
}
