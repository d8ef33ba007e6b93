// Tests of FpuState: the saved rounding mode comes back and pending exceptions are cleared.
#include <gtest/gtest.h>

#include <cfenv>

#include "addon/host/FpuState.h"

TEST(FpuStateTest, RestoreBringsBackTheSavedRoundingModeAndClearsFlags) {
    ASSERT_EQ(std::fesetround(FE_DOWNWARD), 0);
    SaveFpuState();
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_DIVBYZERO);
    RestoreFpuState();
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);

    std::fesetround(FE_TONEAREST);
    SaveFpuState();
    RestoreFpuState();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}
