// Tests of the affine placement matrix: rotation, product, inversion and the angle at a point.
#include <gtest/gtest.h>

#include <numbers>

#include "geometry/Matrix3x4.h"

namespace matrix3x4_test {

namespace {

constexpr double kPi = std::numbers::pi;

Matrix3x4 FromRows(std::initializer_list<std::initializer_list<double>> values) {
    Matrix3x4 m;
    m.SetIdentity();
    int r = 0;
    for (const auto& row : values) {
        int c = 0;
        for (double v : row) m.rows[r][c++] = v;
        ++r;
    }
    return m;
}

void ExpectMatrix(const Matrix3x4& m, const Matrix3x4& expected, double tolerance) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_NEAR(m.rows[r][c], expected.rows[r][c], tolerance);
        }
    }
}

}  // namespace

TEST(Matrix3x4Test, RotatesAboutZAndTranslates) {
    Matrix3x4 m;
    m.SetRotationZ(1, 2, 3, kPi / 2);
    const P3Vector p = m.TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 1, 1e-15);
    EXPECT_NEAR(p.y, 3, 1e-15);
    EXPECT_NEAR(p.z, 3, 1e-15);
    P3Vector origin, z, x;
    m.GetOriginZX(&origin, &z, &x);
    EXPECT_EQ(origin.z, 3.0);
    EXPECT_EQ(z.z, 1.0);
    EXPECT_NEAR(x.y, 1.0, 1e-15);
}

TEST(Matrix3x4Test, InvertsARotationWithTranslation) {
    Matrix3x4 m;
    m.SetRotationZ(4, -2, 7, 0.3);
    Matrix3x4 inverse;
    ASSERT_TRUE(m.Inverse(&inverse));
    // The transposed rotation and t' = -R^T t.
    Matrix3x4 expected = FromRows(
        {{m.rows[0][0], m.rows[1][0], 0, 0}, {m.rows[0][1], m.rows[1][1], 0, 0}, {0, 0, 1, -7}});
    expected.rows[0][3] = -(expected.rows[0][0] * 4 + expected.rows[0][1] * -2);
    expected.rows[1][3] = -(expected.rows[1][0] * 4 + expected.rows[1][1] * -2);
    ExpectMatrix(inverse, expected, 1e-14);
    Matrix3x4 product;
    ASSERT_TRUE(m.Multiply(inverse, &product));
    Matrix3x4 identity;
    identity.SetIdentity();
    ExpectMatrix(product, identity, 1e-14);
    // Permuted axes invert exactly.
    const Matrix3x4 permuted = FromRows({{0, 1, 0, 1}, {0, 0, 1, 2}, {1, 0, 0, 3}});
    ASSERT_TRUE(permuted.Inverse(&inverse));
    ExpectMatrix(inverse, FromRows({{0, 0, 1, -3}, {1, 0, 0, -1}, {0, 1, 0, -2}}), 0.0);
}

TEST(Matrix3x4Test, ASingularMatrixHasAZeroInverse) {
    const Matrix3x4 singular = FromRows({{1, 0, 0, 1}, {0, 0, 0, 5}, {0, 0, 1, 2}});
    Matrix3x4 out = FromRows({{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}});
    EXPECT_FALSE(singular.Inverse(&out));
    Matrix3x4 zero;
    zero.SetIdentity();
    zero.rows[0][0] = zero.rows[1][1] = zero.rows[2][2] = 0.0;
    ExpectMatrix(out, zero, 0.0);

    // The product with the inverse of a singular matrix answers false and stays zero.
    Matrix3x4 b;
    b.SetRotationZ(1, 2, 3, 0.5);
    out = b;
    EXPECT_FALSE(singular.InverseTimes(b, &out));
    ExpectMatrix(out, zero, 0.0);
    Matrix3x4 rotation;
    rotation.SetRotationZ(0, 0, 0, 0.5);
    EXPECT_TRUE(rotation.InverseTimes(b, &out));
    ExpectMatrix(
        out, FromRows({{1, 0, 0, out.rows[0][3]}, {0, 1, 0, out.rows[1][3]}, {0, 0, 1, 3}}), 1e-15);
}

TEST(Matrix3x4Test, PivotsOnTheFirstOfEqualLargestValues) {
    struct Case {
        double row[3];
        int pivot;
    };
    const Case cases[] = {
        {{2, -2, 1}, 0}, {{1, -2, 2}, 1}, {{0, 0, -0.5}, 2}, {{0, 0, 0}, -1}, {{0, 1e-300, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pivot);
        EXPECT_EQ(PivotColumn(c.row), c.pivot);
    }
}

TEST(Matrix3x4Test, MeasuresTheAngleAtAPointCounterclockwise) {
    struct Case {
        P3Vector p1, p2;
        double angle;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, -1, 0}, 3 * kPi / 2},
        {{1, 0, 0}, {0, 1, 0}, kPi / 2},
        {{0, 0, 0}, {0, 1, 0}, 0.0},
        {{2, 0, 0}, {-1, 0, 0}, kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(AngleAtPoint(P3Vector::Origin, c.p1, c.p2), c.angle, 1e-15);
    }
}

}  // namespace matrix3x4_test
