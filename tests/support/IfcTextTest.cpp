// The shared writer of the tests' IFC text: its reals in each style, its numbered records and
// its length units.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/IfcText.h"

namespace ifc_text {
namespace {

TEST(IfcTextTest, WritesRealsInEachStyleWithADotAndNoSignedZero) {
    struct Case {
        const char* style;
        RealStyle real;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"17 significant", RealStyle::Significant(17), 3.0, "3."},
        {"17 significant", RealStyle::Significant(17), 0.1, "0.10000000000000001"},
        {"17 significant", RealStyle::Significant(17), -0.0, "0."},
        {"17 significant", RealStyle::Significant(17), 1e20, "1.e+20"},
        {"15 significant", RealStyle::Significant(15), 0.3048, "0.3048"},
        {"15 significant", RealStyle::Significant(15), -2.5e-7, "-2.5e-07"},
        {"15 significant", RealStyle::Significant(15), 1e-5, "1.e-05"},
        {"4 decimals", RealStyle::Decimals(4), 1.23456, "1.2346"},
        {"4 decimals", RealStyle::Decimals(4), 2.5, "2.5"},
        {"4 decimals", RealStyle::Decimals(4), -0.00004, "0."},
        {"4 decimals", RealStyle::Decimals(4), -120.0, "-120."},
        {"no decimals", RealStyle::Decimals(0), 30.4, "30."},
        {"3 fixed decimals", RealStyle::FixedDecimals(3), 2.5, "2.500"},
        {"3 fixed decimals", RealStyle::FixedDecimals(3), -0.0001, "0.000"},
        {"3 fixed decimals", RealStyle::FixedDecimals(3), -0.0006, "-0.001"},
        {"12 significant, zero below", RealStyle::Significant(12).ZeroBelow(5e-13),
         6.123233995736766e-17, "0."},
        {"12 significant, zero below", RealStyle::Significant(12).ZeroBelow(5e-13), 1e-12,
         "1.e-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + ", " + std::to_string(c.value));
        EXPECT_EQ(c.real.Text(c.value), c.text);
    }
}

TEST(IfcTextTest, NumbersRecordsAndWritesPointsAsLengthsAndDirectionsAsRatios) {
    struct Vector {
        double x, y, z;
    };
    RecordText text(10, RealStyle::Decimals(1), RealStyle::Decimals(3));
    EXPECT_EQ(text.Axes(Vector{1.26, -0.04, 2000.0}, Vector{0.0, 0.0, 1.0},
                        Vector{0.70710678, 0.70710678, 0.0}),
              13);
    text.NumberFrom(40);
    EXPECT_EQ(text.Point(0.06, 7.0), 40);
    EXPECT_EQ(text.Direction(-1.0, 0.0), 41);
    EXPECT_EQ(text.Add("IFCAXIS2PLACEMENT2D(" + RecordText::Ref(40) + ",#41)"), 42);
    EXPECT_EQ(text.NextNumber(), 43);
    EXPECT_EQ(text.Text(),
              "#10=IFCCARTESIANPOINT((1.3,0.,2000.));\n"
              "#11=IFCDIRECTION((0.,0.,1.));\n"
              "#12=IFCDIRECTION((0.707,0.707,0.));\n"
              "#13=IFCAXIS2PLACEMENT3D(#10,#11,#12);\n"
              "#40=IFCCARTESIANPOINT((0.1,7.));\n"
              "#41=IFCDIRECTION((-1.,0.));\n"
              "#42=IFCAXIS2PLACEMENT2D(#40,#41);\n");
}

TEST(IfcTextTest, WritesEachLengthUnitAndTheDecimalsOfItsTenthMillimetre) {
    struct Case {
        const char* name;
        const char* records;
        int tenthMillimetreDecimals;
    };
    const Case cases[] = {
        {"m", "#2=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n", 4},
        {"mm", "#2=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n", 1},
        {"ft",
         "#11=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n#12=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
         "#13=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#12);\n"
         "#2=IFCCONVERSIONBASEDUNIT(#11,.LENGTHUNIT.,'FOOT',#13);\n",
         4},
        {"in",
         "#11=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n#12=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
         "#13=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.0254),#12);\n"
         "#2=IFCCONVERSIONBASEDUNIT(#11,.LENGTHUNIT.,'INCH',#13);\n",
         3},
    };
    ASSERT_EQ(LengthUnits().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const LengthUnit& unit = LengthUnits()[k];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(unit.name), c.name);
        EXPECT_EQ(LengthUnitRecords(unit, 2, 11), c.records);
        // A tenth of a millimetre is a step of the last decimal, or less.
        const int decimals = LengthDecimals(ExporterDigits{true, 5, 6}, unit.metres);
        EXPECT_EQ(decimals, c.tenthMillimetreDecimals);
        EXPECT_EQ(LengthDecimals(ExporterDigits{false, 5, 6}, unit.metres), 5);
    }
}

}  // namespace
}  // namespace ifc_text
