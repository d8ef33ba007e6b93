// LocalPlace: one level of a placement chain, relative to the level that it owns as its parent.
#pragma once

#include "geometry/P3Vector.h"

// An origin, a Z direction (axis) and a direction in which the local X axis lies (refDirection),
// given in the coordinates of the parent level; neither direction need be of unit length nor
// the two perpendicular. The first level of a chain is the innermost; a level owns everything
// behind it, and deleting it deletes the chain level by level, without recursion.
class LocalPlace {
public:
    // Origin, Z axis, X axis, no parent.
    LocalPlace();
    LocalPlace(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection);
    // A deep copy. A level that cannot be allocated ends the copy there: the copy is the
    // source's chain cut after the last level that could be built.
    LocalPlace(const LocalPlace& other);
    LocalPlace& operator=(const LocalPlace&) = delete;
    virtual ~LocalPlace();

    // Takes the three vectors (which may lie in this chain) and deletes the parent chain.
    void Set(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection);
    // Takes the three vectors and links parent, taking ownership of it. The old chain is
    // deleted first, unless parent is the current parent, which is kept.
    void SetWithParent(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection,
                       LocalPlace* parent);

    const P3Vector& Origin() const { return origin_; }
    const P3Vector& Axis() const { return axis_; }
    const P3Vector& RefDirection() const { return refDirection_; }
    const LocalPlace* Parent() const { return parent_; }
    LocalPlace* Parent() { return parent_; }

private:
    void DeleteChain();

    P3Vector origin_;
    P3Vector axis_;
    P3Vector refDirection_;
    LocalPlace* parent_ = nullptr;
};
