// CXExportBuilder: the writer context of one export and the geometric factories every exporter uses.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "addon/containers/PagedArray.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/export/ExportCheck.h"
#include "exchange/identity/CXElementDigests.h"
#include "exchange/identity/CXRecordDigests.h"
#include "exchange/identity/GlobalIdKey.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/registry/GlobalIdIndex.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"

class FI2File;
class CXFillTable;
class CXMatTable;

// The profile, segment frame and bounding box that both wall layouts end with.
struct CXWallSection {
    P3Vector segmentOrigin;     // location of the segment's Position
    P3Vector segmentAxis;       // Axis of the segment's Position
    P3Vector segmentReference;  // RefDirection of the segment's Position
    double profileLocation[2] = {0.0, 0.0};
    double profileDirection[2] = {0.0, 0.0};
    double xDim = 0.0;  // profile width
    double yDim = 0.0;  // profile height
    P3Vector boxCorner;
    P3Vector boxDimensions;  // bounding-box XDim, YDim, ZDim
};

// A layer set written during the export, shared by the elements of its name and thickness.
struct CXLayerSetEntry {
    CXString name;
    double thickness = 0.0;  // metres
    IFC_MaterialLayerSet_Hnd layerSet;
};

// A straight wall (kinds 1 and 2): extruded by depth.
struct CXStraightWallArea {
    double depth = 0.0;
    CXWallSection section;
};

// A curved wall (kinds 3 and 4): revolved by angle about an axis.
struct CXCurvedWallArea {
    double angle = 0.0;
    P3Vector axisLocation;
    P3Vector axisDirection;
    CXWallSection section;
};

// Binds the file whose model receives the new instances and the export's fill and material
// tables; owns nothing. Lengths given to the factories are in IFC units. The origin point, the
// three axis directions and the world placement are made once per builder and shared; a cached
// instance that was deleted from the model is made again on its next use.
class CXExportBuilder {
public:
    CXExportBuilder(FI2File* file, CXFillTable* fillTable, CXMatTable* matTable);
    CXExportBuilder(const CXExportBuilder&) = delete;
    CXExportBuilder& operator=(const CXExportBuilder&) = delete;

    FI2File* GetFile() const { return file_; }
    CXFillTable* GetFillTable() const { return fillTable_; }
    CXMatTable* GetMatTable() const { return matTable_; }

    IFC_CartesianPoint_Hnd NewPoint2D(double x, double y);
    // The cached origin when every coordinate lies strictly within 1e-12 of 0, else a new point.
    IFC_CartesianPoint_Hnd NewPoint(double x, double y, double z);
    IFC_CartesianPoint_Hnd NewPointFromVector(const P3Vector& point);
    // Two ratios of (x, y, 0) normalised; a zero pair gives (1, 0).
    IFC_Direction_Hnd NewDirection2D(double x, double y);
    IFC_Direction_Hnd NewDirection2DFromVector(const double direction[2]);
    // Null for the zero vector (every component within 1e-12); else the vector normalised: the
    // cached X, Y or Z direction when it equals that axis within 1e-12 per component, else a new
    // direction of three ratios.
    IFC_Direction_Hnd NewDirection(const P3Vector& direction);
    IFC_Axis2Placement2D_Hnd NewAxis2Placement2D(double x, double y,
                                                 const IFC_Direction_Hnd& refDirection);
    IFC_Axis2Placement2D_Hnd NewAxis2Placement2DFromVectors(const double location[2],
                                                            const double direction[2]);
    IFC_Axis2Placement3D_Hnd NewAxis2Placement3D(double x, double y, double z,
                                                 const IFC_Direction_Hnd& axis,
                                                 const IFC_Direction_Hnd& refDirection);
    IFC_Axis2Placement3D_Hnd NewAxis2Placement3D(const IFC_CartesianPoint_Hnd& location,
                                                 const IFC_Direction_Hnd& axis,
                                                 const IFC_Direction_Hnd& refDirection);
    // At NewPointFromVector (origin) with NewDirection of axis and reference, so that the shared
    // origin and axes are used; a zero axis or reference vector leaves that direction unset.
    IFC_Axis2Placement3D_Hnd NewAxis2Placement3DFromVectors(const P3Vector& origin,
                                                            const P3Vector& axis,
                                                            const P3Vector& reference);
    // With a new GlobalId.
    IFC_LocalPlacement_Hnd NewLocalPlacement(const IFC_ObjectWithPlacementSelect& relativeTo,
                                             const IFC_Axis2Placement& relativePlacement);
    // The cached world placement; when it is missing or deleted, new origin and directions
    // replace the cached ones and a new placement at the origin with Axis Z and RefDirection X
    // is cached.
    IFC_Axis2Placement3D_Hnd GetWorldPlacement();
    IFC_BoundingBox_Hnd NewBoundingBox(const P3Vector& corner, double xDim, double yDim,
                                       double zDim);
    IFC_ArbitraryProfileDef_Hnd NewArbitraryProfileDef(std::uint32_t profileType,
                                                       const IFC_BoundedCurve_Hnd& curve);
    // With a new GlobalId.
    IFC_ProductShape_Hnd NewProductShape(const xL<IFC_ShapeRep_Hnd>& representations,
                                         const IFC_String& descriptor);
    // calcOpeningArea stays unset.
    IFC_OpeningElement_Hnd NewOpeningElement(
        const IFC_String& projectId, const IFC_OwnerHistory_Hnd& ownerHistory,
        const xL<xPT>& typeDefinitions, const xL<xOP>& occurrenceProperties,
        const xL<xP>& extendedProperties, const IFC_LocalPlacement_Hnd& localPlacement,
        const IFC_ProductShape_Hnd& productShape, const IFC_Cost_Hnd& productCost,
        const IFC_ClassificationList_Hnd& classification, std::uint32_t genericType);
    IFC_RelVoidsElem_Hnd NewRelVoidsElement(const IFC_String& projectId,
                                            const IFC_OwnerHistory_Hnd& ownerHistory,
                                            const xL<xP>& extendedProperties,
                                            std::uint32_t relatedIsDependent,
                                            std::uint32_t relatingIsDependent,
                                            const IFC_BuildingElement_Hnd& buildingElement,
                                            const IFC_OpeningElement_Hnd& opening);
    // With a new GlobalId.
    IFC_SpaceBoundary_Hnd NewSpaceBoundary(
        const IFC_OwnerHistory_Hnd& ownerHistory, const xL<xPT>& typeDefinitions,
        const xL<xOP>& occurrenceProperties, const xL<xP>& extendedProperties,
        const IFC_LocalPlacement_Hnd& localPlacement, const IFC_ProductShape_Hnd& productShape,
        const IFC_Cost_Hnd& productCost, const IFC_ClassificationList_Hnd& classification,
        std::uint32_t physicalOrVirtual, double calcBoundarySurfaceArea);

    // The wall's IfcProductShape from the work area of the wall kind: an attribute-driven
    // extruded (kinds 1, 2) or revolved (kinds 3, 4) solid, clipped by the half-spaces when the
    // clipped flag is set, and a bounding box, each in its own representation context; null,
    // and nothing made, for any other kind.
    IFC_ProductShape_Hnd NewWallShape(const xL<IFC_HalfSpaceSolid_Hnd>& halfSpaces,
                                      std::uint32_t representationType);
    // The wall's IfcLocalPlacement: the wall frame relative to the given placement.
    IFC_LocalPlacement_Hnd NewWallPlacement(const IFC_ObjectWithPlacementSelect& relativeTo);

    // Filled by the wall exporter, read by NewWallShape and NewWallPlacement.
    std::int32_t wallKind = 0;
    std::int32_t clipped = 0;
    CXStraightWallArea straightWall;
    CXCurvedWallArea curvedWall;
    P3Vector wallOrigin;
    P3Vector wallAxis;
    P3Vector wallReference;

    // Makes the export's owner history and stores it in the builder (SetOwnerHistory).
    using OwnerHistoryMaker = void (*)(CXExportBuilder& builder);
    // The export's owner history. Once the registered-application export has named the
    // application and handed over the maker (MakeOwnerHistoryOnDemand), it is made on first use,
    // so that an export that creates nothing adds none; null before, unless one was given.
    IFC_OwnerHistory_Hnd OwnerHistory();
    void SetOwnerHistory(const IFC_OwnerHistory_Hnd& history) { ownerHistory_ = history; }
    void MakeOwnerHistoryOnDemand(OwnerHistoryMaker maker) { ownerHistoryMaker_ = maker; }

    // Filled by the registered-application export and the spatial walk.
    std::int32_t applicationNumber = 0;
    // The height of the storey being exported in the file's frame (host units): its level over
    // its building's base, over which the import reads the storey's elements.
    double storeyLevel = 0.0;
    // The storeys of other buildings that the host storey being exported stands for (the open
    // makes one host storey of storeys at one level), each with its storeyLevel and the new
    // products it is to contain: an element read from one of them is written in it.
    struct LevelStorey {
        IFC_BldgStorey_Hnd storey;
        double storeyLevel = 0.0;
        xL<IFC_Obj_Hnd> products;
    };
    std::vector<LevelStorey> levelStoreys;
    bool synchronized = false;
    // Set for a save into the file the project's element digests describe: the product of an
    // element whose digest is unchanged is kept as the file holds it, and no exporter runs.
    bool keepUnchanged = false;
    // Set for a save into a file read before: where the host has each element the storey walk
    // wrote or kept is noted by its product, so that a product placed on another product whose
    // placement the export replaced afterwards can be put back there. The frame is the world
    // frame of the product once its exporter was done, as an exporter places what it keeps or
    // writes where the host has it; none for a product kept by its digest, which stands where
    // the file had it before the export.
    bool notesHostFrames = false;
    // Set for a reload of another file than the one the project's element digests describe:
    // the record digests of that file's products, taken before the export changed anything.
    // An element the host holds as the open made it keeps that file's records where they are
    // the ones the open read, and is written as the host has it where they are not
    // (DecideReload); the comparisons of values decide for the others.
    const CXRecordDigests* reloadRecords = nullptr;
    // With reloadRecords: the products that file marks deleted through their audit trail.
    std::unordered_set<CXGlobalIdKey, CXGlobalIdKeyHash> reloadMarkedDeleted;
    // Set while the exporter of an element runs that the host holds as the open made it and
    // the other file changed (CXReloadVerdict::Write), to be written as the host has it.
    bool writesFromHost = false;
    std::unordered_map<IFC_Instance*, std::optional<LocalTran>> hostFrames;
    // The digests of the elements this export wrote or kept, noted as it goes; they describe the
    // written file once it is written.
    CXElementDigests exportedDigests;
    // The instances made for each host element, so that a check of the built model can name the
    // element an invalid instance was made for.
    CXExportedElements exportedElements;
    // What the writers of elements that failed made; the save drops each of them that nothing
    // written refers to, with the records it replaced.
    std::vector<IFC_Instance*> failedWrites;
    // Set by an exporter whose element can neither be written nor kept as the file holds it (a
    // design grid whose library part cannot be read back, with no grid of the file to keep):
    // the save is not written, rather than write the element empty or leave it out.
    bool refusesSave = false;
    std::uint8_t flags[4] = {0, 0, 0, 0};
    // The layer sets of slabs and roofs written so far, in order.
    PagedArray<CXLayerSetEntry> layerSets;
    // The host element whose shape the new site took: its type and index, 0 while none.
    std::int32_t siteElementType = 0;
    std::int32_t siteElementIndex = 0;
    // The file's roots by GlobalId, for the exporters that write elements under stored ones.
    CXGlobalIdIndex globalIds;
    // The file's roots as the storey walk links elements to them, and the host elements of
    // each type by storey.
    CXFileRoots fileRoots;
    CXStoreyElements storeyElements;

private:
    IFC_Direction_Hnd NewRatios(const P3Vector& direction);
    IFC_Direction_Hnd CachedDirection(IFC_Direction_Hnd& cache, const P3Vector& axis);
    IFC_CartesianPoint_Hnd CachedOrigin();
    IFC_ProductShape_Hnd NewStraightWallShape(const xL<IFC_HalfSpaceSolid_Hnd>& halfSpaces,
                                              std::uint32_t representationType);
    IFC_ProductShape_Hnd NewCurvedWallShape(const xL<IFC_HalfSpaceSolid_Hnd>& halfSpaces,
                                            std::uint32_t representationType);
    IFC_RectangleProfileDef_Hnd NewWallProfile(const CXWallSection& section);
    IFC_ProductShape_Hnd NewWallProductShape(const IFC_GeometricRepItem_Hnd& solid,
                                             std::uint32_t representationType,
                                             const char* usageDescriptor,
                                             const CXWallSection& section);

    IFC_Direction_Hnd xDirection_;
    IFC_Direction_Hnd yDirection_;
    IFC_Direction_Hnd zDirection_;
    IFC_CartesianPoint_Hnd origin_;
    IFC_Axis2Placement3D_Hnd worldPlacement_;
    IFC_OwnerHistory_Hnd ownerHistory_;
    OwnerHistoryMaker ownerHistoryMaker_ = nullptr;
    FI2File* file_;
    CXFillTable* fillTable_;
    CXMatTable* matTable_;
};
