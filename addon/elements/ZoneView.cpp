// The working view of zones with their stamp and room values, the zone measures and the
// room-value table.
#include <cstddef>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViewFields.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/host/HostCalls.h"

namespace {

constexpr std::int32_t kNumber = 2;
constexpr std::int32_t kMeasure = 3;
constexpr std::int32_t kText = 4;
constexpr std::int32_t kStampNameMax = 30;

#define ROOM_FIELD(member) offsetof(ZoneRoomValues, member)
const ParamTableRow kRoomValueTable[] = {
    {kText, 32, "ROOM_NAME", ROOM_FIELD(roomName)},
    {kText, 32, "ROOM_NUMBER", ROOM_FIELD(roomNumber)},
    {kMeasure, 0, "ROOM_LSIZE", ROOM_FIELD(lsize)},
    {kMeasure, 0, "ROOM_AREA", ROOM_FIELD(area)},
    {kNumber, 0, "ROOM_PERIM", ROOM_FIELD(perimeter)},
    {kNumber, 0, "ROOM_HOLES_PRM", ROOM_FIELD(holesPerimeter)},
    {kNumber, 0, "ROOM_WALLS_PRM", ROOM_FIELD(wallsPerimeter)},
    {kMeasure, 0, "ROOM_CORNERS", ROOM_FIELD(corners)},
    {kMeasure, 0, "ROOM_CONCAVES", ROOM_FIELD(concaves)},
    {kMeasure, 0, "ROOM_WALLS_SURF", ROOM_FIELD(wallsSurface)},
    {kNumber, 0, "ROOM_DOORS_WID", ROOM_FIELD(doorsWidth)},
    {kMeasure, 0, "ROOM_DOORS_SURF", ROOM_FIELD(doorsSurface)},
    {kNumber, 0, "ROOM_WINDS_WID", ROOM_FIELD(windowsWidth)},
    {kMeasure, 0, "ROOM_WINDS_SURF", ROOM_FIELD(windowsSurface)},
    {kNumber, 0, "ROOM_BASELEV", ROOM_FIELD(baseLevel)},
    {kNumber, 0, "ROOM_FL_THICK", ROOM_FIELD(floorThickness)},
    {kNumber, 0, "ROOM_HEIGHT", ROOM_FIELD(height)},
    {0, 0, nullptr, 0},
};
#undef ROOM_FIELD

// A text field of the host: size - 1 characters taken, the last byte NUL.
void CopyHostText(char* field, std::size_t size, const std::uint8_t* host, std::size_t offset) {
    std::memcpy(field, host + offset, size - 1);
    field[size - 1] = '\0';
}

void ReadRoomValues(ElemRecords records, std::int32_t i, ZoneRoomValues& room) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&room);
    for (const ParamTableRow* row = kRoomValueTable; row->name != nullptr; ++row) {
        if (row->kind == kText) {
            GetLibPartParamText(records, i, row->name, -1,
                                reinterpret_cast<char*>(bytes + row->field), row->length);
        } else {
            double value = 0.0;
            if (GetLibPartParamNum(records, i, row->name, -1, &value)) {
                WriteRecordField<double>(bytes, row->field, value);
            }
        }
    }
}

// The name (cut to 30 characters) and the type of the zone's stamp part.
void ReadStamp(ZoneView& view) {
    std::uint8_t record[tectora::LibPartField::kRecordSize] = {};
    WriteRecordField<std::int32_t>(record, tectora::LibPartField::kType, 6);
    WriteRecordField<std::int32_t>(record, tectora::LibPartField::kIndex, view.libPartIndex);
    if (Host_LibPart_Get(record) == 0) {
        CopyBoundedText(view.stampName, kStampNameMax + 1,
                        reinterpret_cast<const char*>(record + tectora::LibPartField::kName));
        view.stampType = ReadRecordField<std::int32_t>(record, tectora::LibPartField::kType);
    } else {
        CopyBoundedText(view.stampName, kStampNameMax + 1, "MissingLibraryPart");
    }
}

}  // namespace

const ParamTableRow* ZoneRoomValueTable() { return kRoomValueTable; }

ZoneView* GetZoneRecord(ElemRecords records, std::int32_t i, double L) {
    ZoneView* view = FreshView<ZoneView>(records, i, ZoneTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillViewHeader(view->header, host);
    view->attribute = ReadRecordField<std::int16_t>(host, 64);
    view->categoryIndex = ReadRecordField<std::int16_t>(host, 66);
    view->useStampPens = host[68] != 0;
    view->manual = host[69] != 0;
    view->referenceLineFlag = host[70] != 0;
    CopyIdText(view->info, host, 72);
    CopyHostText(view->roomName, sizeof view->roomName, host, 88);
    CopyHostText(view->roomNumber, sizeof view->roomNumber, host, 344);
    for (int k = 0; k < 4; ++k) view->measures[k] = L * ReadRecordField<double>(host, 376 + 8 * k);
    view->libPartIndex = ReadRecordField<std::int32_t>(host, 440);
    ReadStamp(*view);
    for (int k = 0; k < 3; ++k) view->words[k] = ReadRecordField<std::int32_t>(host, 448 + 4 * k);
    for (int k = 0; k < 4; ++k)
        view->moreMeasures[k] = L * ReadRecordField<double>(host, 464 + 8 * k);
    ReadRoomValues(records, i, view->room);
    return view;
}

bool GetZoneMeasures(ElemRecords records, std::int32_t i, double* perimeter, double* area,
                     double* volume, double* height) {
    const ZoneView* view = CurrentView<ZoneView>(records, i, ZoneTypeId());
    if (view == nullptr) return false;
    if (perimeter != nullptr) *perimeter = view->room.perimeter;
    if (area != nullptr) *area = view->room.area;
    if (volume != nullptr) *volume = view->room.area * view->measures[1];
    if (height != nullptr) *height = view->measures[1];
    return true;
}

bool SetZoneMeasures(ElemRecords records, std::int32_t i, double perimeter, double area, double,
                     double height, double divisor) {
    ZoneView* view = CurrentView<ZoneView>(records, i, ZoneTypeId());
    if (view == nullptr) return false;
    view->room.perimeter = perimeter / divisor;
    view->room.area = area;
    view->measures[1] = height / divisor;
    return true;
}
