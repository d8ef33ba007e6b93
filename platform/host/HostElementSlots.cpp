// The host's answers to the element slots: count, defaults, filter, read, memo, relations,
// create, change and wall end-point edits, over the project's element store.
#include <cstring>

#include "platform/host/HostHandleBlocks.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/HostWallRelations.h"
#include "platform/vxroot/bmManager.h"

using namespace tectora;

namespace {

HostProject& Project() { return CurrentHostState()->Part<HostProject>(); }

HostElementBytes BytesOf(const void* element) {
    HostElementBytes bytes;
    std::memcpy(bytes.data(), element, bytes.size());
    return bytes;
}

std::int32_t ElementGetCount(std::uint32_t, std::int32_t type, std::int32_t* count) {
    if (count == nullptr) return APIERR_NULLARG;
    if (!HostElementStore::IsHostType(type)) return static_cast<std::int32_t>(HostError::kBadType);
    *count = Project().elements.Count(type);
    return kNoError;
}

std::int32_t ElementGetDefaults(std::uint32_t, void* element, ElementMemo* memo) {
    if (element == nullptr) return APIERR_NULLARG;
    const std::int32_t type = ReadRecordField<std::int32_t>(static_cast<std::uint8_t*>(element), 0);
    if (!HostElementStore::IsHostType(type)) return static_cast<std::int32_t>(HostError::kBadType);
    HostProject& project = Project();
    const HostElement& defaults = project.elements.Defaults(type);
    HostElementBytes record = defaults.record;
    WriteRecordField<std::int16_t>(record, ElementField::kStorey, project.storeys.Current());
    std::memcpy(element, record.data(), record.size());
    MemoToRecord(defaults.memo, memo);
    return kNoError;
}

bool ElementFilter(std::uint32_t, std::int32_t type, std::int32_t index, std::int32_t) {
    const HostElement* element = Project().elements.Find(type, index);
    return element != nullptr && element->passesFilter;
}

std::int32_t ElementGet(std::uint32_t, void* element) {
    if (element == nullptr) return APIERR_NULLARG;
    const HostElementBytes asked = BytesOf(element);
    const std::int32_t type = ReadRecordField<std::int32_t>(asked, ElementField::kType);
    if (!HostElementStore::IsHostType(type)) return static_cast<std::int32_t>(HostError::kBadType);
    HostElementStore& store = Project().elements;
    std::int32_t index = ReadRecordField<std::int32_t>(asked, ElementField::kIndex);
    if (index == 0) {
        index = store.IndexOfUniqueId(
            type, ReadRecordField<std::uint32_t>(asked, ElementField::kUniqueId));
        if (index == 0) return static_cast<std::int32_t>(HostError::kBadId);
    }
    const HostElement* found = store.Find(type, index);
    if (found == nullptr) return static_cast<std::int32_t>(HostError::kBadIndex);
    std::memcpy(element, found->record.data(), found->record.size());
    return kNoError;
}

std::int32_t ElementGetMemo(std::uint32_t, std::int32_t type, std::int32_t index,
                            ElementMemo* memo) {
    if (memo == nullptr) return APIERR_NULLARG;
    const HostElement* found = Project().elements.Find(type, index);
    if (found == nullptr) return static_cast<std::int32_t>(HostError::kBadIndex);
    MemoToRecord(found->memo, memo);
    return kNoError;
}

// A handle of 4-byte words.
Handle WordHandle(const std::vector<std::int32_t>& words) {
    Handle handle = bmManager::HandleNew(static_cast<std::int64_t>(words.size() * 4), 0, 0);
    if (handle != nullptr && !words.empty()) std::memcpy(*handle, words.data(), words.size() * 4);
    return handle;
}

std::int32_t ElementGetRelations(std::uint32_t, std::int32_t type, std::int32_t index, std::int32_t,
                                 void* relations) {
    if (relations == nullptr) return APIERR_NULLARG;
    if (type != HostType::kWall) return static_cast<std::int32_t>(HostError::kBadType);
    const auto data = ComputeWallRelations(Project().elements, Project().storeys, index);
    if (!data.has_value()) return static_cast<std::int32_t>(HostError::kBadIndex);
    auto* record = static_cast<WallRelationRecord*>(relations);
    record->list1 =
        bmManager::HandleNew(static_cast<std::int64_t>(data->outline.size() * 16), 0, 0);
    if (record->list1 != nullptr) {
        std::memcpy(*record->list1, data->outline.data(), data->outline.size() * 16);
    }
    record->last1 = static_cast<std::int32_t>(data->outline.size()) - 1;
    record->list2 = WordHandle(data->ends);
    record->last2 = static_cast<std::int32_t>(data->ends.size()) - 1;
    record->list3 = nullptr;
    record->count3 = 0;
    record->list4 = WordHandle(data->startConnections);
    record->count4 = static_cast<std::int32_t>(data->startConnections.size());
    record->list5 = WordHandle(data->endConnections);
    record->count5 = static_cast<std::int32_t>(data->endConnections.size());
    record->list6 = WordHandle(data->endsOnPath);
    record->count6 = static_cast<std::int32_t>(data->endsOnPath.size());
    record->list7 = WordHandle(data->pathConnections);
    record->count7 = static_cast<std::int32_t>(data->pathConnections.size());
    return kNoError;
}

std::int32_t ElementCreate(std::uint32_t, void* element, ElementMemo* memo) {
    if (element == nullptr) return APIERR_NULLARG;
    HostElementBytes record = BytesOf(element);
    const std::uint32_t code = Project().elements.Create(record, MemoFromRecord(memo));
    if (code == 0) std::memcpy(element, record.data(), record.size());
    return static_cast<std::int32_t>(code);
}

std::int32_t ElementChange(std::uint32_t, Handle heads, std::int32_t count, void* element,
                           ElementMemo* memo, const std::uint8_t* mask) {
    if (heads == nullptr || *heads == nullptr || element == nullptr || mask == nullptr) {
        return APIERR_NULLARG;
    }
    if (count < 1 ||
        static_cast<std::int64_t>(count) * static_cast<std::int64_t>(sizeof(ElementHead)) >
            bmManager::HandleSize(heads)) {
        return static_cast<std::int32_t>(HostError::kBadParameter);
    }
    const HostElementBytes record = BytesOf(element);
    const HostMemoData memoData = MemoFromRecord(memo);
    for (std::int32_t k = 0; k < count; ++k) {
        ElementHead head;
        std::memcpy(&head, *heads + k * static_cast<std::int64_t>(sizeof(ElementHead)),
                    sizeof head);
        const std::uint32_t code = Project().elements.Change(
            static_cast<std::int32_t>(head.type), static_cast<std::int32_t>(head.index), record,
            mask, memo != nullptr ? &memoData : nullptr);
        if (code != 0) return static_cast<std::int32_t>(code);
    }
    return kNoError;
}

std::int32_t ElementEdit(std::uint32_t, Handle references, std::int32_t count,
                         WallEditRecord* edit) {
    if (references == nullptr || *references == nullptr || edit == nullptr) return APIERR_NULLARG;
    if (edit->code != FourCc("STRE") || count < 1 ||
        static_cast<std::int64_t>(count) * 16 > bmManager::HandleSize(references)) {
        return static_cast<std::int32_t>(HostError::kBadParameter);
    }
    HostElementStore& store = Project().elements;
    std::vector<std::uint8_t> mask(kChangeMaskSize, 0);
    for (std::int32_t k = 0; k < count; ++k) {
        ElementReference reference;
        std::memcpy(&reference, *references + k * 16, sizeof reference);
        const auto index = static_cast<std::int32_t>(reference.index);
        const HostElement* wall = store.Find(HostType::kWall, index);
        if (reference.type != HostType::kWall || wall == nullptr ||
            (reference.whichEnd != 1 && reference.whichEnd != 2)) {
            return static_cast<std::int32_t>(HostError::kBadParameter);
        }
        HostElementBytes record = wall->record;
        const std::size_t x =
            reference.whichEnd == 1 ? ElementField::kWallBeginX : ElementField::kWallEndX;
        const std::size_t y =
            reference.whichEnd == 1 ? ElementField::kWallBeginY : ElementField::kWallEndY;
        WriteRecordField<double>(record, x, edit->toX);
        WriteRecordField<double>(record, y, edit->toY);
        std::fill(mask.begin() + static_cast<std::ptrdiff_t>(x),
                  mask.begin() + static_cast<std::ptrdiff_t>(x + 8), 0xFF);
        std::fill(mask.begin() + static_cast<std::ptrdiff_t>(y),
                  mask.begin() + static_cast<std::ptrdiff_t>(y + 8), 0xFF);
        const std::uint32_t code = store.Change(HostType::kWall, index, record, mask.data(), nullptr);
        if (code != 0) return static_cast<std::int32_t>(code);
    }
    return kNoError;
}

const bool kElementSlotsInstalled =
    InstallHostSlot<kSlotElementGetCount>(&ElementGetCount) &&
    InstallHostSlot<kSlotElementGetDefaults>(&ElementGetDefaults) &&
    InstallHostSlot<kSlotElementFilter>(&ElementFilter) &&
    InstallHostSlot<kSlotElementGet>(&ElementGet) &&
    InstallHostSlot<kSlotElementGetMemo>(&ElementGetMemo) &&
    InstallHostSlot<kSlotElementGetRelations>(&ElementGetRelations) &&
    InstallHostSlot<kSlotElementCreate>(&ElementCreate) &&
    InstallHostSlot<kSlotElementChange>(&ElementChange) &&
    InstallHostSlot<kSlotElementEdit>(&ElementEdit);

}  // namespace
