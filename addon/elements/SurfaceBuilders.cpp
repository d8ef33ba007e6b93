// The slab and roof builders.
#include <cmath>

#include "addon/elements/BuilderSupport.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "step/values/Tolerances.h"

namespace {

std::int32_t s_slabCount = 0;
std::int32_t s_roofCount = 0;

constexpr std::size_t kFill = 68;
constexpr std::size_t kMaterials[3] = {78, 80, 82};

// Pens, pen flags and show flags that slabs and roofs share at the same host places.
template <typename View>
void WriteSurfaceFlags(std::uint8_t* host, const View& view) {
    WriteRecordField<std::int16_t>(host, 64, view.surface.sectionPen);
    WriteRecordField<std::int16_t>(host, 70, view.surface.sectionFillPen);
    WriteRecordField<std::int16_t>(host, 72, view.surface.sectionBackgroundPen);
    WriteRecordField<std::int16_t>(host, 74, view.surface.sectionContourPen);
    host[76] = view.surface.useCompositePens;
    host[77] = view.surface.useBackgroundPen;
    host[84] = view.showAlways != 0;
    host[85] = view.showAbove != 0;
    host[86] = view.showBelow != 0;
}

void WriteFillAndMaterials(std::uint8_t* host, std::int16_t fill, std::int16_t material1,
                           std::int16_t material2, std::int16_t material3) {
    if (fill != 0) WriteRecordField<std::int16_t>(host, kFill, fill);
    WriteMaterials(host, kMaterials, {material1, material2, material3});
}

}  // namespace

void BuildSlab(ElemRecords records, std::int32_t i, const char* idText, std::int16_t fill,
               std::int16_t material1, std::int16_t material2, std::int16_t material3, double level,
               double thickness, std::int32_t pointCount, std::int32_t subPolygonCount,
               std::int32_t arcCount) {
    ++s_slabCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    GetElementDefaults(records, i, SlabTypeId(), false);
    std::uint8_t* host = record->element;
    const double storeyLevel = PlaceOnCurrentStorey(host);
    WriteFillAndMaterials(host, fill, material1, material2, material3);
    WriteRecordField<double>(host, 88, thickness);
    WriteRecordField<double>(host, 96, level - storeyLevel);
    WriteIdText(host, 104, idText, "Slab", s_slabCount);
    WriteRecordField<std::int32_t>(host, 152, pointCount);
    WriteRecordField<std::int32_t>(host, 156, subPolygonCount);
    WriteRecordField<std::int32_t>(host, 160, arcCount);
    WriteRecordField<std::int32_t>(host, 168, 0);
    if (*ByteAfterView<SlabView>(record) != 0) {
        WriteSurfaceFlags(host, *reinterpret_cast<const SlabView*>(record->view));
    }
}

bool BuildRoof(ElemRecords records, std::int32_t i, const char* idText, std::int16_t fill,
               std::int16_t material1, std::int16_t material2, std::int16_t material3,
               std::int32_t slopeFlag, const RefLine& referenceLine, double slopeAngle,
               double level, double thickness, std::int32_t pointCount,
               std::int32_t subPolygonCount, std::int32_t arcCount, std::int32_t holeCount) {
    ++s_roofCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || pointCount < 3) return false;
    GetElementDefaults(records, i, RoofTypeId(), false);
    std::uint8_t* host = record->element;
    const double storeyLevel = PlaceOnCurrentStorey(host);
    WriteRecordField<std::int32_t>(host, 88, 1);
    if (*ByteAfterView<RoofView>(record) != 0) {
        const auto& view = *reinterpret_cast<const RoofView*>(record->view);
        WriteRecordField<std::int32_t>(host, 88, view.sideType);
        WriteSurfaceFlags(host, view);
    }
    if (holeCount > 0) WriteRecordField<std::int32_t>(host, 88, 3);

    const double cosine = std::cos(slopeAngle);
    WriteRecordField<double>(host, 104,
                             cosine > kDirectionTolerance ? thickness / cosine : thickness);
    WriteRecordField<double>(host, 96, level - storeyLevel);
    WriteRecordField<double>(host, 112, slopeAngle);
    WriteFillAndMaterials(host, fill, material1, material2, material3);
    WriteIdText(host, 120, idText, "Roof", s_roofCount);

    WriteRecordField<std::int32_t>(host, 168, pointCount);
    WriteRecordField<std::int32_t>(host, 172, subPolygonCount);
    WriteRecordField<std::int32_t>(host, 176, arcCount);
    WriteRecordField<double>(host, 184, referenceLine.beginX);
    WriteRecordField<double>(host, 192, referenceLine.beginY);
    WriteRecordField<double>(host, 200, referenceLine.endX);
    WriteRecordField<double>(host, 208, referenceLine.endY);
    WriteRecordField<std::int32_t>(host, 220, 0);
    host[216] = slopeFlag == 1 ? 1 : 0;
    return true;
}
