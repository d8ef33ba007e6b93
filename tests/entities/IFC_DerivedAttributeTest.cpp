// Tests of the derived attributes: SI unit dimensions, material of layered elements, null forms.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "AccessTestSupport.h"
#include "entities/IFC151Partials.gen.h"

namespace {

using Exponents = std::array<std::int32_t, 7>;

Exponents ExponentsOf(const IFC_DimensionalExponents_Hnd& dims) {
    auto* p = static_cast<IFC_DimensionalExponents_Partial*>(
        dims.Instance()->GetPartial(kIfcDimensionalExponents));
    return {p->LengthExponent,
            p->MassExponent,
            p->TimeExponent,
            p->ElectricCurrentExponent,
            p->ThermodynamicTemperatureExponent,
            p->AmountOfSubstanceExponent,
            p->LuminousIntensityExponent};
}

TEST(IFC_DerivedAttributeTest, SiUnitDimensionsFollowTheUnitName) {
    struct Case {
        const char* what;
        std::uint32_t name;
        Exponents exponents;
    };
    const Case cases[] = {
        {"SQUARE_METRE", 2, {2, 0, 0, 0, 0, 0, 0}},
        {"VOLT", 18, {2, 1, -3, -1, 0, 0, 0}},
        {"FARAD", 19, {-2, -1, 4, 1, 0, 0, 0}},
        {"unset Name counts as METRE", 0, {1, 0, 0, 0, 0, 0, 0}},
        {"Name past SIEVERT", 31, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        xIF file(nullptr, 0, 0);
        IFC_SiUnit_Hnd unit = NewSiUnit(file, 1, 0, c.name);
        IFC_DimensionalExponents_Hnd dims = unit.GetDimensions();
        ASSERT_TRUE(dims.IsKindOf(kIfcDimensionalExponents));
        EXPECT_EQ(ExponentsOf(dims), c.exponents);
        EXPECT_TRUE(dims.Instance()->HasFlag(IFC_Instance::kDerived));
        EXPECT_EQ(dims.GetNumber(), 2u);
    }
}

TEST(IFC_DerivedAttributeTest, UnitKeepsOneExponentsInstanceThatFollowsItsName) {
    xIF file(nullptr, 0, 0);
    IFC_SiUnit_Hnd unit = NewSiUnit(file, 1, 0, 2);
    IFC_DimensionalExponents_Hnd first = unit.GetDimensions();
    static_cast<IFC_SiUnit_Partial*>(unit.Instance()->GetPartial(kIfcSiUnit))->Name = 5;
    IFC_DimensionalExponents_Hnd second = unit.GetDimensions();
    EXPECT_EQ(first, second);
    EXPECT_EQ(ExponentsOf(second), (Exponents{0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(file.Count(), 2u);
}

TEST(IFC_DerivedAttributeTest, LayeredElementsDeriveTheirMaterialFromTheLayerSet) {
    xIF file(nullptr, 0, 0);
    IFC_MaterialLayerSet_Hnd set =
        NewMaterialLayerSet(file, IFC_String(std::string_view("set")), xL<IFC_MatLayer_Hnd>());
    IFC_MaterialLayerSetUsage_Hnd usage = NewMaterialLayerSetUsage(file, set, 0.0, IFC_Bool::kTrue);
    IFC_Wall_Hnd layered = MakeWall(file, usage);
    IFC_Wall_Hnd bare = MakeWall(file, IFC_MaterialLayerSetUsage_Hnd());

    IFC_MaterialSelect material = layered.GetHasMaterial();
    ASSERT_TRUE(material.IsSet());
    EXPECT_EQ(material.Reference(), set);

    IFC_MaterialSelect none = bare.GetHasMaterial();
    EXPECT_TRUE(none.IsSet());
    EXPECT_FALSE(none.Reference().IsSet());
    EXPECT_FALSE(MakeColumn(file).GetHasMaterial().IsSet());
}

TEST(IFC_DerivedAttributeTest, ConstructedDerivationsReadAsNullAndOthersReadTheStoredValue) {
    xIF file(nullptr, 0, 0);
    IFC_Axis2Placement2D_Hnd place =
        NewAxis2Placement2D(file, IFC_CartesianPoint_Hnd(), IFC_Direction_Hnd());
    IFC_ArbitraryProfileDef_Hnd arbitrary = NewArbitraryProfileDef(file, 1, IFC_BoundedCurve_Hnd());
    static_cast<IFC_AttDrivenProfileDef_Partial*>(
        arbitrary.Instance()->GetPartial(kIfcAttDrivenProfileDef))
        ->Position = place;
    IFC_CircleProfileDef_Hnd circle = NewCircleProfileDef(file, place, 1, 0.5);

    EXPECT_FALSE(arbitrary.GetPosition().IsSet());
    EXPECT_EQ(circle.GetPosition(), place);
}

}  // namespace
