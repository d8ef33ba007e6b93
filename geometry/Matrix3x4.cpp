// Matrix3x4: identity, rotation, product, inversion by elimination and the angle at a point.
#include "geometry/Matrix3x4.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The 4x4 form of a matrix, with the implied last row.
void Extend(const Matrix3x4& m, double (&out)[4][4]) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) out[r][c] = m.rows[r][c];
    }
    out[3][0] = out[3][1] = out[3][2] = 0.0;
    out[3][3] = 1.0;
}

void Clear(Matrix3x4* m) { std::memset(m->rows, 0, sizeof m->rows); }

}  // namespace

void Matrix3x4::SetIdentity() {
    std::memset(rows, 0, sizeof rows);
    rows[0][0] = rows[1][1] = rows[2][2] = 1.0;
}

void Matrix3x4::SetRotationZ(double tx, double ty, double tz, double angleRad) {
    SetIdentity();
    rows[0][0] = std::cos(angleRad);
    rows[0][1] = -std::sin(angleRad);
    rows[1][0] = std::sin(angleRad);
    rows[1][1] = std::cos(angleRad);
    rows[0][3] = tx;
    rows[1][3] = ty;
    rows[2][3] = tz;
}

P3Vector Matrix3x4::TransformPoint(const P3Vector& p) const {
    double out[3];
    for (int r = 0; r < 3; ++r) {
        out[r] = rows[r][0] * p.x + rows[r][1] * p.y + rows[r][2] * p.z + rows[r][3];
    }
    return {out[0], out[1], out[2]};
}

void Matrix3x4::GetOriginZX(P3Vector* origin, P3Vector* zAxis, P3Vector* xAxis) const {
    if (origin != nullptr) origin->Set(rows[0][3], rows[1][3], rows[2][3]);
    if (zAxis != nullptr) zAxis->Set(rows[0][2], rows[1][2], rows[2][2]);
    if (xAxis != nullptr) xAxis->Set(rows[0][0], rows[1][0], rows[2][0]);
}

bool Matrix3x4::Multiply(const Matrix3x4& b, Matrix3x4* product) const {
    double a4[4][4];
    double b4[4][4];
    Extend(*this, a4);
    Extend(b, b4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a4[i][k] * b4[k][j];
            product->rows[i][j] = sum;
        }
    }
    return true;
}

bool Matrix3x4::Inverse(Matrix3x4* inverse) const {
    double block[3][3];
    double t[3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) block[r][c] = rows[r][c];
        t[r] = rows[r][3];
    }
    double n[3][3];
    if (!InvertLinearPart(block, n)) {
        Clear(inverse);
        return false;
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) inverse->rows[r][c] = n[r][c];
        inverse->rows[r][3] = -(n[r][0] * t[0] + n[r][1] * t[1] + n[r][2] * t[2]);
    }
    return true;
}

bool Matrix3x4::InverseTimes(const Matrix3x4& b, Matrix3x4* result) const {
    Matrix3x4 inverse;
    if (!Inverse(&inverse)) {
        Clear(result);
        return false;
    }
    return inverse.Multiply(b, result);
}

int PivotColumn(const double (&row)[3]) {
    int pivot = -1;
    double largest = 0.0;
    for (int c = 0; c < 3; ++c) {
        if (std::fabs(row[c]) > largest) {
            largest = std::fabs(row[c]);
            pivot = c;
        }
    }
    return pivot;
}

bool InvertLinearPart(const double (&block)[3][3], double (&inverse)[3][3]) {
    double w[3][3];
    double e[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(w, block, sizeof w);
    int perm[3];
    for (int i = 0; i < 3; ++i) {
        const int p = PivotColumn(w[i]);
        if (p < 0) return false;
        perm[i] = p;
        const double f = 1.0 / w[i][p];
        for (int c = 0; c < 3; ++c) {
            w[i][c] *= f;
            e[i][c] *= f;
        }
        for (int k = 0; k < 3; ++k) {
            const double factor = w[k][p];
            if (k == i || factor == 0.0) continue;
            for (int c = 0; c < 3; ++c) {
                w[k][c] -= factor * w[i][c];
                e[k][c] -= factor * e[i][c];
            }
        }
    }
    // Back substitution, one column of the eliminated identity at a time.
    for (int j = 0; j < 3; ++j) {
        double x[3] = {0.0, 0.0, 0.0};
        for (int i = 2; i >= 0; --i) {
            x[perm[i]] = e[i][j] - (x[0] * w[i][0] + x[1] * w[i][1] + x[2] * w[i][2]);
        }
        for (int r = 0; r < 3; ++r) inverse[r][j] = x[r];
    }
    return true;
}

double AngleAtPoint(const P3Vector& apex, const P3Vector& p1, const P3Vector& p2) {
    const P3Vector d1 = p1 - apex;
    const P3Vector d2 = p2 - apex;
    const double theta = d1.AngleBetween(d2);
    return Cross(d1, d2).z < 0.0 ? 2.0 * std::numbers::pi - theta : theta;
}
