// VectorExpect: the comparison of vectors, coordinate by coordinate, in the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include "geometry/P3Vector.h"

inline void ExpectVector(const P3Vector& v, const P3Vector& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}
