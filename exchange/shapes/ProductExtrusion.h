// ProductExtrusion: the extrusion model of an imported product, as the element creators use it.
#pragma once

#include <cstdint>
#include <memory>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/shapes/SpaceBoundaries.h"
#include "geometry/CXCutParams.h"
#include "geometry/P3Vector.h"

class CXExportBuilder;

// The attribute-driven extrusion of one product's shape, in the frame of its placement. The
// extrusion model of the extrusions subsystem implements it; the element creators reach the
// model only through these operations, in this order: the tests and preparations, one creator,
// then the placement. The creators fill record i of the array for the host element; each
// answers true on success.
class CXProductExtrusion {
public:
    CXProductExtrusion() = default;
    CXProductExtrusion(const CXProductExtrusion&) = delete;
    CXProductExtrusion& operator=(const CXProductExtrusion&) = delete;
    virtual ~CXProductExtrusion() = default;

    // Whether the extrusion can be a host column; PrepareColumn readies the model for
    // CreateHostColumn (its answer is of no use to the creators).
    virtual bool FitsHostColumn() const = 0;
    virtual bool PrepareColumn() = 0;
    // The further step that a beam of bounding-box representation (kind 1) takes before the
    // beam test.
    virtual bool PrepareBoxBeam() = 0;
    // Whether the extrusion can be a host beam; PrepareBeam readies the model for
    // CreateHostBeam.
    virtual bool FitsHostBeam() const = 0;
    virtual bool PrepareBeam() = 0;
    // Whether the extrusion can be a host zone.
    virtual bool FitsHostZone() const = 0;

    // The host elements, each given the product's ProjectId.
    virtual bool CreateHostColumn(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    virtual bool CreateHostBeam(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    virtual bool CreateHostZone(ElemRecords records, std::int32_t i, const char* projectId) = 0;
    // A generated library part placed as an element of the type (6, an object), with the IFC
    // kind text of its "IFCS" section and the suffix of its name.
    virtual bool WriteLibraryPart(ElemRecords records, std::int32_t i, std::int32_t type,
                                  const char* kindText, const char* suffix) = 0;
    // Places the created element of record i where the product stands (objects, lamps and
    // meshes; the host elements carry their position already). Its answer is of no use.
    virtual bool SetHostPlacement(ElemRecords records, std::int32_t i) = 0;

    // The model's half-space cuts; valid once complete.
    virtual const CXCutParams& CutRecords() const = 0;

    // The export: the comparisons are called on the model of the imported instance with the
    // host element's model as argument. Whether both have the same outline up to a move in
    // plan; the imported model's frame moved onto the host element's, unchanged telling whether
    // it stayed where it was. A model of another implementation is never the same.
    virtual bool IsSameProductOutline(const CXProductExtrusion& current) const = 0;
    virtual bool AdoptPlacement(const CXProductExtrusion& current, bool* unchanged) = 0;
    // Takes the frame read from the file, in project coordinates, down to those of a storey at
    // storeyLevel (host units), in which the host keeps its elements; called on the imported
    // model before the comparisons.
    virtual void LowerToStorey(double storeyLevel) = 0;
    // The plan extent along refDirection and its normal, kept as the model's box. True.
    virtual bool ComputeExtent(P3Vector* origin, P3Vector* size, const P3Vector& refDirection) = 0;
    // The element frame as an IfcLocalPlacement relative to the given placement. True.
    virtual bool WritePlacement(CXExportBuilder& builder,
                                const IFC_ObjectWithPlacementSelect& relativeTo,
                                IFC_LocalPlacement_Hnd* out) const = 0;
    // One IFC segment per segment appended to the list; false at the first that cannot be
    // written.
    virtual bool WriteSegments(CXExportBuilder& builder,
                               IFC_Bag<IFC_AttDrivenExtrudedSegment_Hnd>& list) const = 0;
    // The solid of the segments, clipped by the complete cut records (the representation type
    // then becomes advanced); answers the handle written out.
    virtual IFC_AttDrivenExtrudedSolid_Hnd WriteSolid(
        IFC_AttDrivenExtrudedSolid_Hnd* out, CXExportBuilder& builder,
        const xL<IFC_AttDrivenExtrudedSegment_Hnd>& list,
        std::uint32_t* representationType) const = 0;
    // The product shape of the items as the body of the representation type with the model's
    // box, and the element frame as an IfcLocalPlacement relative to placementRelTo, both in
    // file units.
    virtual IFC_ProductShape_Hnd WriteProductShape(CXExportBuilder& builder, const char* descriptor,
                                                   const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                                   std::uint32_t mode) const = 0;
    virtual IFC_LocalPlacement_Hnd WriteElementPlacement(
        CXExportBuilder& builder, const IFC_ObjectWithPlacementSelect& placementRelTo) const = 0;
    // What the space boundaries read of a zone's model: its segment, points, arcs and the
    // overlaps with the walls of its storey, in file units by the model's length factor.
    virtual CXZoneBoundaryModel ZoneBoundaries() const = 0;
};

// Builds the model of a product from its shape and placement with the length and angle factors
// of the file and the representation kind (1 bounding box or unset, 2 standard, 3 advanced).
using ProductExtrusionFactory = std::unique_ptr<CXProductExtrusion> (*)(
    const IFC_ProductShape_Hnd& shape, const IFC_LocalPlacement_Hnd& placement, double lengthFactor,
    double angleFactor, std::int32_t representationKind);

// Makes the factory the one MakeProductExtrusion calls and answers the one it replaces; the
// extrusions subsystem installs it at start-up. A null factory removes it.
ProductExtrusionFactory InstallProductExtrusionFactory(ProductExtrusionFactory factory);
// The model from the installed factory; null when none is installed or it made none.
std::unique_ptr<CXProductExtrusion> MakeProductExtrusion(const IFC_ProductShape_Hnd& shape,
                                                         const IFC_LocalPlacement_Hnd& placement,
                                                         double lengthFactor, double angleFactor,
                                                         std::int32_t representationKind);

// Builds the model of host element i of the records, whose working view the caller has filled:
// a zone from its outline (with its overlaps with the walls of its storey), an object from its
// library part's 3D script in the frame (origin, axis, refDirection) of its placement.
using HostExtrusionFactory = std::unique_ptr<CXProductExtrusion> (*)(
    ElemRecords records, std::int32_t i, double lengthFactor, double angleFactor,
    const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection);
// Installs the factory MakeHostExtrusion calls and answers the one it replaces.
HostExtrusionFactory InstallHostExtrusionFactory(HostExtrusionFactory factory);
// The model from the installed factory; null when none is installed or it made none.
std::unique_ptr<CXProductExtrusion> MakeHostExtrusion(ElemRecords records, std::int32_t i,
                                                      double lengthFactor, double angleFactor,
                                                      const P3Vector& origin, const P3Vector& axis,
                                                      const P3Vector& refDirection);
