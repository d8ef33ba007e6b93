// CXOpening: one opening of a wall, its identity, size, position and outline, as import and export
// of walls, doors and windows share it.
#pragma once

#include <cstdint>
#include <optional>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "openings/CXOpeningPlacement.h"

// A frame given in place of the one a placement would give: none until one is assigned.
class GivenFrame {
public:
    GivenFrame() = default;
    GivenFrame& operator=(const LocalTran& frame) {
        frame_ = frame;
        given_ = true;
        return *this;
    }
    explicit operator bool() const { return given_; }
    const LocalTran& operator*() const { return frame_; }

private:
    LocalTran frame_;
    bool given_ = false;
};

// What an opening read from IFC needs of its wall: the reference line's start (file units) and
// direction, the radius of a curved wall (file units, below 1e-5 when straight) and the thickness
// of its first piece (host units).
struct OpeningWallLine {
    double radius = 0.0;
    double thickness = 0.0;
    P3Vector start;
    P3Vector direction = P3Vector::XAxis;
    // For the export: the IfcWall keeps a placement read from the file, or is written anew in a
    // frame on the file's line, which need not be the host wall's frame that openings are
    // placed in: they are taken into the frame of the placement the IfcWall has.
    bool keptPlacement = false;
    // For the export: the thickness (host units) of the other file's wall whose body a reload
    // of that file writes anew as the host has it, between other faces; 0 where none is. What
    // that file cut through its wall face to face is written as the host has it too
    // (CarriedDecision).
    double bodyFromHostOver = 0.0;
    // For the export: the placement the IfcWall had in the file when the export gave it another;
    // its openings and leaves are read back where the file put them. Unset when none was
    // replaced.
    IFC_LocalPlacement_Hnd filePlacement;
    // For the export: the start and direction of the line (world, file units) of a wall the
    // export writes in a frame of its own, read from the wall as written. The file may have
    // drawn its body anywhere in the placement it replaced (one shared with the wall's
    // openings and leaves), so the file's line does not stand to the new placement as it stood
    // to the file's. Unset where the file's line is carried into the new placement.
    struct Axis {
        P3Vector start;
        P3Vector direction;
    };
    std::optional<Axis> writtenLine;
    // The first face of the wall's body across the reference line of a straight wall (host
    // units, left of the line positive), from which the host cuts its openings; the second lies
    // a thickness beyond it. Unknown for a line made without a wall piece.
    bool facesKnown = false;
    double firstFace = 0.0;
    // The thickness of the wall piece the faces are read from (host units), which a caller
    // measuring with another thickness keeps apart; 0 when the faces are unknown.
    double bodyThickness = 0.0;
    // For the export's decisions: the frames (world, file units) the opening and what fills it
    // are read in instead of those of their placements, so that a save weighs a place before it
    // writes one. Unset, the placements are read.
    GivenFrame openingFrame;
    GivenFrame leafFrame;
};

// The radius of the face of a curved wall the host cuts its openings from, the outer one (file
// units), when its faces are known; the inner face lies the thickness nearer the arc's centre.
// False for a straight wall or one whose faces are unknown.
bool CurvedOuterFaceRadius(const OpeningWallLine& wall, double lengthFactor, double* outer);

// Where a line from p along the horizontal unit vector d enters the body of a straight wall
// (lengths in file units, lengthFactor of them to a host unit; the entry along d): negative
// when p lies in the body, where the line came in behind p; false when the faces are unknown,
// the wall is curved or the line runs along the faces.
bool WallEntryAlong(const P3Vector& p, const P3Vector& d, const OpeningWallLine& wall,
                    double lengthFactor, double* entry);

// All lengths are in host units. The position is the left edge along the wall (an arc length on
// a curved wall), the offset across the wall and the lower edge.
class CXOpening {
public:
    // Every member at its default, the fields cleared (ClearFields).
    CXOpening();
    // The opening element measured in its wall (CXOpeningPlacement::ReadFromIfc), its outline
    // split into convex pieces, its position taken less (originX, originY), and its instance
    // number and GlobalId. A live filling placement becomes the transform, its origin divided
    // by lengthFactor (the wall line's leaf frame, when given, stands for it, and its opening
    // frame for the opening's placement). Frame width and depth start at 0.1 times lengthFactor.
    CXOpening(const IFC_OpeningElement_Hnd& opening, const IFC_LocalPlacement_Hnd& filling,
              const OpeningWallLine& wall, double originX, double originY, double lengthFactor,
              double angleFactor);
    CXOpening(const CXOpening& other);
    CXOpening& operator=(const CXOpening& other);
    virtual ~CXOpening() = default;

    // Copies every field of source (identity, flags, factors, sizes, name, placement, position,
    // outline, contour and transform) into this object.
    virtual void Assign(const CXOpening& source);
    // 1 for an opening; doors answer 2, windows 3.
    virtual std::int32_t GetKind() const { return 1; }

    // Zeroes the identity, host element id, thicknesses, frame sizes, flags, position, sizes and
    // reveal.
    void ClearFields();
    // The export wall's reference line and thickness for PlaceInWall (CXOpeningPlacement::SetWall).
    void SetWall(const P3Vector& arcStart, const P3Vector& arcEnd, double arcAngle,
                 double thickness, double referenceOffset, std::uint32_t arcSense);
    // Places the opening's width, height, left edge and lower edge on that wall; false after a
    // report when it does not fit (CXOpeningPlacement::PlaceOnWall). An empty hole starts from
    // the face nearer its offset across the wall (CXOpeningPlacement::StartFromNearerFace).
    bool PlaceInWall();

    // Wall-hole parts (WallHoleParts.cpp).
    // Makes record index a host door (lower edge up to 0.1) or window holding only this hole,
    // with a generated wall-hole part (library-part index 0 when none could be made), and the
    // opening's instance number and GlobalId. Answers true.
    bool CreateWallHoleElement(ElemRecords records, std::int32_t index) const;
    // Generates the wall-hole part of the outline and makes it the library part of record index
    // (a window part when window is set, else a door part). Answers its library-part index; 0,
    // nothing made, without outline points or when the part cannot be made.
    std::int32_t WriteWallHolePart(ElemRecords records, std::int32_t index, bool window) const;
    // The B-rep of the door or window product, turned into the opening's frame (x along the wall,
    // y up, z across) at the leaf's plane (BrepPartInLeafPlane) or else at the opening's start
    // face, as a generated part whose 3D script opens with the outline's wall hole.
    // False when the product has no valid B-rep or the part cannot be made.
    bool WriteBrepWallHolePart(ElemRecords records, std::int32_t index,
                               const IFC_Hnd& product) const;
    // Whether a part made from the leaf's B-rep body stands in the plane of the host element's
    // leaf (the leaf's plane known), so that the element keeps its reveal and side; otherwise
    // the part stands at the opening's start face and the element has neither.
    bool BrepPartInLeafPlane() const;
    // Reads the hole of the door or window of record index back from its part's 3D script, a
    // single WALLHOLE statement followed by END, scaled by the element's width and height into
    // the outline. False, outline emptied, for any other script or element.
    bool ReadWallHoleScript(ElemRecords records, std::int32_t index);

    IFC_OpeningElement_Hnd openingHandle;
    std::uint32_t instanceNumber = 0;
    char globalId[28] = {};
    std::uint8_t valid = 0;
    double lengthFactor = 1.0;
    double angleFactor = 1.0;
    std::uint32_t hostElementId = 0;
    double wallThickness = 0.0;
    double frameWidth = 0.0;
    double frameDepth = 0.0;
    std::uint8_t emptyHole = 0;
    CXString libPartName;
    CXOpeningPlacement placement;
    PagedArray<P3Vector> outline;
    PagedArray<std::int32_t> contour;
    LocalTran transform;
    std::uint16_t layerIndex = 0;
    P3Vector position;
    double width = 0.0;
    double height = 0.0;
    double thicknessAtOpening = 0.0;
    double reveal = 0.0;
    std::uint8_t sideFlag = 0;
    // Where the host element's leaf stands, for a part made from the leaf's B-rep body: the plane
    // at the reveal from the face the side names, as a distance along the extrusion from its
    // start face (host units), and whether the leaf's frame looks against the extrusion there.
    // Unset for an opening read without its leaf, or in a curved wall whose faces are unknown.
    bool leafPlaneKnown = false;
    double leafPlaneDepth = 0.0;
    bool leafFacesBack = false;
};
