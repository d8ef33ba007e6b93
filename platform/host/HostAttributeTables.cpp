// The host project's attribute tables: pens, layers, line types, fills, composites, materials.
#include "platform/host/HostAttributeTables.h"

#include <algorithm>
#include <cstring>

#include "platform/host/HostElementRecord.h"

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        unsigned char x = static_cast<unsigned char>(a[k]);
        unsigned char y = static_cast<unsigned char>(b[k]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

void SetName(HostAttributeBytes& record, std::string_view name) {
    const std::size_t length = std::min(name.size(), tectora::AttributeField::kNameCapacity);
    std::memset(record.data() + tectora::AttributeField::kName, 0,
                tectora::AttributeField::kNameCapacity + 1);
    std::memcpy(record.data() + tectora::AttributeField::kName, name.data(), length);
}

}  // namespace

HostAttributeTables::HostAttributeTables() {
    for (int pen = 1; pen <= 8; ++pen) Add(HostAttributeKind::kPen, "Pen " + std::to_string(pen));
    Add(HostAttributeKind::kLayer, "Default Layer");
    Add(HostAttributeKind::kLineType, "Solid Line");
    const std::int32_t fill = Add(HostAttributeKind::kFill, "Solid Fill");
    HostAttribute* solid = Edit(HostAttributeKind::kFill, fill);
    std::memset(solid->record.data() + tectora::AttributeField::kFillPattern, 0xFF, 8);
    const std::int32_t material = Add(HostAttributeKind::kMaterial, "Default Material");
    HostAttribute* surface = Edit(HostAttributeKind::kMaterial, material);
    for (int k = 0; k < 3; ++k) {
        WriteRecordField<double>(
            surface->record.data(),
            tectora::AttributeField::kMaterialValues + 8 * static_cast<std::size_t>(k), 0.5);
    }
}

std::string_view HostAttributeTables::NameOf(const HostAttributeBytes& record) {
    const char* text =
        reinterpret_cast<const char*>(record.data() + tectora::AttributeField::kName);
    return std::string_view(text, strnlen(text, tectora::AttributeField::kNameCapacity));
}

std::int32_t HostAttributeTables::Count(std::int32_t kind) const {
    auto found = tables_.find(kind);
    return found == tables_.end() ? 0 : static_cast<std::int32_t>(found->second.size());
}

const HostAttribute* HostAttributeTables::Find(std::int32_t kind, std::int32_t index) const {
    auto found = tables_.find(kind);
    if (found == tables_.end() || index < 1 ||
        index > static_cast<std::int32_t>(found->second.size())) {
        return nullptr;
    }
    return &found->second[static_cast<std::size_t>(index - 1)];
}

std::int32_t HostAttributeTables::FindByName(std::int32_t kind, std::string_view name) const {
    auto found = tables_.find(kind);
    if (found == tables_.end() || name.empty()) return 0;
    name = name.substr(0, tectora::AttributeField::kNameCapacity);
    for (std::size_t k = 0; k < found->second.size(); ++k) {
        if (EqualIgnoringCase(NameOf(found->second[k].record), name)) {
            return static_cast<std::int32_t>(k + 1);
        }
    }
    return 0;
}

std::uint32_t HostAttributeTables::Get(HostAttributeBytes& record) const {
    const std::int32_t kind =
        ReadRecordField<std::int32_t>(record.data(), tectora::AttributeField::kKind);
    if (!IsKind(kind)) return HostError::kBadType;
    std::int32_t index =
        ReadRecordField<std::int16_t>(record.data(), tectora::AttributeField::kIndex);
    if (index == 0) {
        index = FindByName(kind, NameOf(record));
        if (index == 0) return HostError::kBadName;
    }
    const HostAttribute* attribute = Find(kind, index);
    if (attribute == nullptr) return HostError::kBadIndex;
    record = attribute->record;
    return 0;
}

std::uint32_t HostAttributeTables::GetDefs(std::int32_t kind, std::int32_t index,
                                           HostAttributeDefs& defs) const {
    if (!IsKind(kind)) return HostError::kBadType;
    const HostAttribute* attribute = Find(kind, index);
    if (attribute == nullptr) return HostError::kBadIndex;
    defs = attribute->defs;
    return 0;
}

std::uint32_t HostAttributeTables::Create(HostAttributeBytes& record,
                                          const HostAttributeDefs* defs) {
    const std::int32_t kind =
        ReadRecordField<std::int32_t>(record.data(), tectora::AttributeField::kKind);
    if (!IsKind(kind)) return HostError::kBadType;
    record[tectora::AttributeField::kName + tectora::AttributeField::kNameCapacity] = 0;
    const std::string_view name = NameOf(record);
    if (name.empty()) return HostError::kBadName;
    if (FindByName(kind, name) != 0) return HostError::kNameInUse;
    std::vector<HostAttribute>& table = tables_[kind];
    if (table.size() >= 32767) return HostError::kBadIndex;
    HostAttribute attribute;
    attribute.record = record;
    if (defs != nullptr) attribute.defs = *defs;
    const auto index = static_cast<std::int16_t>(table.size() + 1);
    WriteRecordField<std::int16_t>(attribute.record.data(), tectora::AttributeField::kIndex, index);
    table.push_back(attribute);
    WriteRecordField<std::int16_t>(record.data(), tectora::AttributeField::kIndex, index);
    return 0;
}

std::uint32_t HostAttributeTables::Modify(const HostAttributeBytes& record,
                                          const HostAttributeDefs* defs) {
    const std::int32_t kind =
        ReadRecordField<std::int32_t>(record.data(), tectora::AttributeField::kKind);
    if (!IsKind(kind)) return HostError::kBadType;
    const std::int32_t index =
        ReadRecordField<std::int16_t>(record.data(), tectora::AttributeField::kIndex);
    HostAttribute* attribute = Edit(kind, index);
    if (attribute == nullptr) return HostError::kBadIndex;
    HostAttributeBytes changed = record;
    changed[tectora::AttributeField::kName + tectora::AttributeField::kNameCapacity] = 0;
    const std::string_view name = NameOf(changed);
    if (name.empty()) return HostError::kBadName;
    const std::int32_t holder = FindByName(kind, name);
    if (holder != 0 && holder != index) return HostError::kNameInUse;
    attribute->record = changed;
    if (defs != nullptr) attribute->defs = *defs;
    return 0;
}

std::int32_t HostAttributeTables::Add(std::int32_t kind, std::string_view name) {
    HostAttributeBytes record{};
    WriteRecordField<std::int32_t>(record.data(), tectora::AttributeField::kKind, kind);
    SetName(record, name);
    if (Create(record, nullptr) != 0) return 0;
    return ReadRecordField<std::int16_t>(record.data(), tectora::AttributeField::kIndex);
}

HostAttribute* HostAttributeTables::Edit(std::int32_t kind, std::int32_t index) {
    return const_cast<HostAttribute*>(Find(kind, index));
}
