// ElementExport: the exporters of host columns, beams, objects, lamps and meshes, and of the
// library-part objects that stand for beams, columns, coverings, furniture, fixtures and
// equipment, written back as the IFC kind their "IFCS" text names.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;
class CAttDrExSeg;

// Answers of the exporters: written or skipped by rule, or not written.
constexpr std::int16_t kExportDone = 0;
constexpr std::int16_t kExportFailed = -1;

// Export modes: an attribute-driven extruded solid of representation type Standard or Advanced,
// or a faceted B-rep.
constexpr std::int32_t kExportStandard = 2;
constexpr std::int32_t kExportAdvanced = 3;
constexpr std::int32_t kExportFaceted = 4;

// IFC kinds of library-part objects as their IFCS text or part name gives them.
enum LibPartIfcCode : std::int32_t {
    kIfcCodeProxy = 0,
    kIfcCodeColumnStandard = 1,
    kIfcCodeColumnAdvanced = 2,
    kIfcCodeColumnArbitrary = 3,
    kIfcCodeBeamStandard = 4,
    kIfcCodeBeamAdvanced = 5,
    kIfcCodeBeamArbitrary = 6,
    kIfcCodeCoveringStandard = 7,
    kIfcCodeCoveringAdvanced = 8,
    kIfcCodeCoveringArbitrary = 9,
    kIfcCodeRoofSlab = 10,
    kIfcCodeFurniture = 11,
    kIfcCodeFixture = 12,
    kIfcCodeEquipment = 13,
    kIfcCodeElectricalAppliance = 14,
    kIfcCodeDistributionElement = 15,
    kIfcCodeDiscreteElement = 16,
    kIfcCodeDesignGrid = 17,
    kIfcCodeCount = 18
};

// The exporter of one IFC kind of library-part object: the element of record i written with
// placements relative to placementRelTo, new products appended to products.
using LibPartKindExporter = std::int16_t (*)(CXExportBuilder& builder, ElemRecords records,
                                             std::int32_t i,
                                             const IFC_ObjectWithPlacementSelect& placementRelTo,
                                             xL<IFC_Obj_Hnd>& products, std::int32_t mode);

// The IFC code of record i: 0 for anything but an object; else the first table row whose IFCS
// text begins the part's IFCS section, failing that the first row (1 to 16) whose part name
// begins the part's name, failing that 0.
std::int32_t GetLibPartIfcCode(ElemRecords records, std::int32_t i);
// Hands the object to the exporter of its code with the code's mode; codes without an
// exporter (14 to 16, roof slabs and design grids until theirs are installed, any code outside
// 1 to 17) write a warning naming the element and answer kExportFailed.
std::int16_t ExportObjectByIfcCode(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                                   const IFC_ObjectWithPlacementSelect& placementRelTo,
                                   xL<IFC_Obj_Hnd>& products, std::int32_t code);
// Where the roof-slab (10) and design-grid (17) exports plug in: makes exporter the one of the
// code; the mode it receives is 0. Codes other than these two are left alone.
void InstallLibPartKindExporter(std::int32_t code, LibPartKindExporter exporter);

// An object or lamp: the element the site took is skipped; a code other than 0 goes to
// ExportObjectByIfcCode; code 0 becomes an IfcProxy of its faceted B-rep, or keeps the proxy it
// came from when the shape is the same (only moved: a new placement).
std::int16_t ExportObject(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                          const IFC_ObjectWithPlacementSelect& placementRelTo,
                          xL<IFC_Obj_Hnd>& products);
// A mesh as an IfcProxy "Mesh", written also when its faceted B-rep fails (then without shape
// and placement). Always kExportDone.
std::int16_t ExportMesh(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_ObjectWithPlacementSelect& placementRelTo,
                        xL<IFC_Obj_Hnd>& products);

// Beams, columns and coverings: modes 2 and 3 extruded, 4 faceted, any other kExportFailed.
// An extruded writer whose model gives no segment writes the faceted B-rep instead.
std::int16_t ExportBeam(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_ObjectWithPlacementSelect& placementRelTo,
                        xL<IFC_Obj_Hnd>& products, std::int32_t mode);
std::int16_t ExportColumn(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                          const IFC_ObjectWithPlacementSelect& placementRelTo,
                          xL<IFC_Obj_Hnd>& products, std::int32_t mode);
std::int16_t ExportCovering(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                            const IFC_ObjectWithPlacementSelect& placementRelTo,
                            xL<IFC_Obj_Hnd>& products, std::int32_t mode);
// Furniture, fixtures and equipment: modes 2 to 4 write the faceted B-rep, any other mode
// answers kExportFailed without writing.
std::int16_t ExportFurniture(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                             const IFC_ObjectWithPlacementSelect& placementRelTo,
                             xL<IFC_Obj_Hnd>& products, std::int32_t mode);
std::int16_t ExportFixture(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                           const IFC_ObjectWithPlacementSelect& placementRelTo,
                           xL<IFC_Obj_Hnd>& products, std::int32_t mode);
std::int16_t ExportEquipment(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                             const IFC_ObjectWithPlacementSelect& placementRelTo,
                             xL<IFC_Obj_Hnd>& products, std::int32_t mode);

// Roofs and roof-slab objects as IfcRoofSlab: a flat roof or one of the extruded kind from its
// outline with an opening per hole, any other roof and every object as an elemented slab of its
// faceted B-rep. The mode is not used.
std::int16_t ExportRoof(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_ObjectWithPlacementSelect& placementRelTo,
                        xL<IFC_Obj_Hnd>& products, std::int32_t mode);

// The model's product shape: the items as the body of representation type mode and the box
// of boxMin and boxMax (extent), both times lengthUnitFactor.
IFC_ProductShape_Hnd WriteExtrusionProductShape(const CAttDrExSeg& model, CXExportBuilder& builder,
                                                const char* descriptor,
                                                const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                                std::uint32_t mode);
// The model's elementFrame, its origin times lengthUnitFactor, as an IfcLocalPlacement relative
// to placementRelTo.
IFC_LocalPlacement_Hnd WriteExtrusionPlacement(const CAttDrExSeg& model, CXExportBuilder& builder,
                                               const IFC_ObjectWithPlacementSelect& placementRelTo);
