// LocalTran: composing placement chains and moving points between local and world coordinates.
#include "geometry/LocalTran.h"

#include <bit>
#include <cstdint>

#include "geometry/Matrix3x4.h"
#include "step/values/Tolerances.h"

namespace {

// unit(v) when v is long enough, else the fallback.
P3Vector UnitOr(const P3Vector& v, const P3Vector& fallback) {
    return IsNonZeroVector(v, kIdentityTolerance) ? v.Normalized() : fallback;
}

// Equal down to the sign of a zero.
bool HasSameBits(const P3Vector& a, const P3Vector& b) {
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
}

}  // namespace

LocalTran::LocalTran() = default;

LocalTran::LocalTran(const P3Vector& xRow, const P3Vector& yRow, const P3Vector& zRow,
                     const P3Vector& origin)
    : xRow_(xRow), yRow_(yRow), zRow_(zRow), origin_(origin), inverseValid_(0) {}

LocalTran::LocalTran(const LocalPlace* chain) {
    SetFlags(false, false, false);
    SetFromPlace(chain);
}

LocalTran::LocalTran(const LocalTran& outer, const LocalPlace* chain) {
    SetFlags(false, false, false);
    if (!SetFromPlace(chain)) return;
    origin_ = outer.TransformPoint(origin_);
    PreMultiplyRows(outer.xRow_, outer.yRow_, outer.zRow_);
}

LocalTran& LocalTran::operator=(const LocalTran& other) {
    if (this == &other) return *this;
    valid_ = other.valid_;
    xRow_ = other.xRow_;
    yRow_ = other.yRow_;
    zRow_ = other.zRow_;
    origin_ = other.origin_;
    inverseXRow_ = other.inverseXRow_;
    inverseYRow_ = other.inverseYRow_;
    inverseZRow_ = other.inverseZRow_;
    inverseOrigin_ = other.inverseOrigin_;
    singular_ = other.singular_;
    inverseValid_ = other.inverseValid_;
    return *this;
}

void LocalTran::SetFlags(bool singular, bool inverseValid, bool valid) {
    singular_ = singular ? 1 : 0;
    inverseValid_ = inverseValid ? 1 : 0;
    valid_ = valid ? 1 : 0;
}

void LocalTran::SetInverseIdentity() {
    inverseXRow_ = P3Vector::XAxis;
    inverseYRow_ = P3Vector::YAxis;
    inverseZRow_ = P3Vector::ZAxis;
    inverseOrigin_ = P3Vector::Origin;
}

void LocalTran::SetIdentity() {
    xRow_ = P3Vector::XAxis;
    yRow_ = P3Vector::YAxis;
    zRow_ = P3Vector::ZAxis;
    origin_ = P3Vector::Origin;
    SetInverseIdentity();
}

bool LocalTran::SetFromPlace(const LocalPlace* chain) {
    SetIdentity();
    SetFlags(false, true, true);
    int levels = 0;
    for (const LocalPlace* level = chain; level != nullptr; level = level->Parent()) {
        if (levels == kMaxLevels) {
            // A longer chain, or one that loops back on itself.
            SetIdentity();
            SetFlags(true, false, false);
            return false;
        }
        ComposeLevel(*level);
        origin_ = origin_ + level->Origin();
        ++levels;
    }
    return true;
}

LocalTran::LevelRotation LocalTran::RotationOf(const P3Vector& axis,
                                               const P3Vector& refDirection) {
    // Most levels keep the default directions: the arithmetic below gives them back exactly,
    // every zero positive, so that they are answered without it.
    if (HasSameBits(axis, P3Vector::ZAxis) && HasSameBits(refDirection, P3Vector::XAxis)) {
        return {P3Vector::XAxis, P3Vector::YAxis, P3Vector::ZAxis};
    }
    const P3Vector z = UnitOr(axis, P3Vector::ZAxis);
    P3Vector y = UnitOr(Cross(z, refDirection), P3Vector::YAxis);
    const P3Vector x = UnitOr(Cross(y, z), P3Vector::XAxis);
    y = UnitOr(Cross(z, x), y);
    return {P3Vector(x.x, y.x, z.x), P3Vector(x.y, y.y, z.y), P3Vector(x.z, y.z, z.z)};
}

void LocalTran::ComposeLevel(const LocalPlace& level) {
    const LevelRotation m = RotationOf(level.Axis(), level.RefDirection());
    PreMultiplyRows(m.m0, m.m1, m.m2);
    origin_ = P3Vector(Dot(m.m0, origin_), Dot(m.m1, origin_), Dot(m.m2, origin_));
}

void LocalTran::ComposeLevel(const LevelRotation& rotation, const P3Vector& origin) {
    PreMultiplyRows(rotation.m0, rotation.m1, rotation.m2);
    origin_ = P3Vector(Dot(rotation.m0, origin_), Dot(rotation.m1, origin_),
                       Dot(rotation.m2, origin_));
    origin_ = origin_ + origin;
}

void LocalTran::PreMultiplyRows(const P3Vector& a, const P3Vector& b, const P3Vector& c) {
    const P3Vector x = xRow_;
    const P3Vector y = yRow_;
    const P3Vector z = zRow_;
    xRow_ = a.x * x + a.y * y + a.z * z;
    yRow_ = b.x * x + b.y * y + b.z * z;
    zRow_ = c.x * x + c.y * y + c.z * z;
    singular_ = 0;
    inverseValid_ = 0;
}

bool LocalTran::ComputeInverse() {
    if (inverseValid_ != 0 || singular_ != 0) return inverseValid_ != 0;
    const double block[3][3] = {
        {xRow_.x, xRow_.y, xRow_.z}, {yRow_.x, yRow_.y, yRow_.z}, {zRow_.x, zRow_.y, zRow_.z}};
    double inverse[3][3];
    if (!InvertLinearPart(block, inverse)) {
        singular_ = 1;
        inverseXRow_ = inverseYRow_ = inverseZRow_ = inverseOrigin_ = P3Vector::Origin;
        return false;
    }
    inverseXRow_.Set(inverse[0][0], inverse[0][1], inverse[0][2]);
    inverseYRow_.Set(inverse[1][0], inverse[1][1], inverse[1][2]);
    inverseZRow_.Set(inverse[2][0], inverse[2][1], inverse[2][2]);
    inverseOrigin_ = P3Vector(-Dot(inverseXRow_, origin_), -Dot(inverseYRow_, origin_),
                              -Dot(inverseZRow_, origin_));
    inverseValid_ = 1;
    return true;
}

P3Vector LocalTran::TransformPoint(const P3Vector& p) const {
    return TransformDirection(p) + origin_;
}

P3Vector LocalTran::TransformPointXYZ(double x, double y, double z) const {
    return TransformPoint(P3Vector(x, y, z));
}

P3Vector LocalTran::TransformDirection(const P3Vector& d) const {
    return {Dot(xRow_, d), Dot(yRow_, d), Dot(zRow_, d)};
}

bool LocalTran::InverseTransformPoint(const P3Vector& p, P3Vector* out) {
    if (valid_ == 0 || out == nullptr) return false;
    const bool inverse = ComputeInverse();
    *out = InverseRotate(p) + inverseOrigin_;
    return inverse;
}

bool LocalTran::InverseTransformDirection(const P3Vector& d, P3Vector* out) {
    if (valid_ == 0 || out == nullptr) return false;
    const bool inverse = ComputeInverse();
    *out = InverseRotate(d);
    return inverse;
}

P3Vector LocalTran::InverseRotate(const P3Vector& v) const {
    return {Dot(inverseXRow_, v), Dot(inverseYRow_, v), Dot(inverseZRow_, v)};
}

LocalTran LocalTran::Combined(const LocalPlace* chain) const {
    LocalTran t;
    if (!t.SetFromPlace(chain)) {
        t = *this;
        t.valid_ = 0;
        return t;
    }
    t.origin_ = TransformPoint(t.origin_);
    t.PreMultiplyRows(xRow_, yRow_, zRow_);
    return t;
}

LocalTran LocalTran::CombinedWithInverse(const LocalPlace* chain) const {
    LocalTran a(chain);
    LocalTran t;
    if (!a.ComputeInverse()) {
        t = *this;
        t.valid_ = 0;
        return t;
    }
    t.xRow_ = a.inverseXRow_;
    t.yRow_ = a.inverseYRow_;
    t.zRow_ = a.inverseZRow_;
    t.origin_ = TransformPoint(a.inverseOrigin_);
    t.PreMultiplyRows(xRow_, yRow_, zRow_);
    return t;
}
