// The column and beam builders.
#include <cstring>

#include "addon/elements/Attributes.h"
#include "addon/elements/BuilderSupport.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/host/HostMemory.h"

namespace {

std::int32_t s_columnCount = 0;
std::int32_t s_beamCount = 0;

// Host places of the column view's attributes, in the view's order.
constexpr std::size_t kColumnAttributes[12] = {92, 94, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82};

// The host element cleared, then the type's default read into it.
std::uint8_t* ClearedDefaults(ElemRecords records, std::int32_t i, std::int32_t type) {
    CXElemRecord* record = GetRecordPtr(records, i);
    std::memset(record->element, 0, sizeof record->element);
    GetElementDefaults(records, i, type, false);
    return record->element;
}

template <typename T, std::size_t N>
void WriteFields(std::uint8_t* host, std::size_t first, std::size_t step, const T (&values)[N]) {
    for (std::size_t k = 0; k < N; ++k) WriteRecordField<T>(host, first + k * step, values[k]);
}

// The beam view back into the host element, in the order the beam view reads it.
void WriteBeamView(std::uint8_t* host, const BeamView& view) {
    WriteFields(host, 64, 2, view.attributes);
    for (int k = 0; k < 4; ++k) host[92 + k] = view.flags[k];
    WriteFields(host, 96, 4, view.words);
    host[108] = view.moreFlags[0];
    host[109] = view.moreFlags[1];
    WriteRecordField<std::int16_t>(host, 110, view.word16);
    WriteFields(host, 112, 8, view.measures);
    WriteFields(host, 216, 4, view.lastWords);
    WriteFields(host, 224, 8, view.lastMeasures);
}

}  // namespace

void BuildColumn(ElemRecords records, std::int32_t i, const char* idText, std::uint8_t flag,
                 double furtherMeasure1, double furtherMeasure2, double coreDepth, double coreWidth,
                 double baseOffset, double height, std::int32_t word1, std::int32_t word2) {
    ++s_columnCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    std::uint8_t* host = ClearedDefaults(records, i, ColumnTypeId());
    PlaceOnCurrentStorey(host);
    WriteRecordField<double>(host, 96, coreWidth);
    WriteRecordField<double>(host, 104, coreDepth);
    WriteRecordField<double>(host, 112, 0.0);
    WriteRecordField<double>(host, 120, height);
    WriteRecordField<double>(host, 128, baseOffset);
    WriteIdText(host, 136, idText, "Column", s_columnCount);
    WriteRecordField<double>(host, 184, furtherMeasure1);
    WriteRecordField<double>(host, 192, furtherMeasure2);
    WriteRecordField<std::int32_t>(host, 200, word1);
    WriteRecordField<std::int32_t>(host, 204, word2);
    WriteRecordField<std::int32_t>(host, 208, 0);
    if (*ByteAfterView<ColumnView>(record) != 0) {
        const auto& view = *reinterpret_cast<const ColumnView*>(record->view);
        WriteRecordField<double>(host, 112, view.veneerThickness);
        for (std::size_t k = 0; k < 12; ++k) {
            WriteRecordField<std::int16_t>(host, kColumnAttributes[k], view.attributes[k]);
        }
        host[84] = static_cast<std::uint8_t>(view.wrapping);
    }
    host[85] = flag;
    WriteRecordField<std::int32_t>(host, 88, 0);
}

void BuildBeam(ElemRecords records, std::int32_t i, const char* idText, const std::int32_t words[8],
               const double measures[4]) {
    ++s_beamCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    std::uint8_t* host = ClearedDefaults(records, i, BeamTypeId());
    PlaceOnCurrentStorey(host);
    auto& view = *reinterpret_cast<BeamView*>(record->view);
    // The eight words fill the view's last block as the host lays it out: two words and three
    // doubles (host 216 to 247).
    if (words != nullptr) {
        std::memcpy(view.lastWords, words, sizeof view.lastWords);
        std::memcpy(view.lastMeasures, words + 2, sizeof view.lastMeasures);
    }
    if (measures != nullptr) {
        view.measures[4] = measures[0];  // host 144
        view.measures[5] = measures[1];  // host 152
        view.measures[6] = measures[2];  // host 160
        view.measures[3] = measures[3];  // host 136
    }
    WriteIdText(host, 168, idText, "Beam", s_beamCount);

    // Material places in the view's attribute list: host 80 left, 82 reference side, 84 right,
    // 86 opposite side, 88 side; the fill is host 78.
    view.attributes[8] = FindMaterial(view.leftMatName);
    view.attributes[9] = FindMaterial(view.refMatName);
    view.attributes[10] = FindMaterial(view.rightMatName);
    view.attributes[11] = FindMaterial(view.oppMatName);
    view.attributes[12] = FindMaterial(view.sideMatName);
    view.attributes[7] = FindFill(view.fillName);

    const std::int32_t lockState = LockHandle(records);
    WriteBeamView(host, view);
    RestoreHandleLock(records, lockState);
}
