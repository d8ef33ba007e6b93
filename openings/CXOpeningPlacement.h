// CXOpeningPlacement: where an opening lies in its wall, measured from its IFC shape or placed on
// the wall's reference line for export.
#pragma once

#include <cstdint>
#include <limits>

#include "addon/containers/PagedArray.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "geometry/PlanTouch.h"
#include "geometry/UprightForm.h"

// How far a line runs before it enters the body of a straight wall, from a point whose offset
// across the wall is across, its offset growing by rate per length along the line: negative when
// the point lies in the body, where the line came in behind it. The body lies between the first
// face's offset and a thickness beyond it; the line enters through the first face when it runs
// towards the second. rate must not be 0.
double DistanceToFaceEntered(double across, double rate, double firstFace, double thickness);

// The wall frame of an import has its origin at the wall's start, its X axis along the wall's
// direction and Z up; a curved wall's reference arc starts at that origin tangent to X with its
// centre at (0, radius). Import values stay in file units until ReadFromIfc divides them by the
// length factor; export values are in host units.
class CXOpeningPlacement {
public:
    CXOpeningPlacement() = default;
    CXOpeningPlacement(const CXOpeningPlacement&) = default;
    CXOpeningPlacement& operator=(const CXOpeningPlacement&) = default;
    virtual ~CXOpeningPlacement() = default;

    // Measures the opening from its STANDARD and ADVANCED representations in the frame of the
    // wall (radius r and start s in file units, thickness t in host units): position is the
    // left edge along the wall (an arc length on a curved wall), across the wall and the lower
    // edge; the points of polyline profiles go to outline (when given). An offset across the
    // wall beyond the thickness becomes 0. Everything ends in host units (divided by
    // lengthFactor). Given the first face of a straight wall across its line (host units, NaN
    // when unknown), an opening that begins before the wall, as one deeper than the wall does,
    // and enters it within its depth, or begins inside the wall's body, is measured from the
    // face it enters through. A given opening frame (world, file units) stands for the frame of
    // the opening's placement. The file's values touch at raster (host units): an opening that
    // begins within it of a face begins at that face, and one within it beyond the far face
    // stays at that face.
    void ReadFromIfc(const IFC_OpeningElement_Hnd& opening, double r, double t, const P3Vector& s,
                     const P3Vector& v, PagedArray<P3Vector>* outline, double lengthFactor,
                     double firstFace = std::numeric_limits<double>::quiet_NaN(),
                     const LocalTran* openingFrame = nullptr, const TouchRaster& raster = {});
    // The representations of the opening's product shape, by type: STANDARD and ADVANCED are
    // read, BOUNDINGBOX (also unset) and ARBITRARY skipped, any other reported.
    void ReadOpeningRepresentations(const IFC_OpeningElement_Hnd& opening, LocalTran& wallFrame,
                                    const LocalTran& openingFrame, PagedArray<P3Vector>* outline);
    // The extruded solids of one representation: the summed depth, the box of the last profile
    // (rectangle or polyline), its width along the wall, height and the middle of its lower
    // edge in the wall frame. An empty set is reported and changes nothing.
    void ReadOpeningSolids(const IFC_Set<IFC_GeometricRepItem_Hnd>& items, LocalTran& wallFrame,
                           const LocalTran& openingFrame, PagedArray<P3Vector>* outline);
    // The arc length from the wall's start to where the line through p along d (wall frame)
    // crosses the reference arc of radius r, centred at (0, r): a negative r is a wall that
    // turns clockwise about a centre to the right. The nearer crossing to p counts. False for a
    // straight wall (|r| below 1e-5) and, after "No cross point !" with arcLength 0, when the
    // line misses the arc.
    static bool ArcPositionOnWall(const P3Vector& p, const P3Vector& d, double r,
                                  double* arcLength);

    // Stores the export wall: the reference line's ends, its arc angle (0 when straight), the
    // thickness, the reference line's offset from the first face and the arc sense.
    void SetWall(const P3Vector& start, const P3Vector& end, double angle, double t, double offset,
                 std::uint32_t sense);
    // Places an opening of width w and height h, its left edge x along the wall and lower edge
    // z, on the stored wall: a box across a straight wall, or the opening's frame on the arc of
    // a curved one. False after a report when the arc's radii vanish or the opening is wider
    // than a face's chord; the sizes, depth and z are set by then.
    bool PlaceOnWall(double w, double h, double x, double z);
    // Lets the box PlaceOnWall put across a straight wall start from the face nearer the offset
    // across the wall: from the second face (minus the reference offset) it runs back across
    // the wall. A curved wall's opening, and one nearer the first face, stay as placed.
    void StartFromNearerFace(double across);
    // The centre of the stored wall's arc; false, centre untouched, for a straight wall.
    bool ArcCentre(P3Vector* centre) const;
    // The radii of the stored curved wall's faces nearer to and farther from the arc's centre,
    // and of its reference arc (host units); false for a straight wall.
    bool FaceRadii(double* inner, double* outer, double* reference) const;

    P3Vector position;
    P3Vector direction = P3Vector::ZAxis;
    P3Vector xAxis = P3Vector::XAxis;
    P3Vector segmentOrigin;
    P3Vector segmentAxis = P3Vector::YAxis;
    P3Vector segmentReference = P3Vector::ZAxis;
    P3Vector wallStart;
    P3Vector wallDirection;
    double radius = 0.0;
    double depth = 0.0;
    double width = 0.0;
    double height = 0.0;
    P3Vector profileCorner;
    P3Vector boxSize;
    P3Vector arcStart;
    P3Vector arcEnd;
    double arcAngle = 0.0;
    double thickness = 0.0;
    double referenceOffset = 0.0;
    std::uint32_t arcSense = 2;
    P3Vector boxMinimum;
    P3Vector boxMaximum;
    P3Vector centre;
    P3Vector extrusion;

private:
    // An opening that begins within touch of a face of a straight wall (first face and
    // thickness t across the wall frame, all in file units) begins at that face; one that begins
    // farther before a face and enters it within its depth, or farther inside the wall's body,
    // starts at the face it enters through: the host cuts its holes from a face.
    void StartAtFaceEntered(double first, double t, double touch);
    // One segment of an extruded solid; answers e, its extrusion direction, and u, the
    // horizontal direction across it.
    void ReadSegment(const IFC_AttDrivenExtrudedSegment_Hnd& segment, const LocalTran& openingFrame,
                     PagedArray<P3Vector>* outline, P3Vector* e, P3Vector* u);
    // The box of a polyline profile's points in the frame of its outline (x along the wall, y
    // up, z along the extrusion; the profile's frame for an upward extrusion), the points into
    // outline; false for a polyline without points.
    bool ReadPolylineProfile(const IFC_Polyline_Hnd& polyline, const LocalTran& profileFrame,
                             PagedArray<P3Vector>* outline, FramedBox* box);
    // The box of the last profile, stood upright: its lower corner at the start face, the
    // opposite corner, the middle of its lower edge and the extrusion, which also answers e and
    // u, the horizontal direction across it.
    void TakeBox(const FramedBox& box, P3Vector* e, P3Vector* u);
};
