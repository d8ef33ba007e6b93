// ProxyImport: an IfcProxy made into a host mesh or a placed library-part object of its B-rep.
#include "extrusions/ProxyImport.h"

#include <cstring>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/ElementViews.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "extrusions/ImportReport.h"
#include "geometry/IfcPlacementChain.h"

namespace {

// "Proxy hasn't LocalPlacement or ProductShape. InstNum:#%d !" of the warning list.
constexpr std::int16_t kProxyWithoutShapeWarning = 49;

// The layer name that the working view of record i carries.
char* LayerNameOf(ElemRecords records, std::int32_t i) {
    return reinterpret_cast<ViewHeader*>(GetRecordPtr(records, i)->view)->layerName;
}

// Makes record i an object; a mesh keeps the layer its parameters gave it.
bool MakeObjectRecord(ElemRecords records, std::int32_t i) {
    const std::int32_t type = GetRecordType(records, i);
    if (type == ObjectTypeId()) return true;
    char layerName[kViewNameSize];
    std::memcpy(layerName, LayerNameOf(records, i), sizeof layerName);
    if (!SetupImportElement(records, i, ObjectTypeId())) return false;
    if (type == MeshTypeId()) std::memcpy(LayerNameOf(records, i), layerName, sizeof layerName);
    return true;
}

void TranslateProxy(CXImportContext& context, const IFC_Obj_Hnd& object) {
    ImportProxy(context, IFC_Proxy_Hnd(object.Instance()));
}

const bool kProxyTranslatorInstalled =
    InstallImportTranslator(IFC_Proxy_Hnd::kEntityCode, &TranslateProxy);

}  // namespace

void ImportProxy(CXImportContext&, const IFC_Proxy_Hnd& proxy) {
    AttachUserData(proxy, static_cast<std::uint32_t>(ObjectTypeId()), proxy.GetNumber());
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    if (!CreateProxyElement(proxy, records, 0)) {
        // A proxy without placement or shape had its warning.
        if (proxy.IsLive() && proxy.GetLocalPlacement().IsLive() &&
            proxy.GetProductShape().IsLive()) {
            ReportNoElementMade(proxy.GetNumber(), IFC_Proxy_Hnd::kEntityName);
        }
    } else {
        const IFC_String projectId = proxy.GetProjectId();
        const char* globalId = projectId.IsSet() ? projectId.Text() : "";
        if (CreateRecordElementWithUserData(records, 0, globalId, proxy.GetNumber()) == 0) {
            RegisterElement(records, 0, proxy);
        }
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}

bool CreateProxyElement(const IFC_Proxy_Hnd& proxy, ElemRecords records, std::int32_t i) {
    const IFC_LocalPlacement_Hnd placement =
        proxy.IsLive() ? proxy.GetLocalPlacement() : IFC_LocalPlacement_Hnd();
    if (!placement.IsLive() || !proxy.GetProductShape().IsLive()) {
        IFCXString format;
        format.AppendWarning(kProxyWithoutShapeWarning);
        gReportLog.Printf(format.CStr(), static_cast<int>(proxy.GetNumber()));
        return false;
    }
    const CManSolBRep brep(proxy, LengthUnitFactor, 0);
    if (!brep.valid) return false;
    const xL<xP> properties = proxy.GetExtendedProperties();
    if (!ImportElementParamsPset(properties, records, i) &&
        !SetupImportElement(records, i, ObjectTypeId())) {
        return false;
    }
    if (!brep.FillMeshRecord(records, i)) {
        if (!MakeObjectRecord(records, i)) return false;
        // A part named by the parameters that already stands where the B-rep is placed is kept.
        const bool kept = brep.MatchesElementPlacement(records, i) &&
                          ImportLibPartParamsPset(properties, records, i);
        if (!kept && !brep.WriteLibraryPart(records, i, ObjectTypeId(), "IFCPROXY_ARBITRARY", "PR",
                                            nullptr, nullptr)) {
            return false;
        }
    }
    PutObjectRecord(records, i);
    if (!SetElementLayer(records, i)) return false;
    return ApplyPlacementToElement(placement, records, i);
}
