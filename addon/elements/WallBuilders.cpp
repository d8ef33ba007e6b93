// The wall builders and the shapes a built wall can take: different end thicknesses, polygonal.
#include <cstring>

#include "addon/elements/BuilderSupport.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"

namespace {

std::int32_t s_wallCount = 0;

constexpr std::size_t kFill = 74;
// Reference-side, opposite-side and side material: the first material given goes to 76, the
// second to 80 and the third to 78.
constexpr std::size_t kMaterials[3] = {76, 80, 78};
constexpr std::size_t kShape = 88;
constexpr std::size_t kLineCode = 92;
constexpr std::size_t kHeight = 96;
constexpr std::size_t kPolyPoints = 240;

constexpr std::int32_t kShapeStraight = 0;
constexpr std::int32_t kShapeTrapezoid = 1;
constexpr std::int32_t kShapePolygonal = 2;

void WriteRefLine(std::uint8_t* host, const RefLine& line) {
    WriteRecordField<double>(host, 208, line.beginX);
    WriteRecordField<double>(host, 216, line.beginY);
    WriteRecordField<double>(host, 224, line.endX);
    WriteRecordField<double>(host, 232, line.endY);
}

// The view's pens and pen flags into the host element.
void WriteKeptPens(std::uint8_t* host, const WallView& view) {
    WriteRecordField<std::int16_t>(host, 64, view.contourPen);
    WriteRecordField<std::int16_t>(host, 66, view.contourLineType);
    WriteRecordField<std::int16_t>(host, 68, view.contour3DPen);
    WriteRecordField<std::int16_t>(host, 70, view.fillPen);
    WriteRecordField<std::int16_t>(host, 72, view.fillBackgroundPen);
    host[82] = view.useCompositePens;
    host[83] = view.useCompositeBackgroundPen;
}

}  // namespace

std::int32_t WallLineCode(std::int32_t referenceCode) {
    if (referenceCode == 2) return 0;
    if (referenceCode == 3) return 2;
    return 1;
}

void BuildWall(ElemRecords records, std::int32_t i, const char* idText, std::int16_t layer,
               std::int16_t fill, std::int16_t material1, std::int16_t material2,
               std::int16_t material3, std::int32_t referenceCode, double baseLevel, double height,
               double thickness, double offset, const RefLine& referenceLine, double arcAngle) {
    ++s_wallCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    std::uint8_t* host = record->element;
    std::memset(host, 0, sizeof record->element);
    GetElementDefaults(records, i, WallTypeId(), false);
    // A composite default (negated index) gives way to the first fill.
    if (ReadRecordField<std::int16_t>(host, kFill) < 0)
        WriteRecordField<std::int16_t>(host, kFill, 1);

    const double storeyLevel = PlaceOnCurrentStorey(host);
    WriteLayer(host, layer);
    WriteRecordField<std::int32_t>(host, kShape, kShapeStraight);
    WriteRecordField<std::int32_t>(host, kLineCode, WallLineCode(referenceCode));
    WriteRecordField<double>(host, kHeight, height);
    WriteRecordField<double>(host, 104, baseLevel - storeyLevel);
    WriteRecordField<double>(host, 112, thickness);
    WriteRecordField<double>(host, 120, thickness);
    WriteRecordField<double>(host, 128, offset);
    WriteRecordField<double>(host, 136, offset);

    if (fill != 0) WriteRecordField<std::int16_t>(host, kFill, fill);
    WriteMaterials(host, kMaterials, {material1, material2, material3});
    WriteIdText(host, 160, idText, "Wall", s_wallCount);
    WriteRefLine(host, referenceLine);
    WriteRecordField<double>(host, 280, arcAngle);
    std::memset(host + 288, 0, 12);

    if (*ByteAfterView<WallView>(record) != 0) {
        WriteKeptPens(host, *reinterpret_cast<const WallView*>(record->view));
    }
}

void BuildWallWithCounts(ElemRecords records, std::int32_t i, const char* idText,
                         std::int16_t layer, std::int16_t fill, std::int16_t material1,
                         std::int16_t material2, std::int16_t material3, std::int32_t referenceCode,
                         double baseLevel, double height, double thickness, double offset,
                         const RefLine& referenceLine, double arcAngle,
                         const std::int32_t counts[6]) {
    BuildWall(records, i, idText, layer, fill, material1, material2, material3, referenceCode,
              baseLevel, height, thickness, offset, referenceLine, arcAngle);
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || counts == nullptr) return;
    for (std::size_t k = 0; k < 6; ++k) {
        WriteRecordField<std::int32_t>(record->element, 256 + 4 * k, counts[k]);
    }
}

bool SetWallGeometry(ElemRecords records, std::int32_t i, double height,
                     const RefLine& referenceLine, double beginThickness, double endThickness,
                     bool flag) {
    CXElemRecord* record = GetWallRecordPtr(records, i);
    if (record == nullptr) return false;
    std::uint8_t* host = record->element;
    WriteRecordField<std::int32_t>(host, kShape, kShapeTrapezoid);
    WriteRecordField<std::int32_t>(host, kLineCode, flag ? 2 : 0);
    WriteRecordField<double>(host, kHeight, height);
    WriteRecordField<double>(host, 112, beginThickness);
    WriteRecordField<double>(host, 120, endThickness);
    std::memset(host + 128, 0, 16);
    WriteRefLine(host, referenceLine);
    return true;
}

bool InitPolyWall(ElemRecords records, std::int32_t i, double height, std::int32_t n) {
    if (GetWallRecordPtr(records, i) == nullptr) return false;
    AllocMemoPolygon(records, i, n + 2, 2, 0);
    std::uint8_t* host = GetWallRecordPtr(records, i)->element;
    WriteRecordField<double>(host, kHeight, height);
    WriteRecordField<std::int32_t>(host, kShape, kShapePolygonal);
    WriteRecordField<std::int32_t>(host, kLineCode, 0);
    WriteRecordField<std::int32_t>(host, kPolyPoints, n + 1);
    WriteRecordField<std::int32_t>(host, 244, 1);
    WriteRecordField<std::int32_t>(host, 248, 0);
    return true;
}

bool SetPolyWallPoint(ElemRecords records, std::int32_t i, std::int32_t k, double x, double y) {
    CXElemRecord* record = GetWallRecordPtr(records, i);
    if (record == nullptr) return false;
    // n points and the closing one; the coordinates count from 1.
    const std::int32_t n = ReadRecordField<std::int32_t>(record->element, kPolyPoints) - 1;
    if (k < 0 || k >= n) return false;
    tectora::Handle coords = *GetMemoCoordsSlot(records, i);
    SetMemoCoord(coords, k + 1, x, y);
    if (k == 0) {
        SetMemoPend(records, i, 0, 0);
        SetMemoPend(records, i, 1, n + 1);
        SetMemoCoord(coords, 0, 0.0, 0.0);
        SetMemoCoord(coords, n + 1, x, y);
    }
    return true;
}
