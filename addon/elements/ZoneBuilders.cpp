// The zone builder, zone names and numbers in the zone view and its parameter list, and the
// letter-case-free comparison they use.
#include <cstring>

#include "addon/elements/BuilderSupport.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/host/HostMemory.h"
#include "addon/text/MessageLists.h"
#include "addon/text/OwnResources.h"

namespace {

std::int32_t s_zoneCount = 0;

constexpr std::size_t kZoneName = 88;
constexpr std::size_t kZoneNameSize = 256;  // 255 characters and a NUL
constexpr std::size_t kZoneNumber = 344;
constexpr std::size_t kZoneNumberSize = 32;  // 31 characters and a NUL
// Room names and numbers put into the parameter list keep this many characters.
constexpr std::size_t kRoomParamTextMax = 24;
constexpr std::size_t kRoomNameMax = 31;
constexpr std::int16_t kUndefinedSpaceName = 25;

ZoneView* ZoneViewOf(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != ZoneTypeId()) return nullptr;
    return reinterpret_cast<ZoneView*>(record->view);
}

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first text parameter of that name in the list gets the text as its value.
void SetRoomTextParam(tectora::Handle params, const char* name, const char* text) {
    if (params == nullptr) return;
    const std::int64_t count = GetHandleSize(params) / std::int64_t{sizeof(tectora::LibPartParam)};
    auto* list = reinterpret_cast<tectora::LibPartParam*>(*params);
    for (std::int64_t k = 0; k < count; ++k) {
        tectora::LibPartParam& param = list[k];
        if (param.type != kParamTypeText || param.arrayKind == tectora::kParamArray) continue;
        if (strnlen(param.name, sizeof param.name) == sizeof param.name) continue;
        if (StrCmpNoCase(param.name, name) != 0) continue;
        CopyBoundedText(param.value.text, sizeof param.value.text, text);
        return;
    }
}

// The text cut to 24 characters into the view's field, the host's field and the parameter.
bool SetRoomText(ElemRecords records, std::int32_t i, const char* text, char* viewField,
                 std::size_t viewSize, std::size_t hostOffset, std::size_t hostSize,
                 const char* paramName) {
    char cut[kRoomParamTextMax + 1];
    CopyBoundedText(cut, sizeof cut, text);
    CopyBoundedText(viewField, viewSize, cut);
    CXElemRecord* record = GetRecordPtr(records, i);
    CopyBoundedText(reinterpret_cast<char*>(record->element + hostOffset), hostSize, cut);
    SetRoomTextParam(record->memo.handles[tectora::kMemoParamsHandle], paramName, cut);
    return true;
}

}  // namespace

void BuildZone(ElemRecords records, std::int32_t i, const char* idText, const char* stampName,
               std::int32_t stampType, std::int16_t attributeIndex, std::uint8_t flag1,
               std::uint8_t flag2, std::uint8_t flag3, const char* name, const char* number,
               const double measures[4], const std::int32_t words[3],
               const double moreMeasures[4]) {
    ++s_zoneCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    std::uint8_t* host = record->element;
    std::memset(host, 0, sizeof record->element);
    GetElementDefaults(records, i, ZoneTypeId(), false);
    PlaceOnCurrentStorey(host);
    WriteIdText(host, 72, idText, "Zone", s_zoneCount);
    WriteRecordField<std::int32_t>(host, ElementField::kZoneLibPart,
                                   FindLibPartIndex(stampType, stampName));
    host[68] = flag1;
    host[69] = flag2;
    host[70] = flag3;
    WriteRecordField<std::int16_t>(host, 66, attributeIndex);
    CopyBoundedText(reinterpret_cast<char*>(host + kZoneName), kZoneNameSize, name);
    CopyBoundedText(reinterpret_cast<char*>(host + kZoneNumber), kZoneNumberSize, number);
    for (std::size_t k = 0; k < 4; ++k) {
        if (measures != nullptr) WriteRecordField<double>(host, 376 + 8 * k, measures[k]);
        if (moreMeasures != nullptr) WriteRecordField<double>(host, 464 + 8 * k, moreMeasures[k]);
    }
    for (std::size_t k = 0; words != nullptr && k < 3; ++k) {
        WriteRecordField<std::int32_t>(host, 448 + 4 * k, words[k]);
    }
    BuildParamsFromTable(records, i, ZoneRoomValueTable(),
                         &reinterpret_cast<const ZoneView*>(record->view)->room);
}

bool SetZoneName(ElemRecords records, std::int32_t i, const char* text) {
    ZoneView* view = ZoneViewOf(records, i);
    if (view == nullptr) return false;
    char name[kResourceStringSize];
    if (text == nullptr || text[0] == '\0') {
        text = GetLocString(name, kInfoList, kUndefinedSpaceName);
    }
    CopyBoundedText(view->room.roomName, kRoomNameMax + 1, text);
    return true;
}

bool SetZoneNameParam(ElemRecords records, std::int32_t i, const char* text) {
    ZoneView* view = ZoneViewOf(records, i);
    if (view == nullptr) return false;
    return SetRoomText(records, i, text, view->room.roomName, sizeof view->room.roomName, kZoneName,
                       kZoneNameSize, "ROOM_NAME");
}

bool SetZoneNumberParam(ElemRecords records, std::int32_t i, const char* text) {
    ZoneView* view = ZoneViewOf(records, i);
    if (view == nullptr) return false;
    return SetRoomText(records, i, text, view->room.roomNumber, sizeof view->room.roomNumber,
                       kZoneNumber, kZoneNumberSize, "ROOM_NUMBER");
}

char* GetZoneNameField(ElemRecords records, std::int32_t i) {
    ZoneView* view = ZoneViewOf(records, i);
    return view == nullptr ? nullptr : view->room.roomName;
}

char* GetZoneNumberField(ElemRecords records, std::int32_t i) {
    ZoneView* view = ZoneViewOf(records, i);
    return view == nullptr ? nullptr : view->room.roomNumber;
}

std::int32_t StrCmpNoCase(const char* a, const char* b) {
    if (a == nullptr) return b == nullptr ? 0 : -1;
    if (b == nullptr) return 1;
    for (;; ++a, ++b) {
        const unsigned char x = static_cast<unsigned char>(ToUpper(*a));
        const unsigned char y = static_cast<unsigned char>(ToUpper(*b));
        if (x != y) return x < y ? -1 : 1;
        if (x == '\0') return 0;
    }
}
