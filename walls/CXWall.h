// CXWall: the working object of one wall while it is converted between IFC and the host.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "openings/CXDoor.h"
#include "openings/CXOpening.h"
#include "openings/CXWindow.h"
#include "openings/SpareOpenings.h"
#include "walls/WallGeometryRecords.h"

class CXExportBuilder;
struct WallView;

// The values of WallShapeKind on import.
constexpr std::int32_t kExtrudedWallShape = 1;
constexpr std::int32_t kRevolvedWallShape = 2;
constexpr std::int32_t kUnknownWallShape = 3;

// The reference line of a piece whose profile origin lies at across position a from the wall's
// axis, for thickness t and layer sense s (2 TRUE): 1 centred (only with s = 2), 3 or 2 on the
// face that s names. Writes the across shift that moves the piece onto its reference line and
// the reference offset of the wall body from it.
std::int32_t ClassifyReferenceLine(double a, double t, std::int32_t s, double* acrossShift,
                                   double* referenceOffset);

// Converts in place a cut record that holds a host gable into the wall frame of the piece: its
// range and direction bound the cut face by the wall body, whose four corners it receives on the
// plane. A gable that cannot be bounded (its range lines run along a straight wall, they miss
// the faces of a curved one, or the plane is vertical) keeps a zero range and direction and
// clips as an unbounded half space; the answer is false for the first and the last of these.
bool ConvertGableToCutRecord(const WallParams& params, CXCutRecord& record);

// Whether the wall's element-parameter sets hold a "WALL" set that can rebuild a host wall its
// solid alone does not give: complete, in order, and with a height. A set that holds only other
// members (the pens of the element parameters) or points and gables without their counts does
// not count.
bool HasRoundTripSet(const IFC_Wall_Hnd& wall);
// Whether a "WALL" set of the wall's element-parameter sets announces polygon points.
bool HasRoundTripPolygon(const IFC_Wall_Hnd& wall);
// The first "WALL" set inside the element-parameter sets of the list; null when there is none.
xP FindRoundTripSet(const xL<xP>& propertySets);

// A straight segment of a wall as its piece is placed from it: drawn in the frame t, swept by
// depth along axis from position (both in t), its rectangle of height by thickness standing at
// location (x up, y to the right of the sweep).
struct StraightWallSegment {
    LocalTran t;
    P3Vector position;
    P3Vector axis;
    P3Vector location;
    double height = 0.0;
    double thickness = 0.0;
    double depth = 0.0;
};

// One wall read from an IfcWall (or, for the export, built from a host wall). The shape is held
// in one shape representation whose geometry items hold the wall pieces and their cut records;
// after the construction from IFC every length is in host units.
class CXWall {
public:
    // A wall without shape, for the given unit factors (file value = host value x factor).
    CXWall(double lengthFactor, double angleFactor);
    // Reads the IfcWall: its identity, placement, the representation that mode chooses
    // (SelectShapeRepresentation), its material-layer usage and its shape. A wall without a
    // chosen representation keeps no shape representation and is not simple.
    CXWall(const IFC_Wall_Hnd& wall, int mode, double lengthFactor, double angleFactor);
    // Construction from the host and export geometry (WallExportGeometry.cpp).
    // The wall of count host records from first on (the export passes 1): its kind, its B-rep
    // in the wall frame (trapezoid and polygonal walls), its pieces, materials and gables as cut
    // records, and the doors and windows of its host chains. Reports and stays not simple when
    // a record is no host wall or the storey has no live placement.
    CXWall(ElemRecords records, std::int32_t first, std::int32_t count,
           const IFC_LocalPlacement_Hnd& storeyPlacement, double lengthFactor, double angleFactor);
    // Clears IsSimple, WallRadius, the shape representations and the B-rep.
    void ResetExportFields();
    // Puts the wall frame of the first piece, scaled, into the builder's placement vectors:
    // origin at the reference line's start at the bottom, Z up, X along the chord or, curved,
    // the tangent at the start. False only for a wall without pieces.
    bool SetPlacementBlock(CXExportBuilder& builder);
    // The same wall frame, scaled, as a transformation from the frame to the plan over the
    // storey; none for a wall without pieces.
    std::optional<LocalTran> WallFrame() const;
    // The wall frame as a new IfcLocalPlacement relative to the storey's placement, written in
    // the storey's frame so that the wall stands where the host has it. Given placementInWall,
    // a frame within the wall frame (file units), the placement written is that frame instead.
    IFC_LocalPlacement_Hnd& MakeLocalPlacement(IFC_LocalPlacement_Hnd& placement,
                                               CXExportBuilder& builder,
                                               const IFC_LocalPlacement_Hnd& storeyPlacement,
                                               const LocalTran* placementInWall = nullptr);
    // The wall's IfcProductShape: an attribute-driven extruded (straight) or revolved (curved)
    // solid clipped by the gables when there are any, the faceted B-rep for trapezoid and
    // polygonal walls; for a straight wall of no height or thickness (none to extrude), its
    // bounding box alone, which reads back as the same wall; null for a straight wall of no
    // length, a curved one of no radius, and one of no height or thickness placed otherwise
    // than in the wall frame. The solid is written
    // for a placement in the wall frame, or, given placementInWall, for a placement in that
    // frame within the wall frame (file units); the gables stay as they are.
    IFC_ProductShape_Hnd& MakeProductShape(IFC_ProductShape_Hnd& shape, CXExportBuilder& builder,
                                           const LocalTran* placementInWall = nullptr);
    // The bounding box of a straight wall, its corner where the extrusion's box would be, as the
    // wall's one representation.
    IFC_ProductShape_Hnd& MakeBoxProductShape(IFC_ProductShape_Hnd& shape, CXExportBuilder& builder,
                                              double length, double thickness, double height);
    // The B-rep's faceted representation and its bounding box; null without a B-rep or when it
    // cannot be written.
    IFC_ProductShape_Hnd& MakeBrepProductShape(IFC_ProductShape_Hnd& shape,
                                               CXExportBuilder& builder);
    // Gives a door or window the first piece's reference line, arc, thickness, profile offset
    // and reference-line kind, unscaled.
    void SetOpeningWallFrame(CXOpening& opening) const;

    CXWall(const CXWall&) = delete;
    CXWall& operator=(const CXWall&) = delete;
    virtual ~CXWall();

    // One straight piece from the bounding box of the items, in the wall placement t.
    void ReadBoundingBoxWall(const LocalTran& t, const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                             std::int32_t layerSense, CWallShapeRep& shapeRep);
    // One geometry item per representation item, read by the item's kind; items of other kinds
    // are reported and give no piece.
    void ReadWallItems(const LocalTran& t, const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                       double layerThickness, std::int32_t layerSense, CWallShapeRep& shapeRep);
    // One piece per segment of the solid; the clipped forms also read their half spaces into the
    // item's cut records.
    void ReadExtrudedWall(const LocalTran& t, const IFC_AttDrivenExtrudedSolid_Hnd& solid,
                          double layerThickness, std::int32_t layerSense, CWallGeomRep& geomRep);
    void ReadClippedExtrudedWall(const LocalTran& t,
                                 const IFC_AttDrivenClippedExtrudedSolid_Hnd& solid,
                                 double layerThickness, std::int32_t layerSense,
                                 CWallGeomRep& geomRep);
    void ReadRevolvedWall(const LocalTran& t, const IFC_AttDrivenRevolvedSolid_Hnd& solid,
                          double layerThickness, std::int32_t layerSense, CWallGeomRep& geomRep);
    void ReadClippedRevolvedWall(const LocalTran& t,
                                 const IFC_AttDrivenClippedRevolvedSolid_Hnd& solid,
                                 double layerThickness, std::int32_t layerSense,
                                 CWallGeomRep& geomRep);
    // Reads the items as the wall's B-rep and, when it is a box or a vertical prism or the wall
    // has a round-trip set, one straight piece from its box. True in those cases, or when the
    // B-rep could not be allocated (then without B-rep and geometry).
    bool ReadBrepWall(const LocalTran& t, const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                      double layerThickness, std::int32_t layerSense, CWallShapeRep& shapeRep);
    // Sets WallOrigin (t applied to origin) and WallDirection (t applied to axis, normalised).
    // False, WallDirection the X axis, when that direction is shorter than 1e-5 or not
    // horizontal within 1e-5.
    bool SetWallAxis(const LocalTran& t, const P3Vector& origin, const P3Vector& axis);
    // Brings every piece into host units and turns each item's cut records by minus the item's
    // summed arc angle. Always true.
    bool ConvertWallUnits();

    // Takes the pieces read from the file, whose bottoms are levels of the project, down to the
    // storey at storeyLevel (host units), in which the host keeps its walls; called on the wall
    // read back before the export compares it with the host wall. The reference line the
    // openings are measured on stays in the file's frame.
    void LowerToStorey(double storeyLevel);

    // The first piece of the first geometry item; null when there is none.
    const WallParams* FirstPiece() const;

    // Openings and fillings (CXWallOpenings.cpp).
    // Reads every opening of the wall that is live and not deleted: its UserData of kind 48,
    // its fillings, and, when nothing fills it, a CXOpening appended to openings when it is
    // valid. More openings than the usable ones are reported and skipped. Always true.
    bool ReadOpenings();
    // One usable opening; placed counts the openings and fillings taken into the wall, filled
    // the fillings met.
    void ReadOpening(const IFC_OpeningElement_Hnd& opening, std::int32_t usableCount,
                     double thickness, std::int32_t& placed, std::int32_t& filled);
    // The reference line of the wall and the given thickness, as its openings are measured in.
    OpeningWallLine OpeningLine(double thickness) const;
    // One filling of an opening (CXWallFillings.cpp): its UserData of kind 45 (a door) or 54 (a
    // window) and, when valid, a CXDoor or CXWindow appended to doors or windows. A filling
    // beyond the usable openings, or of another kind, is reported and skipped.
    void ReadFilling(const IFC_OpeningElement_Hnd& opening, const IFC_BuildingElement_Hnd& filling,
                     std::int32_t usableCount, double thickness, std::int32_t& placed);
    // The number of host records the fillings read make: one per door and window.
    std::int32_t FillingRecordCount() const;
    // Makes the doors' and then the windows' records from record first on, each on the layer
    // (0 keeps the default); answers the number of records made.
    std::int32_t MakeFillingRecords(ElemRecords records, std::int32_t first, std::uint16_t layer);

    // Host records (CXWallRecords.cpp).
    // Allocates and fills the records of the wall: its pieces when it is simple, then one
    // record per hole and filling (none without pieces). False, nothing allocated and the count
    // 0, when the array cannot be had.
    bool MakeHostRecords(ElemRecords* records, std::int32_t* count, const IFC_Wall_Hnd& wallHnd);
    // Piece k of the first geometry item into record r as a host wall with the item's gables in
    // its memo; a B-rep wall takes its shape from the solid or else from its round-trip set.
    // False when the wall is not simple or has no such piece.
    bool MakeWallRecord(ElemRecords records, std::int32_t r, std::int32_t k,
                        const IFC_Wall_Hnd& wallHnd);
    // One new record placing a library part generated from the wall's B-rep ("IFCWALL_ARBITRARY",
    // suffix "WA"), on its layer, at the wall's placement. The record is the caller's even when
    // the answer is false.
    bool MakeArbitraryWallPart(const IFC_Wall_Hnd& wallHnd, ElemRecords* records);

    // Round-trip values (WallRoundTrip.cpp).
    // Reads the element parameters into record r, then applies every "WALL" set of the
    // wall's element-parameter sets; the answer of the last one, false when there is none.
    bool FindRoundTripProperties(ElemRecords records, std::int32_t r, const IFC_Wall_Hnd& wallHnd);
    // Rebuilds the host wall of record r from one "WALL" set: a polygonal wall, or a wall of
    // host shape 1 without polygon, of the set's height, with its gables. False, record
    // unchanged, for a set that breaks its order, is incomplete or gives no height above 0.
    bool ApplyRoundTripProperties(ElemRecords records, std::int32_t r, const xP& set);

    // Export (WallExport.cpp).
    // A new layer-set usage over the layer set of the wall's composite or fill name and profile
    // thickness, shared with the walls written before it; wallType receives 2 (LAYEREDWALL) for
    // a set of more than one layer, else 1 (SOLIDWALL).
    IFC_MaterialLayerSetUsage_Hnd& MakeLayerSetUsage(IFC_MaterialLayerSetUsage_Hnd& usage,
                                                     CXExportBuilder& builder,
                                                     std::uint32_t& wallType) const;
    // The wall's area (its axis length times its volume over its largest face) and volume from
    // the B-rep of host record i, each times its factor. False when either could not be had;
    // what was written stays.
    bool GetAreaAndVolume(ElemRecords records, std::int32_t i, double* area, double* volume,
                          double areaFactor, double volumeFactor) const;
    // Adds the round-trip values to the properties, then makes the IfcWall.
    IFC_Wall_Hnd& WriteIfcWall(IFC_Wall_Hnd& wallHnd, CXExportBuilder& builder,
                               const IFC_String& projectId, const IFC_ProductShape_Hnd& shape,
                               const IFC_LocalPlacement_Hnd& placement,
                               const IFC_MaterialLayerSetUsage_Hnd& usage, xL<xP>& properties,
                               std::uint32_t wallType, double area, double volume) const;
    // Appends to the "WALL" set of the element parameters what the wall import needs to build
    // the host wall again: height, polygon and gables. False, nothing written, without that set.
    bool AppendRoundTripProperties(CXExportBuilder& builder, xL<xP>& properties) const;
    // k >= 0: copies cut record k (zeroed when allocated but not filled) and answers k; k < 0:
    // answers the allocated count. -1 without shape or geometry record or for k beyond it.
    std::int32_t GetCutRecord(std::int32_t k, CXCutRecord& record) const;
    // k >= 0: vertex k of the bottom loop of the wall's B-rep (the B-rep's answer); k < 0: the
    // polygon point count minus 1, at least 0. 0 without B-rep.
    std::int32_t GetPolygonPoint(std::int32_t k, double* x, double* y) const;
    // The comparisons of a host wall (this) with the wall read from its IfcWall.
    bool SameShape(const CXWall& other) const;
    bool SameMaterial(const CXWall& other) const;
    bool SamePlacement(const CXWall& other) const;
    // Exports the wall's doors and windows in list order into the wall, an earlier import's
    // openings measured on wallLine, those without one filling a spare opening at their place
    // (ExportDoor); always true.
    bool ExportDoors(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                     xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                     SpareOpenings& spare);
    bool ExportWindows(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                       xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                       SpareOpenings& spare);

    unsigned char IsSimple = 0;
    double lengthFactor = 1.0;
    double angleFactor = 1.0;
    std::int32_t WallShapeKind = 0;
    std::unique_ptr<CManSolBRep> brep;
    // IfcWallTypeEnum position of the GenericType; unset is stored as 1.
    std::uint32_t WallType = 0;
    IFC_String globalId;
    IFC_Wall_Hnd wall;
    P3Vector WallOrigin;
    P3Vector WallDirection;
    // Radius of a revolved wall, negative when it turns clockwise; 0 for every other wall.
    double WallRadius = 0.0;
    // The level of the first piece's bottom in the file's frame and units, which its openings'
    // lower edges are measured from; unset (NaN) while no piece gave a height, and then the
    // openings are measured from WallOrigin.
    double WallBottom = std::numeric_limits<double>::quiet_NaN();
    // Where the first piece's host wall starts in plan, in the file's frame and units: the
    // wall's placement and its segment composed, the body shifted onto its reference line. Its
    // openings are measured from there; unset while no piece gave a height.
    std::optional<P3Vector> WallBegin;
    std::int32_t shapeRepCount = 0;
    CWallShapeRep* shapeReps = nullptr;
    // Openings that nothing fills, in reading order.
    PagedArray<CXOpening> openings;
    // Doors and windows that fill openings of the wall, in reading order.
    PagedArray<CXDoor> doors;
    PagedArray<CXWindow> windows;

private:
    // The parts of the construction from host walls (WallExportGeometry.cpp).
    bool ReadHostPiece(ElemRecords records, std::int32_t i,
                       const IFC_LocalPlacement_Hnd& storeyPlacement, CWallShapeRep& shapeRep,
                       WallParams& piece);
    void ReadHostBrep(ElemRecords records, std::int32_t i, const WallView& view);
    void CollectHostFillings(std::int32_t firstWindow, std::int32_t firstDoor, double thickness);
    void ReadHostGables(ElemRecords records, std::int32_t first, std::int32_t count,
                        CWallGeomRep& geomRep);

    void ReadChosenRepresentation(const LocalTran& t, const IFC_ShapeRep_Hnd& representation);
    void ReadLayerUsage(CWallShapeRep& shapeRep) const;
    void ReadSideMaterials(CWallShapeRep& shapeRep) const;
    void ReadWallItem(const LocalTran& t, const IFC_GeometricRepItem_Hnd& item,
                      double layerThickness, std::int32_t layerSense, CWallGeomRep& geomRep);
    void ReadRevolvedSegment(const LocalTran& t, const IFC_AttDrivenRevolvedSegment_Hnd& segment,
                             double layerThickness, std::int32_t layerSense, WallParams& piece);
    void ReadExtrudedSegment(const LocalTran& t, const IFC_AttDrivenExtrudedSegment_Hnd& segment,
                             double layerThickness, std::int32_t layerSense, WallParams& piece);
    // The piece of a straight segment: its reference line on the axis of t when the body touches
    // it, else on the face the layer sense names; its ends, bottom, height and thickness.
    void PlaceStraightPiece(const StraightWallSegment& segment, double layerThickness,
                            std::int32_t layerSense, WallParams& piece);
    void CheckLayerThickness(double layerThickness, const WallParams& piece) const;
};

// The openings of the IfcWall that reading the wall (CXWall::ReadOpenings) makes no host
// element of: those filled only by elements that are neither doors nor windows, and those
// beyond the usable openings. Reading the file again gives the same answer, so a synchronize
// can tell such an opening from one whose host element was deleted.
std::vector<const IFC_Instance*> OpeningsReadingSkips(const IFC_Wall_Hnd& wall);
