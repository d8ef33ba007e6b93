// ObjectExport: library-part objects, lamps and meshes to IFC. An object goes to the exporter of
// the IFC kind its "IFCS" text (or its part's name) names, an object standing for a space to the
// space export; objects of kind 0 or of a kind without an export, lamps and meshes become an
// IfcProxy of their faceted B-rep.
#include <array>
#include <cstring>
#include <string_view>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/elements/LibPartSections.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/FacetedBrepWriter.h"
#include "exchange/drivers/ProjectExport.h"
#include "exchange/drivers/SpaceExport.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/identity/GlobalIdKey.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "extrusions/ElementExport.h"
#include "extrusions/ProductExport.h"

namespace {

// Characters read of an IFCS section or a part name.
constexpr std::int32_t kKindTextLength = 199;
constexpr const char* kMissingText = "?????????";
// Warnings of list 132: an object's, a lamp's faceted B-rep that could not be written.
constexpr std::int16_t kObjectBrepWarning = 50;
constexpr std::int16_t kLampBrepWarning = 51;
// The IFCS texts of the objects the import made of spaces ("IFCSPACE_STANDARD", ...) begin
// with it.
constexpr const char* kSpaceIfcsText = "IFCSPACE";
// IfcProxyTypeEnum PRODUCT.
constexpr std::uint32_t kProductProxy = 1;

// The IFCS text and the part name of each code; null where the code has none.
struct KindRow {
    const char* ifcsText;
    const char* partName;
};

constexpr std::array<KindRow, kIfcCodeCount> kKindRows{{
    {"IFCPROXY_ARBITRARY", nullptr},
    {"IFCCOLUMN_STANDARD", "IFC_COLUMN_STANDARD"},
    {"IFCCOLUMN_ADVANCED", "IFC_COLUMN_ADVANCED"},
    {"IFCCOLUMN_ARBITRARY", "IFC_COLUMN_ARBITRARY"},
    {"IFCBEAM_STANDARD", "IFC_BEAM_STANDARD"},
    {"IFCBEAM_ADVANCED", "IFC_BEAM_ADVANCED"},
    {"IFCBEAM_ARBITRARY", "IFC_BEAM_ARBITRARY"},
    {"IFCCOVERING_STANDARD", "IFC_COVERING_STANDARD"},
    {"IFCCOVERING_ADVANCED", "IFC_COVERING_ADVANCED"},
    {"IFCCOVERING_ARBITRARY", "IFC_COVERING_ARBITRARY"},
    {"IFCROOFSLAB_ARBITRARY", "IFC_ROOFSLAB_ARBITRARY"},
    {"IDS_IFCFURNITURE_STANDARD", "IFC_FURNITURE_STANDARD"},
    {"IDS_IFCFIXTURE_STANDARD", "IFC_FIXTURE_STANDARD"},
    {"IDS_IFCEQUIPMENT_STANDARD", "IFC_EQUIPMENT_STANDARD"},
    {"IDS_IFCELECTRICALAPPLIANCE_STANDARD", "IFC_ELECTRICALAPPLIANCE_STANDARD"},
    {"IDS_IFCDISTRIBUTIONELEM_STANDARD", "IFC_DISTRIBUTIONELEMENT_STANDARD"},
    {"IDS_IFCDISCRETEELEMENT_STANDARD", "IFC_DISCRETEELEMENT_STANDARD"},
    {"IFCDESIGNGRID", nullptr},
}};

// The exporter and mode of each code. Roof slabs (10) and design grids (17) are written by
// exporters that install themselves; until they do, their entries stay null and such objects
// are treated as the kinds without export.
struct KindExport {
    LibPartKindExporter exporter;
    std::int32_t mode;
};

std::array<KindExport, kIfcCodeCount>& KindExports() {
    static std::array<KindExport, kIfcCodeCount> exports{{
        {nullptr, 0},
        {&ExportColumn, kExportStandard},
        {&ExportColumn, kExportAdvanced},
        {&ExportColumn, kExportFaceted},
        {&ExportBeam, kExportStandard},
        {&ExportBeam, kExportAdvanced},
        {&ExportBeam, kExportFaceted},
        {&ExportCovering, kExportStandard},
        {&ExportCovering, kExportAdvanced},
        {&ExportCovering, kExportFaceted},
        {&ExportRoof, 0},
        {&ExportFurniture, kExportAdvanced},
        {&ExportFixture, kExportAdvanced},
        {&ExportEquipment, kExportAdvanced},
        {nullptr, 0},
        {nullptr, 0},
        {nullptr, 0},
        {nullptr, 0},  // design grids: the design-grid export plugs in here
    }};
    return exports;
}

bool HasKindExport(std::int32_t code) {
    return code >= kIfcCodeColumnStandard && code < kIfcCodeCount &&
           KindExports()[static_cast<std::size_t>(code)].exporter != nullptr;
}

bool BeginsWith(const char* text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    return std::strncmp(text, prefix, length) == 0;
}

// The part's name, or the text that stands for a name that cannot be read.
void ReadPartName(ElemRecords records, std::int32_t i, char (&name)[kKindTextLength + 1]) {
    if (!GetRecordLibPartName(records, i, name, kKindTextLength) || name[0] == '\0') {
        std::strcpy(name, kMissingText);
    }
}

// The object whose kind has no export is named in the report, and not written.
std::int16_t ReportKindWithoutExport(ElemRecords records, std::int32_t i, std::int32_t code) {
    char name[kKindTextLength + 1] = {};
    ReadPartName(records, i, name);
    gReportLog.Append("Warning: The object '").Append(name);
    gReportLog.Append("' of IFC kind ")
        .AppendInt(code)
        .Append(" has no export and is not written !\n");
    return kExportFailed;
}

void ReportBrepNotWritten(ElemRecords records, std::int32_t i) {
    char text[kKindTextLength + 1] = {};
    const std::int32_t type = GetRecordType(records, i);
    IFCXString format;
    if (type == ObjectTypeId()) {
        ReadPartName(records, i, text);
        format.AppendWarning(kObjectBrepWarning);
        gReportLog.Printf(format.CStr(), text);
        return;
    }
    if (!GetElementIdText(records, i, text, kKindTextLength) || text[0] == '\0') {
        std::strcpy(text, kMissingText);
    }
    format.AppendWarning(kLampBrepWarning);
    gReportLog.Printf(format.CStr(), static_cast<int>(type), text);
}

// What differs between the proxies of objects and lamps and those of meshes.
struct ProxyKind {
    const char* boxLabel;
    const char* descriptor;
    // Objects and lamps: no proxy when the body the option asks for cannot be written, the
    // option decides whether it is written at all (a body the import made a part of is written
    // always), and the part's parameters join the element's.
    bool library;
};

constexpr ProxyKind kObjectProxy{"OBJECT", "Object", true};
constexpr ProxyKind kMeshProxy{"MESH", "Mesh", false};

// An object whose library part the import generated from a product's body (its part carries the
// IFC kind it came from): written as a bounding box alone, that body would be lost, so it is
// written whatever the option for library objects says.
bool HasBodyFromFile(ElemRecords records, std::int32_t i) {
    if (GetRecordType(records, i) != ObjectTypeId()) return false;
    char text[kKindTextLength + 1] = {};
    return GetSectionIfc(records, i, ObjectTypeId(), text, kKindTextLength) > 0;
}

// The element's registered instance: an object's under the object type, failing a proxy there
// the one under the lamp type; a mesh's under the mesh type. An instance of another entity (the
// IfcWall, IfcBuiltIn or IfcSpace that became an object, the IfcSite of the site's shape) is
// answered too: the callers tell it from a proxy.
IFC_Root_Hnd RegisteredInstance(const ProxyKind& kind, ElemRecords records, std::int32_t i) {
    const std::uint32_t key = GetRecordElemId(records, i);
    const std::int32_t firstType = kind.library ? ObjectTypeId() : MeshTypeId();
    IFC_Root_Hnd found = FindElementHandle(firstType, key);
    if (kind.library && !found.IsKindOf(IFC_Proxy_Hnd::kEntityCode)) {
        const IFC_Root_Hnd lamp = FindElementHandle(LampTypeId(), key);
        if (lamp.IsSet()) found = lamp;
    }
    return found;
}

// The site the export wrote under the element's GlobalId; unset when none holds it. Only an
// element that carries the project's site GlobalId is looked up.
IFC_Site_Hnd SiteOfSameGlobalId(CXExportBuilder& builder, ElemRecords records, std::int32_t i) {
    const IFC_String globalId = GetElementGlobalId(records, i);
    if (!globalId.IsSet() || builder.GetFile() == nullptr) return IFC_Site_Hnd();
    const IFC_String siteId = GetSiteGlobalId();
    if (!siteId.IsSet() || GlobalIdKeyOf(siteId.Text()) != GlobalIdKeyOf(globalId.Text())) {
        return IFC_Site_Hnd();
    }
    const IFC_Root_Hnd holder = builder.globalIds.Find(*builder.GetFile(), globalId.Text());
    if (!holder.IsLive() || !holder.IsKindOf(IFC_Site_Hnd::kEntityCode)) return IFC_Site_Hnd();
    return IFC_Site_Hnd(holder.Instance());
}

std::int16_t ExportProxy(const ProxyKind& kind, CXExportBuilder& builder, ElemRecords records,
                         std::int32_t i, const IFC_ObjectWithPlacementSelect& placementRelTo,
                         xL<IFC_Obj_Hnd>& products, const void* view, const Matrix3x4& matrix) {
    const IFC_Root_Hnd instance = RegisteredInstance(kind, records, i);
    const IFC_Proxy_Hnd registered = instance.IsKindOf(IFC_Proxy_Hnd::kEntityCode)
                                         ? IFC_Proxy_Hnd(instance.Instance())
                                         : IFC_Proxy_Hnd();
    // The element made of a site read before is that site's shape, not a product of its own.
    if (instance.IsKindOf(IFC_Site_Hnd::kEntityCode)) {
        ExportSiteShape(builder, IFC_Site_Hnd(instance.Instance()), records, i);
        return kExportDone;
    }
    // Written anew, the element made of a site's shape holds that site's GlobalId: it goes back
    // as the shape of the site written under that GlobalId while the site has none, with the
    // element's parameters (which tell a terrain mesh from an object), rather than as a proxy
    // that would need a GlobalId of its own.
    if (!instance.IsLive()) {
        const IFC_Site_Hnd site = SiteOfSameGlobalId(builder, records, i);
        if (site.IsLive() && !site.GetProductShape().IsLive()) {
            ExportSiteShape(builder, site, records, i);
            if (site.GetExtendedProperties().Count() == 0) {
                xL<xP> propertySets = xL<xP>::Empty();
                ExportElementParamsPset(*builder.GetFile(), propertySets, view,
                                        GetRecordType(records, i));
                site.SetExtendedProperties(propertySets);
            }
            return kExportDone;
        }
    }
    const CManSolBRep brep(records, i, LengthUnitFactor, matrix, true);
    if (!brep.valid) {
        ReportBrepFailure(records, i);
        return kExportDone;
    }
    // An element kept from the file as another entity stays that entity while it is unchanged.
    if (KeepRegisteredOfOtherKind(instance, IFC_Proxy_Hnd::kEntityCode, brep, builder,
                                  placementRelTo)) {
        return kExportDone;
    }
    if (registered.IsLive()) {
        CManSolBRep read(registered, LengthUnitFactor, 0);
        LowerToExportedStorey(read, builder);
        if (read.IsEqual(brep)) return kExportDone;
        read.MatchPlacement(brep);
        if (read.IsEqual(brep)) {
            registered.SetLocalPlacement(WriteBrepPlacement(read, builder, placementRelTo));
            return kExportDone;
        }
    }
    FI2File& file = *builder.GetFile();
    xL<IFC_ShapeRep_Hnd> representations = xL<IFC_ShapeRep_Hnd>::Empty();
    IFC_ProductShape_Hnd shape;
    IFC_LocalPlacement_Hnd placement;
    IFC_ShapeRep_Hnd body;
    const bool wanted = !kind.library || GetOptionObjectBrep();
    const bool written =
        (wanted || HasBodyFromFile(records, i)) && WriteFacetedBrep(brep, builder, body);
    if (wanted && !written && kind.library) {
        ReportBrepNotWritten(records, i);
        return kExportFailed;
    }
    if (written || kind.library) {
        if (written) representations.Add(body);
        WriteBoundingBox(brep, builder, representations, kind.boxLabel);
        shape =
            builder.NewProductShape(representations, IFC_String(std::string_view(kind.descriptor)));
        placement = WriteBrepPlacement(brep, builder, placementRelTo);
    }
    const std::int32_t type = GetRecordType(records, i);
    xL<xP> propertySets = xL<xP>::Empty();
    ExportElementParamsPset(file, propertySets, view, type);
    if (kind.library) ExportLibPartParamsPset(file, records, i, propertySets, view, type);
    // A built-in the element came from stays that built-in, with its GlobalId, and takes the
    // element's body: written as a new proxy it would lose the identity the file gave it.
    if (instance.IsKindOf(IFC_BuiltIn_Hnd::kEntityCode) &&
        !IsDeletedObject(IFC_Obj_Hnd(instance.Instance()))) {
        CXProductWrite write(builder, records, i, placementRelTo, products);
        write.registered = instance;
        write.changed = true;
        write.placement = placement;
        write.shape = shape;
        UpdateRegisteredProduct(write, propertySets);
        return kExportDone;
    }
    if (registered.IsLive()) {
        registered.SetOwnerHistory(builder.OwnerHistory());
        registered.SetTypeDefinitions(xL<xPT>::Empty());
        registered.SetOccurrenceProperties(xL<xOP>::Empty());
        registered.SetExtendedProperties(propertySets);
        registered.SetLocalPlacement(placement);
        registered.SetProductShape(shape);
        return kExportDone;
    }
    const IFC_Proxy_Hnd proxy =
        NewProxy(file, GetNewInstanceGlobalId(builder, records, i, IFC_Proxy_Hnd::kEntityCode),
                 builder.OwnerHistory(), xL<xPT>::Empty(), xL<xOP>::Empty(), propertySets,
                 kProductProxy, placement, shape);
    products.Add(proxy);
    RegisterElement(records, i, proxy);
    builder.globalIds.Add(proxy);
    RetireReplacedInstance(builder, instance, IFC_Proxy_Hnd::kEntityCode);
    return kExportDone;
}

bool IsSpaceObject(ElemRecords records, std::int32_t i) {
    if (GetRecordType(records, i) != ObjectTypeId()) return false;
    char text[kKindTextLength + 1] = {};
    return GetSectionIfc(records, i, ObjectTypeId(), text, kKindTextLength) > 0 &&
           BeginsWith(text, kSpaceIfcsText);
}

bool IsSiteElement(const CXExportBuilder& builder, ElemRecords records, std::int32_t i) {
    return builder.siteElementType == GetRecordType(records, i) &&
           builder.siteElementIndex == GetRecordIndex(records, i);
}

std::int16_t ExportStoreyObject(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                                const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    return ExportObject(builder, records, i, StoreyPlacement(storey), storeyObjects);
}

std::int16_t ExportStoreyMesh(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                              const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    return ExportMesh(builder, records, i, StoreyPlacement(storey), storeyObjects);
}

const bool kObjectExportersInstalled = [] {
    InstallElementExporter(ObjectTypeId(), &ExportStoreyObject);
    InstallElementExporter(LampTypeId(), &ExportStoreyObject);
    InstallElementExporter(MeshTypeId(), &ExportStoreyMesh);
    return true;
}();

}  // namespace

std::int32_t GetLibPartIfcCode(ElemRecords records, std::int32_t i) {
    if (GetRecordType(records, i) != ObjectTypeId()) return kIfcCodeProxy;
    char text[kKindTextLength + 1] = {};
    if (GetSectionIfc(records, i, ObjectTypeId(), text, kKindTextLength) > 0) {
        for (std::int32_t code = 0; code < kIfcCodeCount; ++code) {
            const char* ifcsText = kKindRows[static_cast<std::size_t>(code)].ifcsText;
            if (BeginsWith(text, ifcsText)) return code;
        }
    }
    if (GetRecordLibPartName(records, i, text, kKindTextLength)) {
        for (std::int32_t code = kIfcCodeColumnStandard; code <= kIfcCodeDiscreteElement; ++code) {
            const char* partName = kKindRows[static_cast<std::size_t>(code)].partName;
            if (partName != nullptr && BeginsWith(text, partName)) return code;
        }
    }
    return kIfcCodeProxy;
}

std::int16_t ExportObjectByIfcCode(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                                   const IFC_ObjectWithPlacementSelect& placementRelTo,
                                   xL<IFC_Obj_Hnd>& products, std::int32_t code) {
    if (code < kIfcCodeColumnStandard || code >= kIfcCodeCount) {
        return ReportKindWithoutExport(records, i, code);
    }
    const KindExport& entry = KindExports()[static_cast<std::size_t>(code)];
    if (entry.exporter == nullptr) return ReportKindWithoutExport(records, i, code);
    return entry.exporter(builder, records, i, placementRelTo, products, entry.mode);
}

void InstallLibPartKindExporter(std::int32_t code, LibPartKindExporter exporter) {
    if (code != kIfcCodeRoofSlab && code != kIfcCodeDesignGrid) return;
    KindExports()[static_cast<std::size_t>(code)] = {exporter, 0};
}

std::int16_t ExportObject(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                          const IFC_ObjectWithPlacementSelect& placementRelTo,
                          xL<IFC_Obj_Hnd>& products) {
    if (IsSiteElement(builder, records, i)) return kExportDone;
    // A space the space export cannot write (a free-form one has no extrusion) is kept as the
    // proxy of its body rather than lost.
    if (IsSpaceObject(records, i) &&
        ExportSpace(builder, records, i, placementRelTo, products) == kSpaceExported) {
        return kExportDone;
    }
    ObjectView view{};
    Matrix3x4 matrix;
    GetLibPartPlacement(&view, GetRecordIndex(records, i), GetRecordType(records, i), &matrix);
    const std::int32_t code = GetLibPartIfcCode(records, i);
    // An object of a kind that has no export of its own (an electrical appliance, a distribution
    // or discrete element) is written as the proxy of its body rather than lost; unchanged, the
    // instance it came from is kept.
    if (code != kIfcCodeProxy && HasKindExport(code)) {
        return ExportObjectByIfcCode(builder, records, i, placementRelTo, products, code);
    }
    return ExportProxy(kObjectProxy, builder, records, i, placementRelTo, products, &view, matrix);
}

std::int16_t ExportMesh(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_ObjectWithPlacementSelect& placementRelTo,
                        xL<IFC_Obj_Hnd>& products) {
    if (IsSiteElement(builder, records, i)) return kExportDone;
    MeshView view{};
    Matrix3x4 matrix;
    GetMeshPlacement(&view, GetRecordIndex(records, i), GetRecordType(records, i), &matrix);
    ExportProxy(kMeshProxy, builder, records, i, placementRelTo, products, &view, matrix);
    return kExportDone;
}
