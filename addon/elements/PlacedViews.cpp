// The working views of columns, beams, objects and lamps, and meshes.
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViewFields.h"

namespace {

template <typename T, std::size_t N>
void ReadFields(T (&out)[N], const std::uint8_t* host, std::size_t first, std::size_t step) {
    for (std::size_t k = 0; k < N; ++k) out[k] = ReadRecordField<T>(host, first + k * step);
}

}  // namespace

ColumnView* GetColumnRecord(ElemRecords records, std::int32_t i, double L) {
    ColumnView* view = FreshView<ColumnView>(records, i, ColumnTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillViewHeader(view->header, host);
    CopyIdText(view->info, host, 136);
    view->columnFlag = host[85] != 0;
    view->columnWord = ReadRecordField<std::int32_t>(host, 88);
    const double veneer = ReadRecordField<double>(host, 112);
    view->totalWidth = L * (ReadRecordField<double>(host, 96) + 2 * veneer);
    view->totalDepth = L * (ReadRecordField<double>(host, 104) + 2 * veneer);
    view->height = L * ReadRecordField<double>(host, 120);
    view->baseOffset = L * ReadRecordField<double>(host, 128);
    view->furtherMeasures[0] = L * ReadRecordField<double>(host, 184);
    view->furtherMeasures[1] = L * ReadRecordField<double>(host, 192);
    view->words[0] = ReadRecordField<std::int32_t>(host, 200);
    view->words[1] = ReadRecordField<std::int32_t>(host, 204);
    view->veneerThickness = L * veneer;
    ReadWords16(view->attributes, host, {92, 94, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82});
    view->wrapping = host[84];
    return view;
}

// Nothing of a beam is scaled; the length factor is part of the interface only.
BeamView* GetBeamRecord(ElemRecords records, std::int32_t i, double) {
    BeamView* view = FreshView<BeamView>(records, i, BeamTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillViewHeader(view->header, host);
    GetBeamIdText(host, view->info);
    ReadFields(view->attributes, host, 64, 2);
    for (int k = 0; k < 4; ++k) view->flags[k] = host[92 + k] != 0;
    ReadFields(view->words, host, 96, 4);
    view->moreFlags[0] = host[108] != 0;
    view->moreFlags[1] = host[109] != 0;
    view->word16 = ReadRecordField<std::int16_t>(host, 110);
    ReadFields(view->measures, host, 112, 8);
    ReadFields(view->lastWords, host, 216, 4);
    ReadFields(view->lastMeasures, host, 224, 8);
    GetMaterialName(ReadRecordField<std::int16_t>(host, 82), view->refMatName);
    GetMaterialName(ReadRecordField<std::int16_t>(host, 88), view->sideMatName);
    GetMaterialName(ReadRecordField<std::int16_t>(host, 86), view->oppMatName);
    GetMaterialName(ReadRecordField<std::int16_t>(host, 80), view->leftMatName);
    GetMaterialName(ReadRecordField<std::int16_t>(host, 84), view->rightMatName);
    GetFillName(ReadRecordField<std::int16_t>(host, 78), view->fillName);
    view->unpacked = 1;
    return view;
}

ObjectView* GetObjectRecord(ElemRecords records, std::int32_t i) {
    const std::int32_t type = GetRecordType(records, i);
    ObjectView* view =
        FreshView<ObjectView>(records, i, type == LampTypeId() ? LampTypeId() : ObjectTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillViewHeader(view->header, host);
    CopyIdText(view->info, host, 136);
    view->pen = ReadRecordField<std::int16_t>(host, 64);
    view->material = ReadRecordField<std::int16_t>(host, 68);
    view->lineType = ReadRecordField<std::int16_t>(host, 66);
    view->sectionFill = ReadRecordField<std::int16_t>(host, 70);
    view->sectionFillPen = ReadRecordField<std::int16_t>(host, 72);
    view->sectionBackgroundPen = ReadRecordField<std::int16_t>(host, 74);
    view->sectionContourPen = ReadRecordField<std::int16_t>(host, 76);
    view->useObjectMaterials = host[82];
    view->furtherFlag = host[83];
    view->furtherAttribute = ReadRecordField<std::int16_t>(host, 86);
    view->showAlways = host[177];
    view->showAbove = host[178];
    view->showBelow = host[179];
    view->angle = ReadRecordField<double>(host, 88);
    view->level = ReadRecordField<double>(host, 96);
    view->posX = ReadRecordField<double>(host, 216);
    view->posY = ReadRecordField<double>(host, 224);
    view->a = ReadRecordField<double>(host, 104);
    view->b = ReadRecordField<double>(host, 112);
    view->libPartIndex = ReadRecordField<std::int32_t>(host, 208);
    return view;
}

MeshView* GetMeshRecord(ElemRecords records, std::int32_t i) {
    MeshView* view = FreshView<MeshView>(records, i, MeshTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillViewHeader(view->header, host);
    CopyIdText(view->info, host, 112);
    ReadFields(view->attributes, host, 64, 2);
    view->showAlways = host[84] != 0;
    view->showAbove = host[85] != 0;
    view->smoothRidges = host[87] != 0;
    view->furtherAttribute = ReadRecordField<std::int16_t>(host, 90);
    view->measures[0] = ReadRecordField<double>(host, 96);
    view->measures[1] = ReadRecordField<double>(host, 104);
    static const std::size_t kCounts[] = {160, 164, 168, 176, 180};
    for (int k = 0; k < 5; ++k) view->counts[k] = ReadRecordField<std::int32_t>(host, kCounts[k]);
    return view;
}
