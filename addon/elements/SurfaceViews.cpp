// The working views of slabs and roofs, and their polygon counts.
#include <cmath>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViewFields.h"

namespace {

void FillSurface(SurfaceAttributes& surface, const std::uint8_t* host) {
    surface.sectionPen = ReadRecordField<std::int16_t>(host, 64);
    surface.sectionFillPen = ReadRecordField<std::int16_t>(host, 70);
    surface.sectionBackgroundPen = ReadRecordField<std::int16_t>(host, 72);
    surface.sectionContourPen = ReadRecordField<std::int16_t>(host, 74);
    surface.useCompositePens = host[76] != 0;
    surface.useBackgroundPen = host[77] != 0;
    surface.fill = ReadRecordField<std::int16_t>(host, 68);
    ReadWords16(surface.materials, host, {78, 80, 82});
    GetMaterialName(surface.materials[0], surface.refMatName);
    GetMaterialName(surface.materials[1], surface.sideMatName);
    GetMaterialName(surface.materials[2], surface.oppMatName);
}

template <typename View>
void FillShowFlags(View& view, const std::uint8_t* host) {
    view.showAbove = host[85];
    view.showAlways = host[84];
    view.showBelow = host[86];
}

bool PolyCounts(ElemRecords records, std::int32_t i, std::int32_t type, std::size_t first,
                std::int32_t* points, std::int32_t* subPolygons, std::int32_t* arcs) {
    if (GetRecordPtr(records, i) == nullptr || GetRecordType(records, i) != type) return false;
    const std::uint8_t* host = HostOf(records, i);
    if (points != nullptr) *points = ReadRecordField<std::int32_t>(host, first);
    if (subPolygons != nullptr) *subPolygons = ReadRecordField<std::int32_t>(host, first + 4);
    if (arcs != nullptr) *arcs = ReadRecordField<std::int32_t>(host, first + 8);
    return true;
}

}  // namespace

SlabView* GetSlabRecord(ElemRecords records, std::int32_t i, double L) {
    SlabView* view = FreshView<SlabView>(records, i, SlabTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillWordViewHeader(view->header, host);
    CopyIdText(view->info, host, 104);
    view->level = L * ReadRecordField<double>(host, 96);
    view->thickness = AtLeastMinimum(L * ReadRecordField<double>(host, 88));
    FillSurface(view->surface, host);
    FillShowFlags(*view, host);
    return view;
}

RoofView* GetRoofRecord(ElemRecords records, std::int32_t i, double L) {
    RoofView* view = FreshView<RoofView>(records, i, RoofTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillWordViewHeader(view->header, host);
    CopyIdText(view->info, host, 120);
    const double slope = ReadRecordField<double>(host, 112);
    view->level = L * ReadRecordField<double>(host, 96);
    view->verticalThickness =
        AtLeastMinimum(std::cos(slope) * ReadRecordField<double>(host, 104) * L);
    view->slopeAngle = host[216] != 0 ? slope : -slope;
    view->lineBegin[0] = L * ReadRecordField<double>(host, 184);
    view->lineBegin[1] = L * ReadRecordField<double>(host, 192);
    view->lineEnd[0] = L * ReadRecordField<double>(host, 200);
    view->lineEnd[1] = L * ReadRecordField<double>(host, 208);
    FillSurface(view->surface, host);
    view->sideType = ReadRecordField<std::int32_t>(host, 88);
    FillShowFlags(*view, host);
    return view;
}

bool GetSlabPolyCounts(ElemRecords records, std::int32_t i, std::int32_t* points,
                       std::int32_t* subPolygons, std::int32_t* arcs) {
    return PolyCounts(records, i, SlabTypeId(), 152, points, subPolygons, arcs);
}

bool GetRoofPolyCounts(ElemRecords records, std::int32_t i, std::int32_t* points,
                       std::int32_t* subPolygons, std::int32_t* arcs) {
    return PolyCounts(records, i, RoofTypeId(), 168, points, subPolygons, arcs);
}
