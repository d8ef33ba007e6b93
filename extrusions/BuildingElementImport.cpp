// BuildingElementImport: beams, columns, coverings and the building elements that become
// library-part objects, each made into a host element by the representation its shape offers.
#include "extrusions/BuildingElementImport.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "exchange/drivers/ElementCreation.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/ShapeItems.h"
#include "exchange/shapes/ShapeReuse.h"
#include "extrusions/ImportReport.h"
#include "step/values/IFC_AggrIter.h"

namespace {

constexpr std::int16_t kNothingChosen = -1;
constexpr std::uint32_t kBoundingBoxType = 1;
constexpr std::uint32_t kArbitraryType = 4;

// How a chooser walks the representations (see the header).
enum class Walk { kFirstMatch, kTryAll, kBrepOnly };

// What a standard, advanced or arbitrary representation becomes: an extrusion of its type or a
// B-rep part, with the text of the part's "IFCS" section.
struct Route {
    bool brep;
    const char* text;
};

// One kind of building element: its entity's name, its UserData type, its walk, the text of an
// extruded bounding box, the routes of representation types 2, 3 and 4, the suffix of its
// generated parts and its row of the error list. A kind that extrudes solids reads an extruded
// solid of polygonal segments into its B-rep part as faceted prisms; a standard or advanced
// representation whose extruded solid the B-rep cannot read (a circle, a tapered segment, a
// clipped solid) becomes an extrusion under the route's text rather than be lost.
struct ElementKind {
    const char* entityName;
    std::int32_t userDataType;
    Walk walk;
    const char* boxText;
    Route routes[3];
    const char* suffix;
    std::int16_t failureError;
    bool extrudesSolids = false;
};

// clang-format off
constexpr ElementKind kBeam = {IFC_Beam_Hnd::kEntityName,
                               ObjectTypeId(),
                               Walk::kFirstMatch,
                               "IFCBEAM_STANDARD",
                               {{false, "IFCBEAM_STANDARD"},
                                {false, "IFCBEAM_ADVANCED"},
                                {true, "IFCBEAM_ARBITRARY"}},
                               "BE",
                               12};
constexpr ElementKind kColumn = {IFC_Column_Hnd::kEntityName,
                                 ColumnTypeId(),
                                 Walk::kFirstMatch,
                                 "IFCCOLUMN_STANDARD",
                                 {{false, "IFCCOLUMN_STANDARD"},
                                  {false, "IFCCOLUMN_ADVANCED"},
                                  {true, "IFCCOLUMN_ARBITRARY"}},
                                 "CL",
                                 14};
constexpr ElementKind kCovering = {IFC_Covering_Hnd::kEntityName,
                                   ObjectTypeId(),
                                   Walk::kTryAll,
                                   "IFCCOVERING_STANDARD",
                                   {{false, "IFCCOVERING_STANDARD"},
                                    {false, "IFCCOVERING_ADVANCED"},
                                    {true, "IFCCOVERING_ARBITRARY"}},
                                   "CV",
                                   15};
constexpr ElementKind kBuiltIn = {IFC_BuiltIn_Hnd::kEntityName,
                                  ObjectTypeId(),
                                  Walk::kBrepOnly,
                                  nullptr,
                                  {{true, "IFCBUILTIN_STANDARD"},
                                   {true, "IFCBUILTIN_ADVANCED"},
                                   {true, "IFCBUILTIN_ARBITRARY"}},
                                  "BU",
                                  13};

// A kind that always becomes a library-part object under its one text.
constexpr ElementKind LibPartKind(const char* entityName, const char* text, const char* suffix,
                                  std::int16_t error) {
    return {entityName, ObjectTypeId(), Walk::kTryAll, text,
            {{true, text}, {true, text}, {true, text}}, suffix, error, true};
}
// clang-format on

constexpr ElementKind kDiscreteElement = LibPartKind(
    IFC_DiscreteElement_Hnd::kEntityName, "IDS_IFCDISCRETEELEMENT_STANDARD", "DC", 16);
constexpr ElementKind kDistributionElement = LibPartKind(
    IFC_DistributionElement_Hnd::kEntityName, "IDS_IFCDISTRIBUTIONELEM_STANDARD", "DT", 18);
constexpr ElementKind kElectricalAppliance = LibPartKind(
    IFC_ElectricalAppliance_Hnd::kEntityName, "IDS_IFCELECTRICALAPPLIANCE_STANDARD", "EL", 19);
constexpr ElementKind kEquipment =
    LibPartKind(IFC_Equipment_Hnd::kEntityName, "IDS_IFCEQUIPMENT_STANDARD", "EQ", 20);
constexpr ElementKind kFixture =
    LibPartKind(IFC_Fixture_Hnd::kEntityName, "IDS_IFCFIXTURE_STANDARD", "FI", 21);
constexpr ElementKind kFurniture =
    LibPartKind(IFC_Furniture_Hnd::kEntityName, "IDS_IFCFURNITURE_STANDARD", "FU", 22);

std::int16_t CreateByRoute(const IFC_Product_Hnd& product, ElemRecords records, std::int32_t i,
                           const ElementKind& kind, const IFC_ShapeRep_Hnd& representation,
                           std::uint32_t type) {
    const Route& route = kind.routes[type - 2];
    const auto extrude = [&] {
        return CreateElementFromExtrusion(product, records, i, static_cast<std::int32_t>(type),
                                          route.text, kind.suffix);
    };
    if (!route.brep) return static_cast<std::int16_t>(extrude());
    const std::uint16_t answer = CreateLibPartElementFromBrep(
        product, records, i, route.text, kind.suffix,
        kind.extrudesSolids ? BrepItems::kFacetedOrExtruded : BrepItems::kFaceted);
    if (answer != kCreationDone && kind.extrudesSolids && type != kArbitraryType &&
        HoldsExtrudedSolid(representation)) {
        return static_cast<std::int16_t>(extrude());
    }
    return static_cast<std::int16_t>(answer);
}

std::int16_t CreateFromBox(const IFC_Product_Hnd& product, ElemRecords records, std::int32_t i,
                           const ElementKind& kind) {
    return static_cast<std::int16_t>(
        CreateElementFromExtrusion(product, records, i, static_cast<std::int32_t>(kBoundingBoxType),
                                   kind.boxText, kind.suffix));
}

// The representation type as the choosers take it: unset is a bounding box, 0 one to pass over.
std::uint32_t ChosenType(const IFC_ShapeRep_Hnd& representation) {
    if (!representation.IsLive()) return 0;
    const std::uint32_t type = representation.GetRepresentationType();
    if (type == 0) return kBoundingBoxType;
    return type <= kArbitraryType ? type : 0;
}

// The chooser's walk; tried tells whether some representation was handed to a creation.
std::int16_t ChooseRepresentation(const IFC_Product_Hnd& product, ElemRecords records,
                                  std::int32_t i, const ElementKind& kind, bool* tried) {
    *tried = false;
    if (!product.IsLive()) return kNothingChosen;
    const IFC_Bag<IFC_ShapeRep_Hnd> representations =
        GetShapeRepresentations(product.GetProductShape());
    const bool single = representations.Count() == 1;
    bool boxSeen = false;
    for (IFC_IBag<IFC_ShapeRep_Hnd> it(representations); it.HasCurrent(); it.Next()) {
        IFC_ShapeRep_Hnd representation;
        it.Current(representation);
        const std::uint32_t type = ChosenType(representation);
        if (type == 0) continue;
        if (type == kBoundingBoxType) {
            if (kind.walk == Walk::kBrepOnly) continue;
            if (single) {
                *tried = true;
                return CreateFromBox(product, records, i, kind);
            }
            boxSeen = true;
            continue;
        }
        *tried = true;
        const std::int16_t answer = CreateByRoute(product, records, i, kind, representation, type);
        if (kind.walk != Walk::kTryAll || answer == 0) return answer;
    }
    if (kind.walk == Walk::kTryAll && boxSeen) {
        *tried = true;
        return CreateFromBox(product, records, i, kind);
    }
    return kNothingChosen;
}

std::int16_t ChooseRepresentation(const IFC_Product_Hnd& product, ElemRecords records,
                                  std::int32_t i, const ElementKind& kind) {
    bool tried = false;
    return ChooseRepresentation(product, records, i, kind, &tried);
}

// The one body of the ten translators. A shape that was tried and gave nothing is reported.
void ImportChosenElement(const IFC_Product_Hnd& product, const ElementKind& kind) {
    AttachUserData(product, static_cast<std::uint32_t>(kind.userDataType), product.GetNumber());
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    bool tried = false;
    if (ChooseRepresentation(product, records, 0, kind, &tried) != 0) {
        if (tried) ReportNoElementMade(product.GetNumber(), kind.entityName);
    } else {
        const IFC_String projectId = product.GetProjectId();
        const char* globalId = projectId.IsSet() ? projectId.Text() : "";
        if (CreateRecordElementWithUserData(records, 0, globalId, product.GetNumber()) == 0) {
            RegisterElement(records, 0, product);
        } else {
            gReportLog.Append(IFCXString().AppendError(kind.failureError).CStr());
        }
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}

// The dispatcher's entries, by entity code.
template <const ElementKind& kind>
void Translate(CXImportContext&, const IFC_Obj_Hnd& object) {
    ImportChosenElement(IFC_Product_Hnd(object.Instance()), kind);
}

const bool kBuildingElementTranslatorsInstalled = [] {
    struct Entry {
        std::uint32_t code;
        ImportTranslator translator;
    };
    const Entry entries[] = {
        {IFC_Beam_Hnd::kEntityCode, &Translate<kBeam>},
        {IFC_BuiltIn_Hnd::kEntityCode, &Translate<kBuiltIn>},
        {IFC_Column_Hnd::kEntityCode, &Translate<kColumn>},
        {IFC_Covering_Hnd::kEntityCode, &Translate<kCovering>},
        {IFC_DiscreteElement_Hnd::kEntityCode, &Translate<kDiscreteElement>},
        {IFC_DistributionElement_Hnd::kEntityCode, &Translate<kDistributionElement>},
        {IFC_ElectricalAppliance_Hnd::kEntityCode, &Translate<kElectricalAppliance>},
        {IFC_Equipment_Hnd::kEntityCode, &Translate<kEquipment>},
        {IFC_Fixture_Hnd::kEntityCode, &Translate<kFixture>},
        {IFC_Furniture_Hnd::kEntityCode, &Translate<kFurniture>},
    };
    for (const Entry& entry : entries) InstallImportTranslator(entry.code, entry.translator);
    return true;
}();

}  // namespace

void ImportBeam(const IFC_Beam_Hnd& beam) { ImportChosenElement(beam, kBeam); }
void ImportColumn(const IFC_Column_Hnd& column) { ImportChosenElement(column, kColumn); }
void ImportCovering(const IFC_Covering_Hnd& covering) { ImportChosenElement(covering, kCovering); }
void ImportBuiltIn(const IFC_BuiltIn_Hnd& builtIn) { ImportChosenElement(builtIn, kBuiltIn); }
void ImportDiscreteElement(const IFC_DiscreteElement_Hnd& element) {
    ImportChosenElement(element, kDiscreteElement);
}
void ImportDistributionElement(const IFC_DistributionElement_Hnd& element) {
    ImportChosenElement(element, kDistributionElement);
}
void ImportElectricalAppliance(const IFC_ElectricalAppliance_Hnd& appliance) {
    ImportChosenElement(appliance, kElectricalAppliance);
}
void ImportEquipment(const IFC_Equipment_Hnd& equipment) {
    ImportChosenElement(equipment, kEquipment);
}
void ImportFixture(const IFC_Fixture_Hnd& fixture) { ImportChosenElement(fixture, kFixture); }
void ImportFurniture(const IFC_Furniture_Hnd& furniture) {
    ImportChosenElement(furniture, kFurniture);
}

std::int16_t CreateBeamElement(const IFC_Product_Hnd& product, ElemRecords records,
                               std::int32_t i) {
    return ChooseRepresentation(product, records, i, kBeam);
}
std::int16_t CreateColumnElement(const IFC_Product_Hnd& product, ElemRecords records,
                                 std::int32_t i) {
    return ChooseRepresentation(product, records, i, kColumn);
}
std::int16_t CreateCoveringElement(const IFC_Product_Hnd& product, ElemRecords records,
                                   std::int32_t i) {
    return ChooseRepresentation(product, records, i, kCovering);
}
std::int16_t CreateBuiltInElement(const IFC_Product_Hnd& product, ElemRecords records,
                                  std::int32_t i) {
    return ChooseRepresentation(product, records, i, kBuiltIn);
}
std::int16_t CreateDiscreteElement(const IFC_Product_Hnd& product, ElemRecords records,
                                   std::int32_t i) {
    return ChooseRepresentation(product, records, i, kDiscreteElement);
}
std::int16_t CreateDistributionElement(const IFC_Product_Hnd& product, ElemRecords records,
                                       std::int32_t i) {
    return ChooseRepresentation(product, records, i, kDistributionElement);
}
std::int16_t CreateElectricalApplianceElement(const IFC_Product_Hnd& product, ElemRecords records,
                                              std::int32_t i) {
    return ChooseRepresentation(product, records, i, kElectricalAppliance);
}
std::int16_t CreateEquipmentElement(const IFC_Product_Hnd& product, ElemRecords records,
                                    std::int32_t i) {
    return ChooseRepresentation(product, records, i, kEquipment);
}
std::int16_t CreateFixtureElement(const IFC_Product_Hnd& product, ElemRecords records,
                                  std::int32_t i) {
    return ChooseRepresentation(product, records, i, kFixture);
}
std::int16_t CreateFurnitureElement(const IFC_Product_Hnd& product, ElemRecords records,
                                    std::int32_t i) {
    return ChooseRepresentation(product, records, i, kFurniture);
}
