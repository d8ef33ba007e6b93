// Tolerances: the bounds by which the add-ons take two values as one, named by what they decide.
#pragma once

#include <numbers>

// Every folder above the add-on shell takes its tolerances from here; a source names no bound
// of its own. The stand-in host (platform/) keeps its own, as the host it stands in for does.
//
// name                 value  decides; where it is used
// -------------------  -----  ---------------------------------------------------------------
// kReadRoundOff        1e-13  a host value is the one the file's digits make (times the reach);
//                             geometry/SameValue, addon/elements/SafeAtan2.h (PlanTurn)
// kIdentityTolerance   1e-12  points, vectors, levels, unit ratios and a wall's arc angle are
//                             one or none, no divisor is smaller (a cut plane's z coefficient);
//                             addon/elements/Storeys; geometry/P3Vector, LocalTran, FaceTests,
//                             IfcPointReaders, CXCutRecord; exchange/UnitExchange,
//                             CXExportBuilder, CMaterialLayers, CutRecordWriter; brep/BrepMesh;
//                             extrusions/SlabAdapters, SegmentWriters; walls/CXWall,
//                             CXWallRecords, WallShapeReaders, WallExportGeometry, WallUpdate
// kComputedRoundOff    1e-9   results of different arithmetic over the same numbers are one:
//                             composed frames, the centres of a contour's arcs (of the radius);
//                             openings/FillingFrames; walls/WallUpdate, WallExportGeometry;
//                             extrusions/SegmentWriters
// kLengthTolerance     1e-5   points are one, a length, area or volume is none, edges overlap,
//                             a cut strip reaches an end (host units); geometry/PlanTouch.h
//                             (kHostTouchLength), LineConstructions, CXCutParams, CXCutRecord,
//                             HalfSpaceReader, SegmentIntersection, OutlineEdges, ConvexPieces;
//                             exchange/CMaterialLayers, LayerSetExport, CutRecordWriter,
//                             SpaceBoundaries; brep/BrepOutline, BrepMesh, BrepPrismTests,
//                             BrepMeasures, BrepFromHost; openings/ (fillings, holes, spare
//                             openings); walls/ (export, update, readers); extrusions/
//                             CAttDrExSeg, SegmentWriters, ProfilePolygons, SlabExport;
//                             grids/DesignGridExport
// kDirectionTolerance  1e-5   directions are parallel, collinear or upright (cross and dot
//                             products of unit vectors, components, cosines), a direction is too
//                             short for an angle; addon/elements/ElementPlacement,
//                             SurfaceBuilders, SafeAtan2.h; geometry/ (the planar algorithms,
//                             FaceTests, PlateFaces); exchange/CutRecordWriter;
//                             brep/BrepMeasures; openings/; walls/; extrusions/ExportRoundTrip,
//                             ProductShapeSegments, SlabImport, SlabPolygons, SegmentWriters;
//                             grids/DesignGridExport
// kArcAngleTolerance   1e-5   an arc is a straight piece, two arc angles or tilts are one
//                             (radians); geometry/CurveEvaluator, PolygonArcs;
//                             exchange/CurveWriters, SpaceBoundaries; brep/BrepOutline;
//                             openings/; walls/WallExportGeometry; extrusions/ExportRoundTrip,
//                             ProfilePolygons, SlabOpenings, SlabExport, SegmentWriters
// kShownUnitTolerance  1e-5   the Units page names a held file's unit; addon/ui/OptionsDialog
// kAlongLineSine       1e-6   a placement runs along a wall's line; walls/WallJoins
// kSideFaceLimitRad    3 deg  a face of a plate's body is a side face; geometry/PlateFaces
// kModelTolerance      1e-5   what kind of host element an extrusion model makes on the open;
//                             extrusions/HostElementsFromModel, SegmentLibraryPart
//
// One question, one answer: "is it upright" is kDirectionTolerance on the axis (an object's z
// axis, a slab's sweep, a roof's cosine). The cut records' test of the plane's z coefficient
// against kIdentityTolerance is no such test: it asks whether the coefficient can divide, and a
// plane tilted by far less than kDirectionTolerance still gives its strip. kSideFaceLimitRad
// asks of a face of a body that a host tessellated, whose facets lean by whole degrees, not of
// an axis. "Is it parallel" is kDirectionTolerance but for kAlongLineSine: a wall's line runs
// for tens of metres, and a placement turned by 1e-5 from it would put the far end of the wall
// off the line by more than kLengthTolerance. Points and arc centres given are one within
// kIdentityTolerance; centres each found from a chord and an angle carry that arithmetic's
// round-off and are one within kComputedRoundOff of the radius. "Is it straight" is
// kArcAngleTolerance for a piece of a curve or an outline, which a file writes; a host wall's own
// arc angle is straight only within kIdentityTolerance, as the host draws any arc it holds.

// Values made from the same digits of a file by the reads, relative to the largest number they
// were made from: some hundreds of units in the last place of a double. Values no farther apart
// are one value. A unit of the last digit a file writes lies above it only at a reach below 1e13
// times that unit (1 km for the tenth decimal of a metre).
inline constexpr double kReadRoundOff = 1e-13;

// Points, vectors and levels whose coordinates differ by less are one; a vector no longer is
// null; a smaller divisor is replaced by it.
inline constexpr double kIdentityTolerance = 1e-12;

// Results of different chains of arithmetic over the same numbers (a frame composed through
// placements, a circle's centre from a chord and its angle) that differ by less (host units, unit
// axes, or relative to a radius) are one: above kIdentityTolerance, as the chains round more,
// and below the last digit any file writes.
inline constexpr double kComputedRoundOff = 1e-9;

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

// A placement whose X axis turns from a wall's reference line by a sine below this runs along it.
inline constexpr double kAlongLineSine = 1e-6;

// A face of a plate's body whose normal lies within this of horizontal (radians) is a side face.
inline constexpr double kSideFaceLimitRad = std::numbers::pi * 3.0 * (1.0 / 180.0);

// The geometric tolerance of an extrusion model's tests, which decide what kind of host element
// the open makes of it.
inline constexpr double kModelTolerance = 1e-5;
