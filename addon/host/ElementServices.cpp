// ElementServices: the records built for element changes, wall edits and user-data calls.
#include "addon/host/ElementServices.h"

#include <array>
#include <cstring>

#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "platform/tectora/ElementRecordFields.h"
#include "platform/vxroot/bmManager.h"

namespace {

constexpr std::int32_t kWallType = 1;
constexpr std::uint16_t kMoveBegin = 1;
constexpr std::uint16_t kMoveEnd = 2;
constexpr std::uint8_t kEditFill = 0x30;

tectora::ElementHead MakeHead(std::int32_t type, std::int32_t index) {
    tectora::ElementHead head{};
    head.type = static_cast<std::uint32_t>(type);
    head.index = static_cast<std::uint32_t>(index);
    return head;
}

}  // namespace

bool ElementPassesFilter(std::int32_t type, std::int32_t index, std::int32_t filter) {
    return Host_Element_Filter(type, index, filter);
}

std::int32_t ChangeElement(tectora::Handle heads, std::int32_t count, void* element,
                           tectora::ElementMemo* memo) {
    std::array<std::uint8_t, tectora::kChangeMaskSize> mask;
    mask.fill(0xFF);
    return Host_Element_Change(heads, count, element, memo, mask.data());
}

bool EditWallEndPoint(const void* wall, double x1, double y1, double x2, double y2) {
    if (wall == nullptr || ReadRecordField<std::int32_t>(wall, ElementField::kType) != kWallType) {
        return false;
    }

    tectora::WallEditRecord edit;
    std::memset(&edit, kEditFill, sizeof edit);
    edit.code = tectora::FourCc("STRE");
    edit.flag4 = 1;
    edit.flag5 = 0;

    tectora::Handle references = NewHandle(sizeof(tectora::ElementReference));
    if (references == nullptr) return false;
    tectora::ElementReference reference{};
    reference.type = static_cast<std::uint32_t>(kWallType);
    reference.index = ReadRecordField<std::uint32_t>(wall, ElementField::kIndex);

    const double beginX = ReadRecordField<double>(wall, ElementField::kWallBeginX);
    const double beginY = ReadRecordField<double>(wall, ElementField::kWallBeginY);
    if (beginX == x1 && beginY == y1) {
        reference.whichEnd = kMoveEnd;
        edit.fromX = ReadRecordField<double>(wall, ElementField::kWallEndX);
        edit.fromY = ReadRecordField<double>(wall, ElementField::kWallEndY);
        edit.toX = x2;
        edit.toY = y2;
    } else {
        reference.whichEnd = kMoveBegin;
        edit.fromX = beginX;
        edit.fromY = beginY;
        edit.toX = x1;
        edit.toY = y1;
    }
    std::memcpy(*references, &reference, sizeof reference);

    const std::int32_t answer = Host_Element_Edit(references, 1, &edit);
    // Given back directly, so the reference never outlives the call, initialised or not.
    bmManager::HandleDispose(&references);
    return answer == tectora::kNoError;
}

std::int32_t GetElementUserData(std::int32_t type, std::int32_t index,
                                tectora::ElementUserData* userData) {
    const tectora::ElementHead head = MakeHead(type, index);
    return Host_ElementUserData_Get(&head, userData);
}

std::int32_t SetElementUserData(std::int32_t type, std::int32_t index,
                                const tectora::ElementUserData* userData) {
    const tectora::ElementHead head = MakeHead(type, index);
    return Host_ElementUserData_Set(&head, userData);
}
