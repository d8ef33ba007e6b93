// Writes the host project as JSON so that a person or a test can see what an import produced.
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

#include "platform/host/HostProject.h"

namespace {

std::string TypeKey(std::int32_t type) {
    switch (type) {
        case HostType::kWall:
            return "wall";
        case HostType::kColumn:
            return "column";
        case HostType::kBeam:
            return "beam";
        case HostType::kWindow:
            return "window";
        case HostType::kDoor:
            return "door";
        case HostType::kObject:
            return "object";
        case HostType::kLamp:
            return "lamp";
        case HostType::kSlab:
            return "slab";
        case HostType::kRoof:
            return "roof";
        case HostType::kMesh:
            return "mesh";
        case HostType::kZone:
            return "zone";
        case HostType::kLine:
            return "line";
        case HostType::kArc:
            return "arc";
        case HostType::kCircle:
            return "circle";
        default:
            return "type-" + std::to_string(type);
    }
}

const char* KindName(std::int32_t kind) {
    static const char* const kNames[] = {"",      "pens",       "layers",   "lineTypes",
                                         "fills", "composites", "materials"};
    return kNames[kind];
}

// The offset of the element ID text of each type, 0 for types without one.
std::size_t IdTextOffset(std::int32_t type) {
    switch (type) {
        case HostType::kWall:
            return ElementField::kWallIdText;
        case HostType::kWindow:
        case HostType::kDoor:
            return ElementField::kOpeningIdText;
        case HostType::kColumn:
        case HostType::kObject:
        case HostType::kLamp:
            return ElementField::kPlacedIdText;
        case HostType::kBeam:
            return ElementField::kBeamIdText;
        case HostType::kSlab:
            return ElementField::kSlabIdText;
        case HostType::kRoof:
            return ElementField::kRoofIdText;
        case HostType::kMesh:
            return ElementField::kMeshIdText;
        case HostType::kZone:
            return ElementField::kZoneIdText;
        default:
            return 0;
    }
}

// Compact JSON text built field by field; the caller keeps track of commas.
class JsonText {
public:
    std::string text;

    void String(std::string_view value) {
        text += '"';
        for (char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text += '\\';
                text += c;
            } else if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
                text += escape;
            } else {
                text += c;
            }
        }
        text += '"';
    }
    void Key(std::string_view key, bool first = false) {
        if (!first) text += ", ";
        String(key);
        text += ": ";
    }
    void Number(double value) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.10g", value);
        text += buffer;
    }
    void Integer(long long value) { text += std::to_string(value); }
};

std::string FixedText(const std::uint8_t* field, std::size_t capacity) {
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, capacity));
}

void WriteMainFields(JsonText& json, std::int32_t type, const HostElementBytes& r) {
    auto real = [&](const char* key, std::size_t offset) {
        json.Key(key);
        json.Number(ReadRecordField<double>(r, offset));
    };
    auto word = [&](const char* key, std::size_t offset) {
        json.Key(key);
        json.Integer(ReadRecordField<std::int32_t>(r, offset));
    };
    switch (type) {
        case HostType::kWall:
            real("beginX", ElementField::kWallBeginX);
            real("beginY", ElementField::kWallBeginY);
            real("endX", ElementField::kWallEndX);
            real("endY", ElementField::kWallEndY);
            real("height", ElementField::kWallHeight);
            real("thickness", ElementField::kWallThickness);
            real("baseOffset", ElementField::kWallBaseOffset);
            word("shape", ElementField::kWallShape);
            word("firstWindow", ElementField::kWallFirstWindow);
            word("firstDoor", ElementField::kWallFirstDoor);
            break;
        case HostType::kWindow:
        case HostType::kDoor:
            real("width", ElementField::kOpeningWidth);
            real("height", ElementField::kOpeningHeight);
            real("position", ElementField::kOpeningPosition);
            word("ownerWall", ElementField::kOpeningOwnerWall);
            word("next", ElementField::kOpeningNext);
            word("libPart", ElementField::kLibPart);
            break;
        case HostType::kColumn:
            real("height", ElementField::kColumnHeight);
            real("baseOffset", ElementField::kColumnBaseOffset);
            break;
        case HostType::kObject:
        case HostType::kLamp:
            real("x", ElementField::kObjectX);
            real("y", ElementField::kObjectY);
            real("level", ElementField::kObjectLevel);
            real("angle", ElementField::kObjectAngle);
            word("libPart", ElementField::kLibPart);
            break;
        case HostType::kSlab:
            real("thickness", ElementField::kSlabThickness);
            real("level", ElementField::kSlabLevel);
            break;
        case HostType::kRoof:
            real("level", ElementField::kRoofLevel);
            real("thickness", ElementField::kRoofThickness);
            real("slope", ElementField::kRoofSlope);
            break;
        case HostType::kMesh:
            real("level", ElementField::kMeshLevel);
            break;
        case HostType::kZone:
            json.Key("name");
            json.String(
                FixedText(r.data() + ElementField::kZoneName, ElementField::kZoneNameCapacity));
            json.Key("number");
            json.String(
                FixedText(r.data() + ElementField::kZoneNumber, ElementField::kZoneNumberCapacity));
            break;
        default:
            break;
    }
}

void WriteElement(JsonText& json, std::int32_t type, const HostElement& element) {
    const HostElementBytes& r = element.record;
    json.text += "{";
    json.Key("index", true);
    json.Integer(ReadRecordField<std::int32_t>(r, ElementField::kIndex));
    json.Key("uniqueId");
    json.Integer(ReadRecordField<std::uint32_t>(r, ElementField::kUniqueId));
    json.Key("storey");
    json.Integer(ReadRecordField<std::int16_t>(r, ElementField::kStorey));
    json.Key("layer");
    json.Integer(ReadRecordField<std::int16_t>(r, ElementField::kLayer));
    if (const std::size_t offset = IdTextOffset(type); offset != 0) {
        json.Key("id");
        json.String(FixedText(r.data() + offset, 16));
    }
    WriteMainFields(json, type, r);
    json.Key("memo");
    json.text += "{";
    bool first = true;
    for (std::size_t k = 0; k < element.memo.handles.size(); ++k) {
        if (!element.memo.handles[k].has_value()) continue;
        json.Key(std::to_string(k * 4), first);
        json.Integer(static_cast<long long>(element.memo.handles[k]->size()));
        first = false;
    }
    json.text += "}}";
}

// The members of the project, after the opening brace and without the closing one.
void WriteProjectMembers(JsonText& json, const HostProject& project) {
    json.text += "\n  \"storeys\": [";
    bool first = true;
    for (const HostStorey& storey : project.storeys.Storeys()) {
        json.text += first ? "\n    {" : ",\n    {";
        first = false;
        json.Key("index", true);
        json.Integer(storey.index);
        json.Key("level");
        json.Number(storey.level);
        json.Key("height");
        json.Number(storey.height);
        json.Key("name");
        json.String(storey.name);
        json.text += "}";
    }
    json.text += "\n  ],\n  \"currentStorey\": ";
    json.Integer(project.storeys.Current());
    json.text += ",\n  \"elements\": {";
    first = true;
    for (std::int32_t type : project.elements.Types()) {
        json.text += first ? "\n    " : ",\n    ";
        first = false;
        json.String(TypeKey(type));
        json.text += ": [";
        for (std::int32_t index = 1; index <= project.elements.Count(type); ++index) {
            json.text += index == 1 ? "\n      " : ",\n      ";
            WriteElement(json, type, *project.elements.Find(type, index));
        }
        json.text += "\n    ]";
    }
    json.text += project.elements.Types().empty() ? "},\n  \"attributes\": {"
                                                  : "\n  },\n  \"attributes\": {";
    for (std::int32_t kind = 1; kind <= 6; ++kind) {
        json.text += kind == 1 ? "\n    " : ",\n    ";
        json.String(KindName(kind));
        json.text += ": [";
        for (std::int32_t index = 1; index <= project.attributes.Count(kind); ++index) {
            const HostAttribute* attribute = project.attributes.Find(kind, index);
            json.text += index == 1 ? "\n      {" : ",\n      {";
            json.Key("index", true);
            json.Integer(index);
            json.Key("name");
            json.String(HostAttributeTables::NameOf(attribute->record));
            json.Key("flags");
            json.Integer(ReadRecordField<std::uint16_t>(attribute->record.data(),
                                                        tectora::AttributeField::kFlags));
            if (kind == HostAttributeKind::kComposite) {
                json.Key("thickness");
                json.Number(ReadRecordField<double>(attribute->record.data(),
                                                    tectora::AttributeField::kCompositeThickness));
                json.Key("skins");
                json.Integer(ReadRecordField<std::int16_t>(
                    attribute->record.data(), tectora::AttributeField::kCompositeSkinCount));
            }
            json.text += "}";
        }
        json.text += project.attributes.Count(kind) > 0 ? "\n    ]" : "]";
    }
    json.text += "\n  }";
}

std::map<std::string, HostJsonSection>& Sections() {
    static std::map<std::string, HostJsonSection> sections;
    return sections;
}

}  // namespace

std::string HostProjectJson(const HostProject& project) {
    JsonText json;
    json.text += "{";
    WriteProjectMembers(json, project);
    json.text += "\n}\n";
    return json.text;
}

bool InstallHostJsonSection(const char* key, HostJsonSection section) {
    Sections()[key] = section;
    return true;
}

std::string HostStateJson(HostState& state) {
    JsonText json;
    json.text += "{";
    WriteProjectMembers(json, state.Part<HostProject>());
    for (const auto& [key, section] : Sections()) {
        json.text += ",\n  ";
        json.String(key);
        json.text += ": " + section(state);
    }
    json.text += "\n}\n";
    return json.text;
}
