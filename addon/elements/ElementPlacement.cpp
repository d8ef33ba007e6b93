// Placing objects, lamps and meshes, and naming new elements with their element ID text.
#include "addon/elements/ElementPlacement.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/SafeAtan2.h"
#include "addon/elements/Storeys.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::size_t kClearedFieldSize = 16;

std::int32_t elementIdCounter = 0;

}  // namespace

bool SetRecordPlacement(ElemRecords records, std::int32_t i, double zAxisX, double zAxisY,
                        double xAxisX, double xAxisY, double x, double y, double z) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return false;
    const std::int32_t type = GetRecordType(records, i);
    std::uint8_t* element = record->element;
    // A mesh's contour and level are already in the host's frame, whatever placement it had.
    if (type == MeshTypeId()) return true;
    if (type != ObjectTypeId() && type != LampTypeId()) return false;
    std::uint16_t storey = 0;
    GetCurrentStorey(&storey, nullptr);
    WriteRecordField<std::uint16_t>(element, ElementField::kStorey, storey);
    const bool vertical =
        std::fabs(zAxisX) <= kDirectionTolerance && std::fabs(zAxisY) <= kDirectionTolerance;
    const double angle = vertical ? PlanTurn(xAxisY, xAxisX) : 0.0;
    std::memset(element + ElementField::kObjectCleared, 0, kClearedFieldSize);
    WriteRecordField<double>(element, ElementField::kObjectX, x);
    WriteRecordField<double>(element, ElementField::kObjectY, y);
    WriteRecordField<double>(element, ElementField::kObjectLevel, z - CurrentStoreyHeight());
    WriteRecordField<double>(element, ElementField::kObjectAngle, angle);
    return true;
}

void MakeElementIdText(char* text, const char* word, const char* givenId, std::int32_t number) {
    ++elementIdCounter;
    if (text == nullptr) return;
    if (number == 0) number = elementIdCounter;
    if (givenId != nullptr && givenId[0] != '\0') {
        CopyBoundedText(text, kElementIdTextSize, givenId);
        if (char* brace = std::strchr(text, '{'); brace != nullptr) *brace = '\0';
        return;
    }
    std::snprintf(text, kElementIdTextSize, "Ifc%s-%d", word != nullptr ? word : "",
                  static_cast<int>(number));
}
