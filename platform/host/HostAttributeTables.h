// The host project's attribute tables: pens, layers, line types, fills, composites, materials.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostElementStore.h"
#include "platform/tectora/TectoraApi.h"

// The attribute record as the host exchanges it (tectora::AttributeField).
using HostAttributeBytes = std::array<std::uint8_t, tectora::AttributeField::kRecordSize>;

namespace HostAttributeKind {
constexpr std::int32_t kPen = 1;
constexpr std::int32_t kLayer = 2;
constexpr std::int32_t kLineType = 3;
constexpr std::int32_t kFill = 4;
constexpr std::int32_t kComposite = 5;
constexpr std::int32_t kMaterial = 6;
}  // namespace HostAttributeKind

// The attribute definition data: 13 handles (numbered by offset / 4; the composite's skins are
// handle 11, 24 bytes per skin with the fill index first and the thickness at 16) and the
// parameter array.
struct HostAttributeDefs {
    static constexpr int kHandleCount = 13;
    static constexpr int kSkinHandle = 11;
    std::array<HostBlock, kHandleCount> handles;
    HostBlock parameters;
    std::vector<HostBlock> parameterArrays;
};

struct HostAttribute {
    HostAttributeBytes record{};
    HostAttributeDefs defs;
};

// Attributes of each kind are numbered from 1 in creation order. Names are unique per kind,
// compared ignoring ASCII letter case, and hold at most 31 characters.
class HostAttributeTables {
public:
    // A new project: pens 1 to 8, one layer, one line type, a solid fill and one material.
    HostAttributeTables();

    static bool IsKind(std::int32_t kind) { return kind >= 1 && kind <= 6; }
    // The name field of the record up to its terminator, as a view into the record.
    static std::string_view NameOf(const HostAttributeBytes& record);

    std::int32_t Count(std::int32_t kind) const;
    const HostAttribute* Find(std::int32_t kind, std::int32_t index) const;
    // The index of the attribute of that kind and name, 0 when there is none.
    std::int32_t FindByName(std::int32_t kind, std::string_view name) const;

    // Fills the record from the attribute its kind and index name, or with index 0 its name.
    std::uint32_t Get(HostAttributeBytes& record) const;
    std::uint32_t GetDefs(std::int32_t kind, std::int32_t index, HostAttributeDefs& defs) const;
    // Adds the attribute; its index is written into the record.
    std::uint32_t Create(HostAttributeBytes& record, const HostAttributeDefs* defs);
    // Replaces the attribute the record's kind and index name (the name may change).
    std::uint32_t Modify(const HostAttributeBytes& record, const HostAttributeDefs* defs);

    // Shortcut for tests and tools: a new attribute of that kind and name; answers its index.
    std::int32_t Add(std::int32_t kind, std::string_view name);
    // The attribute for a test to change in place; null when there is none.
    HostAttribute* Edit(std::int32_t kind, std::int32_t index);

private:
    std::map<std::int32_t, std::vector<HostAttribute>> tables_;
};
