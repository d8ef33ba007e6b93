// ProductExport: what the exporters of beams, columns, coverings, furniture, fixtures and
// equipment share: the working values of one element, the update or creation of its instance,
// and the faceted B-rep road.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/P3Vector.h"
#include "step/values/IFC_Primitives.h"

class CManSolBRep;
class CXExportBuilder;

// What the placements of a storey's elements are relative to: the storey itself, as the
// storeys are placed relative to their building (and as the import reads them back); unset
// without a storey.
IFC_ObjectWithPlacementSelect StoreyPlacement(const IFC_BldgStorey_Hnd& storey);

// A host element's frame (its plan in project coordinates, its height over its storey) taken
// into the frame of the placement it is written relative to: the storey's plan offset and turn
// come off, the height stays over the storey. relativeTo is the storey or the storey's own
// placement. Unchanged when relativeTo places nothing or its frame has no inverse. The origin is
// in host units.
void IntoStoreyFrame(const IFC_ObjectWithPlacementSelect& relativeTo, double lengthFactor,
                     P3Vector* origin, P3Vector* axis, P3Vector* refDirection);

// A faceted B-rep read from the file with its height taken over the storey being exported, as
// the host's B-rep of the element holds it (the host's current storey may be another one).
void LowerToExportedStorey(CManSolBRep& read, const CXExportBuilder& builder);

// The placement of a faceted B-rep's frame, written relative to relativeTo with the storey's
// frame taken off (IntoStoreyFrame).
IFC_LocalPlacement_Hnd WriteBrepPlacement(const CManSolBRep& brep, CXExportBuilder& builder,
                                          const IFC_ObjectWithPlacementSelect& relativeTo);

// The values an exporter gathers for one element before its instance writer runs.
struct CXProductWrite {
    CXProductWrite(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                   const IFC_ObjectWithPlacementSelect& placementRelTo, xL<IFC_Obj_Hnd>& products)
        : builder(builder), records(records), i(i), placementRelTo(placementRelTo),
          products(products) {}

    CXExportBuilder& builder;
    ElemRecords records;
    std::int32_t i;
    const IFC_ObjectWithPlacementSelect& placementRelTo;
    xL<IFC_Obj_Hnd>& products;
    // The element's working view, or the buffer the object's placement was read into.
    const void* view = nullptr;
    IFC_LocalPlacement_Hnd placement;
    IFC_ProductShape_Hnd shape;
    // The registered instance of the entity written; null when there is none.
    IFC_Root_Hnd registered;
    std::uint32_t genericType = 0;
    double area = IFC_Real::kUnset;
    double volume = IFC_Real::kUnset;
    // The registered instance no longer has the element's shape.
    bool changed = false;
};

// The element's parameter set, for a record of one of the types given (others: none).
xL<xP> ElementPropertySets(const CXProductWrite& write, std::int32_t typeA, std::int32_t typeB);
// When changed, the registered instance takes the builder's owner history, empty occurrence
// properties, the property sets, the placement and the shape; true then.
bool UpdateRegisteredProduct(const CXProductWrite& write, const xL<xP>& propertySets);
// A new product: appended to the products, registered for the element and indexed by GlobalId.
void AddNewProduct(const CXProductWrite& write, const IFC_Root_Hnd& product);

// One kind of the faceted road: the entity tested in the round trip, the bounding-box label,
// the product-shape descriptor, the GenericType written, the quantities taken from the B-rep,
// whether an unreadable object placement skips the element, and the instance writer.
struct CXBrepKind {
    enum Quantities { kNone, kArea, kAreaAndVolume };
    std::uint32_t entityCode;
    const char* boxLabel;
    const char* descriptor;
    std::uint32_t genericType;
    Quantities quantities;
    bool placementRequired;
    void (*write)(CXProductWrite& write);
    // The kind's instances may hold extruded solids: the round trip reads a registered instance's
    // polygonal extruded solid as its B-rep, and an element whose host body gives no B-rep is
    // written of its extruded segments instead, under the descriptor, rather than left out.
    bool extrudedWithoutBrep = false;
};

// The element as a faceted B-rep of its host geometry: an unchanged registered instance stays,
// a moved one gets a new placement, anything else goes to the kind's instance writer. A faceted
// B-rep that cannot be written leaves the product without shape but still placed.
std::int16_t ExportKindBrep(const CXBrepKind& kind, CXExportBuilder& builder, ElemRecords records,
                            std::int32_t i, const IFC_ObjectWithPlacementSelect& placementRelTo,
                            xL<IFC_Obj_Hnd>& products);
// The same road with the registered instance given, for elements registered under a type of
// their own.
std::int16_t ExportRegisteredBrep(const CXBrepKind& kind, const IFC_Root_Hnd& registered,
                                  CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                                  const IFC_ObjectWithPlacementSelect& placementRelTo,
                                  xL<IFC_Obj_Hnd>& products);

// The registered instance of an element that its exporter writes as another entity than the
// instance is (an IfcWall, IfcBuiltIn or IfcSpace that became an object, an IfcProxy kept as a
// column part): while the element's solid is still the instance's, the instance stays with its
// GlobalId and entity, and gets a new placement when the element only moved; true then. False
// when the registered instance is of the entity written, is none that an element stands for, or
// no longer has the element's solid.
bool KeepRegisteredOfOtherKind(const IFC_Root_Hnd& registered, std::uint32_t entityCode,
                               const CManSolBRep& brep, CXExportBuilder& builder,
                               const IFC_ObjectWithPlacementSelect& placementRelTo);
// An object the import made of an extruded solid of an instance of the entity (a furniture,
// fixture or equipment of extruded segments): while the host element's extrusion still has the
// instance's outline, the instance stays, placed anew when the element moved; true then. False
// when the instance is of another entity, holds no extruded solid, or the outline changed.
bool KeepExtrudedRegistered(std::uint32_t entityCode, CXExportBuilder& builder,
                            ElemRecords records, std::int32_t i,
                            const IFC_ObjectWithPlacementSelect& placementRelTo);
// The element written of its extruded segments as the kind's entity, the registered instance kept
// while its outline is unchanged; an element without segments goes the faceted road.
std::int16_t ExportKindExtruded(const CXBrepKind& kind, CXExportBuilder& builder,
                                ElemRecords records, std::int32_t i,
                                const IFC_ObjectWithPlacementSelect& placementRelTo,
                                xL<IFC_Obj_Hnd>& products);
// After a new instance of the entity was written for an element, the registered instance of
// another entity that it replaces is marked deleted, so that no element is written twice.
void RetireReplacedInstance(CXExportBuilder& builder, const IFC_Root_Hnd& registered,
                            std::uint32_t entityCode);
