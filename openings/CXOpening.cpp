// CXOpening: building an opening from its IFC element, copying it and placing it in a wall.
#include "openings/CXOpening.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "exchange/file/FileRaster.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/ConvexPieces.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "step/values/Tolerances.h"

bool WallEntryAlong(const P3Vector& p, const P3Vector& d, const OpeningWallLine& wall,
                    double lengthFactor, double* entry) {
    if (!wall.facesKnown || std::fabs(wall.radius) >= kLengthTolerance) return false;
    const P3Vector left = Cross(P3Vector::ZAxis, wall.direction).Normalized();
    const double rate = Dot(left, d);
    if (std::fabs(rate) < kDirectionTolerance) return false;
    *entry = DistanceToFaceEntered(Dot(left, p - wall.start), rate, wall.firstFace * lengthFactor,
                                   wall.thickness * lengthFactor);
    return true;
}

bool CurvedOuterFaceRadius(const OpeningWallLine& wall, double lengthFactor, double* outer) {
    if (!wall.facesKnown || std::fabs(wall.radius) < kLengthTolerance) return false;
    // Left of the line lies towards the centre of a wall turning counterclockwise (positive
    // radius) and away from it on one turning clockwise: the first face's radius, and the
    // second's a thickness to the left of it.
    const double thickness = wall.bodyThickness > 0.0 ? wall.bodyThickness : wall.thickness;
    const double turn = wall.radius > 0.0 ? 1.0 : -1.0;
    const double firstRadius = std::fabs(wall.radius) - turn * wall.firstFace * lengthFactor;
    const double secondRadius = firstRadius - turn * thickness * lengthFactor;
    *outer = std::max(firstRadius, secondRadius);
    return true;
}

CXOpening::CXOpening() { ClearFields(); }

CXOpening::CXOpening(const IFC_OpeningElement_Hnd& opening, const IFC_LocalPlacement_Hnd& filling,
                     const OpeningWallLine& wall, double originX, double originY, double factor,
                     double angle)
    : lengthFactor(factor), angleFactor(angle) {
    ClearFields();
    valid = 1;
    if (wall.leafFrame || filling.IsLive()) {
        const LocalTran t = wall.leafFrame ? *wall.leafFrame : PlacementToLocalTran(filling);
        const LocalPlace frame(t.Origin() / factor, t.TransformDirection(P3Vector::ZAxis),
                               t.TransformDirection(P3Vector::XAxis));
        transform = LocalTran(&frame);
    }
    placement.ReadFromIfc(
        opening, wall.radius, wall.thickness, wall.start, wall.direction, &outline, factor,
        wall.facesKnown ? wall.firstFace : std::numeric_limits<double>::quiet_NaN(),
        wall.openingFrame ? &*wall.openingFrame : nullptr, CurrentTouchRaster());
    SplitIntoConvexPieces(outline, &contour);
    position = placement.position - P3Vector(originX, originY, 0.0);
    width = placement.width;
    height = placement.height;
    frameWidth = frameDepth = 0.1 * factor;
    GetProjectIdText(opening, &instanceNumber, globalId, sizeof globalId);
}

CXOpening::CXOpening(const CXOpening& other) : CXOpening() { Assign(other); }

CXOpening& CXOpening::operator=(const CXOpening& other) {
    if (this != &other) Assign(other);
    return *this;
}

void CXOpening::Assign(const CXOpening& source) {
    openingHandle = source.openingHandle;
    instanceNumber = source.instanceNumber;
    std::memcpy(globalId, source.globalId, sizeof globalId);
    valid = source.valid;
    lengthFactor = source.lengthFactor;
    angleFactor = source.angleFactor;
    hostElementId = source.hostElementId;
    wallThickness = source.wallThickness;
    frameWidth = source.frameWidth;
    frameDepth = source.frameDepth;
    emptyHole = source.emptyHole;
    libPartName = source.libPartName;
    placement = source.placement;
    outline = source.outline;
    contour = source.contour;
    transform = source.transform;
    layerIndex = source.layerIndex;
    position = source.position;
    width = source.width;
    height = source.height;
    thicknessAtOpening = source.thicknessAtOpening;
    reveal = source.reveal;
    sideFlag = source.sideFlag;
    leafPlaneKnown = source.leafPlaneKnown;
    leafPlaneDepth = source.leafPlaneDepth;
    leafFacesBack = source.leafFacesBack;
}

void CXOpening::ClearFields() {
    instanceNumber = 0;
    std::memset(globalId, 0, sizeof globalId);
    hostElementId = 0;
    wallThickness = 0.0;
    frameWidth = 0.0;
    frameDepth = 0.0;
    emptyHole = 0;
    position = P3Vector::Origin;
    width = 0.0;
    height = 0.0;
    thicknessAtOpening = 0.0;
    reveal = 0.0;
    sideFlag = 0;
    leafPlaneKnown = false;
    leafPlaneDepth = 0.0;
    leafFacesBack = false;
}

void CXOpening::SetWall(const P3Vector& arcStart, const P3Vector& arcEnd, double arcAngle,
                        double thickness, double referenceOffset, std::uint32_t arcSense) {
    placement.SetWall(arcStart, arcEnd, arcAngle, thickness, referenceOffset, arcSense);
}

bool CXOpening::PlaceInWall() {
    if (!placement.PlaceOnWall(width, height, position.x, position.z)) return false;
    // An empty hole is cut from the face its offset across the wall names.
    if (emptyHole != 0) placement.StartFromNearerFace(position.y);
    return true;
}
