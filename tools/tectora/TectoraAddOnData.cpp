// TectoraAddOnData: the add-ons' blocks kept with the host project and elements, read back.
#include "tools/tectora/TectoraAddOnData.h"

#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "addon/elements/ElementUserData.h"
#include "addon/text/FileSystemText.h"
#include "exchange/projectdata/ActorList.h"
#include "exchange/projectdata/ProjectDataBlock.h"
#include "platform/host/HostAddOnData.h"
#include "platform/host/HostUserData.h"
#include "tools/tectora/TectoraJson.h"

namespace {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSectionHeadSize = 8;
constexpr std::size_t kSourceNameOffset = 8;
constexpr std::size_t kSourceNameSize = 40;
constexpr std::size_t kSourcePathOffset = 48;
constexpr std::size_t kSourcePathSize = 300;
constexpr std::size_t kGlobalIdOffset = 8;
constexpr std::size_t kGlobalIdSize = 24;
constexpr std::size_t kElevationOffset = 32;
constexpr std::size_t kActorsOffset = 12;

template <typename T>
T ReadLittle(const Bytes& bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The bytes of a NUL-terminated field up to its terminator.
std::string FieldBytes(const Bytes& bytes, std::size_t offset, std::size_t size) {
    if (offset >= bytes.size()) return "";
    const std::size_t room = std::min(size, bytes.size() - offset);
    const char* text = reinterpret_cast<const char*>(bytes.data() + offset);
    return std::string(text, strnlen(text, room));
}

std::string FieldText(const Bytes& bytes, std::size_t offset, std::size_t size) {
    return Utf8FromHostText(FieldBytes(bytes, offset, size));
}

// One section of a block: its kind and where its bytes start and end.
struct Section {
    std::int32_t kind = 0;
    std::size_t start = 0;
    std::size_t length = 0;
};

bool IsTaggedBlock(const Bytes& block) {
    if (block.size() < 4 || block[0] != 'W' || block[1] != 'W') return false;
    const std::uint16_t version = ReadLittle<std::uint16_t>(block, 2);
    return version == kProjectDataVersion || version == kOlderProjectDataVersion;
}

// The sections of a "WW" block up to the end section or the first that does not fit.
std::vector<Section> Sections(const Bytes& block) {
    std::vector<Section> sections;
    if (!IsTaggedBlock(block)) return sections;
    std::size_t offset = 4;
    while (offset + kSectionHeadSize <= block.size()) {
        const Section section{ReadLittle<std::int32_t>(block, offset), offset,
                              ReadLittle<std::uint32_t>(block, offset + 4)};
        if (section.kind == kEndSectionKind) break;
        if (section.length < kSectionHeadSize || section.length > block.size() - offset) break;
        sections.push_back(section);
        offset += section.length;
    }
    return sections;
}

template <std::size_t N>
std::string RecordText(const char (&field)[N]) {
    return Utf8FromHostText(std::string_view(field, strnlen(field, N)));
}

Json ActorJson(const ActorRecord& actor) {
    return Json{{"kind", actor.kind},
                {"role", actor.role},
                {"roleDescription", RecordText(actor.roleDescription)},
                {"person", RecordText(actor.personName)},
                {"organisation", RecordText(actor.organisationName)}};
}

Json SectionJson(const Bytes& block, const Section& s) {
    Json json{{"kind", s.kind}};
    const std::size_t at = s.start;
    if (s.kind == kActorsSectionKind) {
        const std::int32_t count = ReadLittle<std::int32_t>(block, at + kSectionHeadSize);
        Json& actors = json["actors"] = Json::array();
        for (std::int32_t k = 0; k < count; ++k) {
            const std::size_t record = at + kActorsOffset + static_cast<std::size_t>(k) *
                                                                 sizeof(ActorRecord);
            if (record + sizeof(ActorRecord) > at + s.length) break;
            ActorRecord actor;
            std::memcpy(&actor, block.data() + record, sizeof actor);
            actors.push_back(ActorJson(actor));
        }
    } else if (s.kind == kSourceFileSectionKind) {
        // The file's name and path are the file system's bytes, not host texts.
        json["name"] =
            Utf8FromFileSystemText(FieldBytes(block, at + kSourceNameOffset, kSourceNameSize));
        json["path"] =
            Utf8FromFileSystemText(FieldBytes(block, at + kSourcePathOffset, kSourcePathSize));
    } else if (s.kind == kMadeProductsSectionKind) {
        json["products"] = ReadLittle<std::uint32_t>(block, at + kSectionHeadSize);
    } else if (s.kind >= kProjectSectionKind && s.kind <= kStoreySectionKind) {
        json["globalId"] = FieldText(block, at + kGlobalIdOffset, kGlobalIdSize);
        if (s.kind == kStoreySectionKind) {
            json["elevation"] = ReadLittle<double>(block, at + kElevationOffset);
        }
    }
    return json;
}

}  // namespace

std::string StoredSourceName(const Bytes& block) {
    for (const Section& section : Sections(block)) {
        if (section.kind == kSourceFileSectionKind) {
            return FieldBytes(block, section.start + kSourceNameOffset, kSourceNameSize);
        }
    }
    return "";
}

Json AddOnDataJson(HostState& state) {
    Json json = Json::object();
    for (const auto& [name, stored] : state.Part<HostAddOnDataStore>().blocks) {
        Json entry{{"version", stored.version}, {"size", stored.bytes.size()}};
        if (IsTaggedBlock(stored.bytes)) {
            Json& sections = entry["sections"] = Json::array();
            for (const Section& section : Sections(stored.bytes))
                sections.push_back(SectionJson(stored.bytes, section));
        }
        json[name] = std::move(entry);
    }
    return json;
}

void AddElementUserData(HostState& state, Json& project) {
    const auto& byUniqueId = state.Part<HostUserData>().byUniqueId;
    for (auto& [type, list] : project["elements"].items()) {
        for (Json& element : list) {
            const std::uint32_t uniqueId = element.at("uniqueId").get<std::uint32_t>();
            const auto found = byUniqueId.find(uniqueId);
            if (found == byUniqueId.end()) continue;
            const Bytes& block = found->second.block;
            std::uint32_t instance = 0;
            char globalId[kGlobalIdLength + 1] = {};
            if (!ReadUserDataBlock(block.data(), static_cast<std::int64_t>(block.size()),
                                   uniqueId, &instance, globalId)) {
                continue;
            }
            element["userData"] = Json{{"globalId", globalId}, {"instance", instance}};
        }
    }
}

std::string WithoutLineEnd(const std::string& text) {
    const std::size_t end = text.find_last_not_of("\r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
