// Tests of the unit exchange: the factors a unit assignment gives and the assignment an export
// writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/file/UnitExchange.h"
#include "step/values/IFC_AggrIter.h"
#include "tests/schema/ExchangeTestSupport.h"

namespace {

constexpr double kDegrees = 57.29577951308232;

struct Factors {
    double length;
    double area;
    double volume;
    double angle;
    double solidAngle;
};

Factors CurrentFactors() {
    return {LengthUnitFactor, AreaUnitFactor, VolumeUnitFactor, AngleUnitFactor,
            SolidAngleUnitFactor};
}

void SetFactors(const Factors& factors) {
    LengthUnitFactor = factors.length;
    AreaUnitFactor = factors.area;
    VolumeUnitFactor = factors.volume;
    AngleUnitFactor = factors.angle;
    SolidAngleUnitFactor = factors.solidAngle;
}

class UnitExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { InstallExchange(); }
    void TearDown() override { SetFactors({1000.0, 1.0, 1.0, kDegrees, 1.0}); }
};

// Reads the DATA records and imports the file's first unit assignment (none: an unset one).
void ImportUnitsOf(const std::string& data) {
    TempSource source(ExchangeText(data));
    MessageCapture capture;
    IFC_File file;
    file.Read(source.Path(), false);
    IFC_UnitAssignment_Hnd assignment;
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        if (IFC_Hnd(i).IsKindOf(IFC_UnitAssignment_Hnd::kEntityCode)) {
            assignment = IFC_UnitAssignment_Hnd(i);
            break;
        }
    }
    ImportUnits(assignment);
}

// A conversion-based unit #3 of the unit type over the inner unit #4, its value as given.
std::string Conversion(const char* type, const char* value, const char* inner) {
    return std::string("#2=IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0);\n") +
           "#3=IFCCONVERSIONBASEDUNIT(#2,." + type + ".,'unit',#5);\n#4=" + inner +
           ";\n#5=IFCMEASUREWITHUNIT(" + value + ",#4);\n#9=IFCUNITASSIGNMENT((#3));\n";
}

TEST_F(UnitExchangeTest, ImportSetsTheFactorsOfTheAssignedUnits) {
    const std::string metre = "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)";
    const std::string radian = "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)";
    struct Case {
        const char* name;
        std::string data;
        Factors factors;
    };
    const Case cases[] = {
        {"no assignment", "", {1000, 1, 1, kDegrees, 1}},
        {"MILLI METRE",
         "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#9=IFCUNITASSIGNMENT((#1));\n",
         {1000, 1, 1, kDegrees, 1}},
        {"METRE", "#1=" + metre + ";\n#9=IFCUNITASSIGNMENT((#1));\n", {1, 1, 1, kDegrees, 1}},
        {"unset unit type reads as length",
         "#1=IFCSIUNIT(*,$,.KILO.,.METRE.);\n#9=IFCUNITASSIGNMENT((#1));\n",
         {0.001, 1, 1, kDegrees, 1}},
        {"area, volume, angle, solid angle",
         "#1=IFCSIUNIT(*,.AREAUNIT.,.CENTI.,.SQUARE_METRE.);\n"
         "#2=IFCSIUNIT(*,.VOLUMEUNIT.,.DECI.,.CUBIC_METRE.);\n#3=" +
             radian +
             ";\n#4=IFCSIUNIT(*,.SOLIDANGLEUNIT.,.MILLI.,.STERADIAN.);\n"
             "#9=IFCUNITASSIGNMENT((#1,#2,#3,#4));\n",
         {1000, 100, 10, 1, 1000}},
        {"mass and time change nothing",
         "#1=IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.);\n#2=IFCSIUNIT(*,.TIMEUNIT.,$,.SECOND.);\n"
         "#9=IFCUNITASSIGNMENT((#1,#2));\n",
         {1000, 1, 1, kDegrees, 1}},
        {"the later length unit wins",
         "#1=" + metre +
             ";\n#2=IFCSIUNIT(*,.LENGTHUNIT.,.CENTI.,.METRE.);\n"
             "#9=IFCUNITASSIGNMENT((#1,#2));\n",
         {100, 1, 1, kDegrees, 1}},
        {"inch",
         Conversion("LENGTHUNIT", "IFCLENGTHMEASURE(0.0254)", metre.c_str()),
         {39.37007874015748, 1, 1, kDegrees, 1}},
        {"degree as ratio",
         Conversion("PLANEANGLEUNIT", "IFCRATIOMEASURE(0.017453292519943295)", radian.c_str()),
         {1000, 1, 1, kDegrees, 1}},
        {"degree as plane angle",
         Conversion("PLANEANGLEUNIT", "IFCPLANEANGLEMEASURE(0.017453292519943295)", radian.c_str()),
         {1000, 1, 1, kDegrees, 1}},
        {"a value that is no real counts as 1",
         Conversion("LENGTHUNIT", "IFCDESCRIPTIVEMEASURE('x')",
                    "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)"),
         {1000, 1, 1, kDegrees, 1}},
        {"the inner unit's type wins",
         Conversion("LENGTHUNIT", "IFCRATIOMEASURE(2.0)", radian.c_str()),
         {1000, 1, 1, 0.5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFactors({5, 5, 5, 5, 5});
        ImportUnitsOf(c.data);
        const Factors factors = CurrentFactors();
        EXPECT_DOUBLE_EQ(factors.length, c.factors.length);
        EXPECT_EQ(factors.area, c.factors.area);
        EXPECT_EQ(factors.volume, c.factors.volume);
        EXPECT_DOUBLE_EQ(factors.angle, c.factors.angle);
        EXPECT_EQ(factors.solidAngle, c.factors.solidAngle);
    }
}

TEST_F(UnitExchangeTest, ConversionWithoutAFinitePositiveFactorIsIgnored) {
    const char* const values[] = {
        "IFCLENGTHMEASURE(0.0)", "IFCLENGTHMEASURE(-0.0254)",
        "IFCLENGTHMEASURE(1.E-320)",  // its inverse overflows
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        ImportUnitsOf(Conversion("LENGTHUNIT", value, "IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)"));
        EXPECT_EQ(LengthUnitFactor, 1000.0);
    }
    ImportUnitsOf(Conversion("LENGTHUNIT", "IFCLENGTHMEASURE(1.E-300)",
                             "IFCSIUNIT(*,.LENGTHUNIT.,.ATTO.,.METRE.)"));
    EXPECT_EQ(LengthUnitFactor, 1000.0) << "1e300 * 1e18 overflows";
}

TEST_F(UnitExchangeTest, ConversionOverADerivedUnitIsIgnored) {
    ImportUnitsOf("#1=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n#6=IFCDERIVEDUNITELEMENT(#1,1);\n" +
                  Conversion("LENGTHUNIT", "IFCLENGTHMEASURE(0.0254)",
                             "IFCDERIVEDUNIT((#6),.PRESSUREUNIT.)"));
    EXPECT_EQ(LengthUnitFactor, 1000.0);
}

// The units of the assignment as "type prefix name".
std::vector<std::string> UnitsOf(const IFC_UnitAssignment_Hnd& assignment) {
    std::vector<std::string> texts;
    for (IFC_ISet<IFC_Unit> units(assignment.GetUnits()); units.HasCurrent(); units.Next()) {
        IFC_Unit unit;
        units.Current(unit);
        const IFC_SiUnit_Hnd si(unit.Reference().Instance());
        texts.push_back(std::to_string(si.GetUnitType()) + " " + std::to_string(si.GetPrefix()) +
                        " " + std::to_string(si.GetName()));
    }
    return texts;
}

TEST_F(UnitExchangeTest, ExportWritesSiUnitsWithThePrefixesOfTheFactors) {
    const std::vector<std::string> others = {"2 0 4", "3 0 5", "4 0 5", "6 0 25", "8 0 26"};
    struct Case {
        const char* name;
        double length;
        double angle;
        std::vector<std::string> first;
        double lengthAfter;
    };
    const Case cases[] = {
        {"metre", 1.0, kDegrees, {"1 0 1", "11 0 2", "12 0 3"}, 1.0},
        {"millimetre", 1000.0, kDegrees, {"1 11 1", "11 0 2", "12 0 3"}, 1000.0},
        {"inch falls back to millimetre", 39.37, kDegrees, {"1 11 1", "11 0 2", "12 0 3"}, 1000.0},
        {"kilometre", 0.001, kDegrees, {"1 6 1", "11 0 2", "12 0 3"}, 0.001},
        {"radian", 1000.0, 1.0, {"1 11 1", "11 0 2", "12 0 3", "9 0 10"}, 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFactors({c.length, 1.0, 1.0, c.angle, 1.0});
        IFC_File file;
        std::vector<std::string> expected = c.first;
        expected.insert(expected.end(), others.begin(), others.end());
        EXPECT_EQ(UnitsOf(ExportUnits(file)), expected);
        EXPECT_EQ(LengthUnitFactor, c.lengthAfter);
    }
}

TEST_F(UnitExchangeTest, PrefixFromFactorMatchesWithinAnAbsoluteTolerance) {
    struct Case {
        double factor;
        double divisor;
        std::uint32_t prefix;
        double after;
    };
    const Case cases[] = {
        {1e-20, 1, 1, 1e-20}, {0.01, 1, 7, 0.01}, {1.0, 1, 0, 1.0},
        {2000, 2, 11, 2000},  {1e-6, 1, 5, 1e-6}, {3.0, 1, 9, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        double factor = c.factor;
        EXPECT_EQ(PrefixFromFactor(&factor, 7.0, 9, c.divisor), c.prefix);
        EXPECT_EQ(factor, c.after);
    }
    // From 1e6 on, 1e-12 is below half a step of the doubles near the candidate, so only a
    // ratio below the candidate can match: an exact 1e6 falls back.
    double micro = 1e6;
    EXPECT_EQ(PrefixFromFactor(&micro, 7.0, 9, 1), 9u);
    EXPECT_EQ(PrefixFromFactor(nullptr, 7.0, 9, 1), 0u);
    EXPECT_EQ(PrefixFactor(11), 1000.0);
    EXPECT_EQ(PrefixFactor(17), 1.0);
}

}  // namespace
