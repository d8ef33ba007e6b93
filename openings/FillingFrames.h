// FillingFrames: the frames a save of doors, windows and openings weighs and writes: the leaf's
// frame in its opening, the host wall's frame, the frames the file gives an opening and its
// leaf, and the placements written from them.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "openings/CXOpening.h"

namespace filling_export {

// A frame: its origin, X and Z axes.
struct LeafFrame {
    P3Vector origin;
    P3Vector xAxis = P3Vector::XAxis;
    P3Vector zAxis = P3Vector::ZAxis;
};

// The leaf's frame in the host's opening (file units): at the reveal from the start face, or,
// with the side flag, from the other face with its X axis turned back; on a curved wall shifted
// back by half the width along the opening's X axis. side is the side flag the frame is written
// with; otherFace measures the reveal from the face opposite the one the filling's side names.
// margin is how far the hole the leaf is framed in reaches beyond the filling at either end
// (host units): a filling that takes a narrower size from its property set stands in the middle
// of a wider hole, and its leaf is framed at the hole's edge, where the file frames it.
LeafFrame LeafFrameInOpening(const CXOpening& filling, std::uint8_t side, bool otherFace,
                             double margin);

// The same frame given in the frame of an opening kept from the file, whose frame (world, file
// units, as its placement has it) need not be the one the host places its opening in: the
// leaf's frame in the host's opening, taken to the storey through the host wall's frame. The
// frame in the host's opening when the kept frame cannot be inverted.
LeafFrame LeafFrameInKeptOpening(const CXOpening& filling, const CXExportBuilder& builder,
                                 const LocalTran& keptOpening, const LeafFrame& inHostOpening);

// The world frame of a frame given in the frame of an opening (world, file units).
LocalTran WorldOfFrameIn(const LocalTran& opening, const LeafFrame& frame);

// The leaf's IfcLocalPlacement, relative to the opening, of a frame given in the opening's.
IFC_LocalPlacement_Hnd WriteLeafPlacement(CXExportBuilder& builder,
                                          const IFC_OpeningElement_Hnd& opening,
                                          const LeafFrame& frame);

// Whether two frames agree: origins within 1e-9 host units (lengths in file units times
// lengthFactor), axes within 1e-9.
bool SameFrame(const LocalTran& a, const LocalTran& b, double lengthFactor);

// Does the leaf stand where the host has it? Two world frames (file units), the host's leaf and
// one the file gives, by the rule of the same value: the origins' places in plan (along and
// across the wall) in host units over the farther of them from the world's origin, and the X
// and Z axes as directions. The height of a leaf's frame in its hole is not held by the host
// (a file frames it at the hole's foot or at the sill alike) and is not weighed.
bool IsSameLeafPlace(const LocalTran& host, const LocalTran& read, double lengthFactor);

// While it lives, the IfcWall holds the placement the file gave it, when the export gave it
// another: what is placed relative to the wall is read where the file put it.
class FilePlacementScope {
public:
    FilePlacementScope(const IFC_Wall_Hnd& wall, const IFC_LocalPlacement_Hnd& filePlacement);
    ~FilePlacementScope() { Restore(); }
    FilePlacementScope(const FilePlacementScope&) = delete;
    FilePlacementScope& operator=(const FilePlacementScope&) = delete;
    // The placement the export wrote for the IfcWall.
    const IFC_LocalPlacement_Hnd& Written() const { return written_; }
    // The IfcWall holds the placement the export wrote again.
    void Restore();

private:
    IFC_Wall_Hnd wall_;
    IFC_LocalPlacement_Hnd written_;
    bool swapped_;
};

// Where the file put an opening of a wall the export brings up to date.
struct FileOpeningFrames {
    // The opening's frame in the world (file units), its wall placed as the file has it.
    LocalTran opening;
    // Whether the wall's new placement carries the opening away from there, or leaves it
    // behind in the wall's former placement, which stands elsewhere.
    bool displaced = false;
    // The opening's and the leaf's frames in the world as the export leaves them so far.
    LocalTran openingNow;
    LocalTran leafNow;
    // How what fills the opening is placed: relative to the opening, to the opening's own
    // placement (that placement as its parent), or otherwise; an empty hole has no leaf.
    enum class Leaf { None, InOpening, InOpeningPlacement, Elsewhere };
    Leaf leaf = Leaf::Elsewhere;
    IFC_LocalPlacement_Hnd leafPlacement;
    // The leaf's frame in the world (file units) where the file put it; identity without leaf.
    LocalTran leafFrame;
    // A curved wall's reference radius (negative turning clockwise), the radius of its outer
    // face and its thickness as the file has them (host units); the outer radius is 0 for a
    // straight wall or one whose faces are unknown.
    double radius = 0.0;
    double outerRadius = 0.0;
    double thickness = 0.0;
};

// The opening's frame with the wall placed as the file has it (the scope holding that placement
// while the frame is read), and whether the wall's placement written carries the opening away,
// or leaves it behind, placed in the wall's former placement itself, where that stands
// elsewhere. leaf is the placement of what fills the opening; unset for an empty hole. The
// scope holds the placement the export wrote on return.
FileOpeningFrames ReadFileOpeningFrames(FilePlacementScope& filePlaced,
                                        const IFC_OpeningElement_Hnd& opening,
                                        const IFC_LocalPlacement_Hnd& leaf,
                                        const IFC_LocalPlacement_Hnd& filePlacement,
                                        double lengthFactor);
// The outer face of a curved wall as the file has it, which a read-back measures from.
void TakeFileFaces(const OpeningWallLine& line, double lengthFactor, FileOpeningFrames* frames);

// The thickness a curved wall's openings are read back with: the file's, whose faces the
// import measures from; a straight wall's are read with the host's.
double ReadBackThickness(const OpeningWallLine& line, double hostThickness);

// Whether the read-back leaf of a curved wall stands within the file's wall, where its reveal
// tells how far it lies from the face; a leaf out of the wall is read at the nearer face.
bool LeafWithinCurvedWall(const CXOpening& readBack, const FileOpeningFrames& frames);

// How far the opening of a curved wall moves outward along the radius (host units) so that its
// leaf stands at the host's reveal from the host's face, the outer one or for a turned leaf the
// inner one, where the read-back has it at its reveal from the file's face (an empty hole keeps
// the outer face it is cut from). 0 for a straight wall, one whose faces the file does not give,
// or a leaf read at a face, which may stand beyond it: how far is not known.
double CurvedFaceShift(const CXOpening& filling, const CXOpening& readBack,
                       const FileOpeningFrames& frames);

// The wall's line as the file has it, with the host's faces: the export writes the wall's body
// as the host has it, and a door, window or hole is read back between the faces it will stand
// in. A straight wall the file made thicker or thinner has its body, and the start of its line
// with it, shifted across: that line is moved across onto the host wall's start, so that an
// unchanged leaf is not measured from a face the written wall no longer has. A wall whose
// placement the export replaced, or whose line runs elsewhere, keeps the file's line.
OpeningWallLine HostFacedLine(const CXOpening& filling, const CXExportBuilder& builder,
                              const OpeningWallLine& wallLine);

// The wall's line carried from the placement the file gave the IfcWall to the one the export
// wrote in its place, where the next import reads the wall (for a wall written in a frame of its
// own, its line as written); the line itself when the export kept the file's placement or a
// placement cannot be inverted.
OpeningWallLine WrittenLine(const OpeningWallLine& line, const IFC_Product_Hnd& wall);

// A frame to write for an opening or a leaf: its origin (file units), Z and X axes, given in
// the host wall's frame (as MakeOpeningPlacement places an opening) or in the world.
struct PlannedFrame {
    enum class Space : std::uint8_t { HostWall, World };
    Space space = Space::HostWall;
    P3Vector origin;
    P3Vector zAxis = P3Vector::ZAxis;
    P3Vector xAxis = P3Vector::XAxis;
};
// The world frame as a planned frame.
PlannedFrame PlannedWorldFrame(const LocalTran& world);

// The world frame (file units) of the planned frame placed relative to the product.
LocalTran WorldOfPlannedFrame(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                              bool keptPlacement, double lengthFactor, const PlannedFrame& frame);
// The planned frame's IfcLocalPlacement relative to the product: a frame in the host wall's
// frame as MakeOpeningPlacement writes it (in the frame of the wall's kept placement, when it
// kept one), one in the world in the frame of the product's placement. Unset when that cannot
// be inverted.
IFC_LocalPlacement_Hnd WritePlannedFrame(CXExportBuilder& builder,
                                         const IFC_Product_Hnd& relativeTo, bool keptPlacement,
                                         double lengthFactor, const PlannedFrame& frame);

// A frame the file gives in the world (file units), read in the frame of the wall's line as the
// file has it and shifted: its origin (file units), Z and X axes in the host wall's frame. False
// when the line's frame cannot be inverted.
bool CarriedFrame(const LocalTran& fileFrame, const CXOpeningPlacement& fileLine,
                  const P3Vector& shift, PlannedFrame* carried);

}  // namespace filling_export
