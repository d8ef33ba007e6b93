// LocalTran: the transformation of a whole placement chain, with its inverse computed on demand.
#pragma once

#include "geometry/LocalPlace.h"
#include "geometry/P3Vector.h"

// A forward frame (rows X, Y, Z and an origin: p maps to (X.p, Y.p, Z.p) + origin, local to
// world) and an inverse frame that is computed on the first inverse operation after a change.
// valid is false after a chain of more than 10000 levels; singular is set when the rows have no
// inverse (the inverse frame is then zero) or the chain was too long. Every change of the
// forward rows either sets both frames or marks the inverse stale.
class LocalTran {
public:
    static constexpr int kMaxLevels = 10000;

    // The rotation of one level: the rows of M, whose columns are the level's orthonormal axes
    // formed from its axis and refDirection, with the default axes for null or parallel ones.
    struct LevelRotation {
        P3Vector m0;
        P3Vector m1;
        P3Vector m2;
    };
    static LevelRotation RotationOf(const P3Vector& axis, const P3Vector& refDirection);

    // Both frames identity, inverse valid.
    LocalTran();
    // The forward frame from the given rows and origin; the inverse is computed when needed.
    LocalTran(const P3Vector& xRow, const P3Vector& yRow, const P3Vector& zRow,
              const P3Vector& origin);
    // The transformation of the chain (SetFromPlace); identity and valid for a null chain.
    explicit LocalTran(const LocalPlace* chain);
    // The chain's transformation followed by outer; identity, singular and invalid when the
    // chain is too long.
    LocalTran(const LocalTran& outer, const LocalPlace* chain);
    LocalTran(const LocalTran& other) = default;
    LocalTran& operator=(const LocalTran& other);
    virtual ~LocalTran() = default;

    // Both frames identity; the flags stay.
    void SetIdentity();
    // Composes the chain from its first (innermost) level outward, so that points given in the
    // first level's coordinates map to the world. A chain of more than 10000 levels (a loop
    // included) leaves the identity, singular and not valid. Answers valid.
    bool SetFromPlace(const LocalPlace* chain);
    // Prepends one level without its origin: the rotation of the level's orthonormal axes,
    // formed from its axis and refDirection with the default axes for null or parallel ones.
    void ComposeLevel(const LocalPlace& level);
    // Prepends one level by its rotation, then adds its origin: one step of SetFromPlace.
    void ComposeLevel(const LevelRotation& rotation, const P3Vector& origin);
    // The forward rows R become M.R, M having the rows a, b, c; the origin stays; the inverse
    // goes stale.
    void PreMultiplyRows(const P3Vector& a, const P3Vector& b, const P3Vector& c);
    // Computes the inverse frame unless it is valid or known singular; answers whether it is
    // valid.
    bool ComputeInverse();

    P3Vector TransformPoint(const P3Vector& p) const;
    P3Vector TransformPointXYZ(double x, double y, double z) const;
    P3Vector TransformDirection(const P3Vector& d) const;
    // World to local. False, out untouched, for an invalid transformation or a null out;
    // otherwise out is written ((0, 0, 0) for singular rows) and the answer is whether the
    // inverse exists.
    bool InverseTransformPoint(const P3Vector& p, P3Vector* out);
    bool InverseTransformDirection(const P3Vector& d, P3Vector* out);
    // this after the chain; a copy of this marked not valid when the chain is too long.
    LocalTran Combined(const LocalPlace* chain) const;
    // this after the inverse of the chain; a copy of this marked not valid when the chain is
    // too long or singular.
    LocalTran CombinedWithInverse(const LocalPlace* chain) const;

    const P3Vector& XRow() const { return xRow_; }
    const P3Vector& YRow() const { return yRow_; }
    const P3Vector& ZRow() const { return zRow_; }
    const P3Vector& Origin() const { return origin_; }
    bool IsValid() const { return valid_ != 0; }
    bool IsSingular() const { return singular_ != 0; }
    bool IsInverseValid() const { return inverseValid_ != 0; }

private:
    void SetFlags(bool singular, bool inverseValid, bool valid);
    void SetInverseIdentity();
    P3Vector InverseRotate(const P3Vector& v) const;

    P3Vector xRow_ = P3Vector::XAxis;
    P3Vector yRow_ = P3Vector::YAxis;
    P3Vector zRow_ = P3Vector::ZAxis;
    P3Vector origin_;
    P3Vector inverseXRow_ = P3Vector::XAxis;
    P3Vector inverseYRow_ = P3Vector::YAxis;
    P3Vector inverseZRow_ = P3Vector::ZAxis;
    P3Vector inverseOrigin_;
    unsigned char singular_ = 0;
    unsigned char inverseValid_ = 1;
    unsigned char valid_ = 1;
};
