// Tolerances: the bounds by which the add-ons take two values as one, named by what they decide.
#pragma once

#include <numbers>

// Plain numbers, below every folder that weighs a value: the toolkit and every folder above it
// take their tolerances from here, and a source names no bound of its own. The stand-in host
// (platform/) keeps its own, as the host it stands in for does.
//
// name                  value  decides
// --------------------  -----  --------------------------------------------------------------
// kReadRoundOff         1e-13  a host value is the one the file's digits make (times the reach)
// kIdentityTolerance    1e-12  points, vectors, levels, unit ratios and a wall's arc angle are
//                              one or none, no divisor is smaller (a cut plane's z coefficient),
//                              a computed angle reaches an arc's end, a face lies on an axis
// kNullAreaVector       1e-24  a polygon's area vector is null (square host units)
// kComputedRoundOff     1e-9   results of different arithmetic over the same numbers are one:
//                              composed frames, the centres of a contour's arcs (of the radius),
//                              the rounding of a written decimal as read back
// kTipMargin            1e-7   a value read near a bound between two readings of it could be
//                              tipped by its written rounding (file units)
// kLengthTolerance      1e-5   points are one, a length, area or volume is none, edges overlap,
//                              a cut strip reaches an end (host units)
// kDirectionTolerance   1e-5   directions are parallel, collinear or upright (cross and dot
//                              products of unit vectors, components, cosines), a direction is
//                              too short for an angle
// kArcAngleTolerance    1e-5   an arc is a straight piece, two arc angles or tilts are one
//                              (radians)
// kShownUnitTolerance   1e-5   the Units page names a held file's unit
// kAlongLineSine        1e-6   a frame runs along a line or another frame over a reach of
//                              metres: a placement along a wall's line, a leaf's axes along the
//                              ones the host frames it with
// kMeantAsUnitLength    1e-4   a written direction is meant as a unit vector
// kThinFaceLeastNormal  1e-4   a face of an open body is worth a thin solid
// kCoarsestTouchStep    5e-4   the most (host units) a file's rounding may set two written
//                              points apart and leave them one point
// kCounterpartReach     1e-3   a point found one way picks its counterpart found another way
//                              (host units)
// kCarriedTurnSlack     1e-3   a leaf carried along a curved wall turns as the arc does (radians)
// kCoarsestPointStep    2e-3   a raster every point lies on is an exporter's rounding (host
//                              units)
// kSideFaceLimitRad     3 deg  a face of a plate's body is a side face
// kModelTolerance       1e-5   what kind of host element an extrusion model makes on the open
//
// One question, one answer: "is it upright" is kDirectionTolerance on the axis (an object's z
// axis, a slab's sweep, a roof's cosine). The cut records' test of the plane's z coefficient
// against kIdentityTolerance is no such test: it asks whether the coefficient can divide, and a
// plane tilted by far less than kDirectionTolerance still gives its strip. kSideFaceLimitRad
// asks of a face of a body that a host tessellated, whose facets lean by whole degrees, not of
// an axis. "Is it parallel" is kDirectionTolerance but for kAlongLineSine: a wall's line runs
// for tens of metres, and a placement turned by 1e-5 from it would put the far end of the wall
// off the line by more than kLengthTolerance. So would a leaf's body of some metres, kept from a
// file, turned by 1e-5 from the frame the host holds it in; the round-off of a file's axes, or of
// a frame composed along a curved wall, stays below kAlongLineSine, while another writer's axes
// for a leaf, or a leaf turned over, lie far above. Points and arc centres given are one within
// kIdentityTolerance; centres each found from a chord and an angle carry that arithmetic's
// round-off and are one within kComputedRoundOff of the radius. "Is it straight" is
// kArcAngleTolerance for a piece of a curve or an outline, which a file writes; a host wall's own
// arc angle is straight only within kIdentityTolerance, as the host draws any arc it holds.
//
// "Is it an exporter's rounding" has two bounds, as it asks two things. kCoarsestPointStep asks
// of the raster that every coordinate of a file lies on where it came from: one of a sixteenth
// of an inch or of a millimetre is an exporter's rounding, and a layer on it is as the exporter
// wrote the host's; a coarser one is a module of the design. kCoarsestTouchStep asks how far
// apart two written points may lie and still be taken as one: a point rounds to one place on a
// raster, so points a whole step of a millimetre raster apart were drawn apart, and a touch
// wider than half a millimetre would join what the user drew. The touch bound is the finer one,
// and a point step between the two is a rounding whose steps still count as distances.
//
// The loose bounds, kCounterpartReach and kCarriedTurnSlack, never take two values as one: they
// pick among few candidates that differ by far more (the vertices of a body, the four ways of
// computing a crossing, a leaf turned by the arc or turned over), where a tight bound would lose
// the counterpart to the round-off of the search. Nor do the distances of a tenth or a fifth of
// a unit that some walks keep as their own (the first walk of a body's outline, the snap and
// the farthest move of a wall's join, the contact of a side and the least area of a piece of an
// outline, a planar face's edge and sine): they steer a walk or a join across a drawing,
// and no value of a file or of the host is taken as another by them.

// Values made from the same digits of a file by the reads, relative to the largest number they
// were made from: some hundreds of units in the last place of a double. Values no farther apart
// are one value. A unit of the last digit a file writes lies above it only at a reach below 1e13
// times that unit (1 km for the tenth decimal of a metre).
inline constexpr double kReadRoundOff = 1e-13;

// Points, vectors and levels whose coordinates differ by less are one; a vector no longer is
// null; a smaller divisor is replaced by it. An angle computed at an arc's centre that passes the
// arc's end by less reaches the end, and a face of a wall's body read from a profile within it
// of an arc or an axis (times the reach of the coordinates) lies on it.
inline constexpr double kIdentityTolerance = 1e-12;

// An area vector (the cross products summed over a polygon, square host units) whose components
// add up to no more than this is null: an area made of two lengths each below
// kIdentityTolerance.
inline constexpr double kNullAreaVector = kIdentityTolerance * kIdentityTolerance;

// Results of different chains of arithmetic over the same numbers (a frame composed through
// placements, a circle's centre from a chord and its angle, a written decimal read back) that
// differ by less (host units, unit axes, or relative to a radius or to the value) are one: above
// kIdentityTolerance, as the chains round more, and below the last digit any file writes.
inline constexpr double kComputedRoundOff = 1e-9;

// A value read from a file near a bound between two readings of it (a profile's across position
// between two kinds of reference line) is read again this far to either side (file units); where
// a reading changes, the rounding of its written digits could tip it, and the value is read as
// neither. Above kComputedRoundOff, which the arithmetic of one reading stays within, and far
// below kLengthTolerance, so that no value the host tells apart is read as near a bound.
inline constexpr double kTipMargin = 1e-7;

// Points nearer than this (host units) are one; lengths below it, and areas and volumes below
// it in the square and cube of the unit, are none.
inline constexpr double kLengthTolerance = 1e-5;

// Unit directions whose cross product is shorter than this are parallel; a component, a dot
// product or a cosine within it of 0 is none.
inline constexpr double kDirectionTolerance = 1e-5;

// Arc angles (radians) within this of 0 are straight pieces; two within it of each other are one.
inline constexpr double kArcAngleTolerance = 1e-5;

// A held file's unit factor within this of a unit's is shown as that unit on the Units page.
// The read matches a unit's prefix within kIdentityTolerance: a unit named wrongly there would
// scale every value of the file, where the page only shows a name.
inline constexpr double kShownUnitTolerance = 1e-5;

// A placement whose X axis turns from a wall's reference line by a sine below this runs along it;
// a leaf's frame whose X and Z axes differ by no more than this (unit vectors) from another's
// has that frame's axes.
inline constexpr double kAlongLineSine = 1e-6;

// A written direction whose length lies this near 1 is meant as a unit vector, and its ratios
// hold its direction no finer than they miss unit length: ratios written with four decimals, the
// fewest whose rounding the reads count, miss it by less.
inline constexpr double kMeantAsUnitLength = 1e-4;

// A face of a body the host hands over open becomes a thin solid only when its area normal is
// longer than this (square host units). It picks the faces worth a solid of their own, which
// kLengthTolerance, deciding only whether an area is none, does not.
inline constexpr double kThinFaceLeastNormal = 1e-4;

// The most (host units) that the rounding of a file's digits and of its directions each set two
// written points apart while they stay one point; see above for the point raster's own bound.
inline constexpr double kCoarsestTouchStep = 5e-4;

// A point found one way takes as its counterpart a point found another way within this (host
// units): the vertex a body's vertex went to while a move of the body is sought, the crossing
// of two lines as computed from either line. Never a test of sameness, which the same-value rule
// and kLengthTolerance make.
inline constexpr double kCounterpartReach = 1e-3;

// A leaf carried with its opening along a curved wall turns by no more than the arc turns over
// the slide and this (radians); a leaf framed from its other end or upside down turns by far more.
inline constexpr double kCarriedTurnSlack = 1e-3;

// Coarser steps than this (host units) of the raster every point lies on are no exporter's
// rounding but a module of the design: a sixteenth of an inch and a millimetre are roundings.
inline constexpr double kCoarsestPointStep = 2e-3;

// A face of a plate's body whose normal lies within this of horizontal (radians) is a side face.
inline constexpr double kSideFaceLimitRad = std::numbers::pi * 3.0 * (1.0 / 180.0);

// The geometric tolerance of an extrusion model's tests, which decide what kind of host element
// the open makes of it.
inline constexpr double kModelTolerance = 1e-5;
