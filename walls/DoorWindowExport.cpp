// DoorWindowExport: the opening, the filling element, their relations, shapes and property sets
// of a wall's door or window, and the update of those of an earlier import.
#include "walls/DoorWindowExport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/CXOptions.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Creators.gen.h"
#include "entities/IFC151EntityConstants.gen.h"
#include "exchange/CXElementRegistry.h"
#include "exchange/ElementParams.h"
#include "exchange/FI2File.h"
#include "exchange/GlobalId.h"
#include "exchange/ProductShapeBuild.h"
#include "exchange/ShapeReuse.h"
#include "exchange/TypePsets.h"
#include "exchange/drivers/FacetedBrepWriter.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/Matrix3x4.h"
#include "geometry/OutlineEdges.h"
#include "geometry/ProductShapes.h"
#include "step/values/IFC_AggrIter.h"
#include "walls/Pset_OpeningCommon.h"

namespace {

constexpr double kTolerance = 1e-5;
constexpr std::uint32_t kOpeningType = 1;  // IfcOpeningTypeEnum OPENING
constexpr std::uint32_t kTrue = IFC_Bool::kTrue;
constexpr std::int32_t kBoxShapePrecision = 1;
constexpr const char* kNoTypeDescriptor = "No TypeDescriptor";
constexpr std::uint32_t kFixedOperatingType = 1;

template <class T>
xL<T> EmptyList() {
    xL<T> list;
    list.MakeEmpty();
    return list;
}

IFC_String Text(const char* text) { return IFC_String(std::string_view(text)); }

bool IsKind(const IFC_Hnd& handle, std::uint32_t entity) {
    return handle.IsLive() && handle.IsKindOf(entity);
}

// The area profile of a polyline through the outline's points. An outline runs along the wall
// in x and up in y, while an opening's profile frame has its x axis up: each point (x, y) is
// written as (y, x).
IFC_AttDrivenProfileDef_Hnd NewOutlineProfile(CXExportBuilder& builder,
                                              const PagedArray<P3Vector>& outline,
                                              double lengthFactor) {
    xL<IFC_CartesianPoint_Hnd> points = EmptyList<IFC_CartesianPoint_Hnd>();
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        const P3Vector& p = outline.GetAt(i);
        points.Add(builder.NewPoint2D(p.y * lengthFactor, p.x * lengthFactor));
    }
    return builder.NewArbitraryProfileDef(kAreaProfile, NewPolyline(*builder.GetFile(), points));
}

// What a door and a window export differently.
struct DoorKind {
    using Filling = CXDoor;
    using Element = IFC_Door_Hnd;
    static constexpr const char* kDescriptor = "DOOR";
    static constexpr int kShapeFlag = 0;
    static constexpr int kBodyFlag = 1;
    static constexpr std::uint32_t kEntity = kIfcDoor;
    static std::int32_t Type() { return DoorTypeId(); }
    static const PsetTableRow* CommonTable() { return Pset_DoorDblSwing::Table(); }
    // Whether the import makes the host door of the property set's part (CreateHostDoor).
    static bool TakesPartFromSet(const CXDoor& door) {
        return door.libPartName.Length() > 0 && door.pset != nullptr;
    }
    // Whether the host door is written with the property set that a later import takes its
    // size from.
    static bool WritesSizeInSet(const CXDoor& door) { return door.pset != nullptr; }
    static void WriteTypeSet(const CXDoor& door, CXExportBuilder& builder,
                             xL<xPT>& typeDefinitions) {
        const double f = door.lengthFactor;
        WriteDoorTypePset(*builder.GetFile(), builder.OwnerHistory(), typeDefinitions,
                          kNoTypeDescriptor, door.frameWidth * f, door.frameDepth * f,
                          door.HingeAtStart != 0, door.SwingToInterior != 0, door.RefSide != 0);
    }
    static Element NewElement(CXExportBuilder& builder, const CXDoor& door,
                              const xL<xPT>& typeDefinitions, const xL<xOP>& occurrenceSets,
                              const xL<xP>& extendedSets, const IFC_LocalPlacement_Hnd& placement,
                              const IFC_ProductShape_Hnd& shape) {
        return NewDoor(*builder.GetFile(), Text(door.fillingGlobalId), builder.OwnerHistory(),
                       typeDefinitions, occurrenceSets, extendedSets, placement, shape,
                       IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), IFC_MaterialSelect(),
                       door.typeCode);
    }
    static bool Body(const CXDoor& door, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                     const IFC_LocalPlacement_Hnd& placement,
                     const IFC_OpeningElement_Hnd& opening) {
        return ExportDoorBody(door, builder, shape, placement, opening);
    }
};

struct WindowKind {
    using Filling = CXWindow;
    using Element = IFC_Window_Hnd;
    static constexpr const char* kDescriptor = "WINDOW";
    static constexpr int kShapeFlag = 2;
    static constexpr int kBodyFlag = 3;
    static constexpr std::uint32_t kEntity = kIfcWindow;
    static std::int32_t Type() { return WindowTypeId(); }
    static const PsetTableRow* CommonTable() { return Pset_WindowAwning::Table(); }
    // Whether the import makes the host window of the property set's part (CreateHostWindow).
    static bool TakesPartFromSet(const CXWindow& window) {
        return window.libPartName.Length() > 0 && window.pset != nullptr &&
               !window.pset->ShapeFromIfcGeometry();
    }
    static bool WritesSizeInSet(const CXWindow& window) {
        return window.pset != nullptr && !window.pset->ShapeFromIfcGeometry();
    }
    static void WriteTypeSet(const CXWindow& window, CXExportBuilder& builder,
                             xL<xPT>& typeDefinitions) {
        const double f = window.lengthFactor;
        WriteWindowTypePset(*builder.GetFile(), builder.OwnerHistory(), typeDefinitions,
                            kNoTypeDescriptor, window.frameWidth * f, window.frameDepth * f,
                            window.SashWidth * f, window.SashDepth * f, kFixedOperatingType);
    }
    static Element NewElement(CXExportBuilder& builder, const CXWindow& window,
                              const xL<xPT>& typeDefinitions, const xL<xOP>& occurrenceSets,
                              const xL<xP>& extendedSets, const IFC_LocalPlacement_Hnd& placement,
                              const IFC_ProductShape_Hnd& shape) {
        return NewWindow(*builder.GetFile(), Text(window.fillingGlobalId), builder.OwnerHistory(),
                         typeDefinitions, occurrenceSets, extendedSets, placement, shape,
                         IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), IFC_MaterialSelect(),
                         window.typeCode);
    }
    static bool Body(const CXWindow& window, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                     const IFC_LocalPlacement_Hnd& placement,
                     const IFC_OpeningElement_Hnd& opening) {
        return ExportWindowBody(window, builder, shape, placement, opening);
    }
};

// The builder's two flags of a kind, restored when the export of one element ends.
class SavedFlags {
public:
    SavedFlags(CXExportBuilder& builder, int shape, int body)
        : builder_(builder),
          shape_(shape),
          body_(body),
          shapeValue_(builder.flags[shape]),
          bodyValue_(builder.flags[body]) {}
    ~SavedFlags() {
        builder_.flags[shape_] = shapeValue_;
        builder_.flags[body_] = bodyValue_;
    }
    SavedFlags(const SavedFlags&) = delete;
    SavedFlags& operator=(const SavedFlags&) = delete;

private:
    CXExportBuilder& builder_;
    int shape_;
    int body_;
    std::uint8_t shapeValue_;
    std::uint8_t bodyValue_;
};

// The property sets of the element: those of its property-set object or its type set.
template <class Kind>
void WriteFillingSets(typename Kind::Filling& filling, CXExportBuilder& builder,
                      xL<xPT>& typeDefinitions, xL<xOP>& occurrenceSets) {
    if (filling.pset != nullptr) {
        filling.pset->WriteToIfc(builder, typeDefinitions, occurrenceSets);
    } else {
        Kind::WriteTypeSet(filling, builder, typeDefinitions);
    }
}

// The leaf's placement in the opening: at the reveal from the start face, or, with the side
// flag, from the other face with its X axis turned back; on a curved wall shifted back by half
// the width along the opening's X axis. side is the side flag the placement is written with;
// otherFace measures the reveal from the face opposite the one the filling's side names, and
// keptOpening gives the frame in the frame of an opening kept from the file. margin is how far
// the hole the leaf is framed in reaches beyond the filling at either end (host units): a
// filling that takes a narrower size from its property set stands in the middle of a wider
// hole, and its leaf is framed at the hole's edge, where the file frames it.
// The leaf's frame in the host's opening (file units): its origin, X and Z axes.
struct LeafFrame {
    P3Vector origin;
    P3Vector xAxis = P3Vector::XAxis;
    P3Vector zAxis = P3Vector::ZAxis;
};

LeafFrame LeafFrameInOpening(const CXOpening& filling, std::uint8_t side, bool otherFace,
                             double margin) {
    const double f = filling.lengthFactor;
    const double reveal = otherFace ? std::max(0.0, filling.thicknessAtOpening - filling.reveal)
                                    : filling.reveal;
    LeafFrame frame;
    frame.origin.Set(-margin * f, reveal * f, 0.0);
    if (side != 0) {
        frame.origin.Set((filling.width + margin) * f, (filling.thicknessAtOpening - reveal) * f,
                         0.0);
        frame.xAxis.Set(-1.0, 0.0, 0.0);
    }
    if (std::fabs(filling.placement.arcAngle) > kTolerance) {
        frame.origin.x -= filling.width * f / 2.0;
    }
    return frame;
}

IFC_LocalPlacement_Hnd MakeFillingPlacement(const CXOpening& filling, CXExportBuilder& builder,
                                            const IFC_OpeningElement_Hnd& opening,
                                            std::uint8_t side, bool otherFace = false,
                                            bool keptOpening = false, double margin = 0.0) {
    const double f = filling.lengthFactor;
    const LeafFrame leaf = LeafFrameInOpening(filling, side, otherFace, margin);
    P3Vector origin = leaf.origin;
    P3Vector xAxis = leaf.xAxis;
    P3Vector zAxis = leaf.zAxis;
    if (keptOpening) {
        // An opening kept from the file has a frame of its own, which need not be the one the
        // host places its opening in: the leaf's frame in the host's opening, taken to the
        // storey through the host wall's frame, is given in the frame of the kept opening.
        const CXOpeningPlacement& at = filling.placement;
        const LocalPlace wallPlace(builder.wallOrigin, builder.wallAxis, builder.wallReference);
        const LocalPlace openingPlace(at.position * f, at.direction, at.xAxis);
        const LocalTran wall(&wallPlace);
        const LocalTran host(&openingPlace);
        LocalTran kept = PlacementToLocalTran(opening.GetLocalPlacement());
        const P3Vector lowered =
            kept.Origin() - P3Vector(0.0, 0.0, builder.storeyLevel * filling.lengthFactor);
        kept = LocalTran(kept.XRow(), kept.YRow(), kept.ZRow(), lowered);
        P3Vector keptOrigin;
        P3Vector keptX;
        P3Vector keptZ;
        if (kept.IsValid() &&
            kept.InverseTransformPoint(wall.TransformPoint(host.TransformPoint(origin)),
                                       &keptOrigin) &&
            kept.InverseTransformDirection(wall.TransformDirection(host.TransformDirection(xAxis)),
                                           &keptX) &&
            kept.InverseTransformDirection(wall.TransformDirection(host.TransformDirection(zAxis)),
                                           &keptZ)) {
            origin = keptOrigin;
            xAxis = keptX;
            zAxis = keptZ;
        }
    }
    const IFC_Axis2Placement3D_Hnd frame =
        builder.NewAxis2Placement3DFromVectors(origin, zAxis, xAxis);
    return builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(opening),
                                     IFC_Axis2Placement(frame));
}

// The library part the door or window is written as: the general and unknown parts count as
// the simple one, since a general set is not read back, and so does a window whose set takes
// its shape from the IFC geometry, which the import makes a simple window.
std::uint32_t ComparablePartCode(const CXFilling& filling) {
    constexpr std::int32_t kWindowKind = 3;
    if (filling.GetKind() == kWindowKind && filling.pset != nullptr &&
        filling.pset->ShapeFromIfcGeometry()) {
        return kSimpleWindowCode;
    }
    std::uint32_t code = filling.pset != nullptr
                             ? static_cast<std::uint32_t>(filling.pset->LibPartCode)
                             : filling.libPartCode;
    if (code == static_cast<std::uint32_t>(kGeneralDoorCode) || code == kNoDoorPartCode) {
        code = kSimpleDoorCode;
    }
    if (code == static_cast<std::uint32_t>(kGeneralWindowCode) || code == kNoWindowPartCode) {
        code = kSimpleWindowCode;
    }
    return code;
}

bool Differs(double a, double b) { return std::fabs(a - b) > kTolerance; }

// The read-back element's size, left edge, reveal and side as the import gives them to the host
// element: a host element that takes its part from the property set takes the set's nominal
// width and height over the opening's, about the middle of the opening; one whose part is made
// from its B-rep body, outside the leaf's plane, holds its leaf in that part, without reveal or
// side.
template <class Kind>
void TakeHostSizes(typename Kind::Filling& readBack) {
    const bool bySet = Kind::TakesPartFromSet(readBack);
    if (readBack.TakesBrepWallHolePart(bySet) && !readBack.BrepPartInLeafPlane()) {
        readBack.reveal = 0.0;
        readBack.sideFlag = 0;
    }
    if (!bySet) return;
    double value = 0.0;
    if (readBack.pset->LibPartLength("A", &value)) {
        readBack.position.x += (readBack.width - value) / 2.0;
        readBack.width = value;
    }
    if (readBack.pset->LibPartLength("B", &value)) readBack.height = value;
}

// Whether two frames agree: origins within 1e-9 host units (lengths in file units times
// lengthFactor), axes within 1e-9.
bool SameFrame(const LocalTran& a, const LocalTran& b, double lengthFactor) {
    constexpr double kFrameTolerance = 1e-9;
    const P3Vector pairs[4][2] = {
        {a.XRow(), b.XRow()},
        {a.YRow(), b.YRow()},
        {a.ZRow(), b.ZRow()},
        {a.Origin() * (1.0 / lengthFactor), b.Origin() * (1.0 / lengthFactor)}};
    for (const auto& pair : pairs) {
        if ((pair[0] - pair[1]).Length() > kFrameTolerance) return false;
    }
    return true;
}

// While it lives, the IfcWall holds the placement the file gave it, when the export gave it
// another: what is placed relative to the wall is read where the file put it.
class FilePlacementScope {
public:
    FilePlacementScope(const IFC_Wall_Hnd& wall, const IFC_LocalPlacement_Hnd& filePlacement)
        : wall_(wall), written_(wall.GetLocalPlacement()), swapped_(filePlacement.IsSet()) {
        if (swapped_) wall_.SetLocalPlacement(filePlacement);
    }
    ~FilePlacementScope() { Restore(); }
    FilePlacementScope(const FilePlacementScope&) = delete;
    FilePlacementScope& operator=(const FilePlacementScope&) = delete;
    // The placement the export wrote for the IfcWall.
    const IFC_LocalPlacement_Hnd& Written() const { return written_; }
    // The IfcWall holds the placement the export wrote again.
    void Restore() {
        if (swapped_) wall_.SetLocalPlacement(written_);
        swapped_ = false;
    }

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

// The outer face of a curved wall as the file has it, which a read-back measures from.
void TakeFileFaces(const OpeningWallLine& line, double lengthFactor, FileOpeningFrames* frames) {
    if (CurvedOuterFaceRadius(line, lengthFactor, &frames->outerRadius)) {
        frames->outerRadius /= lengthFactor;
        frames->radius = line.radius / lengthFactor;
        frames->thickness = line.bodyThickness > 0.0 ? line.bodyThickness : line.thickness;
    }
}

// The thickness a curved wall's openings are read back with: the file's, whose faces the
// import measures from; a straight wall's are read with the host's.
double ReadBackThickness(const OpeningWallLine& line, double hostThickness) {
    const bool curved = std::fabs(line.radius) >= kTolerance;
    return curved && line.facesKnown && line.bodyThickness > 0.0 ? line.bodyThickness
                                                                  : hostThickness;
}

// Whether the read-back leaf of a curved wall stands within the file's wall, where its reveal
// tells how far it lies from the face; a leaf out of the wall is read at the nearer face.
bool LeafWithinCurvedWall(const CXOpening& readBack, const FileOpeningFrames& frames) {
    return frames.outerRadius > 0.0 && readBack.reveal > kTolerance &&
           readBack.reveal < frames.thickness - kTolerance;
}

// How far the opening of a curved wall moves outward along the radius (host units) so that its
// leaf stands at the host's reveal from the host's face, the outer one or for a turned leaf the
// inner one, where the read-back has it at its reveal from the file's face (an empty hole keeps
// the outer face it is cut from). 0 for a straight wall, one whose faces the file does not give,
// or a leaf read at a face, which may stand beyond it: how far is not known.
double CurvedFaceShift(const CXOpening& filling, const CXOpening& readBack,
                       const FileOpeningFrames& frames) {
    double hostInner = 0.0, hostOuter = 0.0, hostReference = 0.0;
    if (frames.outerRadius <= 0.0 || std::fabs(frames.radius) <= kTolerance ||
        !filling.placement.FaceRadii(&hostInner, &hostOuter, &hostReference)) {
        return 0.0;
    }
    if (filling.emptyHole != 0) return hostOuter - frames.outerRadius;
    if (!LeafWithinCurvedWall(readBack, frames)) return 0.0;
    const double deeper = filling.reveal - readBack.reveal;
    if (filling.sideFlag != 0) {
        return hostInner - (frames.outerRadius - frames.thickness) + deeper;
    }
    return hostOuter - frames.outerRadius - deeper;
}

// Whether the placement is placed relative to the given placement itself.
bool PlacedIn(const IFC_LocalPlacement_Hnd& placement, const IFC_LocalPlacement_Hnd& parent) {
    return parent.IsSet() && placement.IsLive() &&
           placement.GetPlacementRelTo().Reference().Instance() == parent.Instance();
}

// The opening's frame with the wall placed as the file has it (the scope holding that placement
// while the frame is read), and whether the wall's placement written carries the opening away,
// or leaves it behind, placed in the wall's former placement itself, where that stands
// elsewhere. leaf is the placement of what fills the opening; unset for an empty hole.
FileOpeningFrames ReadFileOpeningFrames(FilePlacementScope& filePlaced,
                                        const IFC_OpeningElement_Hnd& opening,
                                        const IFC_LocalPlacement_Hnd& leaf,
                                        const IFC_LocalPlacement_Hnd& filePlacement,
                                        double lengthFactor) {
    FileOpeningFrames frames;
    frames.opening = PlacementToLocalTran(opening.GetLocalPlacement());
    frames.leafPlacement = leaf;
    if (!leaf.IsSet()) {
        frames.leaf = FileOpeningFrames::Leaf::None;
    } else if (leaf.IsLive()) {
        const IFC_Instance* parent = leaf.GetPlacementRelTo().Reference().Instance();
        if (parent == opening.Instance()) frames.leaf = FileOpeningFrames::Leaf::InOpening;
        if (parent != nullptr && parent == opening.GetLocalPlacement().Instance()) {
            frames.leaf = FileOpeningFrames::Leaf::InOpeningPlacement;
        }
    }
    if (leaf.IsLive()) frames.leafFrame = PlacementToLocalTran(leaf);
    filePlaced.Restore();
    frames.openingNow = PlacementToLocalTran(opening.GetLocalPlacement());
    if (leaf.IsLive()) frames.leafNow = PlacementToLocalTran(leaf);
    frames.displaced =
        !SameFrame(frames.opening, frames.openingNow, lengthFactor) ||
        (leaf.IsLive() && !SameFrame(frames.leafFrame, frames.leafNow, lengthFactor));
    if (!frames.displaced &&
        (PlacedIn(opening.GetLocalPlacement(), filePlacement) || PlacedIn(leaf, filePlacement))) {
        frames.displaced = !SameFrame(PlacementToLocalTran(filePlacement),
                                      PlacementToLocalTran(filePlaced.Written()), lengthFactor);
    }
    return frames;
}

// The wall's line as the file has it, with the host's faces: the export writes the wall's body
// as the host has it, and a door, window or hole is read back between the faces it will stand
// in. A straight wall the file made thicker or thinner has its body, and the start of its line
// with it, shifted across: that line is moved across onto the host wall's start, so that an
// unchanged leaf is not measured from a face the written wall no longer has. A wall whose
// placement the export replaced, or whose line runs elsewhere, keeps the file's line.
OpeningWallLine HostFacedLine(const CXOpening& filling, const CXExportBuilder& builder,
                              const OpeningWallLine& wallLine) {
    OpeningWallLine line = wallLine;
    line.thickness = filling.wallThickness;
    const CXOpeningPlacement& host = filling.placement;
    if (!line.facesKnown || std::fabs(host.arcAngle) >= kTolerance ||
        line.filePlacement.IsSet()) {
        return line;
    }
    const double f = filling.lengthFactor;
    line.firstFace = -(host.referenceOffset + host.thickness);
    P3Vector hostDirection(builder.wallReference.x, builder.wallReference.y, 0.0);
    if (hostDirection.Length() < kTolerance) return line;
    hostDirection = hostDirection.Normalized();
    const P3Vector fileDirection(line.direction.x, line.direction.y, 0.0);
    if (Cross(hostDirection, fileDirection).Length() > kTolerance ||
        Dot(hostDirection, fileDirection) <= 0.0) {
        return line;
    }
    const P3Vector apart(builder.wallOrigin.x - line.start.x, builder.wallOrigin.y - line.start.y,
                         0.0);
    if (std::fabs(Dot(apart, fileDirection)) > kTolerance * f) return line;
    line.start.x += apart.x;
    line.start.y += apart.y;
    return line;
}

// The opening's IfcLocalPlacement relative to the product from its origin (file units), Z and X
// axes in the host wall's frame, as MakeOpeningPlacement writes it.
IFC_LocalPlacement_Hnd PlacementInHostWallFrame(CXExportBuilder& builder,
                                                const IFC_Product_Hnd& relativeTo,
                                                bool keptPlacement, double lengthFactor,
                                                P3Vector position, P3Vector direction,
                                                P3Vector xAxis);

// The origin (file units), Z and X axes in the host wall's frame taken into the frame of the
// product's placement, as PlacementInHostWallFrame writes them.
void IntoWallPlacement(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                       bool keptPlacement, double lengthFactor, P3Vector* position,
                       P3Vector* direction, P3Vector* xAxis);

// The world frame (file units) of a frame given in the host wall's frame, placed in the
// product's placement as PlacementInHostWallFrame places it.
LocalTran WorldOfHostWallFrame(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                               bool keptPlacement, double lengthFactor, P3Vector position,
                               P3Vector direction, P3Vector xAxis) {
    IntoWallPlacement(builder, relativeTo, keptPlacement, lengthFactor, &position, &direction,
                      &xAxis);
    const LocalPlace place(position, direction, xAxis);
    return PlacementToLocalTran(relativeTo.GetLocalPlacement()).Combined(&place);
}

// A frame the file gives in the world (file units), read in the frame of the wall's line as the
// file has it and shifted: its origin (file units), Z and X axes in the host wall's frame. False
// when the line's frame cannot be inverted.
bool CarriedFrame(const LocalTran& fileFrame, const CXOpeningPlacement& fileLine,
                  const P3Vector& shift, P3Vector* origin, P3Vector* zAxis, P3Vector* xAxis) {
    const LocalPlace linePlace(fileLine.wallStart, P3Vector::ZAxis, fileLine.wallDirection);
    LocalTran line(&linePlace);
    if (!line.InverseTransformPoint(fileFrame.Origin(), origin) ||
        !line.InverseTransformDirection(fileFrame.TransformDirection(P3Vector::ZAxis), zAxis) ||
        !line.InverseTransformDirection(fileFrame.TransformDirection(P3Vector::XAxis), xAxis)) {
        return false;
    }
    *origin = *origin + shift;
    return true;
}

// Moves the opening the file holds, shape and all, to where the host has it: its frame as the
// file has it, read in the frame of the wall's line as the file has it and shifted along the
// wall and up by what the host's left and lower edges differ from the read-back ones, is placed
// in the host wall's frame. Its shape, which may begin before or inside the wall and run beyond
// it, is kept, and so is the leaf's frame in it: a leaf placed relative to the opening keeps its
// placement, one placed relative to the opening's former placement gets the same relative
// placement in the opening, any other is carried as the opening is and placed in the wall.
// False, nothing written, when the opening moved along a curved wall or a frame cannot be
// carried.
bool CarryOpening(const CXOpening& filling, CXExportBuilder& builder,
                  const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                  const IFC_Product_Hnd& element, const CXOpening& readBack,
                  const FileOpeningFrames& frames, bool keptPlacement) {
    using Leaf = FileOpeningFrames::Leaf;
    if (!frames.opening.IsValid()) return false;
    if (frames.leaf == Leaf::Elsewhere && !frames.leafFrame.IsValid()) return false;
    const double f = filling.lengthFactor;
    const double along = filling.position.x - readBack.position.x;
    P3Vector shift(0.0, 0.0, (filling.position.z - readBack.position.z) * f);
    if (std::fabs(filling.placement.arcAngle) >= kTolerance) {
        // Along a curved wall an opening does not slide: it is written anew. Across it, the
        // face its leaf's reveal counts from, the outer one or for a turned leaf the inner one,
        // moves along the radius through the opening's middle to where the host has that face.
        if (Differs(along, 0.0)) return false;
        const double outward = CurvedFaceShift(filling, readBack, frames);
        if (outward != 0.0) {
            const double angle =
                (readBack.position.x + readBack.width / 2.0) / std::fabs(frames.radius);
            const double turn = frames.radius > 0.0 ? 1.0 : -1.0;
            shift.x = outward * f * std::sin(angle);
            shift.y = -outward * f * turn * std::cos(angle);
        }
    } else {
        // Across a straight wall the two lines may lie apart: the face the opening enters,
        // which the read-back gives on the file's line, is where the host has that face.
        const CXOpeningPlacement& host = filling.placement;
        const bool fromSecondFace = readBack.placement.direction.y < 0.0;
        // An empty hole keeps the face the host cuts it from.
        if (filling.emptyHole != 0 && (host.segmentAxis.y < 0.0) != fromSecondFace) return false;
        const double firstFace = -(host.referenceOffset + host.thickness);
        const double across =
            firstFace + (fromSecondFace ? host.thickness : 0.0) - readBack.position.y;
        shift.x = along * f;
        shift.y = across * f;
    }
    P3Vector origin, zAxis, xAxis, leafOrigin, leafZ, leafX;
    if (!CarriedFrame(frames.opening, readBack.placement, shift, &origin, &zAxis, &xAxis)) {
        return false;
    }
    if (frames.leaf == Leaf::Elsewhere &&
        !CarriedFrame(frames.leafFrame, readBack.placement, shift, &leafOrigin, &leafZ, &leafX)) {
        return false;
    }
    // Where the opening and a leaf carried with it already stand, nothing is written.
    const bool openingStays = SameFrame(
        WorldOfHostWallFrame(builder, relativeTo, keptPlacement, f, origin, zAxis, xAxis),
        frames.openingNow, f);
    const bool leafStays =
        frames.leaf != Leaf::Elsewhere ||
        SameFrame(WorldOfHostWallFrame(builder, relativeTo, keptPlacement, f, leafOrigin, leafZ,
                                       leafX),
                  frames.leafNow, f);
    if (openingStays && leafStays) return true;
    opening.SetLocalPlacement(
        PlacementInHostWallFrame(builder, relativeTo, keptPlacement, f, origin, zAxis, xAxis));
    if (frames.leaf == Leaf::InOpeningPlacement) {
        element.SetLocalPlacement(
            builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(opening),
                                      frames.leafPlacement.GetRelativePlacement()));
    } else if (frames.leaf == Leaf::Elsewhere) {
        element.SetLocalPlacement(PlacementInHostWallFrame(builder, relativeTo, keptPlacement, f,
                                                           leafOrigin, leafZ, leafX));
    }
    return true;
}

template <class Kind>
typename Kind::Filling ReadBack(const typename Kind::Filling& filling,
                                const IFC_OpeningElement_Hnd& opening,
                                const typename Kind::Element& element,
                                const OpeningWallLine& line);

// The frame (origin, Z and X axes) placed relative to the product: given in the world (file
// units), it is written in the frame of the product's placement.
IFC_LocalPlacement_Hnd PlacementOfWorldFrame(CXExportBuilder& builder,
                                             const IFC_Product_Hnd& relativeTo,
                                             const LocalTran& world) {
    LocalTran parent = PlacementToLocalTran(relativeTo.GetLocalPlacement());
    P3Vector origin = world.Origin();
    P3Vector zAxis = world.TransformDirection(P3Vector::ZAxis);
    P3Vector xAxis = world.TransformDirection(P3Vector::XAxis);
    if (!parent.IsValid() || !parent.InverseTransformPoint(world.Origin(), &origin) ||
        !parent.InverseTransformDirection(world.TransformDirection(P3Vector::ZAxis), &zAxis) ||
        !parent.InverseTransformDirection(world.TransformDirection(P3Vector::XAxis), &xAxis)) {
        return IFC_LocalPlacement_Hnd();
    }
    return builder.NewLocalPlacement(
        IFC_ObjectWithPlacementSelect(relativeTo),
        IFC_Axis2Placement(builder.NewAxis2Placement3DFromVectors(origin, zAxis, xAxis)));
}

// The wall's line carried from the placement the file gave the IfcWall to the one the export
// wrote in its place, where the next import reads the wall; the line itself when the export
// kept the file's placement or a placement cannot be inverted.
OpeningWallLine WrittenLine(const OpeningWallLine& line, const IFC_Product_Hnd& wall) {
    if (!line.filePlacement.IsSet()) return line;
    LocalTran file = PlacementToLocalTran(line.filePlacement);
    const LocalTran written = PlacementToLocalTran(wall.GetLocalPlacement());
    P3Vector start, direction;
    if (!file.IsValid() || !written.IsValid() || !file.InverseTransformPoint(line.start, &start) ||
        !file.InverseTransformDirection(line.direction, &direction)) {
        return line;
    }
    OpeningWallLine carried = line;
    carried.start = written.TransformPoint(start);
    carried.direction = written.TransformDirection(direction);
    carried.filePlacement = IFC_LocalPlacement_Hnd();
    return carried;
}

// Moves the opening the file holds in a curved wall, shape and all, together with its leaf:
// along an arc an opening does not slide by a shift in the wall's frame, but the leaf, which the
// host frames in its opening as the file does, gives the motion from where the file has the
// leaf to where the host has it. The opening and the leaf take that motion; a leaf placed
// relative to the opening keeps its placement, one placed relative to the opening's former
// placement gets the same relative placement in the opening. Kept only when the element read
// back from the moved opening is the host's element (place, size, reveal and side): false
// otherwise, nothing changed. line is the line of the wall as written, which the import reads
// the opening on.
template <class Kind>
bool CarryWithLeaf(const typename Kind::Filling& filling, CXExportBuilder& builder,
                   const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                   const typename Kind::Element& element, const typename Kind::Filling& readBack,
                   const FileOpeningFrames& frames, bool keptPlacement,
                   const OpeningWallLine& line) {
    using Leaf = FileOpeningFrames::Leaf;
    if (frames.leaf == Leaf::None || !frames.opening.IsValid() || !frames.leafFrame.IsValid()) {
        return false;
    }
    const double f = filling.lengthFactor;
    const bool outward = readBack.pset != nullptr && readBack.pset->OpensOutward();
    const std::uint8_t side = filling.sideFlag != 0 ? 1 : 0;
    // A filling its set makes narrower than its hole stands in the hole's middle, its leaf
    // framed at the hole's edge, where the file frames it.
    const double margin = Kind::TakesPartFromSet(readBack)
                              ? std::max(0.0, (readBack.placement.width - filling.width) / 2.0)
                              : 0.0;
    const LeafFrame inOpening = LeafFrameInOpening(
        filling, static_cast<std::uint8_t>(outward ? 1 - side : side), outward, margin);
    const CXOpeningPlacement& at = filling.placement;
    const LocalTran hostOpening = WorldOfHostWallFrame(builder, relativeTo, keptPlacement, f,
                                                       at.position * f, at.direction, at.xAxis);
    const LocalPlace leafPlace(inOpening.origin, inOpening.zAxis, inOpening.xAxis);
    const LocalTran hostLeaf = hostOpening.Combined(&leafPlace);
    // The motion turns the leaf at most by the arc's angle over the slide: a leaf the host
    // frames turned otherwise (from its other end, or upside down) than the file does gives no
    // motion of the opening.
    P3Vector centre;
    if (!at.ArcCentre(&centre)) return false;
    const double rho = (centre - at.arcStart).Length();
    if (rho < kTolerance) return false;
    const P3Vector fileX = frames.leafFrame.TransformDirection(P3Vector::XAxis);
    const P3Vector hostX = hostLeaf.TransformDirection(P3Vector::XAxis);
    const P3Vector fileZ = frames.leafFrame.TransformDirection(P3Vector::ZAxis);
    const P3Vector hostZ = hostLeaf.TransformDirection(P3Vector::ZAxis);
    const double turn = std::atan2(Cross(fileX, hostX).Length(), Dot(fileX, hostX));
    const double slide = std::fabs(filling.position.x - readBack.position.x);
    if ((fileZ - hostZ).Length() > kTolerance || turn > slide / rho + 1e-3) return false;
    // The opening's frame in the file's leaf frame, placed at the host's leaf.
    LocalTran fileLeaf = frames.leafFrame;
    P3Vector origin, zAxis, xAxis;
    if (!fileLeaf.InverseTransformPoint(frames.opening.Origin(), &origin) ||
        !fileLeaf.InverseTransformDirection(frames.opening.TransformDirection(P3Vector::ZAxis),
                                            &zAxis) ||
        !fileLeaf.InverseTransformDirection(frames.opening.TransformDirection(P3Vector::XAxis),
                                            &xAxis)) {
        return false;
    }
    const LocalPlace openingInLeaf(origin, zAxis, xAxis);
    const LocalTran moved = hostLeaf.Combined(&openingInLeaf);
    const IFC_LocalPlacement_Hnd openingPlacement =
        PlacementOfWorldFrame(builder, relativeTo, moved);
    if (!openingPlacement.IsSet()) return false;
    const IFC_LocalPlacement_Hnd formerOpening = opening.GetLocalPlacement();
    const IFC_LocalPlacement_Hnd formerLeaf = element.GetLocalPlacement();
    opening.SetLocalPlacement(openingPlacement);
    IFC_LocalPlacement_Hnd leafPlacement;
    if (frames.leaf == Leaf::InOpeningPlacement) {
        leafPlacement = builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(opening),
                                                  frames.leafPlacement.GetRelativePlacement());
    } else if (frames.leaf == Leaf::Elsewhere) {
        leafPlacement = PlacementOfWorldFrame(builder, relativeTo, hostLeaf);
    }
    if (leafPlacement.IsSet()) element.SetLocalPlacement(leafPlacement);
    const typename Kind::Filling carried = ReadBack<Kind>(filling, opening, element, line);
    const bool same = !Differs(filling.position.x, carried.position.x) &&
                      !Differs(filling.position.z, carried.position.z) &&
                      !Differs(filling.width, carried.width) &&
                      !Differs(filling.height, carried.height) &&
                      !Differs(filling.reveal, carried.reveal) &&
                      filling.sideFlag == carried.sideFlag;
    if (same && (leafPlacement.IsSet() || frames.leaf == Leaf::InOpening)) return true;
    opening.SetLocalPlacement(formerOpening);
    element.SetLocalPlacement(formerLeaf);
    IFC_Hnd(openingPlacement.Instance()).MarkDeleted();
    if (leafPlacement.IsSet()) IFC_Hnd(leafPlacement.Instance()).MarkDeleted();
    return false;
}

template <class Kind>
void UpdateExisting(typename Kind::Filling& filling, CXExportBuilder& builder,
                    const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                    const typename Kind::Element& element, const typename Kind::Filling& readBack,
                    bool keptPlacement, const FileOpeningFrames& frames,
                    const OpeningWallLine* line = nullptr) {
    const double f = filling.lengthFactor;
    const bool resized =
        Differs(filling.width, readBack.width) || Differs(filling.height, readBack.height);
    if (resized) {
        SetCommonPropertyValue(builder, Kind::CommonTable(), element, "NominalHeight",
                               filling.height * f);
        SetCommonPropertyValue(builder, Kind::CommonTable(), element, "NominalWidth",
                               filling.width * f);
    }
    const bool turnedOrOtherPart = filling.sideFlag != readBack.sideFlag ||
                                   ComparablePartCode(filling) != ComparablePartCode(readBack);
    const bool leafChanged = turnedOrOtherPart || Differs(filling.reveal, readBack.reveal);
    // Across a curved wall the read-back holds no offset (its position is on the arc), while
    // the placement's holds the opening's point in the wall's frame: only a straight wall's
    // offsets compare. The host cuts from the first face; an opening cut from the second face
    // back across the wall lies in the same place.
    const bool straight = std::fabs(filling.placement.arcAngle) < kTolerance;
    const double firstFace = filling.placement.position.y;
    const bool faced = !Differs(firstFace, readBack.position.y) ||
                       (!Differs(firstFace + filling.placement.thickness, readBack.position.y) &&
                        readBack.placement.direction.y < 0.0);
    const bool moved = Differs(filling.position.x, readBack.position.x) ||
                       Differs(filling.position.z, readBack.position.z) || (straight && !faced);
    // A curved wall the file has thicker or thinner moves the face the leaf's reveal counts
    // from: the opening, whose leaf the read-back measures from the file's face, is carried
    // across so that its leaf stands at the host's reveal from the host's face. A leaf within
    // the wall only deeper or shallower in it is carried across the same way.
    const bool faceMoved = !straight && Differs(CurvedFaceShift(filling, readBack, frames), 0.0);
    const bool acrossOnly = !straight && !turnedOrOtherPart &&
                            (!Differs(filling.reveal, readBack.reveal) ||
                             LeafWithinCurvedWall(readBack, frames));
    if (!resized && !moved && !leafChanged && !frames.displaced && !faceMoved) return;
    // Only moved, the opening the file holds is carried to the host's place with its leaf.
    if (!resized && (!leafChanged || acrossOnly) &&
        CarryOpening(filling, builder, relativeTo, opening, IFC_Product_Hnd(element.Instance()),
                     readBack, frames, keptPlacement)) {
        return;
    }
    // Along a curved wall, the opening is carried with its leaf to where the host has the leaf,
    // at the host's reveal: an opening the other file moved along a chord, whose leaf stands
    // deeper in the wall or out of it, comes back to the arc with it.
    if (!resized && !turnedOrOtherPart && !straight && line != nullptr &&
        CarryWithLeaf<Kind>(filling, builder, relativeTo, opening, element, readBack, frames,
                            keptPlacement, WrittenLine(*line, relativeTo))) {
        return;
    }
    // The kept shape may hold part of the opening's place in its own solid, and the leaf is
    // placed in the opening: the opening's placement and shape and the leaf's placement are
    // written anew together, in the frame of the host's opening.
    opening.SetGenericType(kOpeningType);
    opening.SetLocalPlacement(MakeOpeningPlacement(filling, builder, relativeTo, keptPlacement));
    opening.SetProductShape(
        WriteOpeningShape(filling.placement, builder, f, Kind::kDescriptor, filling.outline));
    if (!leafChanged) {
        // The kept property sets still turn the side of a leaf that opens outward over, and with
        // it the face the reveal is measured from: the leaf is written from the other face, with
        // its side turned back, so that it is read where the host holds it.
        const bool outward = readBack.pset != nullptr && readBack.pset->OpensOutward();
        const std::uint8_t side = filling.sideFlag != 0 ? 1 : 0;
        element.SetLocalPlacement(MakeFillingPlacement(
            filling, builder, opening, static_cast<std::uint8_t>(outward ? 1 - side : side),
            outward));
        return;
    }
    element.SetLocalPlacement(MakeFillingPlacement(filling, builder, opening, filling.sideFlag));
    xL<xPT> typeDefinitions = EmptyList<xPT>();
    xL<xOP> occurrenceSets = EmptyList<xOP>();
    WriteFillingSets<Kind>(filling, builder, typeDefinitions, occurrenceSets);
    element.SetTypeDefinitions(typeDefinitions);
    element.SetOccurrenceProperties(occurrenceSets);
}

// The element as the import reads it from its opening. Nothing changes while it is read, so the
// chains of the opening's and the element's placements, each walked twice, are resolved once.
template <class Kind>
typename Kind::Filling ReadBack(const typename Kind::Filling& filling,
                                const IFC_OpeningElement_Hnd& opening,
                                const typename Kind::Element& element,
                                const OpeningWallLine& line) {
    const PlacementChainMemo memo;
    typename Kind::Filling readBack(opening, element, element.GetLocalPlacement(), line, 0.0, 0.0,
                                    filling.lengthFactor, filling.angleFactor);
    TakeHostSizes<Kind>(readBack);
    return readBack;
}

// An imported element that still fills an opening is brought up to date; true when it was
// imported (nothing more is written for it then).
template <class Kind>
bool ExportImported(typename Kind::Filling& filling, CXExportBuilder& builder,
                    const IFC_Wall_Hnd& wall, const OpeningWallLine& wallLine) {
    if (!IsKind(filling.registeredHandle, Kind::kEntity)) return false;
    const typename Kind::Element element(filling.registeredHandle.Instance());
    IFC_RelFillsElement_Hnd fills;
    for (IFC_ISet<IFC_RelFillsElement_Hnd> it(element.GetFillsVoids()); it.HasCurrent();
         it.Next()) {
        it.Current(fills);
        break;
    }
    if (!fills.IsLive()) return true;
    const IFC_OpeningElement_Hnd opening = fills.GetRelatingOpeningElement();
    if (!opening.IsLive()) return true;
    OpeningWallLine line = HostFacedLine(filling, builder, wallLine);
    line.thickness = ReadBackThickness(wallLine, filling.wallThickness);
    // Read back with the wall where the file has it, as the import read them.
    FilePlacementScope filePlaced(wall, wallLine.filePlacement);
    const typename Kind::Filling readBack = ReadBack<Kind>(filling, opening, element, line);
    FileOpeningFrames frames =
        ReadFileOpeningFrames(filePlaced, opening, element.GetLocalPlacement(),
                              wallLine.filePlacement, filling.lengthFactor);
    TakeFileFaces(line, filling.lengthFactor, &frames);
    UpdateExisting<Kind>(filling, builder, IFC_Product_Hnd(wall.Instance()), opening, element,
                         readBack, wallLine.keptPlacement, frames, &line);
    return true;
}

// Whether the opening element read back (measured on the wall's line as the import measures
// it) still has the size and place of the host's opening: width, height, left and lower edge,
// and for an empty hole in a straight wall the face it is cut from.
bool SameOpening(const CXOpening& filling, const CXOpening& readBack) {
    const bool faced = filling.emptyHole != 0 && std::fabs(filling.placement.arcAngle) < kTolerance;
    return !Differs(filling.width, readBack.width) && !Differs(filling.height, readBack.height) &&
           !Differs(filling.position.x, readBack.position.x) &&
           !Differs(filling.position.z, readBack.position.z) &&
           (!faced || !Differs(filling.placement.position.y, readBack.position.y));
}

// Whether the opening element an empty hole of the host has, read with its wall placed where
// the file has it, is the host's hole moved at most: then it is carried to the host's place
// with its own shape (CarryOpening). *changed tells whether it differs from the host's hole
// there, or the wall's new placement carries it away.
bool CarryEmptyHole(const CXOpening& hole, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                    const IFC_OpeningElement_Hnd& opening, const OpeningWallLine& wallLine,
                    bool* changed) {
    OpeningWallLine line = HostFacedLine(hole, builder, wallLine);
    line.thickness = ReadBackThickness(wallLine, hole.wallThickness);
    FilePlacementScope filePlaced(wall, wallLine.filePlacement);
    const CXOpening readBack(opening, IFC_LocalPlacement_Hnd(), line, 0.0, 0.0, hole.lengthFactor,
                             hole.angleFactor);
    FileOpeningFrames frames =
        ReadFileOpeningFrames(filePlaced, opening, IFC_LocalPlacement_Hnd(),
                              wallLine.filePlacement, hole.lengthFactor);
    TakeFileFaces(line, hole.lengthFactor, &frames);
    *changed = !SameOpening(hole, readBack) || frames.displaced;
    if (!*changed || hole.emptyHole == 0 || !opening.GetProductShape().IsLive()) return false;
    if (Differs(hole.width, readBack.width) || Differs(hole.height, readBack.height)) return false;
    return CarryOpening(hole, builder, IFC_Product_Hnd(wall.Instance()), opening, IFC_Product_Hnd(),
                        readBack, frames, wallLine.keptPlacement);
}

// Where the opening a door or window the file lost left, which the filling takes, goes when the
// wall's new placement carries it away or leaves it behind in the wall's former placement.
enum class SpareMove { Stays, Carried, CutAnew };

// Brings the opening a door or window the file lost left, which the filling takes, to where the
// wall as written has it, with its own shape (CarryOpening), as a hole as wide as the taken one;
// what fills it is left where it is. CutAnew, nothing changed, when it cannot be carried and is
// to be placed and shaped as the host cuts it.
SpareMove MoveSpareWithWall(const CXOpening& filling, double holeWidth, CXExportBuilder& builder,
                            const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                            const OpeningWallLine& wallLine) {
    if (!wallLine.filePlacement.IsSet()) return SpareMove::Stays;
    OpeningWallLine line = HostFacedLine(filling, builder, wallLine);
    line.thickness = ReadBackThickness(wallLine, filling.wallThickness);
    FilePlacementScope filePlaced(wall, wallLine.filePlacement);
    const CXOpening readBack(opening, IFC_LocalPlacement_Hnd(), line, 0.0, 0.0,
                             filling.lengthFactor, filling.angleFactor);
    FileOpeningFrames frames =
        ReadFileOpeningFrames(filePlaced, opening, IFC_LocalPlacement_Hnd(),
                              wallLine.filePlacement, filling.lengthFactor);
    TakeFileFaces(line, filling.lengthFactor, &frames);
    if (!frames.displaced) return SpareMove::Stays;
    CXOpening hole(filling);
    hole.position.x -= std::max(0.0, (holeWidth - filling.width) / 2.0);
    hole.width = holeWidth;
    return CarryOpening(hole, builder, IFC_Product_Hnd(wall.Instance()), opening,
                        IFC_Product_Hnd(), readBack, frames, wallLine.keptPlacement)
               ? SpareMove::Carried
               : SpareMove::CutAnew;
}

// Frames the leaf of a door or window the file lost in the opening it left, which the export
// keeps: on the axis of the opening's extrusion, at its start or, turned back, at its far end,
// and moved through the wall until the import reads the host's reveal and side from it: where a
// file commonly frames its leaf, rather than in the frame of an opening the host cuts, so that
// the kept opening need not be cut anew. True when one such frame reads back as the host's
// element (place, reveal and side); false, the leaf's placement as it was, otherwise.
template <class Kind>
bool FrameInKeptOpening(const typename Kind::Filling& filling, CXExportBuilder& builder,
                        const IFC_OpeningElement_Hnd& opening,
                        const typename Kind::Element& element, const OpeningWallLine& line) {
    const double f = filling.lengthFactor;
    const IFC_LocalPlacement_Hnd former = element.GetLocalPlacement();
    const typename Kind::Filling first = ReadBack<Kind>(filling, opening, element, line);
    const CXOpeningPlacement& kept = first.placement;
    const P3Vector through = kept.segmentAxis.Normalized();
    const P3Vector along = kept.segmentReference.Normalized();
    const P3Vector up = Cross(through, along);
    // Through the wall and along it level, the leaf upright: checked in the world, since the
    // opening's own placement may turn the extrusion's frame.
    const LocalTran openingFrame = PlacementToLocalTran(opening.GetLocalPlacement());
    if (std::fabs(filling.placement.arcAngle) >= kTolerance || first.valid != 1 ||
        !openingFrame.IsValid() || std::fabs(Dot(through, along)) > kTolerance ||
        std::fabs(openingFrame.TransformDirection(through).z) > kTolerance ||
        std::fabs(openingFrame.TransformDirection(along).z) > kTolerance ||
        openingFrame.TransformDirection(up).z < 1.0 - kTolerance) {
        return false;
    }
    const auto readsAsHost = [&](const typename Kind::Filling& readBack) {
        return readBack.sideFlag == filling.sideFlag && !Differs(readBack.reveal, filling.reveal) &&
               !Differs(readBack.position.x, filling.position.x) &&
               !Differs(readBack.position.z, filling.position.z);
    };
    for (const bool turned : {false, true}) {
        const P3Vector start =
            kept.segmentOrigin * f + (turned ? along * (first.width * f) : P3Vector());
        const P3Vector xAxis = turned ? along * -1.0 : along;
        // The reveal read changes with the depth of the leaf one for one, up or down: the leaf
        // at the start gives the miss, and the leaf moved by it either way is tried.
        double miss = 0.0;
        for (const double depth : {0.0, 1.0, -1.0}) {
            if (depth != 0.0 && !Differs(miss, 0.0)) break;
            const IFC_LocalPlacement_Hnd placement =
                builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(opening),
                                          IFC_Axis2Placement(builder.NewAxis2Placement3DFromVectors(
                                              start + through * (depth * miss * f), up, xAxis)));
            element.SetLocalPlacement(placement);
            const typename Kind::Filling readBack = ReadBack<Kind>(filling, opening, element, line);
            if (readsAsHost(readBack)) {
                if (former.IsSet()) IFC_Hnd(former.Instance()).MarkDeleted();
                return true;
            }
            IFC_Hnd(placement.Instance()).MarkDeleted();
            if (depth == 0.0) miss = filling.reveal - readBack.reveal;
        }
    }
    element.SetLocalPlacement(former);
    return false;
}

template <class Kind>
bool ExportFilling(typename Kind::Filling& filling, CXExportBuilder& builder,
                   const IFC_Wall_Hnd& wall, xL<IFC_Obj_Hnd>& elements,
                   const OpeningWallLine& wallLine, SpareOpenings* spare) {
    if (ExportImported<Kind>(filling, builder, wall, wallLine)) return true;
    const double f = filling.lengthFactor;
    IFC_OpeningElement_Hnd opening;
    bool spareTaken = false;
    double holeWidth = filling.width;
    if (IsKind(filling.registeredHandle, kIfcOpeningElement)) {
        opening = IFC_OpeningElement_Hnd(filling.registeredHandle.Instance());
    } else if (IsKind(filling.openingHandle, kIfcOpeningElement)) {
        opening = filling.openingHandle;
    } else if (filling.emptyHole == 0 && spare != nullptr) {
        // A door or window the file lost fills the opening it left at its place, which keeps
        // its instance: it holds the filling as the import reads it.
        opening = spare->Take(filling, HostFacedLine(filling, builder, wallLine),
                              Kind::WritesSizeInSet(filling), &holeWidth);
        spareTaken = opening.IsSet();
    }
    const bool newOpening = !opening.IsSet();
    bool openingChanged = false;
    const bool carried = !newOpening && !spareTaken &&
                         CarryEmptyHole(filling, builder, wall, opening, wallLine, &openingChanged);
    if (carried || spareTaken) openingChanged = false;
    // The spare opening's placement in the file, when the wall's new placement made the export
    // carry it to where the wall as written has it.
    IFC_LocalPlacement_Hnd spareFilePlacement;
    if (spareTaken) {
        const IFC_LocalPlacement_Hnd before = opening.GetLocalPlacement();
        const SpareMove move =
            MoveSpareWithWall(filling, holeWidth, builder, wall, opening, wallLine);
        if (move == SpareMove::Carried) spareFilePlacement = before;
        openingChanged = move == SpareMove::CutAnew;
    }
    const bool keptSpare = spareTaken && !openingChanged;
    const IFC_LocalPlacement_Hnd openingPlacement =
        newOpening || openingChanged
            ? MakeOpeningPlacement(filling, builder, IFC_Product_Hnd(wall.Instance()),
                                   wallLine.keptPlacement)
            : opening.GetLocalPlacement();
    xL<xPT> typeDefinitions = EmptyList<xPT>();
    xL<xOP> occurrenceSets = EmptyList<xOP>();
    xL<xP> extendedSets = EmptyList<xP>();

    const SavedFlags saved(builder, Kind::kShapeFlag, Kind::kBodyFlag);
    if (filling.emptyHole == 0) {
        WriteFillingSets<Kind>(filling, builder, typeDefinitions, occurrenceSets);
        if (GetOptionDoorWindowBrep()) {
            builder.flags[Kind::kShapeFlag] = 1;
            builder.flags[Kind::kBodyFlag] = 1;
        }
    }

    if (newOpening) {
        const IFC_ProductShape_Hnd shape =
            WriteOpeningShape(filling.placement, builder, f, Kind::kDescriptor, filling.outline);
        // An empty hole is the opening itself: the opening keeps the hole's identity.
        const IFC_String openingId =
            filling.emptyHole != 0 ? Text(filling.fillingGlobalId) : NewGlobalId();
        opening = builder.NewOpeningElement(
            openingId, builder.OwnerHistory(), EmptyList<xPT>(), EmptyList<xOP>(), EmptyList<xP>(),
            openingPlacement, shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), kOpeningType);
        builder.NewRelVoidsElement(NewGlobalId(), builder.OwnerHistory(), EmptyList<xP>(), kTrue,
                                   kTrue, IFC_BuildingElement_Hnd(wall.Instance()), opening);
        elements.Add(IFC_Obj_Hnd(opening.Instance()));
    } else if (openingChanged || !opening.GetProductShape().IsLive()) {
        // The shape is written with the placement it is measured from: a shape of another
        // writer may hold the opening's place in its own solid.
        opening.SetGenericType(kOpeningType);
        opening.SetLocalPlacement(openingPlacement);
        opening.SetProductShape(
            WriteOpeningShape(filling.placement, builder, f, Kind::kDescriptor, filling.outline));
        opening.SetProductCost(IFC_Cost_Hnd());
        opening.SetClassification(IFC_ClassificationList_Hnd());
    }

    if (filling.emptyHole != 0) {
        if (newOpening) {
            AddElementLink(filling.hostElementId, OpeningTypeId(),
                           IFC_Root_Hnd(opening.Instance()));
        }
        return true;
    }

    // A filling whose set narrows it stands in the middle of the spare hole it takes, unless the
    // hole is cut anew as the host has it.
    const double margin = keptSpare ? std::max(0.0, (holeWidth - filling.width) / 2.0) : 0.0;
    const IFC_LocalPlacement_Hnd placement = MakeFillingPlacement(
        filling, builder, opening, filling.sideFlag, false, keptSpare, margin);
    IFC_ProductShape_Hnd shape;
    if (builder.flags[Kind::kShapeFlag] != 0) {
        shape = WriteBoxShape(filling.placement, builder, f, Kind::kDescriptor);
    }
    WriteHostParamsPsets(filling, builder, extendedSets, Kind::Type());
    if (builder.flags[Kind::kShapeFlag] != 0) {
        Kind::Body(filling, builder, shape, placement, opening);
    }
    const typename Kind::Element element = Kind::NewElement(
        builder, filling, typeDefinitions, occurrenceSets, extendedSets, placement, shape);
    elements.Add(IFC_Obj_Hnd(element.Instance()));
    AddElementLink(filling.hostElementId, Kind::Type(), IFC_Root_Hnd(element.Instance()));
    NewRelFillsElement(*builder.GetFile(), NewGlobalId(), builder.OwnerHistory(), EmptyList<xP>(),
                       kTrue, kTrue, opening, IFC_BuildingElement_Hnd(element.Instance()));
    if (keptSpare) {
        // A leaf that the import would read with another reveal or side in the kept opening
        // (one cut from the other face, or beginning elsewhere across the wall) gets the
        // opening placed and shaped as the host cuts it, in the same place, and its placement
        // in it: the opening keeps its identity. A leaf without a body of its own is first
        // framed in the kept opening's own extrusion, as a file frames it there. An opening
        // carried with the wall is read where the file has it, the wall placed as the file has
        // it and the leaf in the opening, and carried back after.
        const OpeningWallLine line = HostFacedLine(filling, builder, wallLine);
        const IFC_LocalPlacement_Hnd carriedTo = opening.GetLocalPlacement();
        std::optional<FilePlacementScope> filePlaced;
        if (spareFilePlacement.IsSet()) {
            filePlaced.emplace(wall, wallLine.filePlacement);
            opening.SetLocalPlacement(spareFilePlacement);
        }
        const typename Kind::Filling readBack = ReadBack<Kind>(filling, opening, element, line);
        const bool cutAnew =
            (readBack.sideFlag != filling.sideFlag || Differs(readBack.reveal, filling.reveal)) &&
            (shape.IsSet() || !FrameInKeptOpening<Kind>(filling, builder, opening, element, line));
        if (filePlaced) {
            opening.SetLocalPlacement(carriedTo);
            filePlaced->Restore();
        }
        if (cutAnew) {
            opening.SetLocalPlacement(MakeOpeningPlacement(
                filling, builder, IFC_Product_Hnd(wall.Instance()), wallLine.keptPlacement));
            opening.SetProductShape(WriteOpeningShape(filling.placement, builder, f,
                                                      Kind::kDescriptor, filling.outline));
            element.SetLocalPlacement(
                MakeFillingPlacement(filling, builder, opening, filling.sideFlag));
        }
    }
    return true;
}

// The frame of the leaf placement in host units on the storey: its origin divided by the
// length factor and lowered by the storey's level.
LocalTran HostFrameOf(const IFC_LocalPlacement_Hnd& placement, double lengthFactor,
                      double storeyLevel) {
    const LocalTran frame = PlacementToLocalTran(placement);
    P3Vector origin = frame.Origin() * (1.0 / lengthFactor);
    origin.z -= storeyLevel;
    const LocalPlace place(origin, frame.TransformDirection(P3Vector::ZAxis),
                           frame.TransformDirection(P3Vector::XAxis));
    return LocalTran(&place);
}

bool ExportBody(const CXFilling& filling, std::int32_t type, bool bodyFlag,
                CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                const IFC_LocalPlacement_Hnd& placement, const IFC_OpeningElement_Hnd& opening) {
    if (filling.hostIndex == 0 || !bodyFlag) return false;
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return false;
    SetRecordType(records, 0, type);
    SetRecordIndex(records, 0, static_cast<std::int32_t>(filling.hostIndex));
    bool written = false;
    if (GetRecordElement(records, 0)) {
        Matrix3x4 identity;
        identity.SetIdentity();
        CManSolBRep brep(records, 0, filling.lengthFactor, identity, false);
        LocalTran frame = HostFrameOf(placement, filling.lengthFactor, builder.storeyLevel);
        brep.TransformInverse(frame);
        const LocalPlace wallPlane(P3Vector(), P3Vector::YAxis, P3Vector::XAxis);
        LocalTran view(&wallPlane);
        PagedArray<P3Vector> outline;
        if (brep.GetOutline(view, 0.0, filling.wallThickness, outline) &&
            PointsInRectangle(outline, 0.0, 0.0, filling.width, filling.height) &&
            CleanOutline(outline)) {
            ReshapeOpeningProfile(builder, outline, filling.lengthFactor, opening);
        }
        IFC_ShapeRep_Hnd representation;
        if (brep.valid != 0 && WriteFacetedBrep(brep, builder, representation)) {
            AddShapeRepresentation(shape, representation);
            written = true;
        }
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    return written;
}

// Walks the extruded segments of the STANDARD and ADVANCED representations of the shape.
template <class Visit>
void ForEachExtrudedSegment(const IFC_ProductShape_Hnd& shape, Visit visit) {
    for (IFC_IBag<IFC_ShapeRep_Hnd> reps(GetShapeRepresentations(shape)); reps.HasCurrent();
         reps.Next()) {
        IFC_ShapeRep_Hnd representation;
        reps.Current(representation);
        if (!representation.IsLive()) continue;
        const std::uint32_t type = representation.GetRepresentationType();
        if (type != kStandardRepresentation && type != kAdvancedRepresentation) continue;
        for (IFC_ISet<IFC_GeometricRepItem_Hnd> items(representation.GetItems());
             items.HasCurrent(); items.Next()) {
            IFC_GeometricRepItem_Hnd item;
            items.Current(item);
            if (!IsKind(item, kIfcAttDrivenExtrudedSolid)) continue;
            const IFC_AttDrivenExtrudedSolid_Hnd solid(item.Instance());
            for (IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> segments(solid.GetSegments());
                 segments.HasCurrent(); segments.Next()) {
                IFC_AttDrivenExtrudedSegment_Hnd segment;
                segments.Current(segment);
                if (segment.IsLive()) visit(representation, segment);
            }
        }
    }
}

}  // namespace

bool ExportDoor(CXDoor& door, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine, SpareOpenings* spare) {
    return ExportFilling<DoorKind>(door, builder, wall, elements, wallLine, spare);
}

bool ExportWindow(CXWindow& window, CXExportBuilder& builder, const IFC_Wall_Hnd& wall,
                  xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                  SpareOpenings* spare) {
    return ExportFilling<WindowKind>(window, builder, wall, elements, wallLine, spare);
}

IFC_ProductShape_Hnd WriteOpeningShape(const CXOpeningPlacement& placement,
                                       CXExportBuilder& builder, double lengthFactor,
                                       const char* descriptor,
                                       const PagedArray<P3Vector>& outline) {
    FI2File& file = *builder.GetFile();
    const double f = lengthFactor;
    const IFC_Axis2Placement3D_Hnd position = builder.NewAxis2Placement3DFromVectors(
        placement.segmentOrigin * f, placement.segmentAxis, placement.segmentReference);
    IFC_AttDrivenProfileDef_Hnd profile;
    if (outline.Count() < 3) {
        const IFC_Axis2Placement2D_Hnd origin =
            builder.NewAxis2Placement2D(0.0, 0.0, builder.NewDirection2D(1.0, 0.0));
        profile = NewRectangleProfileDef(file, origin, kAreaProfile, placement.height * f,
                                         placement.width * f);
    } else {
        profile = NewOutlineProfile(builder, outline, f);
    }
    const xL<IFC_AttDrivenExtrudedSegment_Hnd> segments{
        NewAttDrivenExtrudedSegment(file, placement.depth * f, position, profile)};
    return BuildExtrudedSolidShape(builder, descriptor, segments, placement.profileCorner * f,
                                   placement.boxSize * f);
}

IFC_ProductShape_Hnd WriteBoxShape(const CXOpeningPlacement& placement, CXExportBuilder& builder,
                                   double lengthFactor, const char* descriptor) {
    FI2File& file = *builder.GetFile();
    const P3Vector size = placement.boxSize * lengthFactor;
    const IFC_BoundingBox_Hnd box =
        builder.NewBoundingBox(placement.profileCorner * lengthFactor, size.x, size.y, size.z);
    const IFC_RepresentationContext_Hnd context =
        NewRepresentationContext(file, NewGlobalId(), kDesignDetail, kPlanView, kBoxShapePrecision);
    const IFC_ShapeRep_Hnd representation =
        NewShapeRepresentation(file, IFC_Set<IFC_GeometricRepItem_Hnd>{box}, context,
                               kBoundingBoxRepresentation, Text(descriptor));
    return builder.NewProductShape(xL<IFC_ShapeRep_Hnd>{representation}, Text(descriptor));
}

IFC_LocalPlacement_Hnd MakeOpeningPlacement(const CXOpening& opening, CXExportBuilder& builder,
                                            const IFC_Product_Hnd& relativeTo, bool keptPlacement) {
    const CXOpeningPlacement& placement = opening.placement;
    return PlacementInHostWallFrame(builder, relativeTo, keptPlacement, opening.lengthFactor,
                                    placement.position * opening.lengthFactor,
                                    placement.direction, placement.xAxis);
}

namespace {

void IntoWallPlacement(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                       bool keptPlacement, double lengthFactor, P3Vector* position,
                       P3Vector* direction, P3Vector* xAxis) {
    if (!keptPlacement) return;
    // The opening is placed in the host wall's frame; a wall that kept a placement of its own
    // (its base offset or its body beside the axis held by its shape) gets the opening in that
    // placement's frame, so that it stays where the host has it.
    const LocalPlace hostPlace(builder.wallOrigin, builder.wallAxis, builder.wallReference);
    const LocalTran hostFrame(&hostPlace);
    LocalTran wallFrame = PlacementToLocalTran(relativeTo.GetLocalPlacement());
    const P3Vector lowered =
        wallFrame.Origin() - P3Vector(0.0, 0.0, builder.storeyLevel * lengthFactor);
    wallFrame = LocalTran(wallFrame.XRow(), wallFrame.YRow(), wallFrame.ZRow(), lowered);
    if (!wallFrame.IsValid() || SameFrame(hostFrame, wallFrame, lengthFactor)) return;
    P3Vector local;
    P3Vector localDirection;
    P3Vector localX;
    if (wallFrame.InverseTransformPoint(hostFrame.TransformPoint(*position), &local) &&
        wallFrame.InverseTransformDirection(hostFrame.TransformDirection(*direction),
                                            &localDirection) &&
        wallFrame.InverseTransformDirection(hostFrame.TransformDirection(*xAxis), &localX)) {
        *position = local;
        *direction = localDirection;
        *xAxis = localX;
    }
}

IFC_LocalPlacement_Hnd PlacementInHostWallFrame(CXExportBuilder& builder,
                                                const IFC_Product_Hnd& relativeTo,
                                                bool keptPlacement, double lengthFactor,
                                                P3Vector position, P3Vector direction,
                                                P3Vector xAxis) {
    IntoWallPlacement(builder, relativeTo, keptPlacement, lengthFactor, &position, &direction,
                      &xAxis);
    const IFC_Axis2Placement3D_Hnd frame =
        builder.NewAxis2Placement3DFromVectors(position, direction, xAxis);
    return builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(relativeTo),
                                     IFC_Axis2Placement(frame));
}

}  // namespace

void UpdateExistingDoor(CXDoor& door, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                        const IFC_OpeningElement_Hnd& opening, const IFC_Door_Hnd& ifcDoor,
                        const CXDoor& readBack) {
    UpdateExisting<DoorKind>(door, builder, relativeTo, opening, ifcDoor, readBack, false,
                             FileOpeningFrames());
}

void UpdateExistingWindow(CXWindow& window, CXExportBuilder& builder,
                          const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                          const IFC_Window_Hnd& ifcWindow, const CXWindow& readBack) {
    UpdateExisting<WindowKind>(window, builder, relativeTo, opening, ifcWindow, readBack, false,
                               FileOpeningFrames());
}

bool SetCommonPropertyValue(CXExportBuilder& builder, const PsetTableRow* table,
                            const IFC_Obj_Hnd& element, const char* propertyName, double value) {
    const PsetTableRow* row = table;
    bool named = false;
    for (; row->kind != PsetRowKind::End && row->kind != PsetRowKind::NestedSet; ++row) {
        named = named || IsSameNoCase(row->ifcName, propertyName);
    }
    if (!named || row->kind != PsetRowKind::NestedSet) return false;
    xPT typeDefinition;
    element.GetTypeDefinitions().GetAt(typeDefinition, 0);
    if (!typeDefinition.IsLive()) return false;
    const char* setName = row->ifcName;
    FI2File& file = *builder.GetFile();
    IFC_MeasureValue measure;
    measure.InitPositiveLengthMeasureCell(value);

    bool found = false;
    for (IFC_IList<xOP> sets(element.GetOccurrenceProperties()); sets.HasCurrent(); sets.Next()) {
        xOP occurrence;
        sets.Current(occurrence);
        if (!occurrence.IsLive()) continue;
        for (IFC_IList<IFC_Property_Hnd> members(occurrence.GetHasProperties());
             members.HasCurrent(); members.Next()) {
            IFC_Property_Hnd member;
            members.Current(member);
            if (!IsKind(member, kIfcPropertySet)) continue;
            const xP set(member.Instance());
            const IFC_String name = set.GetDescriptor();
            if (!name.IsSet() || !IsSameNoCase(name.Text(), setName)) continue;
            found = true;
            bool set_ = false;
            xL<IFC_Property_Hnd> properties = set.GetHasProperties();
            for (IFC_IList<IFC_Property_Hnd> it(properties); it.HasCurrent(); it.Next()) {
                IFC_Property_Hnd property;
                it.Current(property);
                if (!IsKind(property, kIfcSimpleProperty)) continue;
                const IFC_SimpleProperty_Hnd simple(property.Instance());
                const IFC_String descriptor = simple.GetDescriptor();
                if (descriptor.IsSet() && IsSameNoCase(descriptor.Text(), propertyName)) {
                    simple.SetValueComponent(measure);
                    set_ = true;
                    break;
                }
            }
            if (!set_) {
                properties.Add(NewSimpleProperty(file, Text(propertyName), measure));
                set.SetHasProperties(properties);
            }
        }
    }
    if (!found) {
        const xP set = NewPropertySet(
            file, NewGlobalId(), Text(setName),
            xL<IFC_Property_Hnd>{NewSimpleProperty(file, Text(propertyName), measure)});
        xL<xOP> occurrences = element.GetOccurrenceProperties();
        occurrences.Add(NewOccurrencePropertySet(file, NewGlobalId(),
                                                 typeDefinition.GetTypeDefName(),
                                                 xL<IFC_Property_Hnd>{set}, typeDefinition));
        element.SetOccurrenceProperties(occurrences);
    }
    return true;
}

void ResizeOpeningShape(const IFC_ProductShape_Hnd& shape, double width, double height,
                        double depth) {
    for (IFC_IBag<IFC_ShapeRep_Hnd> reps(GetShapeRepresentations(shape)); reps.HasCurrent();
         reps.Next()) {
        IFC_ShapeRep_Hnd representation;
        reps.Current(representation);
        if (!representation.IsLive() ||
            representation.GetRepresentationType() != kBoundingBoxRepresentation) {
            continue;
        }
        for (IFC_ISet<IFC_GeometricRepItem_Hnd> items(representation.GetItems());
             items.HasCurrent(); items.Next()) {
            IFC_GeometricRepItem_Hnd item;
            items.Current(item);
            if (!IsKind(item, kIfcBoundingBox)) continue;
            const IFC_BoundingBox_Hnd box(item.Instance());
            box.SetXDim(width);
            box.SetYDim(height);
            box.SetZDim(depth);
        }
    }
    ForEachExtrudedSegment(
        shape, [&](const IFC_ShapeRep_Hnd&, const IFC_AttDrivenExtrudedSegment_Hnd& segment) {
            const IFC_AttDrivenProfileDef_Hnd profile = segment.GetProfileDef();
            if (IsKind(profile, kIfcRectangleProfileDef)) {
                const IFC_RectangleProfileDef_Hnd rectangle(profile.Instance());
                rectangle.SetXDim(height);
                rectangle.SetYDim(width);
            }
            segment.SetDepth(depth);
        });
}

bool ExportDoorBody(const CXDoor& door, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                    const IFC_LocalPlacement_Hnd& placement,
                    const IFC_OpeningElement_Hnd& opening) {
    return ExportBody(door, DoorTypeId(), builder.flags[DoorKind::kBodyFlag] != 0, builder, shape,
                      placement, opening);
}

bool ExportWindowBody(const CXWindow& window, CXExportBuilder& builder, IFC_ProductShape_Hnd& shape,
                      const IFC_LocalPlacement_Hnd& placement,
                      const IFC_OpeningElement_Hnd& opening) {
    return ExportBody(window, WindowTypeId(), builder.flags[WindowKind::kBodyFlag] != 0, builder,
                      shape, placement, opening);
}

void ReshapeOpeningProfile(CXExportBuilder& builder, PagedArray<P3Vector>& outline,
                           double lengthFactor, const IFC_OpeningElement_Hnd& opening) {
    if (outline.Count() == 0) return;
    P3Vector minimum(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0.0);
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        minimum.x = std::min(minimum.x, outline.GetAt(i).x);
        minimum.y = std::min(minimum.y, outline.GetAt(i).y);
    }
    if (minimum.Length() > kTolerance) {
        for (std::int32_t i = 0; i < outline.Count(); ++i) {
            outline.GetAt(i).x -= minimum.x;
            outline.GetAt(i).y -= minimum.y;
        }
    }
    ForEachExtrudedSegment(
        opening.GetProductShape(), [&](const IFC_ShapeRep_Hnd& representation,
                                       const IFC_AttDrivenExtrudedSegment_Hnd& segment) {
            const IFC_AttDrivenProfileDef_Hnd rectangle = segment.GetProfileDef();
            if (!IsKind(rectangle, kIfcRectangleProfileDef)) return;
            segment.SetProfileDef(NewOutlineProfile(builder, outline, lengthFactor));
            IFC_Hnd(rectangle.Instance()).MarkDeleted();
            representation.SetRepresentationType(kAdvancedRepresentation);
        });
}

void WriteHostParamsPsets(const CXFilling& element, CXExportBuilder& builder, xL<xP>& propertySets,
                          std::int32_t elementType) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    SetRecordType(records, 0, elementType);
    SetRecordIndex(records, 0, 0);
    SetRecordElemId(records, 0, element.hostElementId);
    if (GetRecordElement(records, 0)) {
        const void* view = elementType == DoorTypeId()
                               ? static_cast<const void*>(GetDoorRecord(records, 0, 1.0))
                               : static_cast<const void*>(GetWindowRecord(records, 0, 1.0));
        FI2File& file = *builder.GetFile();
        ExportElementParamsPset(file, propertySets, view, elementType);
        ExportLibPartParamsPset(file, records, 0, propertySets, view, elementType);
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}
