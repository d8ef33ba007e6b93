// Attributes: pens, layers, line types, fills, composites and materials of the host by index or
// name.
#include "addon/elements/Attributes.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"

namespace {

// The host's attribute record (tectora::AttributeField).
using namespace tectora::AttributeField;

constexpr std::uint16_t kLayerHidden = 1;
constexpr std::uint16_t kLayerLocked = 2;
constexpr std::uint16_t kNewFillFlags = 15;
constexpr std::uint8_t kNewFillPattern[8] = {0x86, 0x80, 0xBC, 0xA0, 0xB6, 0x28, 0x28, 0x08};

// A composite skin in the definitions' skin handle: fill index first, thickness at 16.
constexpr int kSkinHandle = 11;
constexpr std::int64_t kSkinSize = 24;
constexpr std::size_t kSkinThickness = 16;

using AttributeRecord = std::array<std::uint8_t, kRecordSize>;

AttributeRecord NewRecord(std::int32_t kind, std::int16_t index, const char* name) {
    AttributeRecord record{};
    WriteRecordField<std::int32_t>(record.data(), kKind, kind);
    WriteRecordField<std::int16_t>(record.data(), kIndex, index);
    CopyBoundedText(reinterpret_cast<char*>(record.data() + kName), kAttributeNameSize, name);
    return record;
}

bool ReadAttribute(AttributeRecord& record) { return Host_Attribute_Get(record.data()) == 0; }

const char* NameIn(const AttributeRecord& record) {
    return reinterpret_cast<const char*>(record.data() + kName);
}

std::int16_t IndexIn(const AttributeRecord& record) {
    return ReadRecordField<std::int16_t>(record.data(), kIndex);
}

std::int32_t CountOf(std::int32_t kind) {
    std::int32_t count = 0;
    return Host_Attribute_GetCount(kind, &count) == 0 ? count : 0;
}

// Names of empty attributes show the index in the given pattern, and the answer is false.
bool NameOrFallback(std::int32_t kind, std::int16_t index, char* text, const char* pattern) {
    GetAttributeName(kind, index, text);
    if (text == nullptr || text[0] != '\0') return true;
    std::snprintf(text, kAttributeNameSize, pattern, static_cast<int>(index));
    return false;
}

// The composite of the name when one is given and not empty, else of the index.
bool ReadComposite(std::int16_t index, const char* name, AttributeRecord& record) {
    const bool byName = name != nullptr && name[0] != '\0';
    record = NewRecord(kAttrComposite, byName ? 0 : index, byName ? name : nullptr);
    return ReadAttribute(record);
}

// Creates a fill of the name from the definitions of fill 1, with the kind word and the eight
// pattern bytes given. The template's handles are given back.
bool CreateFill(const char* name, std::int32_t kindWord, const void* pattern) {
    tectora::AttributeDefs defs{};
    if (Host_Attribute_GetDefs(kAttrFill, 1, &defs) != 0) {
        FreeAttributeDefs(&defs);
        return false;
    }
    AttributeRecord record = NewRecord(kAttrFill, 0, name);
    WriteRecordField<std::uint16_t>(record.data(), kFlags, kNewFillFlags);
    WriteRecordField<std::int32_t>(record.data(), kFillKind, kindWord);
    std::memcpy(record.data() + kFillPattern, pattern, 8);
    const std::int32_t code = Host_Attribute_Create(record.data(), &defs);
    FreeAttributeDefs(&defs);
    return code == 0;
}

}  // namespace

std::int16_t FindAttribute(std::int32_t kind, const char* name) {
    if (name == nullptr || name[0] == '\0') return 0;
    AttributeRecord record = NewRecord(kind, 0, name);
    return ReadAttribute(record) ? IndexIn(record) : 0;
}

std::int16_t FindPen(const char* name) { return FindAttribute(kAttrPen, name); }
std::int16_t FindLineType(const char* name) { return FindAttribute(kAttrLineType, name); }
std::int16_t FindFill(const char* name) { return FindAttribute(kAttrFill, name); }
std::int16_t FindMaterial(const char* name) { return FindAttribute(kAttrMaterial, name); }

std::int16_t FindCompositeOrFill(const char* name) {
    const std::int16_t composite = FindAttribute(kAttrComposite, name);
    if (composite != 0) return static_cast<std::int16_t>(-composite);
    return FindFill(name);
}

bool FindLayer(const char* name, std::int16_t* index) {
    if (index != nullptr) *index = 0;
    if (name == nullptr || name[0] == '\0') return false;
    AttributeRecord record = NewRecord(kAttrLayer, 0, name);
    if (!ReadAttribute(record)) return false;
    const std::uint16_t flags = ReadRecordField<std::uint16_t>(record.data(), kFlags);
    if ((flags & (kLayerHidden | kLayerLocked)) != 0) {
        WriteRecordField<std::uint16_t>(
            record.data(), kFlags,
            static_cast<std::uint16_t>(flags & ~(kLayerHidden | kLayerLocked)));
        if (Host_Attribute_Modify(record.data(), nullptr) != 0) return false;
    }
    if (index != nullptr) *index = IndexIn(record);
    return true;
}

void GetAttributeName(std::int32_t kind, std::int16_t index, char* text) {
    if (text == nullptr) return;
    text[0] = '\0';
    AttributeRecord record = NewRecord(kind, index, nullptr);
    if (index == 0 || !ReadAttribute(record)) return;
    CopyBoundedText(text, kAttributeNameSize, NameIn(record));
}

bool GetPenName(std::int16_t index, char* text) {
    return NameOrFallback(kAttrPen, index, text, "Missing Pen (%d)");
}

bool GetLineTypeName(std::int16_t index, char* text) {
    return NameOrFallback(kAttrLineType, index, text, "Missing Line (%d)");
}

bool GetFillName(std::int16_t index, char* text) {
    return NameOrFallback(kAttrFill, index, text, "Missing Fill (%d)");
}

void GetMaterialName(std::int16_t index, char* text) {
    GetAttributeName(kAttrMaterial, index, text);
}

void GetCompositeOrFillName(std::int16_t index, char* text) {
    if (index < 1) {
        GetAttributeName(kAttrComposite, static_cast<std::int16_t>(-index), text);
    } else {
        GetAttributeName(kAttrFill, index, text);
    }
}

std::int32_t GetFillCount() { return CountOf(kAttrFill); }
std::int32_t GetMaterialCount() { return CountOf(kAttrMaterial); }
std::int32_t GetLayerCount() { return CountOf(kAttrLayer); }

bool IsLayerVisible(std::int16_t index) {
    AttributeRecord record = NewRecord(kAttrLayer, index, nullptr);
    if (index == 0 || !ReadAttribute(record)) return false;
    return (ReadRecordField<std::uint16_t>(record.data(), kFlags) & kLayerHidden) == 0;
}

bool GetFillInfo(std::int16_t index, std::int32_t* kindWord, double* value) {
    AttributeRecord record = NewRecord(kAttrFill, index, nullptr);
    if (index == 0 || !ReadAttribute(record)) return false;
    if (kindWord != nullptr) *kindWord = ReadRecordField<std::int32_t>(record.data(), kFillKind);
    if (value != nullptr) *value = ReadRecordField<double>(record.data(), kFillPattern);
    return true;
}

bool GetMaterialInfo(std::int16_t index, MaterialInfo* data) {
    if (data == nullptr) return false;
    *data = MaterialInfo{};
    data->values[0] = data->values[1] = data->values[2] = 0.5;
    AttributeRecord record = NewRecord(kAttrMaterial, index, nullptr);
    if (index == 0 || !ReadAttribute(record)) return false;
    CopyBoundedText(data->name, sizeof data->name, NameIn(record));
    data->words[0] = ReadRecordField<std::uint16_t>(record.data(), kMaterialWords);
    data->words[1] = ReadRecordField<std::uint16_t>(record.data(), kMaterialWords + 2);
    for (std::size_t k = 0; k < 6; ++k) {
        data->values[k] = ReadRecordField<double>(record.data(), kMaterialValues + 8 * k);
    }
    return true;
}

bool GetCompositeInfo(std::int16_t index, char* name, std::int16_t* skinCount,
                      double* totalThickness) {
    AttributeRecord record;
    if (!ReadComposite(index, name, record)) return false;
    if (name != nullptr && name[0] == '\0') {
        CopyBoundedText(name, kAttributeNameSize, NameIn(record));
    }
    if (skinCount != nullptr)
        *skinCount = ReadRecordField<std::int16_t>(record.data(), kCompositeSkinCount);
    if (totalThickness != nullptr) {
        *totalThickness = ReadRecordField<double>(record.data(), kCompositeThickness);
    }
    return true;
}

bool GetCompositeSkin(std::int16_t index, char* name, std::int32_t k, std::int16_t* fillIndex,
                      char* fillName, double* thickness) {
    AttributeRecord record;
    if (!ReadComposite(index, name, record)) return false;
    const std::int16_t skins = ReadRecordField<std::int16_t>(record.data(), kCompositeSkinCount);
    if (k < 0 || k >= skins) return false;
    tectora::AttributeDefs defs{};
    if (Host_Attribute_GetDefs(kAttrComposite, IndexIn(record), &defs) != 0) {
        FreeAttributeDefs(&defs);
        return false;
    }
    const Handle skinHandle = defs.handles[kSkinHandle];
    const bool present =
        skinHandle != nullptr && *skinHandle != nullptr &&
        (static_cast<std::int64_t>(k) + 1) * kSkinSize <= GetHandleSize(skinHandle);
    if (present) {
        const std::uint8_t* skin = reinterpret_cast<const std::uint8_t*>(*skinHandle) +
                                   static_cast<std::int64_t>(k) * kSkinSize;
        const std::int16_t fill = ReadRecordField<std::int16_t>(skin, 0);
        if (fillIndex != nullptr) *fillIndex = fill;
        if (fillName != nullptr) GetAttributeName(kAttrFill, fill, fillName);
        if (thickness != nullptr) *thickness = ReadRecordField<double>(skin, kSkinThickness);
    }
    FreeAttributeDefs(&defs);
    return present;
}

bool CreateLayer(const char* name, std::int16_t* index) {
    if (index != nullptr) *index = 0;
    AttributeRecord record = NewRecord(kAttrLayer, 0, name);
    if (Host_Attribute_Create(record.data(), nullptr) != 0) return false;
    if (index != nullptr) *index = IndexIn(record);
    return true;
}

// A composite of the same name does not stand for the fill: the fill's own index is answered.
std::int16_t FindOrCreateFill(const char* name) {
    const std::int16_t existing = FindFill(name);
    if (existing > 0) return existing;
    if (!CreateFill(name, 0, kNewFillPattern)) return 0;
    return FindFill(name);
}

std::int16_t CreateFillWithValue(const char* name, std::int32_t kindWord, const double* value) {
    const double pattern = value != nullptr ? *value : 0.0;
    if (!CreateFill(name, kindWord, &pattern)) return 0;
    return FindFill(name);
}

std::int16_t CreateFillAttribute(const char* name, std::int32_t fillType,
                                 const std::uint8_t* pattern) {
    if (pattern == nullptr || !CreateFill(name, fillType, pattern)) return 0;
    return FindFill(name);
}

bool CreateComposite(const char* name, std::int16_t skinCount, const std::int16_t* fills,
                     const double* thicknesses) {
    if (skinCount < 2 || name == nullptr || name[0] == '\0' || fills == nullptr ||
        thicknesses == nullptr || FindFill(name) != 0) {
        return false;
    }
    Handle skins = NewHandle(static_cast<std::int64_t>(skinCount) * kSkinSize);
    if (skins == nullptr) return false;
    double total = 0.0;
    for (std::int16_t k = 0; k < skinCount; ++k) {
        std::uint8_t* skin = reinterpret_cast<std::uint8_t*>(*skins) + k * kSkinSize;
        WriteRecordField<std::int16_t>(skin, 0, fills[k]);
        WriteRecordField<double>(skin, kSkinThickness, thicknesses[k]);
        total += thicknesses[k];
    }
    AttributeRecord record = NewRecord(kAttrComposite, 0, name);
    WriteRecordField<double>(record.data(), kCompositeThickness, total);
    WriteRecordField<std::int16_t>(record.data(), kCompositeSkinCount, skinCount);
    tectora::AttributeDefs defs{};
    defs.handles[kSkinHandle] = skins;
    const std::int32_t code = Host_Attribute_Create(record.data(), &defs);
    DisposeHandle(&skins);
    return code == 0;
}

std::int16_t CreateMaterial(const char* name, const MaterialInfo* data) {
    AttributeRecord record = NewRecord(kAttrMaterial, 0, name);
    if (data != nullptr) {
        WriteRecordField<std::uint16_t>(record.data(), kMaterialWords, data->words[0]);
        WriteRecordField<std::uint16_t>(record.data(), kMaterialWords + 2, data->words[1]);
        for (std::size_t k = 0; k < 6; ++k) {
            WriteRecordField<double>(record.data(), kMaterialValues + 8 * k, data->values[k]);
        }
    }
    if (Host_Attribute_Create(record.data(), nullptr) != 0) return 0;
    return IndexIn(record);
}

void SetMaterialColour(std::int16_t index, const MaterialInfo* data) {
    if (data == nullptr) return;
    AttributeRecord record = NewRecord(kAttrMaterial, index, nullptr);
    if (index == 0 || !ReadAttribute(record)) return;
    for (std::size_t k = 0; k < 3; ++k) {
        WriteRecordField<double>(record.data(), kMaterialValues + 8 * k, data->values[k]);
    }
    Host_Attribute_Modify(record.data(), nullptr);
}
