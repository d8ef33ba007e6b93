// The library parts made during the run, with their sections, as a member "libraryParts" of the
// host's JSON dump.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"

namespace {

using Json = nlohmann::ordered_json;

const std::vector<std::uint8_t> kNoBytes;

std::string CodeText(std::uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

// Text sections are shown as text, the parameter section by its size.
Json SectionJson(const HostLibPart& part, const HostLibSection& section,
                 HostTextToUtf8 toUtf8) {
    // A section in memory is read where it lies, one kept on disk from the part's file.
    std::optional<std::vector<std::uint8_t>> read;
    if (section.onDisk) read = part.SectionBytes(section);
    const std::vector<std::uint8_t>& data =
        !section.onDisk ? section.data : read.has_value() ? *read : kNoBytes;
    Json json{{"code", toUtf8(CodeText(section.code))},
              {"subIdent", section.subIdent},
              {"bytes", data.size()}};
    if (section.code != tectora::FourCc("PARD")) {
        json["text"] =
            toUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    return json;
}

Json LibraryJson(HostState& state, HostTextToUtf8 toUtf8) {
    const HostLibrary& library = state.Part<HostLibrary>();
    Json parts = Json::array();
    for (std::size_t k = 0; k < library.parts.size(); ++k) {
        const HostLibPart& part = library.parts[k];
        if (part.preinstalled) continue;
        Json sections = Json::array();
        for (const HostLibSection& section : part.sections) {
            sections.push_back(SectionJson(part, section, toUtf8));
        }
        parts.push_back(Json{{"index", k + 1},
                             {"type", part.type},
                             {"name", toUtf8(part.name)},
                             {"sections", std::move(sections)}});
    }
    return parts;
}

const bool kLibraryJsonInstalled = InstallHostJsonSection("libraryParts", &LibraryJson);

}  // namespace
