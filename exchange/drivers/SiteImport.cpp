// SiteImport: the import of the project's site, its geometry as one host element and the
// buildings and objects it contains.
#include <cmath>
#include <optional>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/Storeys.h"
#include "addon/text/CXReportLog.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "exchange/drivers/NamedTimers.h"
#include "exchange/drivers/ProjectImport.h"
#include "exchange/file/ContainmentWalk.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "step/values/Tolerances.h"

namespace {

// The kind text and name suffix of the library part a site's B-rep becomes.
constexpr const char* kSiteKindText = "IFCSITE_ARBITRARY";
constexpr const char* kSiteNameSuffix = "SI";

// Creates the host element of the site's geometry, linked to the site; a refused creation is
// reported with the host's code and the import goes on.
void CreateSiteElement(const IFC_Site_Hnd& site) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    if (SiteGeometryToElement(site, records, 0)) {
        const IFC_String globalId = site.GetProjectId();
        const std::int32_t code = CreateRecordElementWithUserData(
            records, 0, globalId.IsSet() ? globalId.Text() : "", site.GetNumber());
        if (code == 0) {
            RegisterElement(records, 0, site);
        } else {
            gReportLog.Printf("\nERROR CreateAPI_Element: %ld\n", static_cast<long>(code));
        }
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}

// Whether the building holds a live storey the open puts at level 0.
bool HoldsStoreyAtLevelZero(const IFC_Bldg_Hnd& building) {
    bool holds = false;
    ForEachContainedObject(building, [&](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
        if (holds || !object.IsLive() || IsDeletedObject(object) ||
            !object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            return;
        }
        const IFC_BldgStorey_Hnd storey(object.Instance());
        // The host finds storeys by their level, the one at 0 among them.
        holds = std::fabs(OpenedStoreyLevel(building, storey)) < kIdentityTolerance;
    });
    return holds;
}

// The height (host units) a product the site holds beside its buildings is measured from: the
// base of the building whose storey the host storey at level 0 is made of, the first live one the
// site holds with a storey at level 0 (the walk takes the buildings in that order, and the save
// writes that host storey into that building's storey); else the base of the first live
// building, which the storeys of the host are written into; the frame in force when the site
// holds none.
double SiteStoreyBase(const IFC_Site_Hnd& site) {
    std::optional<double> first;
    std::optional<double> levelZero;
    ForEachContainedObject(site, [&](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
        if (levelZero.has_value() || !object.IsLive() || IsDeletedObject(object) ||
            !object.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) {
            return;
        }
        const IFC_Bldg_Hnd building(object.Instance());
        const IFC_LocalPlacement_Hnd placement = building.GetLocalPlacement();
        if (!PlacementChainEnds(placement)) return;
        const double base = PlacementToLocalTran(placement).Origin().z / LengthUnitFactor;
        if (!first.has_value()) first = base;
        if (HoldsStoreyAtLevelZero(building)) levelZero = base;
    });
    return levelZero.value_or(first.value_or(GetStoreyFrameBase()));
}

}  // namespace

bool SiteGeometryToElement(const IFC_Site_Hnd& site, ElemRecords records, std::int32_t i) {
    const xL<xP> propertySets = site.GetExtendedProperties();
    const CManSolBRep brep(site, LengthUnitFactor, 0);
    if (brep.valid == 0 || brep.faceStream.Count() == 0) return false;
    if (!ImportElementParamsPset(propertySets, records, i) &&
        !SetupImportElement(records, i, ObjectTypeId())) {
        return false;
    }
    const bool mesh = GetRecordType(records, i) == MeshTypeId() && brep.FillMeshRecord(records, i);
    if (!mesh) {
        SetRecordType(records, i, ObjectTypeId());
        if (!brep.WriteLibraryPart(records, i, ObjectTypeId(), kSiteKindText, kSiteNameSuffix,
                                   nullptr, nullptr)) {
            return false;
        }
    }
    return SetElementLayer(records, i);
}

void ProcessIFCSite(CXImportContext& context) {
    // Only the first timer is run here.
    StartNamedTimers(
        {"ProcessIFCSite", "CopyPoints    ", "CopyPolygons  ", "WriteScript   ", "HashStat      "});
    const IFC_Site_Hnd site = context.site;
    AttachUserData(site, kSiteKind, site.GetNumber());
    UpdateSiteIdentity(site);
    CreateSiteElement(site);
    const double storeyBase = SiteStoreyBase(site);
    ForEachContainedObject(
        site, [&context, storeyBase](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
            if (IsDeletedObject(object)) return;
            if (object.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) {
                context.building = IFC_Bldg_Hnd(object.Instance());
                ImportContainment(context);
            } else {
                // A product the site holds outside its buildings stands on the host storey at level
                // 0, not on the storey a building's walk reached last, which the order of the
                // file's records decides. Its height is read over the base that storey's level
                // stands on, as the save writes it over that storey.
                const StoreyFrameScope frame(storeyBase);
                MakeStoreyAtLevelCurrent(0.0, storeyBase);
                DispatchImportObject(object, context);
            }
        });
    globalTimerManager::Stop(0);
}
