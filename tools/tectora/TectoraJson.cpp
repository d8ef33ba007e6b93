// TectoraJson: the --json option, which writes the host's project as JSON when the command ends.
#include "tools/tectora/TectoraJson.h"

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "addon/text/CodePageInfo.h"
#include "platform/host/HostProject.h"
#include "platform/win32/ReplacementFile.h"
#include "tools/tectora/TectoraAddOnData.h"

namespace {

const CodePageInfo& HostCodePage() {
    static const CodePageInfo* const page = [] {
        for (int index = 0; index < kCodePageCount; ++index) {
            if (GetCodePageInfo(index)->number == 1252) return GetCodePageInfo(index);
        }
        return GetCodePageInfo(0);
    }();
    return *page;
}

void AppendUtf8(std::uint32_t character, std::string& out) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::string Utf8FromHostText(std::string_view hostText) {
    std::string out;
    out.reserve(hostText.size());
    for (const char c : hostText) {
        const auto byte = static_cast<std::uint8_t>(c);
        const std::uint16_t character = CodePageCharacter(HostCodePage(), byte);
        AppendUtf8(byte == 0 || character != 0 ? character : 0xFFFD, out);
    }
    return out;
}


bool WriteProjectJsonIfAsked(HostState& state, const std::string& path, std::string& error) {
    if (path.empty()) return true;
    nlohmann::ordered_json json = HostStateJsonValue(state, &Utf8FromHostText);
    AddElementUserData(state, json);
    json["addOnData"] = AddOnDataJson(state);
    // Written beside the file and moved over it once whole.
    std::optional<ReplacementFile> replacement = ReplacementFile::Create(path);
    if (!replacement.has_value() || !replacement->Close()) {
        error = "cannot write " + path;
        return false;
    }
    std::ofstream file(replacement->Path(), std::ios::binary);
    if (!file) {
        error = "cannot write " + replacement->Path();
        return false;
    }
    // Written as it is formatted: a dump of hundreds of MB is never held as one text.
    WriteHostJson(json, file);
    file.close();
    if (!file || !replacement->Commit()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
