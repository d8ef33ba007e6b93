// Tests of the tolerances: the order between related bounds that their reasons rest on.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "step/values/Tolerances.h"

namespace {

// Round-off grows from a read through an identity and computed chains to the margin a written
// value is tipped by, all below a length the host tells apart.
static_assert(kReadRoundOff < kIdentityTolerance);
static_assert(kIdentityTolerance < kComputedRoundOff);
static_assert(kComputedRoundOff < kTipMargin);
static_assert(kTipMargin < kLengthTolerance);
static_assert(kNullAreaVector == kIdentityTolerance * kIdentityTolerance);

// A frame along a line of metres is held straighter than any other pair of directions, yet
// above the round-off of frames composed through placements.
static_assert(kComputedRoundOff < kAlongLineSine && kAlongLineSine < kDirectionTolerance);

// A face worth a thin solid has more than an area that is none.
static_assert(kLengthTolerance < kThinFaceLeastNormal);

// The touch of two written points is wider than the host's own and finer than the coarsest
// raster still taken as an exporter's rounding; the loose bounds lie above every tight one.
static_assert(kLengthTolerance < kCoarsestTouchStep);
static_assert(kCoarsestTouchStep < kCoarsestPointStep);
static_assert(kCoarsestTouchStep < kCounterpartReach);
static_assert(kArcAngleTolerance < kCarriedTurnSlack);
static_assert(kArcAngleTolerance < kSideFaceLimitRad);

}  // namespace

TEST(TolerancesTest, ExportersRasterStepsAreRoundingsAndOnlyTheFineOnesTouch) {
    struct Case {
        std::string_view raster;
        double stepMetres;
        bool touches;  // a step apart, two written points are one
    };
    const Case cases[] = {
        {"a tenth of a millimetre", 1e-4, true},
        {"a sixty-fourth of an inch", 0.0254 / 64.0, true},
        {"a millimetre", 1e-3, false},
        {"a sixteenth of an inch", 0.0254 / 16.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raster);
        EXPECT_LE(c.stepMetres, kCoarsestPointStep);
        EXPECT_EQ(c.stepMetres <= kCoarsestTouchStep, c.touches);
    }
    EXPECT_GT(0.005, kCoarsestPointStep) << "a raster of 5 mm is a module of the design";
}

TEST(TolerancesTest, DirectionsOfFourDecimalsAreMeantAsUnitVectors) {
    // The ratios of (1, 1, 1) / sqrt(3) written with four decimals, each rounded by up to half a
    // unit of the last one.
    const double ratio = 0.5774;
    const double missed = std::fabs(std::sqrt(3.0 * ratio * ratio) - 1.0);
    EXPECT_GT(missed, kLengthTolerance);
    EXPECT_LT(missed, kMeantAsUnitLength);
}
