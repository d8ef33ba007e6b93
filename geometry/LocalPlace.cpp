// LocalPlace: building, copying and deleting placement chains.
#include "geometry/LocalPlace.h"

#include <new>

LocalPlace::LocalPlace() : LocalPlace(P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis) {}

LocalPlace::LocalPlace(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection)
    : origin_(origin), axis_(axis), refDirection_(refDirection) {}

LocalPlace::LocalPlace(const LocalPlace& other)
    : origin_(other.origin_), axis_(other.axis_), refDirection_(other.refDirection_) {
    LocalPlace* last = this;
    for (const LocalPlace* source = other.parent_; source != nullptr; source = source->parent_) {
        LocalPlace* level = nullptr;
        try {
            level = new (std::nothrow)
                LocalPlace(source->origin_, source->axis_, source->refDirection_);
        } catch (...) {
            level = nullptr;
        }
        if (level == nullptr) break;
        last->parent_ = level;
        last = level;
    }
}

LocalPlace::~LocalPlace() { DeleteChain(); }

void LocalPlace::DeleteChain() {
    LocalPlace* level = parent_;
    parent_ = nullptr;
    while (level != nullptr) {
        LocalPlace* next = level->parent_;
        level->parent_ = nullptr;
        delete level;
        level = next;
    }
}

void LocalPlace::Set(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection) {
    // The vectors are copied before the chain goes: they may be fields of its levels.
    origin_ = origin;
    axis_ = axis;
    refDirection_ = refDirection;
    DeleteChain();
}

void LocalPlace::SetWithParent(const P3Vector& origin, const P3Vector& axis,
                               const P3Vector& refDirection, LocalPlace* parent) {
    if (parent != nullptr && parent == parent_) {
        origin_ = origin;
        axis_ = axis;
        refDirection_ = refDirection;
        return;
    }
    Set(origin, axis, refDirection);
    parent_ = parent;
}
