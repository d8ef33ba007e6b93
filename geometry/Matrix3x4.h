// Matrix3x4: the affine placement matrix of library-part elements, 3D model components and bodies.
#pragma once

#include "geometry/P3Vector.h"

// Twelve doubles in row order, three rows of four: row r is (a_r, b_r, c_r, t_r), the 3x3 block
// the linear part and column t the translation; the row (0, 0, 0, 1) is implied. Column a is the
// image of the X axis, column c that of the Z axis, column t that of the origin. A plain array
// with no constructor: the owner sets it through SetIdentity or SetRotationZ before use.
struct Matrix3x4 {
    double rows[3][4];

    // All twelve values 0, then a_0 = b_1 = c_2 = 1.
    void SetIdentity();
    // The identity with the rotation by angleRad about Z in the linear part and the translation
    // (tx, ty, tz).
    void SetRotationZ(double tx, double ty, double tz, double angleRad);
    P3Vector TransformPoint(const P3Vector& p) const;
    // The origin (column t), the Z axis (column c) and the X axis (column a).
    void GetOriginZX(P3Vector* origin, P3Vector* zAxis, P3Vector* xAxis) const;
    // product = this * b: b applies first. Always true; product may be this or b.
    bool Multiply(const Matrix3x4& b, Matrix3x4* product) const;
    // The inverse by Gauss-Jordan elimination with a pivot per row and no tolerance; false with
    // all twelve values of the inverse 0 when the linear part is singular. inverse may be this.
    bool Inverse(Matrix3x4* inverse) const;
    // result = this^-1 * b. A singular matrix answers false and leaves twelve zeros in result.
    bool InverseTimes(const Matrix3x4& b, Matrix3x4* result) const;
};

// The pivot column of a row in the elimination: the first of the strictly largest absolute
// values; -1 when all three are exactly 0.
int PivotColumn(const double (&row)[3]);

// Inverts a 3x3 block by the elimination of Matrix3x4::Inverse; false, inverse untouched, when
// a row has no pivot.
bool InvertLinearPart(const double (&block)[3][3], double (&inverse)[3][3]);

// The angle at the apex from the direction to p1 to the direction to p2, counterclockwise seen
// from +Z, in [0, 2pi); 0 when either point lies at the apex.
double AngleAtPoint(const P3Vector& apex, const P3Vector& p1, const P3Vector& p2);
