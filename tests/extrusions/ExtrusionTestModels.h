// Hand-made segment models for the tests of the host-element and library-part writers.
#pragma once

#include <cmath>
#include <vector>

#include "extrusions/CAttDrExSeg.h"

using Ring = std::vector<P3Vector>;

// Appends one segment of the kind and profile whose start contour is the closed ring and whose
// end contour is endRing, or the ring raised by depth when endRing is empty.
inline CADESegment& AddSegment(CAttDrExSeg& model, std::int32_t kind, std::int32_t profileKind,
                               const Ring& ring, double depth, const Ring& endRing = {}) {
    CADESegment segment;
    segment.kind = kind;
    segment.profileKind = profileKind;
    segment.firstPoint = model.points.Count();
    for (const P3Vector& p : ring) model.points.Append(p);
    segment.pointCount = static_cast<std::int32_t>(ring.size());
    segment.topFirstPoint = model.points.Count();
    const Ring top = endRing.empty() ? ring : endRing;
    for (const P3Vector& p : top) {
        model.points.Append(endRing.empty() ? p + P3Vector(0.0, 0.0, depth) : p);
    }
    segment.topPointCount = static_cast<std::int32_t>(top.size());
    segment.endScale = 1.0;
    segment.topZ = depth;
    return model.segments.Append(segment);
}

// The closed counter-clockwise ring of an x by y rectangle from the corner (x0, y0), turned by
// angleRad about that corner, at height z.
inline Ring Rectangle(double x, double y, double x0 = 0.0, double y0 = 0.0, double angleRad = 0.0,
                      double z = 0.0) {
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    Ring ring;
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {x, 0.0}, {x, y}, {0.0, y}, {0.0, 0.0}}) {
        ring.emplace_back(x0 + c * u - s * v, y0 + s * u + c * v, z);
    }
    return ring;
}

// The closed clockwise ring of the quarter points of a circle of radius r about (cx, cy), from
// its lowest point, as the profile builder makes it.
inline Ring Circle(double r, double cx = 0.0, double cy = 0.0) {
    return {{cx, cy - r, 0}, {cx - r, cy, 0}, {cx, cy + r, 0}, {cx + r, cy, 0}, {cx, cy - r, 0}};
}

// A model frame (origin, axis, refDirection).
inline CXFrame Frame(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection) {
    CXFrame frame;
    frame.origin = origin;
    frame.axis = axis;
    frame.refDirection = refDirection;
    return frame;
}

// Upright frames at the origin, as the readers leave a vertical extrusion.
inline void SetUprightFrames(CAttDrExSeg& model) {
    model.segmentFrame = Frame({0, 0, 0}, P3Vector::ZAxis, P3Vector::XAxis);
    model.elementFrame = model.segmentFrame;
    model.savedFrame = model.segmentFrame;
}
