// Writes the host project as JSON so that a person or a test can see what an import produced.
#include <algorithm>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "platform/tectora/TectoraApi.h"

std::string HostTypeKey(std::int32_t type) {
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

namespace {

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

using Json = nlohmann::ordered_json;

// A fill's pattern is 8 rows of 8 bits; a material's first three values are its colour.
constexpr std::size_t kFillPatternBytes = 8;
constexpr std::size_t kColourValues = 3;

std::string FixedText(const std::uint8_t* field, std::size_t capacity) {
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, capacity));
}

void WriteMainFields(Json& json, std::int32_t type, const HostElementBytes& r,
                     HostTextToUtf8 toUtf8) {
    auto real = [&](const char* key, std::size_t offset) {
        json[key] = ReadRecordField<double>(r, offset);
    };
    auto word = [&](const char* key, std::size_t offset) {
        json[key] = ReadRecordField<std::int32_t>(r, offset);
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
            json["name"] = toUtf8(
                FixedText(r.data() + ElementField::kZoneName, ElementField::kZoneNameCapacity));
            json["number"] = toUtf8(
                FixedText(r.data() + ElementField::kZoneNumber, ElementField::kZoneNumberCapacity));
            break;
        default:
            break;
    }
}

// The wall fields beyond its line and heights: the reference-line code, the end's thickness
// and the offsets, the fill, the three materials and the arc angle.
void WriteWallDetails(Json& json, const HostElementBytes& r) {
    json["referenceCode"] = ReadRecordField<std::int32_t>(r, ElementField::kWallReferenceCode);
    json["endThickness"] = ReadRecordField<double>(r, ElementField::kWallEndThickness);
    json["offset"] = ReadRecordField<double>(r, ElementField::kWallOffset);
    json["endOffset"] = ReadRecordField<double>(r, ElementField::kWallEndOffset);
    json["fill"] = ReadRecordField<std::int16_t>(r, ElementField::kWallFill);
    Json& materials = json["materials"] = Json::array();
    for (std::size_t k = 0; k < 3; ++k) {
        materials.push_back(ReadRecordField<std::int16_t>(r, ElementField::kWallMaterials + 2 * k));
    }
    json["arcAngle"] = ReadRecordField<double>(r, ElementField::kWallArcAngle);
}

// The column fields beyond its height: the round flag, the centre, the core sizes and the angle.
void WriteColumnDetails(Json& json, const HostElementBytes& r) {
    json["round"] = r[ElementField::kColumnRound];
    json["centreX"] = ReadRecordField<double>(r, ElementField::kColumnCentreX);
    json["centreY"] = ReadRecordField<double>(r, ElementField::kColumnCentreY);
    json["coreWidth"] = ReadRecordField<double>(r, ElementField::kColumnCoreWidth);
    json["coreDepth"] = ReadRecordField<double>(r, ElementField::kColumnCoreDepth);
    json["angle"] = ReadRecordField<double>(r, ElementField::kColumnAngle);
}

// The beam's reference line, its width and offset, the level of its top and its height.
void WriteBeamDetails(Json& json, const HostElementBytes& r) {
    json["beginX"] = ReadRecordField<double>(r, ElementField::kBeamBeginX);
    json["beginY"] = ReadRecordField<double>(r, ElementField::kBeamBeginY);
    json["endX"] = ReadRecordField<double>(r, ElementField::kBeamEndX);
    json["endY"] = ReadRecordField<double>(r, ElementField::kBeamEndY);
    json["width"] = ReadRecordField<double>(r, ElementField::kBeamWidth);
    json["offset"] = ReadRecordField<double>(r, ElementField::kBeamOffset);
    json["level"] = ReadRecordField<double>(r, ElementField::kBeamLevel);
    json["height"] = ReadRecordField<double>(r, ElementField::kBeamHeight);
}

// The fill or composite and the three side materials of a slab or roof; a roof adds its kind,
// its pivot line and its rising flag.
void WriteSurfaceDetails(Json& json, std::int32_t type, const HostElementBytes& r) {
    json["fill"] = ReadRecordField<std::int16_t>(r, ElementField::kSurfaceFill);
    Json& materials = json["materials"] = Json::array();
    for (std::size_t k = 0; k < 3; ++k) {
        materials.push_back(
            ReadRecordField<std::int16_t>(r, ElementField::kSurfaceMaterials + 2 * k));
    }
    if (type != HostType::kRoof) return;
    json["roofKind"] = ReadRecordField<std::int32_t>(r, ElementField::kRoofKind);
    Json& pivot = json["pivot"] = Json::array();
    for (std::size_t k = 0; k < 4; ++k) {
        pivot.push_back(ReadRecordField<double>(r, ElementField::kRoofPivot + 8 * k));
    }
    json["rising"] = r[ElementField::kRoofRising];
}

// The zone's bottom level over its storey and its height.
void WriteZoneDetails(Json& json, const HostElementBytes& r) {
    json["level"] = ReadRecordField<double>(r, ElementField::kZoneLevel);
    json["height"] = ReadRecordField<double>(r, ElementField::kZoneHeight);
}

// The reveal and flags of a window or door; a door also shows hinge and swing as the host
// derives them from its mirrored and opening-side flags, and its left-handed flag (hinge and
// swing differ).
void WriteOpeningDetails(Json& json, std::int32_t type, const HostElementBytes& r) {
    const std::uint8_t mirrored = r[ElementField::kOpeningMirrored];
    const std::uint8_t openingSide = r[ElementField::kOpeningSide];
    json["reveal"] = ReadRecordField<double>(r, ElementField::kOpeningReveal);
    json["mirrored"] = mirrored;
    json["openingSide"] = openingSide;
    json["referenceSide"] = r[ElementField::kOpeningReferenceSide];
    if (type != HostType::kDoor) return;
    const bool hingeAtStart = mirrored == openingSide;
    const bool swingToInterior = openingSide == 0;
    json["leftHanded"] = hingeAtStart != swingToInterior;
    json["hingeAtStart"] = hingeAtStart;
    json["swingToInterior"] = swingToInterior;
}

// The values of an array parameter: its texts one after the other, each ended by a zero byte,
// or its numbers; null when the values are missing.
Json ArrayParameterJson(const tectora::LibPartParam& param, const HostBlock& values,
                        HostTextToUtf8 toUtf8) {
    constexpr std::int32_t kTextParam = 12;
    if (!values.has_value()) return nullptr;
    const std::size_t count =
        static_cast<std::size_t>(std::max(param.firstDimension, 0)) *
        static_cast<std::size_t>(std::max(param.secondDimension, 1));
    Json json = Json::array();
    const std::uint8_t* bytes = values->data();
    const std::size_t size = values->size();
    std::size_t at = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (param.type == kTextParam) {
            if (at >= size) break;
            const char* text = reinterpret_cast<const char*>(bytes + at);
            const std::size_t length = strnlen(text, size - at);
            json.push_back(toUtf8(std::string(text, length)));
            at += length + 1;
        } else {
            if (at + sizeof(double) > size) break;
            double value = 0.0;
            std::memcpy(&value, bytes + at, sizeof value);
            json.push_back(value);
            at += sizeof value;
        }
    }
    return json;
}

// The element's parameter list by name: a text parameter's text, an array's values, any other
// parameter's number. Null when the element has no list.
Json ParametersJson(const HostMemoData& memo, HostTextToUtf8 toUtf8) {
    constexpr std::int32_t kTextParam = 12;
    const HostBlock& block = memo.handles[tectora::kMemoParamsHandle];
    if (!block.has_value()) return Json();
    Json json = Json::object();
    constexpr std::size_t kParamSize = sizeof(tectora::LibPartParam);
    for (std::size_t at = 0, k = 0; at + kParamSize <= block->size(); at += kParamSize, ++k) {
        tectora::LibPartParam param;
        std::memcpy(&param, block->data() + at, kParamSize);
        const std::string name =
            toUtf8(std::string(param.name, strnlen(param.name, sizeof param.name)));
        if (param.arrayKind == tectora::kParamArray) {
            json[name] = k < memo.parameterArrays.size()
                             ? ArrayParameterJson(param, memo.parameterArrays[k], toUtf8)
                             : Json();
        } else if (param.type == kTextParam) {
            json[name] = toUtf8(
                std::string(param.value.text, strnlen(param.value.text, sizeof param.value.text)));
        } else {
            json[name] = param.value.real;
        }
    }
    return json;
}

// The entries of a memo handle of fixed entry size, each made by entry(bytes).
template <class Entry>
Json MemoEntries(const HostBlock& block, std::size_t entrySize, Entry entry) {
    Json list = Json::array();
    if (!block.has_value()) return list;
    for (std::size_t at = 0; at + entrySize <= block->size(); at += entrySize) {
        list.push_back(entry(block->data() + at));
    }
    return list;
}

// The polygon, its sub-polygon ends, its arcs and the gables that the memo holds; a handle the
// element does not have is left out.
Json DecodedMemoJson(const HostMemoData& memo) {
    constexpr int kCoords = 0, kEnds = 1, kArcs = 2, kGables = 5, kEdges = 6;
    constexpr std::size_t kGableBytes = 88, kGableValues = 8;
    Json json = Json::object();
    if (memo.handles[kCoords].has_value()) {
        json["points"] = MemoEntries(memo.handles[kCoords], 16, [](const std::uint8_t* e) {
            return Json::array({ReadRecordField<double>(e, 0), ReadRecordField<double>(e, 8)});
        });
    }
    if (memo.handles[kEnds].has_value()) {
        json["ends"] = MemoEntries(memo.handles[kEnds], 4, [](const std::uint8_t* e) {
            return Json(ReadRecordField<std::int32_t>(e, 0));
        });
    }
    if (memo.handles[kArcs].has_value()) {
        json["arcs"] = MemoEntries(memo.handles[kArcs], 16, [](const std::uint8_t* e) {
            return Json::array({ReadRecordField<std::int32_t>(e, 0),
                                ReadRecordField<std::int32_t>(e, 4),
                                ReadRecordField<double>(e, 8)});
        });
    }
    if (memo.handles[kGables].has_value()) {
        json["gables"] = MemoEntries(memo.handles[kGables], kGableBytes, [](const std::uint8_t* e) {
            Json values = Json::array();
            for (std::size_t k = 0; k < kGableValues; ++k) {
                values.push_back(ReadRecordField<double>(e, 8 * k));
            }
            return values;
        });
    }
    if (memo.handles[kEdges].has_value()) {
        json["edges"] = MemoEntries(memo.handles[kEdges], 16, [](const std::uint8_t* e) {
            return Json::array({ReadRecordField<std::int32_t>(e, 4), ReadRecordField<double>(e, 8)});
        });
    }
    return json;
}

Json ElementJson(std::int32_t type, const HostElement& element, HostTextToUtf8 toUtf8) {
    const HostElementBytes& r = element.record;
    Json json = Json::object();
    json["index"] = ReadRecordField<std::int32_t>(r, ElementField::kIndex);
    json["uniqueId"] = ReadRecordField<std::uint32_t>(r, ElementField::kUniqueId);
    json["storey"] = ReadRecordField<std::int16_t>(r, ElementField::kStorey);
    json["layer"] = ReadRecordField<std::int16_t>(r, ElementField::kLayer);
    if (const std::size_t offset = IdTextOffset(type); offset != 0) {
        json["id"] = toUtf8(FixedText(r.data() + offset, 16));
    }
    WriteMainFields(json, type, r, toUtf8);
    if (type == HostType::kWall) WriteWallDetails(json, r);
    if (type == HostType::kColumn) WriteColumnDetails(json, r);
    if (type == HostType::kBeam) WriteBeamDetails(json, r);
    if (type == HostType::kZone) WriteZoneDetails(json, r);
    if (type == HostType::kSlab || type == HostType::kRoof) WriteSurfaceDetails(json, type, r);
    if (type == HostType::kWindow || type == HostType::kDoor) {
        json["lowerEdge"] = ReadRecordField<double>(r, ElementField::kOpeningLowerEdge);
        WriteOpeningDetails(json, type, r);
    }
    if (Json parameters = ParametersJson(element.memo, toUtf8); !parameters.is_null()) {
        json["parameters"] = std::move(parameters);
    }
    Json memo = Json::object();
    for (std::size_t k = 0; k < element.memo.handles.size(); ++k) {
        if (element.memo.handles[k].has_value()) {
            memo[std::to_string(k * 4)] = element.memo.handles[k]->size();
        }
    }
    json["memo"] = std::move(memo);
    if (Json decoded = DecodedMemoJson(element.memo); !decoded.empty()) {
        json["memoData"] = std::move(decoded);
    }
    return json;
}

Json AttributeJson(std::int32_t kind, std::int32_t index, const HostAttribute& attribute,
                   HostTextToUtf8 toUtf8) {
    const std::uint8_t* record = attribute.record.data();
    Json json = Json::object();
    json["index"] = index;
    json["name"] = toUtf8(HostAttributeTables::NameOf(attribute.record));
    json["flags"] = ReadRecordField<std::uint16_t>(record, tectora::AttributeField::kFlags);
    if (kind == HostAttributeKind::kFill) {
        json["fillKind"] =
            ReadRecordField<std::int16_t>(record, tectora::AttributeField::kFillKind);
        Json& pattern = json["pattern"] = Json::array();
        for (std::size_t k = 0; k < kFillPatternBytes; ++k) {
            pattern.push_back(record[tectora::AttributeField::kFillPattern + k]);
        }
    }
    if (kind == HostAttributeKind::kMaterial) {
        Json& colour = json["colour"] = Json::array();
        for (std::size_t k = 0; k < kColourValues; ++k) {
            colour.push_back(ReadRecordField<double>(
                record, tectora::AttributeField::kMaterialValues + k * sizeof(double)));
        }
    }
    if (kind == HostAttributeKind::kComposite) {
        json["thickness"] =
            ReadRecordField<double>(record, tectora::AttributeField::kCompositeThickness);
        json["skins"] =
            ReadRecordField<std::int16_t>(record, tectora::AttributeField::kCompositeSkinCount);
    }
    return json;
}

std::map<std::string, HostJsonSection>& Sections() {
    static std::map<std::string, HostJsonSection> sections;
    return sections;
}

}  // namespace

Json HostProjectJson(const HostProject& project, HostTextToUtf8 toUtf8) {
    Json json = Json::object();
    Json& storeys = json["storeys"] = Json::array();
    for (const HostStorey& storey : project.storeys.Storeys()) {
        storeys.push_back(Json{{"index", storey.index},
                               {"level", storey.level},
                               {"height", storey.height},
                               {"name", toUtf8(storey.name)}});
    }
    json["currentStorey"] = project.storeys.Current();
    Json& elements = json["elements"] = Json::object();
    for (std::int32_t type : project.elements.Types()) {
        Json& list = elements[HostTypeKey(type)] = Json::array();
        for (std::int32_t index = 1; index <= project.elements.Count(type); ++index) {
            list.push_back(ElementJson(type, *project.elements.Find(type, index), toUtf8));
        }
    }
    Json& attributes = json["attributes"] = Json::object();
    for (std::int32_t kind = 1; kind <= 6; ++kind) {
        Json& list = attributes[KindName(kind)] = Json::array();
        for (std::int32_t index = 1; index <= project.attributes.Count(kind); ++index) {
            list.push_back(
                AttributeJson(kind, index, *project.attributes.Find(kind, index), toUtf8));
        }
    }
    return json;
}

bool InstallHostJsonSection(const char* key, HostJsonSection section) {
    Sections()[key] = section;
    return true;
}

namespace {

// Each element that places a library part gets the part's name ("" for an index the library
// does not have).
void AddLibPartNames(Json& elements, const HostLibrary& library, HostTextToUtf8 toUtf8) {
    for (auto& [key, list] : elements.items()) {
        for (Json& element : list) {
            if (!element.contains("libPart")) continue;
            const HostLibPart* part = library.Get(element.at("libPart").get<std::int32_t>());
            element["libPartName"] = part != nullptr ? toUtf8(part->name) : std::string();
        }
    }
}

}  // namespace

Json HostStateJsonValue(HostState& state, HostTextToUtf8 toUtf8) {
    Json json = HostProjectJson(state.Part<HostProject>(), toUtf8);
    AddLibPartNames(json["elements"], state.Part<HostLibrary>(), toUtf8);
    for (const auto& [key, section] : Sections()) json[key] = section(state, toUtf8);
    return json;
}

std::string DumpHostJson(const Json& json) {
    // A text that is still no UTF-8 is written with replacement characters, never refused.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void WriteHostJson(const Json& json, std::ostream& out) {
    nlohmann::detail::serializer<Json> serializer(nlohmann::detail::output_adapter<char>(out), ' ',
                                                  Json::error_handler_t::replace);
    serializer.dump(json, true, false, 2);
    out.put('\n');
}

std::string HostStateJson(HostState& state, HostTextToUtf8 toUtf8) {
    return DumpHostJson(HostStateJsonValue(state, toUtf8));
}
