// The library parts with their sections as a member "libraryParts" of the host's JSON dump.
#include <cstdio>
#include <string>

#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string CodeText(std::uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((code >> shift) & 0xFF);
    return text;
}

// Text sections are shown as text, the parameter section by its size.
std::string SectionJson(const HostLibSection& section) {
    std::string out = "{\"code\": " + Quoted(CodeText(section.code)) +
                      ", \"subIdent\": " + std::to_string(section.subIdent) +
                      ", \"bytes\": " + std::to_string(section.data.size());
    if (section.code != tectora::FourCc("PARD")) {
        out += ", \"text\": " + Quoted(std::string(section.data.begin(), section.data.end()));
    }
    return out + "}";
}

std::string LibraryJson(HostState& state) {
    const HostLibrary& library = state.Part<HostLibrary>();
    if (library.parts.empty()) return "[]";
    std::string out = "[";
    for (std::size_t k = 0; k < library.parts.size(); ++k) {
        const HostLibPart& part = library.parts[k];
        out += k == 0 ? "\n    {" : ",\n    {";
        out += "\"index\": " + std::to_string(k + 1) + ", \"type\": " + std::to_string(part.type) +
               ", \"name\": " + Quoted(part.name) + ", \"sections\": [";
        for (std::size_t s = 0; s < part.sections.size(); ++s) {
            out += (s == 0 ? "\n      " : ",\n      ") + SectionJson(part.sections[s]);
        }
        out += part.sections.empty() ? "]}" : "\n    ]}";
    }
    return out + "\n  ]";
}

const bool kInstalled = InstallHostJsonSection("libraryParts", &LibraryJson);

}  // namespace
