// CXWall: the working object of one wall while it is converted between IFC and the host.
#pragma once

#include <cstdint>
#include <memory>

#include "brep/CManSolBRep.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"
#include "walls/WallGeometryRecords.h"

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
    // Reads the items as the wall's B-rep and, when it is a box or a vertical prism, one
    // straight piece from its box. True when it was one of the two, or when the B-rep could not
    // be allocated (then without B-rep and geometry).
    bool ReadBrepWall(const LocalTran& t, const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                      double layerThickness, std::int32_t layerSense, CWallShapeRep& shapeRep);
    // Sets WallOrigin (t applied to origin) and WallDirection (t applied to axis, normalised).
    // False, WallDirection the X axis, when that direction is shorter than 1e-5 or not
    // horizontal within 1e-5.
    bool SetWallAxis(const LocalTran& t, const P3Vector& origin, const P3Vector& axis);
    // Brings every piece into host units and turns each item's cut records by minus the item's
    // summed arc angle. Always true.
    bool ConvertWallUnits();

    // The first piece of the first geometry item; null when there is none.
    const WallParams* FirstPiece() const;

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
    std::int32_t shapeRepCount = 0;
    CWallShapeRep* shapeReps = nullptr;

private:
    void ReadChosenRepresentation(const LocalTran& t, const IFC_ShapeRep_Hnd& representation);
    void ReadLayerUsage(CWallShapeRep& shapeRep) const;
    void ReadWallItem(const LocalTran& t, const IFC_GeometricRepItem_Hnd& item,
                      double layerThickness, std::int32_t layerSense, CWallGeomRep& geomRep);
    void ReadRevolvedSegment(const LocalTran& t, const IFC_AttDrivenRevolvedSegment_Hnd& segment,
                             double layerThickness, std::int32_t layerSense, WallParams& piece);
    void ReadExtrudedSegment(const LocalTran& t, const IFC_AttDrivenExtrudedSegment_Hnd& segment,
                             double layerThickness, std::int32_t layerSense, WallParams& piece);
    void CheckLayerThickness(double layerThickness, const WallParams& piece) const;
};
