// The host's answers to the attribute slots: count, read, definitions, create and modify.
#include <cstring>

#include "platform/host/HostHandleBlocks.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"

using namespace tectora;

namespace {

HostAttributeTables& Tables() { return CurrentHostState()->Part<HostProject>().attributes; }

HostAttributeBytes BytesOf(const void* attribute) {
    HostAttributeBytes bytes;
    std::memcpy(bytes.data(), attribute, bytes.size());
    return bytes;
}

std::int32_t AttributeGetCount(std::uint32_t, std::int32_t type, std::int32_t* count) {
    if (count == nullptr) return APIERR_NULLARG;
    if (!HostAttributeTables::IsKind(type)) return static_cast<std::int32_t>(HostError::kBadType);
    *count = Tables().Count(type);
    return kNoError;
}

std::int32_t AttributeGet(std::uint32_t, void* attribute) {
    if (attribute == nullptr) return APIERR_NULLARG;
    HostAttributeBytes record = BytesOf(attribute);
    const std::uint32_t code = Tables().Get(record);
    if (code == 0) std::memcpy(attribute, record.data(), record.size());
    return static_cast<std::int32_t>(code);
}

std::int32_t AttributeGetDefs(std::uint32_t, std::int32_t type, std::int32_t index,
                              AttributeDefs* defs) {
    if (defs == nullptr) return APIERR_NULLARG;
    HostAttributeDefs data;
    const std::uint32_t code = Tables().GetDefs(type, index, data);
    if (code == 0) DefsToRecord(data, defs);
    return static_cast<std::int32_t>(code);
}

std::int32_t AttributeCreate(std::uint32_t, void* attribute, AttributeDefs* defs) {
    if (attribute == nullptr) return APIERR_NULLARG;
    HostAttributeBytes record = BytesOf(attribute);
    const HostAttributeDefs data = DefsFromRecord(defs);
    const std::uint32_t code = Tables().Create(record, defs != nullptr ? &data : nullptr);
    if (code == 0) std::memcpy(attribute, record.data(), record.size());
    return static_cast<std::int32_t>(code);
}

std::int32_t AttributeModify(std::uint32_t, void* attribute, AttributeDefs* defs) {
    if (attribute == nullptr) return APIERR_NULLARG;
    const HostAttributeDefs data = DefsFromRecord(defs);
    return static_cast<std::int32_t>(
        Tables().Modify(BytesOf(attribute), defs != nullptr ? &data : nullptr));
}

const bool kAttributeSlotsInstalled = InstallHostSlot<kSlotAttributeGetCount>(&AttributeGetCount) &&
                                      InstallHostSlot<kSlotAttributeGet>(&AttributeGet) &&
                                      InstallHostSlot<kSlotAttributeGetDefs>(&AttributeGetDefs) &&
                                      InstallHostSlot<kSlotAttributeCreate>(&AttributeCreate) &&
                                      InstallHostSlot<kSlotAttributeModify>(&AttributeModify);

}  // namespace
