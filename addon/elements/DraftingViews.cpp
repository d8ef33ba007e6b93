// The working views of lines, arcs and circles, and the element ID text of every type.
#include <algorithm>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViewFields.h"

namespace {

template <std::size_t N>
void ReadDoubles(double (&out)[N], const std::uint8_t* host, const std::size_t (&offsets)[N]) {
    for (std::size_t k = 0; k < N; ++k) out[k] = ReadRecordField<double>(host, offsets[k]);
}

// The offset of the element ID text of each type; 0 for types without one (beams included).
std::size_t IdTextOffset(std::int32_t type) {
    if (type == WallTypeId() || type == WindowTypeId() || type == DoorTypeId()) return 160;
    if (type == ColumnTypeId() || type == ObjectTypeId() || type == LampTypeId()) return 136;
    if (type == SlabTypeId()) return 104;
    if (type == RoofTypeId()) return 120;
    if (type == MeshTypeId()) return 112;
    if (type == ZoneTypeId()) return 72;
    return 0;
}

}  // namespace

LineView* GetLineRecord(ElemRecords records, std::int32_t i) {
    LineView* view = FreshView<LineView>(records, i, LineTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillWordViewHeader(view->header, host);
    view->pen = ReadRecordField<std::int16_t>(host, 64);
    ReadDoubles(view->values, host, {144, 152, 160, 168});
    return view;
}

ArcView* GetArcRecord(ElemRecords records, std::int32_t i) {
    ArcView* view = FreshView<ArcView>(records, i, ArcTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillWordViewHeader(view->header, host);
    view->pen = ReadRecordField<std::int16_t>(host, 64);
    ReadDoubles(view->values, host, {144, 152, 160, 168, 184, 192, 176});
    view->flag = host[200];
    return view;
}

CircleView* GetCircleRecord(ElemRecords records, std::int32_t i) {
    CircleView* view = FreshView<CircleView>(records, i, CircleTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillWordViewHeader(view->header, host);
    view->pen = ReadRecordField<std::int16_t>(host, 64);
    ReadDoubles(view->values, host, {128, 136, 144, 152, 160});
    return view;
}

bool GetElementIdText(ElemRecords records, std::int32_t i, char* text, std::int32_t len) {
    if (GetRecordPtr(records, i) == nullptr || text == nullptr || len < 0) return false;
    const std::size_t offset = IdTextOffset(GetRecordType(records, i));
    if (offset == 0) return false;
    const char* id = reinterpret_cast<const char*>(HostOf(records, i) + offset);
    const std::size_t taken =
        strnlen(id, std::min<std::size_t>(static_cast<std::size_t>(len), kViewIdTextSize));
    std::memcpy(text, id, taken);
    text[taken] = '\0';
    text[len] = '\0';
    return true;
}
