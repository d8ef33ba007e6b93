// DrawnBodies: one true body of a column, beam, floor, roof slab or bounding-box wall written into
// an IFC file in any of the ways the file may draw it, and the body of the host element it
// becomes, read back from a `tectora open --json` dump.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "geometry/P3Vector.h"
#include "tests/support/IfcText.h"

// A right-handed orthonormal frame in the world (metres).
struct BodyFrame {
    P3Vector origin;
    P3Vector x = P3Vector::XAxis;
    P3Vector y = P3Vector::YAxis;
    P3Vector z = P3Vector::ZAxis;

    P3Vector Point(const P3Vector& p) const { return origin + x * p.x + y * p.y + z * p.z; }
    P3Vector Direction(const P3Vector& d) const { return x * d.x + y * d.y + z * d.z; }
    // The world point p in this frame's coordinates.
    P3Vector Local(const P3Vector& p) const;
    // The world frame f in this frame's coordinates.
    BodyFrame Local(const BodyFrame& f) const;
};

// The frame with this origin, z axis and x axis (made orthogonal to z).
BodyFrame MakeFrame(const P3Vector& origin, const P3Vector& z, const P3Vector& x);

enum class BodyKind { kColumn, kBeam, kFloor, kRoofSlab, kBoxWall };

// The true body: the box [0, size.x] x [0, size.y] x [0, size.z] of the frame. For the extruded
// kinds the profile lies in the frame's xy plane and the extrusion runs along its z.
struct TrueBody {
    BodyKind kind = BodyKind::kColumn;
    BodyFrame frame;
    P3Vector size;
};

// How one file draws the body. Every choice keeps the solid where it is.
struct DrawnWay {
    bool backward = false;         // the segment starts on the far face and runs back
    int segmentTurn = 0;           // quarter turns of the segment's x about its z
    int profileTurn = 0;           // quarter turns of the profile's Position
    bool offsetInProfile = false;  // the profile's Position, not the segment's, holds the offset
    int placement = 0;             // 0 upright turned about Z, 1 the segment's own frame, 2 any
                                   // axis-aligned turn
    int placementTurn = 0;         // which of the 24 axis-aligned turns (placement 2)
    double placementAngle = 0.0;   // turn about Z (placement 0)
    P3Vector placementOrigin;
    std::size_t unit = 0;          // index into ifc_text::LengthUnits()
    int lengthDecimals = -1;       // decimals of the unit a length is written with; -1 all digits
    int directionDecimals = -1;    // decimals a direction ratio is written with; -1 all digits
    std::string Describe() const;
    // How far a point of the body at that reach from the world's origin (metres) may come in
    // from where it is meant when the file rounds its numbers this way.
    double Tolerance(double reach) const;
};

// A random way of drawing, every choice taken from the generator.
DrawnWay RandomWay(std::mt19937& random);

// The way with its numbers written in those digits of its file's unit.
DrawnWay WrittenIn(DrawnWay way, const ifc_text::ExporterDigits& digits);
// The IFC file of the body drawn that way.
std::string DrawnBodyFile(const TrueBody& body, const DrawnWay& way);

// The host element's body, from a dump: its corners (for a round column its centre and the
// four points a radius away along X and Y) and, for a roof, its outline in plan, the height of
// its lower face over each outline point and its thickness measured upright. Compared as point
// sets.
struct HostBody {
    std::string kind;
    std::vector<P3Vector> corners;
    std::vector<double> roofLowerFace;
    double thickness = 0.0;
};
// The body of the only element of the dump; an empty kind when there is not exactly one.
HostBody HostBodyOfDump(const nlohmann::json& dump);
// "" when both bodies agree within tolerance (metres), else the first difference.
std::string HostBodyDifference(const HostBody& expected, const HostBody& actual,
                               double tolerance);
// The host body the true body should give.
HostBody ExpectedHostBody(const TrueBody& body);
