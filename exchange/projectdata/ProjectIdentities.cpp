// ProjectIdentities: identities taken from instances or made anew, and their match with a file.
#include "exchange/projectdata/ProjectIdentities.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/file/ImportFile.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/identity/GlobalIdKey.h"
#include "exchange/projectdata/CXProjectData.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "geometry/SameValue.h"
#include "step/store/IFC_InstanceList.h"

namespace {

void TakeIdentity(const IFC_Obj_Hnd& object, CXObjectData& identity) {
    if (object.IsLive()) {
        identity.globalId.Assign(object.GetProjectId().Text());
        identity.secondText.Assign(object.GetOwnerHistory().GetOwnerDescriptor().Text());
        return;
    }
    const IFC_String globalId = NewGlobalId();
    char guidText[kGuidTextSize] = {};
    GlobalIdToGuidText(globalId.Text(), guidText, sizeof guidText);
    identity.globalId.Assign(globalId.Text());
    identity.secondText.Assign(guidText);
}

// A storey's identity at the elevation (metres), or at the instance's own Elevation (taken from
// the file's unit into metres) where the instance is a storey that gives one.
CXBuildingStoreyData StoreyIdentity(const IFC_BldgStorey_Hnd& storey, double elevation) {
    CXBuildingStoreyData identity;
    TakeIdentity(storey, identity);
    identity.elevation = elevation;
    if (storey.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
        const double fileElevation = storey.GetElevation();
        if (fileElevation != IFC_Real::kUnset && LengthUnitFactor > 0.0) {
            identity.elevation = fileElevation / LengthUnitFactor;
        }
    }
    return identity;
}

void UpdateFirstIdentity(CXProjectData* data, PagedArray<CXObjectData> CXProjectData::*list,
                         const IFC_Obj_Hnd& object) {
    if (data == nullptr || (data->*list).Count() != 0) return;
    CXObjectData identity;
    TakeIdentity(object, identity);
    (data->*list).Append(identity);
}

IFC_String FirstGlobalId(CXProjectData* data, PagedArray<CXObjectData> CXProjectData::*list) {
    if (data == nullptr) return IFC_String();
    if ((data->*list).Count() == 0) UpdateFirstIdentity(data, list, IFC_Obj_Hnd());
    if ((data->*list).Count() == 0) return IFC_String();
    return IFC_String(std::string_view((data->*list).GetAt(0).globalId.CStr()));
}

bool IsFirstIdentity(const CXProjectData* data, PagedArray<CXObjectData> CXProjectData::*list,
                     const CXString& globalId) {
    return data != nullptr && (data->*list).Count() != 0 && globalId.Length() != 0 &&
           (data->*list).GetAt(0).globalId.IsEqual(globalId);
}

// The frame of the product's placement in the world (metres) with the product's GlobalId; false,
// with the frame as it was, when the product has no placement chain that ends.
bool TakeWorldFrame(const IFC_Product_Hnd& product, CXSpatialFrame& frame) {
    const IFC_LocalPlacement_Hnd placement = product.GetLocalPlacement();
    if (!placement.IsLive() || !PlacementChainEnds(placement)) return false;
    const LocalTran world = PlacementToLocalTran(placement);
    if (!world.IsValid()) return false;
    frame.globalId.Assign(product.GetProjectId().Text());
    frame.origin = world.Origin() / LengthUnitFactor;
    frame.axis = world.TransformDirection(P3Vector::ZAxis);
    frame.refDirection = world.TransformDirection(P3Vector::XAxis);
    return true;
}

// The degrees, minutes and seconds of a compound angle; false unless it has all three.
bool TakeAngle(const xCP& angle, std::int32_t (&parts)[3]) {
    if (angle.Count() != 3) return false;
    for (std::int32_t k = 0; k < 3; ++k) {
        IFC_Int part;
        angle.GetAt(part, k);
        if (!part.IsSet()) return false;
        parts[k] = part.value;
    }
    return true;
}

void TakeSiteFrame(const IFC_Site_Hnd& site, CXSiteFrame& frame) {
    if (!TakeWorldFrame(site, frame)) return;
    frame.hasLatitude = TakeAngle(site.GetRefLatitude(), frame.latitude);
    frame.hasLongitude = TakeAngle(site.GetRefLongitude(), frame.longitude);
    const double elevation = site.GetRefElevation();
    frame.hasElevation = elevation != IFC_Real::kUnset;
    frame.elevation = frame.hasElevation ? elevation / LengthUnitFactor : 0.0;
}

template <class Frame>
const Frame* KeptFrame(PagedArray<CXObjectData> CXProjectData::*list,
                       Frame CXProjectData::*frame) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr) return nullptr;
    const Frame& kept = data->*frame;
    return IsFirstIdentity(data, list, kept.globalId) ? &kept : nullptr;
}

// Whether two storey levels (host units) are one: each is the level of the host storey an open
// or a save met, so they are one only by the same-value rule.
bool IsSameLevel(double a, double b) {
    return IsSameValue(a, b, std::max(std::fabs(a), std::fabs(b)));
}

void AppendStoreyIdentity(CXProjectData* data, const CXBuildingStoreyData& candidate) {
    if (data == nullptr) return;
    for (std::int32_t i = 0; i < data->storeys.Count(); ++i) {
        CXBuildingStoreyData& stored = data->storeys.GetAt(i);
        if (stored.globalId.IsEqual(candidate.globalId) &&
            IsSameLevel(stored.elevation, candidate.elevation)) {
            if (stored.openedNumber == 0) stored.openedNumber = candidate.openedNumber;
            return;
        }
    }
    data->storeys.Append(candidate);
}

// The ProjectIds of the file's live instances of the four spatial kinds, in file order.
struct FileIdentities {
    std::vector<IFC_String> projects;
    std::vector<IFC_String> sites;
    std::vector<IFC_String> buildings;
    std::vector<IFC_String> storeys;
};

FileIdentities CollectFileIdentities(IFC_File& file) {
    FileIdentities found;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Root_Hnd root(i);
        std::vector<IFC_String>* list =
            root.IsKindOf(IFC_Project_Hnd::kEntityCode)      ? &found.projects
            : root.IsKindOf(IFC_Site_Hnd::kEntityCode)       ? &found.sites
            : root.IsKindOf(IFC_Bldg_Hnd::kEntityCode)       ? &found.buildings
            : root.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode) ? &found.storeys
                                                             : nullptr;
        if (list != nullptr) list->push_back(root.GetProjectId());
    }
    return found;
}

bool IsListed(const CXObjectData& identity, const std::vector<IFC_String>& projectIds) {
    for (const IFC_String& projectId : projectIds) {
        if (projectId.EqualsIgnoringCase(identity.globalId.CStr())) {
            return true;
        }
    }
    return false;
}

template <typename T>
bool AllListed(const PagedArray<T>& identities, const std::vector<IFC_String>& projectIds) {
    for (std::int32_t i = 0; i < identities.Count(); ++i) {
        if (!IsListed(identities.GetAt(i), projectIds)) return false;
    }
    return true;
}

}  // namespace

void UpdateProjectIdentity(const IFC_Project_Hnd& project) {
    UpdateFirstIdentity(GetProjectData(), &CXProjectData::projects, project);
}

void UpdateSiteIdentity(const IFC_Site_Hnd& site) {
    CXProjectData* data = FindProjectData();
    UpdateFirstIdentity(data, &CXProjectData::sites, site);
    if (!site.IsLive()) return;
    CXString globalId;
    globalId.Assign(site.GetProjectId().Text());
    if (IsFirstIdentity(data, &CXProjectData::sites, globalId)) {
        TakeSiteFrame(site, data->siteFrame);
    }
}

void UpdateBuildingIdentity(const IFC_Bldg_Hnd& building) {
    CXProjectData* data = FindProjectData();
    UpdateFirstIdentity(data, &CXProjectData::buildings, building);
    if (!building.IsLive()) return;
    CXString globalId;
    globalId.Assign(building.GetProjectId().Text());
    if (IsFirstIdentity(data, &CXProjectData::buildings, globalId)) {
        TakeWorldFrame(building, data->buildingFrame);
        return;
    }
    if (data == nullptr || globalId.Length() == 0) return;
    PagedArray<CXSpatialFrame>& others = data->otherBuildingFrames;
    for (std::int32_t i = 0; i < others.Count(); ++i) {
        if (others.GetAt(i).globalId.IsEqual(globalId)) {
            TakeWorldFrame(building, others.GetAt(i));
            return;
        }
    }
    CXSpatialFrame frame;
    if (TakeWorldFrame(building, frame)) others.Append(frame);
}

void UpdateStoreyIdentity(const IFC_BldgStorey_Hnd& storey) {
    AppendStoreyIdentity(FindProjectData(), StoreyIdentity(storey, 0.0));
}

void UpdateStoreyIdentity(const IFC_BldgStorey_Hnd& storey, double elevation) {
    CXBuildingStoreyData candidate;
    TakeIdentity(storey, candidate);
    candidate.elevation = elevation;
    if (storey.IsLive()) candidate.openedNumber = storey.GetNumber();
    AppendStoreyIdentity(FindProjectData(), candidate);
}

IFC_String FindOpenedStoreyGlobalId(std::uint32_t number) {
    const CXProjectData* data = FindProjectData();
    if (data == nullptr || number == 0) return IFC_String();
    for (std::int32_t i = 0; i < data->storeys.Count(); ++i) {
        const CXBuildingStoreyData& stored = data->storeys.GetAt(i);
        if (stored.openedNumber == number) {
            return IFC_String(std::string_view(stored.globalId.CStr()));
        }
    }
    return IFC_String();
}

std::uint32_t FindOpenedStoreyNumber(const IFC_String& globalId) {
    const CXProjectData* data = FindProjectData();
    if (data == nullptr || !globalId.IsSet()) return 0;
    for (std::int32_t i = 0; i < data->storeys.Count(); ++i) {
        const CXBuildingStoreyData& stored = data->storeys.GetAt(i);
        if (stored.openedNumber != 0 &&
            GlobalIdKeyOf(stored.globalId.CStr()) == GlobalIdKeyOf(globalId.Text())) {
            return stored.openedNumber;
        }
    }
    return 0;
}

void NoteStoreyBuilding(const IFC_BldgStorey_Hnd& storey, double level,
                        const IFC_Bldg_Hnd& building) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr || !storey.IsLive() || !building.IsLive()) return;
    CXStoreyBuilding noted;
    noted.storeyId.Assign(storey.GetProjectId().Text());
    noted.level = level;
    noted.buildingId.Assign(building.GetProjectId().Text());
    data->storeyBuildings.Append(noted);
}

CXString FindStoreyBuildingId(double level) {
    CXString found;
    const CXProjectData* data = FindProjectData();
    if (data == nullptr) return found;
    for (std::int32_t i = 0; i < data->storeyBuildings.Count(); ++i) {
        const CXStoreyBuilding& noted = data->storeyBuildings.GetAt(i);
        if (!IsSameLevel(noted.level, level)) continue;
        if (IsFirstIdentity(data, &CXProjectData::buildings, noted.buildingId)) return CXString();
        if (found.Length() == 0) found = noted.buildingId;
    }
    return found;
}

std::vector<CXGlobalIdKey> FindSharedLevelStoreys(double level) {
    std::vector<CXGlobalIdKey> found;
    const CXProjectData* data = FindProjectData();
    if (data == nullptr) return found;
    for (std::int32_t i = 0; i < data->storeyBuildings.Count(); ++i) {
        const CXStoreyBuilding& noted = data->storeyBuildings.GetAt(i);
        if (IsSameLevel(noted.level, level)) found.push_back(GlobalIdKeyOf(noted.storeyId.CStr()));
    }
    // A storey the open walked twice (listed twice, or by two buildings) is noted twice: it is
    // one storey all the same.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (found.size() < 2) found.clear();
    return found;
}

const CXSiteFrame* FindKeptSiteFrame() {
    return KeptFrame(&CXProjectData::sites, &CXProjectData::siteFrame);
}

const CXSpatialFrame* FindKeptBuildingFrame() {
    return KeptFrame(&CXProjectData::buildings, &CXProjectData::buildingFrame);
}

const CXSpatialFrame* FindKeptBuildingFrame(const CXString& globalId) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr || globalId.Length() == 0) return nullptr;
    if (data->buildingFrame.globalId.IsEqual(globalId)) return &data->buildingFrame;
    for (std::int32_t i = 0; i < data->otherBuildingFrames.Count(); ++i) {
        const CXSpatialFrame& frame = data->otherBuildingFrames.GetAt(i);
        if (frame.globalId.IsEqual(globalId)) return &frame;
    }
    return nullptr;
}

IFC_String GetProjectGlobalId() {
    return FirstGlobalId(GetProjectData(), &CXProjectData::projects);
}

IFC_String GetSiteGlobalId() { return FirstGlobalId(FindProjectData(), &CXProjectData::sites); }

IFC_String GetBuildingGlobalId() {
    return FirstGlobalId(FindProjectData(), &CXProjectData::buildings);
}

IFC_String GetStoreyGlobalId(double elevation) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr) return IFC_String();
    for (std::int32_t i = 0; i < data->storeys.Count(); ++i) {
        CXBuildingStoreyData& stored = data->storeys.GetAt(i);
        if (!stored.handedOut && IsSameLevel(stored.elevation, elevation)) {
            stored.handedOut = true;
            return IFC_String(std::string_view(stored.globalId.CStr()));
        }
    }
    const std::int32_t before = data->storeys.Count();
    CXBuildingStoreyData& added =
        data->storeys.Append(StoreyIdentity(IFC_BldgStorey_Hnd(), elevation));
    if (data->storeys.Count() == before) return IFC_String();
    added.handedOut = true;
    return IFC_String(std::string_view(added.globalId.CStr()));
}

void ResetStoreyGlobalIdHandOut() {
    CXProjectData* data = FindProjectData();
    if (data == nullptr) return;
    for (std::int32_t i = 0; i < data->storeys.Count(); ++i)
        data->storeys.GetAt(i).handedOut = false;
}

bool StoredIdentitiesMatchImportFile() {
    CXProjectData* data = FindProjectData();
    FI2File* file = GetImportFile();
    if (data == nullptr || file == nullptr) return false;
    const FileIdentities found = CollectFileIdentities(*file);
    return AllListed(data->projects, found.projects) && AllListed(data->sites, found.sites) &&
           AllListed(data->buildings, found.buildings) && AllListed(data->storeys, found.storeys);
}
