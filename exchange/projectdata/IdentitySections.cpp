// IdentitySections: sections 103, 104 and 105 of the project-data block, the project's, site's
// and building's identities, and 106, the storeys with their elevations.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

constexpr std::int64_t kIdentityLength = 32;
constexpr std::int64_t kStoreyLength = 40;

template <typename T>
std::int64_t StorableCount(const PagedArray<T>& list) {
    std::int64_t count = 0;
    for (std::int32_t i = 0; i < list.Count(); ++i) count += IsStorable(list.GetAt(i)) ? 1 : 0;
    return count;
}

void TakeFirstIdentity(PagedArray<CXObjectData>& list, const char* section) {
    if (list.Count() != 0) return;
    CXObjectData identity;
    identity.globalId.Assign(section + kGlobalIdOffset);
    list.Append(identity);
}

}  // namespace

std::int64_t IdentitiesLength(const CXProjectData& data) {
    return kIdentityLength * (StorableCount(data.projects) + StorableCount(data.sites) +
                              StorableCount(data.buildings)) +
           kStoreyLength * StorableCount(data.storeys);
}

void WriteIdentities(SectionWriter& writer, const CXProjectData& data) {
    writer.Identities(kProjectSectionKind, data.projects, kIdentityLength);
    writer.Identities(kSiteSectionKind, data.sites, kIdentityLength);
    writer.Identities(kBuildingSectionKind, data.buildings, kIdentityLength);
    for (std::int32_t i = 0; i < data.storeys.Count(); ++i) {
        const CXBuildingStoreyData& storey = data.storeys.GetAt(i);
        if (!IsStorable(storey)) continue;
        char* section = writer.Begin(kStoreySectionKind, kStoreyLength);
        if (section == nullptr) continue;
        std::memcpy(section + kGlobalIdOffset, storey.globalId.CStr(), kGlobalIdLength);
        WriteLe(section + kElevationOffset, std::bit_cast<std::uint64_t>(storey.elevation), 8);
    }
}

bool TakeIdentity(CXProjectData& data, std::uint32_t kind, const char* section,
                  std::int64_t length) {
    if (length != kIdentityLength || !HasGlobalIdField(section)) return false;
    PagedArray<CXObjectData>* lists[] = {&data.projects, &data.sites, &data.buildings};
    TakeFirstIdentity(*lists[kind - kProjectSectionKind], section);
    return true;
}

bool TakeStorey(CXProjectData& data, const char* section, std::int64_t length) {
    if (length != kStoreyLength || !HasGlobalIdField(section)) return false;
    CXBuildingStoreyData storey;
    storey.globalId.Assign(section + kGlobalIdOffset);
    storey.elevation = ReadLeDouble(section + kElevationOffset);
    data.storeys.Append(storey);
    return true;
}

bool SwapStorey(char* section, std::int64_t length) {
    if (length < kStoreyLength) return false;
    SwapWord(section + kElevationOffset, 8);
    return true;
}

}  // namespace project_data_block
