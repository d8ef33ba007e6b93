// ElementParamsSetup: the type, view defaults and layer that an imported element starts with.
#include <cstddef>
#include <cstring>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/text/CXReportLog.h"
#include "exchange/properties/ElementParams.h"
#include "platform/vxroot/ch03Manager.h"

namespace {

constexpr std::int32_t kZoneStampLibPartType = 6;

template <std::size_t N>
void SetText(char (&field)[N], const char* text) {
    ch03Manager::CopyN(field, text, static_cast<std::int32_t>(N));
}

template <class View>
View& ViewOf(CXElemRecord& record) {
    return *reinterpret_cast<View*>(record.view);
}

// An imported object: at the origin of its storey level, unrotated, of ratio 1, with its pens,
// materials, fills and first show flags cleared; its position and show-below flag are kept.
void SetupObjectView(ObjectView& view) {
    SetText(view.header.layerName, "OBJECT LAYER");
    view.angle = 0.0;
    view.level = 0.0;
    view.a = 1.0;
    view.b = 1.0;
    const std::size_t first = offsetof(ObjectView, pen);
    std::memset(reinterpret_cast<char*>(&view) + first, 0, offsetof(ObjectView, showBelow) - first);
}

// An imported zone: its stamp part and, before its category, its attribute index set to 1.
void SetupZoneView(ZoneView& view) {
    SetText(view.header.layerName, "Zones");
    view.attribute = 1;
    view.categoryIndex = 1;
    view.manual = 1;
    view.stampType = kZoneStampLibPartType;
    SetText(view.stampName, "Zone_Stamp_01");
}

// The layer name that the working view of record i carries; null for types without one.
const char* WantedLayerName(CXElemRecord& record, std::int32_t type) {
    if (type == SlabTypeId() || type == RoofTypeId()) {
        return ViewOf<WordViewHeader>(record).layerName;
    }
    const std::int32_t headed[] = {WallTypeId(), ColumnTypeId(), BeamTypeId(), ObjectTypeId(),
                                   LampTypeId(), MeshTypeId(),   ZoneTypeId(), LayerKindId()};
    for (std::int32_t kind : headed) {
        if (kind == type) return ViewOf<ViewHeader>(record).layerName;
    }
    return nullptr;
}

}  // namespace

bool SetupImportElement(ElemRecords records, std::int32_t i, std::int32_t type) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return false;
    SetRecordType(records, i, type);
    if (type == ObjectTypeId()) {
        SetupObjectView(ViewOf<ObjectView>(*record));
    } else if (type == ColumnTypeId()) {
        SetText(ViewOf<ColumnView>(*record).header.layerName, "Columns");
    } else if (type == BeamTypeId()) {
        SetText(ViewOf<BeamView>(*record).header.layerName, "Beams");
    } else if (type == ZoneTypeId()) {
        SetupZoneView(ViewOf<ZoneView>(*record));
        // An imported zone is made from a solid: its level and stamp come from the outline.
        GetZoneViewFlags(records, i)[0] = 1;
    } else {
        return false;
    }
    return true;
}

bool SetElementLayer(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return true;
    const char* carried = WantedLayerName(*record, GetRecordType(records, i));
    if (carried == nullptr) return true;
    // The view's field holds at most 31 characters; an unterminated one is cut there.
    char name[kAttributeNameSize] = {};
    std::memcpy(name, carried, strnlen(carried, kAttributeNameSize - 1));
    std::int16_t layer = 0;
    if (!FindLayer(name, &layer) && !CreateLayer(name, &layer)) {
        gReportLog.Append("\nWarning <SetElementLayer>: layer '")
            .Append(name)
            .Append("' couldn't create !\n");
        return false;
    }
    SetRecordLayer(records, i, static_cast<std::uint16_t>(layer));
    return true;
}
