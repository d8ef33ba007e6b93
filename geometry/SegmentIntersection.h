// SegmentIntersection: crossings of straight and circular boundary pieces in the plan.
#pragma once

#include "geometry/P3Vector.h"

// A boundary piece runs from s to e with a signed included angle a in radians: exactly 0 is a
// straight segment, any other value an arc turning counterclockwise (a > 0) or clockwise (a < 0)
// by |a|. Only x and y count. The intersections write their points from out[0] on and answer
// their number; straight/arc points take z along the straight piece, arc/arc points have z = 0.

// The centre of the arc piece (GetArcCenter) at the height of s, written when out is given; also
// written, as (0, 0, s.z), when |a| < 1e-5, which answers false.
bool CalcArcCenter(const P3Vector& s, const P3Vector& e, double a, P3Vector* out);
// v between the two bounds, both included, in either order; no tolerance.
bool IsBetween(double v, double bound1, double bound2);
// True when the counterclockwise angle at the centre from s to p lies in (0, a] for a > 0, or
// the clockwise angle in (0, |a|] for a < 0: the start direction never belongs to the arc, its
// end direction does. The distance from the centre is not tested; a = 0 is false.
bool IsPointOnArc(const P3Vector& p, const P3Vector& centre, const P3Vector& s, double a);
// The crossings of two pieces of either kind, by the functions below.
int IntersectSegments(const P3Vector& s1, const P3Vector& e1, double a1, const P3Vector& s2,
                      const P3Vector& e2, double a2, P3Vector out[2]);
// The crossing of the straight pieces a-b and c-d, their end points included; 0 for parallel
// pieces (overlapping collinear ones too). In the axis-parallel cases only x and y of out are
// written. out is written only when the answer is 1.
int IntersectLineLine(const P3Vector& a, const P3Vector& b, const P3Vector& c, const P3Vector& d,
                      P3Vector* out);
// The crossing of the lines a-b and c-d by the law of sines in the triangle a, c, X; out always
// receives the point found from a. False for a degenerate triangle or when the points found from
// a and from c differ by more than 0.001.
bool IntersectLinesBySines(const P3Vector& a, const P3Vector& b, const P3Vector& c,
                           const P3Vector& d, P3Vector* out);
// The crossings of the straight piece a-b with the arc piece c-d (angle), the one of larger line
// parameter first; a tangent gives one point.
int IntersectLineArc(const P3Vector& a, const P3Vector& b, const P3Vector& c, const P3Vector& d,
                     double angle, P3Vector out[2]);
// True when 0 <= t <= 1 (a t that is not a number fails) and a + t e lies on the arc about the
// centre from c by the angle.
bool IsLineArcPoint(const P3Vector& a, const P3Vector& e, double t, const P3Vector& centre,
                    const P3Vector& c, double angle);
// The crossings of two arc pieces: the point left of the line from the first centre to the
// second first; touching circles give one point. Concentric arcs, and circles that do not meet,
// give none.
int IntersectArcArc(const P3Vector& s1, const P3Vector& e1, double a1, const P3Vector& s2,
                    const P3Vector& e2, double a2, P3Vector out[2]);
