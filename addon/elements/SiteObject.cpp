// The host element that stands for the IFC site, chosen by the options' site mode.
#include "addon/elements/SiteObject.h"

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/host/HostCalls.h"
#include "addon/ui/CXOptions.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr std::int32_t kMeshSiteMode = 2;
constexpr std::int32_t kObjectSiteMode = 3;

// The prefixes of the parts generated for a site's shape: by an earlier release, and by the
// import of a site's B-rep.
constexpr const char* kSitePartPrefixes[] = {"IFC200SI", "IFC151SI"};
constexpr std::int32_t kSitePrefixLength = 8;

bool IsSiteName(const char* name) {
    if (ch03Manager::Compare(name, -1, "IFC_SITE", -1, ch03Manager::kIgnoreCase, 0) == 0) {
        return true;
    }
    if (ch03Manager::Length(name) < kSitePrefixLength) return false;
    for (const char* prefix : kSitePartPrefixes) {
        if (ch03Manager::Compare(name, kSitePrefixLength, prefix, kSitePrefixLength,
                                 ch03Manager::kIgnoreCase, 0) == 0) {
            return true;
        }
    }
    return false;
}

bool IsSiteObject(ElemRecords records, std::int32_t index) {
    ClearRecord(records, 0);
    SetRecordType(records, 0, ObjectTypeId());
    SetRecordIndex(records, 0, index);
    char name[kLibPartNameSize];
    return GetRecordElement(records, 0) &&
           GetRecordLibPartName(records, 0, name, kLibPartNameSize - 1) && IsSiteName(name);
}

}  // namespace

bool FindSiteObject(std::int32_t* type, std::int32_t* index) {
    const std::int32_t mode = GetOptionSiteMode();
    const std::int32_t siteType = mode == kMeshSiteMode     ? MeshTypeId()
                                  : mode == kObjectSiteMode ? ObjectTypeId()
                                                            : 0;
    std::int32_t count = 0;
    if (siteType == 0 || !GetElementCount(siteType, &count) || count < 1) return false;
    std::int32_t found = 0;
    if (siteType == MeshTypeId()) {
        for (std::int32_t k = 1; k <= count && found == 0; ++k) {
            if (Host_Element_Filter(siteType, k, 0)) found = k;
        }
    } else {
        ElemRecords records = AllocRecords(1);
        for (std::int32_t k = 1; k <= count && found == 0 && records != nullptr; ++k) {
            if (IsSiteObject(records, k)) found = k;
        }
        FreeRecords(&records);
    }
    if (found == 0) return false;
    if (type != nullptr) *type = siteType;
    if (index != nullptr) *index = found;
    return true;
}
